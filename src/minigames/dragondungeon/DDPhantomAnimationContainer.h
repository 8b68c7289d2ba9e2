#pragma once
// The animations and looks of a dungeon phantom, least form: it records the corruption asked of
// it (with its two materials), the look variant, and the attacks, hits and pauses in order as
// "attack", "hit", "pause" and "resume". No animator is driven and no material changed.
#include <cstdint>
#include <string>
#include <vector>

#include "core/SceneBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Material.h"
#include "engine/Object.h"

namespace Engine {
class Animator;
}  // namespace Engine

namespace MiniGames::DragonDungeon {

class DDPhantomAnimationContainer : public SceneBehaviour {
  KVRT_TYPE(DDPhantomAnimationContainer, SceneBehaviour, "MiniGames.DragonDungeon.DDPhantomAnimationContainer")
  KVRT_MEMBERS(DDPhantomAnimationContainer)

 public:
  DDPhantomAnimationContainer() = default;
  DDPhantomAnimationContainer(const DDPhantomAnimationContainer& other) = default;

  Engine::Ref<Engine::Animator> animator;

  // Recorded.
  bool corrupted = false;
  Engine::Ref<Engine::Material> corruptBody, corruptEye;
  int32_t variant = 0;
  std::vector<std::string> played;

  void Corrupt(Engine::Material* body, Engine::Material* eye) {
    corrupted = true;
    corruptBody = body;
    corruptEye = eye;
  }
  void SetVariant(int32_t v) { variant = v; }
  virtual void PlayAttack() { played.push_back("attack"); }
  virtual void PlayHit() { played.push_back("hit"); }
  virtual void PauseAnims(bool pause) { played.push_back(pause ? "pause" : "resume"); }
};

// The container of an enemy that copies a party member, added to its avatar when built.
class DDClonePhantomAnimationContainer : public DDPhantomAnimationContainer {
  KVRT_TYPE(DDClonePhantomAnimationContainer, DDPhantomAnimationContainer,
            "MiniGames.DragonDungeon.DDClonePhantomAnimationContainer")

 public:
  DDClonePhantomAnimationContainer() = default;
  DDClonePhantomAnimationContainer(const DDClonePhantomAnimationContainer& other) = default;
};

}  // namespace MiniGames::DragonDungeon
