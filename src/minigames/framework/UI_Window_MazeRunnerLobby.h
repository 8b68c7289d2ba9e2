#pragma once
// The forest-run lobby window, least form: whether it exists and whether it is the lobby of a
// custom (pack) run, plain values its opener sets (`exists`, `isCustomRun`); the openings asked
// of it (the custom run, empty for none) and the closings (animated, forced), in order. An
// opening makes it exist at once with its kind and reports the window open.
#include <functional>
#include <string>
#include <vector>

class UI_Window_MazeRunnerLobby {
 public:
  struct Closing {
    bool animate = false, force = false;
    bool operator==(const Closing&) const = default;
  };
  inline static bool exists = false;
  inline static bool isCustomRun = false;
  inline static std::vector<std::string> openings;
  inline static std::vector<Closing> closings;

  static void OpenWindow(const std::function<void()>& onOpen, const std::string& customRun) {
    openings.push_back(customRun);
    exists = true;
    isCustomRun = !customRun.empty();
    if (onOpen) onOpen();
  }
  static void CloseWindow(bool animate, bool force) {
    closings.push_back({animate, force});
    exists = false;
  }
  static void Reset() {
    exists = isCustomRun = false;
    openings.clear();
    closings.clear();
  }
};
