/*
 * Handles a tween group one tween at a time: each is rewound, started and completed before the
 * next is touched.
 */
#include "util/core/CoreUIUtils.h"

#include "engine/Tween.h"

void CoreUIUtils::PlayTweenGroup(const Engine::TweenId& groupId, bool forward, bool startOver, bool instant) {
  for (const Engine::TweenPtr& tween : Engine::TweenLibrary::TweensById(groupId)) {
    if (startOver) tween->Rewind(true);
    if (forward)
      tween->PlayForward();
    else
      tween->PlayBackwards();
    if (instant) tween->Complete();
  }
}
