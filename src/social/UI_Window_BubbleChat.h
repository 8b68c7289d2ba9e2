#pragma once
// The phrase-chat window, least form: the openings asked of it (mode 0 chat, 1 quib, and whether a
// selection closes it), in call order, and the number of closings.
#include <cstdint>
#include <vector>

class UI_Window_BubbleChat {
 public:
  struct Opening {
    int32_t mode = 0;
    bool closeOnSelection = false;
    bool operator==(const Opening&) const = default;
  };

  inline static std::vector<Opening> openings;
  inline static int32_t closings = 0;

  static void OpenWindow(int32_t mode, bool closeOnSelection) { openings.push_back({mode, closeOnSelection}); }
  static void CloseWindow() { ++closings; }
  static void Reset() {
    openings.clear();
    closings = 0;
  }
};
