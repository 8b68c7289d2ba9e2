#pragma once
// The game UI manager, least form: its window queue records the windows asked for, in order,
// the switch of the new first-play flow, the world states the news journal reads, and the shared
// `squiggle` easing curve of the widgets' wobbles (from the manager's template; linear until set).
#include <string>
#include <vector>

#include "engine/AnimationCurve.h"

class GameUIManager {
 public:
  static void QueueWindow(const std::string& windowName) { queuedWindows_.push_back(windowName); }
  static std::vector<std::string>& QueuedWindows() { return queuedWindows_; }
  inline static bool NewFirstPlayerExperience = false;
  // Set once the statue event's global counter reaches its threshold.
  inline static bool SelchaStatueRestored = false;
  static constexpr bool jackalopesEnabled = true;
  inline static Engine::AnimationCurve squiggle = Engine::AnimationCurve::Linear(0, 0, 1, 1);

 private:
  inline static std::vector<std::string> queuedWindows_;
};
