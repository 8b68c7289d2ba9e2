#pragma once
// An enemy phantom of the adventure's levels with its attack prompt, least form: the prompt is a
// widget button that, while the phantom may fight (`CanDoCombat`), makes the phantom attack
// (`PhDGame::DoPhantomAttack`). What it records: attacks, hits and deaths, counted. `Die` raises
// `onPhantomDeath` and, with no listener to take the phantom away, hides its object. No trigger
// range, countdown, facing, follow point, idle randomisation, spawner or death sequence.
#include <cstdint>

#include "core/SceneBehaviour.h"
#include "engine/Delegate.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "minigames/phantomadventure/TimingBasedTapUI.h"

namespace MiniGames::PhD {

enum class PhantomType : int32_t { Proto = 0, Standard = 1, Spiky = 2, Heavy = 3, FlyingBat = 4 };

class PhDEnemyPhantom;

// The tappable prompt over a phantom.
class PhDAttackPrompt : public SceneBehaviour {
  KVRT_TYPE(PhDAttackPrompt, SceneBehaviour, "MiniGames.PhD.PhDAttackPrompt")
  KVRT_MEMBERS(PhDAttackPrompt)

 public:
  PhDAttackPrompt() = default;
  PhDAttackPrompt(const PhDAttackPrompt& other) : SceneBehaviour(other) {}

  Engine::Delegate<void()> OnClicked;
  int32_t clicks = 0;

  void Click();

 protected:
  void Start() override;
};

class PhDEnemyPhantom : public SceneBehaviour {
  KVRT_TYPE(PhDEnemyPhantom, SceneBehaviour, "MiniGames.PhD.PhDEnemyPhantom")
  KVRT_MEMBERS(PhDEnemyPhantom)

 public:
  PhDEnemyPhantom() = default;
  PhDEnemyPhantom(const PhDEnemyPhantom& other)
      : SceneBehaviour(other), phantomType(other.phantomType), timingData(other.timingData), _attackPrompt(other._attackPrompt) {}
  ~PhDEnemyPhantom() override;

  // (this phantom, with the death effect)
  Engine::Delegate<void(PhDEnemyPhantom*, bool)> onPhantomDeath;
  PhantomType phantomType = PhantomType::Proto;
  TBTM_Data timingData;
  Engine::Ref<PhDAttackPrompt> _attackPrompt;

  int32_t attacks = 0;
  int32_t hits = 0;
  int32_t deaths = 0;

  // The game runs, no battle, the player lives, no cut-scene plays and no blocking window was open.
  bool CanDoCombat() const;
  void Attack();
  void Hit() { ++hits; }
  void Die();

 protected:
  void Start() override;

 private:
  void OnPromptClicked();
  uint64_t promptToken_ = 0;
};

}  // namespace MiniGames::PhD
