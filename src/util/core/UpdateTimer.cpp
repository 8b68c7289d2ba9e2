/*
 * Adds up the time passed to Update and fires at most once per call, however far the duration is
 * exceeded.
 */
#include "util/core/UpdateTimer.h"

#include <utility>

UpdateTimer::UpdateTimer(float duration, bool autoReset) : duration_(duration), autoReset_(autoReset) {}

UpdateTimer::UpdateTimer(float duration, std::function<void()> onElapsed, bool autoReset)
    : duration_(duration), onElapsed_(std::move(onElapsed)), autoReset_(autoReset) {}

bool UpdateTimer::Update(float deltaTime) {
  time_ += deltaTime;
  if (time_ < duration_ || hasTriggered_) return false;
  OnElapsed();
  return true;
}

void UpdateTimer::OnElapsed() {
  hasTriggered_ = true;
  // The reset comes before the callback, so whatever the callback changes on this timer is not
  // overwritten afterwards.
  if (autoReset_) Reset();
  if (onElapsed_) onElapsed_();
}

void UpdateTimer::Reset() {
  time_ = 0.0f;
  hasTriggered_ = false;
}

void UpdateTimer::SetAutoReset(bool autoReset) {
  autoReset_ = autoReset;
  if (autoReset) Reset();
}
