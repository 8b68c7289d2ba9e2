#include "util/core/CoreUIUtils.h"

#include "engine/TweenGroup.h"

void CoreUIUtils::PlayTweenGroup(const void* groupId, bool forward, bool startOver, bool instant) {
  for (Engine::Tween* tween : Engine::Tween::TweensWithId(groupId)) {
    if (startOver) tween->Rewind(true);
    if (forward)
      tween->PlayForward();
    else
      tween->PlayBackwards();
    if (instant) tween->Complete(true);
  }
}
