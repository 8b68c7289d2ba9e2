#pragma once
// The game UI manager, least form: its window queue records the windows asked for, in order,
// the switch of the new first-play flow, and the world states the news journal reads.
#include <string>
#include <vector>

class GameUIManager {
 public:
  static void QueueWindow(const std::string& windowName) { queuedWindows_.push_back(windowName); }
  static std::vector<std::string>& QueuedWindows() { return queuedWindows_; }
  inline static bool NewFirstPlayerExperience = false;
  // Set once the statue event's global counter reaches its threshold.
  inline static bool SelchaStatueRestored = false;
  static constexpr bool jackalopesEnabled = true;

 private:
  inline static std::vector<std::string> queuedWindows_;
};
