/*
 * Drives a tappable ladybird and a treasure chest. The ladybird's MUpdate first records the
 * animator state, then runs the flight and blink timers; taps and blinks decide by that recorded
 * state and only set animator flags, which are cleared later. The chest hands its timed opening to
 * a coroutine run by GCR.
 */
#include "ui/widgets/UI_LadyBug.h"

#include "core/routines/GCR.h"
#include "engine/Animation.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/WidgetKit.h"
#include "ui/framework/UIUtils.h"
#include "util/SharedUtils.h"

const int UI_LadyBug::buzzState = Engine::Animator::StringToHash("Base Layer.Bzzz");
const int UI_LadyBug::idleState = Engine::Animator::StringToHash("Base Layer.SitIdle");
const int UI_LadyBug::flyState = Engine::Animator::StringToHash("Base Layer.FlyIdle_A");
const int UI_LadyBug::blinkState = Engine::Animator::StringToHash("Base Layer.SitIdle_Blink");

void UI_LadyBug::MStart() {
  ManagedBehaviour::MStart();
  tapCount = 0;
  // Picked once at start, so later blinks reuse the same interval.
  blinkTime = static_cast<float>(Engine::Random::Range(3, 8));
  blinkTimer = blinkTime;
}

void UI_LadyBug::MUpdate() {
  ManagedBehaviour::MUpdate();
  LadyBugAnim();
  const float dt = Engine::Time::deltaTime();
  // A timer at or below zero is idle, so FlyBack runs once, in the frame where the countdown
  // crosses zero.
  if (flyTimer > 0) {
    flyTimer -= dt;
    if (flyTimer <= 0) FlyBack();
  }
  if (blinkTimer > 0) {
    blinkTimer -= dt;
    if (blinkTimer <= 0) Blink();
  }
}

void UI_LadyBug::LadyBugAnim() {
  if (!ladyBug) return;
  currentBaseState = ladyBug->GetCurrentAnimatorStateInfo(0);
  const bool moving = ladyBug->IsInTransition(0);
  // The flag is dropped only once the state is fully entered, so the request is not withdrawn
  // during the transition.
  if (currentBaseState.fullPathHash == buzzState && !moving) ladyBug->SetBool("Buzz", false);
  if (currentBaseState.fullPathHash == blinkState && !moving) ladyBug->SetBool("Blink", false);
}

void UI_LadyBug::Blink() {
  const int state = currentBaseState.fullPathHash;
  if (state != buzzState && state != flyState && ladyBug && !ladyBug->IsInTransition(0)) ladyBug->SetBool("Blink", true);
  // The timer restarts even when the blink was skipped, so a busy ladybird tries again after a
  // full interval.
  blinkTimer = blinkTime;
}

void UI_LadyBug::LadyBugTap() {
  if (ladyBug && currentBaseState.fullPathHash == idleState) {
    // The count is tested before it is raised: the first two perched taps see 0 and 1 and buzz,
    // the third sees 2 and flies.
    if (tapCount > 1) {
      ladyBug->SetBool("Fly", true);
      UIUtils::PlayTweenGroup(gameObject(), 88, true, true);
      flyTimer = flyDuration;
    } else {
      ladyBug->SetBool("Buzz", true);
    }
  }
  ++tapCount;
}

void UI_LadyBug::FlyBack() { UIUtils::PlayTweenGroup(gameObject(), 89, true, true); }

void UI_LadyBug::Land() {
  if (ladyBug) {
    ladyBug->SetBool("Fly", false);
    ladyBug->transform()->SetLocalRotation(Engine::Quaternion::identity());
  }
  // Without this reset the next perched tap would start another flight at once.
  tapCount = 0;
}

void UI_TreasureChest::MStart() {
  ManagedBehaviour::MStart();
  _animation = GetComponentInChildren<Engine::Animation>(true);
  _button = GetComponent<Engine::UIButton>();
  if (_animation) _animation->Play("CloseedIdle");
}

void UI_TreasureChest::TouchStart(Engine::GameObject* /*inTouched*/) {
  float openTime = 0.5f;
  if (_animation) {
    const Engine::AnimationState* open = _animation->GetState("Open");
    // An animation without an "Open" state gives no wait time; the 0.5 s default stays only when
    // there is no animation at all.
    openTime = open ? open->length() : 0;
  }
  hasBeenClicked = true;
  if (GCR* gcr = GCR::instance()) gcr->StartCoroutine(OpenChest(this, openTime));
}

Engine::Routine UI_TreasureChest::OpenChest(Engine::Ref<UI_TreasureChest> self, float inOpenTime) {
  if (!self) co_return;
  if (self->_animation) self->_animation->Play("Open");
  if (self->FXGems) SharedUtils::SetActiveUI(self->FXGems.get(), true);
  co_yield Engine::WaitForSeconds{inOpenTime};
  // The chest may have been destroyed during the wait, so the handle is tested again before use.
  if (!self) co_return;
  if (self->_button) self->_button->isEnabled = false;
  if (self->_animation) self->_animation->Play("OpenIdle");
}

void UI_TreasureChest::Disable() { gameObject()->SetActive(false); }
