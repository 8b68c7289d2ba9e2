#pragma once
// The game UI manager, least form: its window queue records the windows asked for, in order,
// and the switch of the new first-play flow.
#include <string>
#include <vector>

class GameUIManager {
 public:
  static void QueueWindow(const std::string& windowName) { queuedWindows_.push_back(windowName); }
  static std::vector<std::string>& QueuedWindows() { return queuedWindows_; }
  inline static bool NewFirstPlayerExperience = false;

 private:
  inline static std::vector<std::string> queuedWindows_;
};
