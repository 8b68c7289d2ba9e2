#pragma once
// The ladybird decoration: blinks every 3 to 7 s while perched, buzzes on a tap, and on the
// third tap flies off (tween group 88) and back after `flyDuration` (group 89), perching again
// with the count reset when it lands. Taps while not perched only count. The animator's states
// are known by the hashes of their full paths.
#include <cstdint>

#include "core/ManagedBehaviour.h"
#include "engine/Animator.h"
#include "engine/Object.h"

namespace Engine {
class Animation;
class GameObject;
class UIButton;
}  // namespace Engine

class UI_LadyBug : public ManagedBehaviour {
  KVRT_TYPE(UI_LadyBug, ManagedBehaviour, "UI_LadyBug")

 public:
  UI_LadyBug() = default;
  UI_LadyBug(const UI_LadyBug& other) = default;

  static const int buzzState, idleState, flyState, blinkState;

  Engine::Ref<Engine::Animator> ladyBug;
  Engine::AnimatorStateInfo currentBaseState;
  int32_t tapCount = 0;
  float flyTimer = 0;
  float flyDuration = 3;
  float blinkTimer = 0;
  float blinkTime = 0;

  void LadyBugTap();
  void LadyBugAnim();
  void Blink();
  void FlyBack();
  void StartFlyTimer() { flyTimer = flyDuration; }
  void Land();

  void MStart() override;
  void MUpdate() override;
};

// A chest that opens when touched: "CloseedIdle" at start, then "Open" with the gem effects, and
// after the opening clip's length (0.5 s without an animation) its button is disabled and
// "OpenIdle" plays. A later touch replays the opening.
class UI_TreasureChest : public ManagedBehaviour {
  KVRT_TYPE(UI_TreasureChest, ManagedBehaviour, "UI_TreasureChest")

 public:
  UI_TreasureChest() = default;
  UI_TreasureChest(const UI_TreasureChest& other) = default;

  Engine::Ref<Engine::GameObject> FXGems;
  bool hasBeenClicked = false;

  void TouchStart(Engine::GameObject* inTouched);
  static Engine::Routine OpenChest(Engine::Ref<UI_TreasureChest> self, float inOpenTime);
  void Disable();

  void MStart() override;

 private:
  Engine::Ref<Engine::Animation> _animation;
  Engine::Ref<Engine::UIButton> _button;
};
