#pragma once
// The gesture battle's companion, least form: the companion's hearts and the calls the game manager
// makes of it. `HitByEnemy` takes a heart (not again for `playerHitCooldown` seconds) and tells
// the game manager of the hit, or of the death at 0. Not proved here: the pet actor, its rig
// motion, the gesture indicators, the hit effects and the shadow settings.
#include <cstdint>

#include "core/SceneBehaviour.h"
#include "engine/MemberTable.h"
#include "minigames/gesturebattle/GestureTypes.h"

namespace Engine {
class Animator;
}

namespace MiniGames::DorozuzArorizi {

class DazezirPlayer : public SceneBehaviour {
  KVRT_TYPE(DazezirPlayer, SceneBehaviour, "MiniGames.DorozuzArorizi.DazezirPlayer")
  KVRT_MEMBERS(DazezirPlayer)

 public:
  DazezirPlayer() = default;
  DazezirPlayer(const DazezirPlayer&) = default;

  Engine::Ref<Engine::Animator> rigAnimator;

  int32_t Health() const { return _health; }
  void SetHealth(int32_t health) { _health = health; }
  int32_t Attacks() const { return _attacks; }
  GestureTypes LastGesture() const { return _lastGesture; }

  void CreatePet() {}
  void HitByEnemy();
  void OnGestureComlpeted(GestureTypes gesture) { _lastGesture = gesture; }
  void OnAttackSuccess() { ++_attacks; }
  void Restart() { _hitTimer = 0; }

 protected:
  void Update() override;

 private:
  int32_t _health = 3;
  int32_t _attacks = 0;
  float _hitTimer = 0;
  GestureTypes _lastGesture = GestureTypes::Count;
};

class DazezirShadowManager : public SceneBehaviour {
  KVRT_TYPE(DazezirShadowManager, SceneBehaviour, "MiniGames.DorozuzArorizi.DazezirShadowManager")
  KVRT_MEMBERS(DazezirShadowManager)

 public:
  DazezirShadowManager() = default;
  DazezirShadowManager(const DazezirShadowManager&) = default;
  void UpdateShadowSettings() {}
};

}  // namespace MiniGames::DorozuzArorizi
