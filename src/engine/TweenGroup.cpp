#include "engine/TweenGroup.h"

#include <algorithm>

namespace Engine {

namespace {

std::vector<Tween*>& LiveTweens() {
  static std::vector<Tween*> tweens;
  return tweens;
}

}  // namespace

Tween::Tween(const void* id, float duration, float delay)
    : id_(id), duration_(std::max(duration, 0.0f)), delay_(std::max(delay, 0.0f)), delayLeft_(delay_) {
  LiveTweens().push_back(this);
}

Tween::~Tween() {
  auto& tweens = LiveTweens();
  tweens.erase(std::remove(tweens.begin(), tweens.end(), this), tweens.end());
}

void Tween::Rewind(bool includeDelay) {
  playing_ = false;
  backwards_ = false;
  elapsed_ = 0;
  if (includeDelay) delayLeft_ = delay_;
}

void Tween::PlayForward() {
  backwards_ = false;
  playing_ = true;
}

void Tween::PlayBackwards() {
  backwards_ = true;
  playing_ = true;
}

void Tween::Complete(bool withCallbacks) {
  elapsed_ = backwards_ ? 0 : duration_;
  delayLeft_ = 0;
  playing_ = false;
  ++completions_;
  if (withCallbacks && onComplete) onComplete();
}

void Tween::Advance(float seconds) {
  if (!playing_ || seconds <= 0) return;
  const float waited = std::min(delayLeft_, seconds);
  delayLeft_ -= waited;
  seconds -= waited;
  elapsed_ = std::clamp(elapsed_ + (backwards_ ? -seconds : seconds), 0.0f, duration_);
  if (delayLeft_ <= 0 && elapsed_ == (backwards_ ? 0.0f : duration_)) Complete(true);
}

std::vector<Tween*> Tween::TweensWithId(const void* id) {
  std::vector<Tween*> found;
  for (Tween* t : LiveTweens())
    if (t->id() == id) found.push_back(t);
  return found;
}

}  // namespace Engine
