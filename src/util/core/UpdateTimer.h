#pragma once
// A countdown advanced by the caller's frame time: fires once the elapsed time reaches the
// duration, then (with auto reset) starts again from 0, dropping the time beyond the duration,
// or (without) stays fired until Reset.
#include <functional>

class UpdateTimer {
 public:
  explicit UpdateTimer(float duration, bool autoReset = true);
  UpdateTimer(float duration, std::function<void()> onElapsed, bool autoReset = true);

  // Elapsed time over duration, not clamped (callers give positive durations).
  float Progress() const { return time_ / duration_; }
  float elapsed() const { return time_; }
  // True on the call that fires the timer.
  bool Update(float deltaTime);
  // Fires without looking at the time.
  void OnElapsed();
  void Reset();
  void SetOnElapsed(std::function<void()> action) { onElapsed_ = std::move(action); }
  // True also resets the timer.
  void SetAutoReset(bool autoReset);

 private:
  float duration_;
  float time_ = 0.0f;
  std::function<void()> onElapsed_;
  bool autoReset_;
  bool hasTriggered_ = false;
};
