/*
 * Runs one action over a numbered set of tweeners, with pointer and depth helpers for widgets
 * beside it. The object-based calls gather their set through TweenGroupOf and change its members
 * in turn, while the tween id overload hands over to CoreUIUtils. A null object gives an empty
 * set, so nothing happens.
 */
#include "ui/framework/UIUtils.h"

#include <vector>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/WidgetKit.h"
#include "util/core/CoreUIUtils.h"

namespace {

std::vector<Engine::UITweener*> TweenGroupOf(Engine::GameObject* object, int32_t group) {
  std::vector<Engine::UITweener*> found;
  if (!object) return found;
  for (Engine::UITweener* t : object->GetComponentsInChildren<Engine::UITweener>(false))
    if (t->tweenGroup == group) found.push_back(t);
  return found;
}

}  // namespace

void UIUtils::PlayTweenGroup(Engine::GameObject* object, int32_t group, bool forward, bool startOver, float delay,
                             bool /*verboseLog*/, float randomMin, float randomMax) {
  // A -1 in either bound turns the random duration off. With 0.5 and 1.5 each tweener draws its
  // own length, which stays on it for later plays.
  const bool randomDuration = randomMin != -1 && randomMax != -1;
  for (Engine::UITweener* t : TweenGroupOf(object, group)) {
    if (startOver) {
      if (delay >= 0) t->delay = delay;
      // Direction is set before the reset because the reset picks its end from it: 0 for forward,
      // 1 for reverse.
      t->direction = forward ? Engine::UITweener::Direction::Forward : Engine::UITweener::Direction::Reverse;
      t->ResetToBeginning();
    }
    t->Play(forward);
    if (randomDuration) t->duration = Engine::Random::Range(randomMin, randomMax);
  }
}

void UIUtils::PlayTweenGroup(Engine::UITweener* tweener, bool forward, bool startOver, float delay, bool verboseLog) {
  if (!tweener) return;
  PlayTweenGroup(tweener->gameObject(), tweener->tweenGroup, forward, startOver, delay, verboseLog);
}

void UIUtils::PlayTweenGroup(const Engine::TweenId& id, bool forward, bool startOver) {
  CoreUIUtils::PlayTweenGroup(id, forward, startOver);
}

void UIUtils::StopTweenGroup(Engine::GameObject* object, int32_t group, bool resetToStart) {
  for (Engine::UITweener* t : TweenGroupOf(object, group)) {
    if (resetToStart) t->ResetToBeginning();
    t->SetEnabled(false);
  }
}

void UIUtils::ResetTweenGroupToBeginning(Engine::GameObject* object, int32_t group) {
  for (Engine::UITweener* t : TweenGroupOf(object, group)) t->ResetToBeginning();
}

// The kit names a hovered object only while a widget takes the pointer: none hovered is the world.
bool UIUtils::InputOverUI() {
  Engine::GameObject* hovered = Engine::WidgetKit::hoveredObject();
  return hovered && hovered != Engine::WidgetKit::fallThrough();
}

void UIUtils::OffsetWidgetDepth(Engine::GameObject* object, int32_t offset) {
  if (!object) return;
  // The shift is relative: depths 3 and 5 with offset 10 become 13 and 15, and repeated calls add
  // up.
  for (Engine::UIWidget* w : object->GetComponentsInChildren<Engine::UIWidget>(true)) w->depth += offset;
}
