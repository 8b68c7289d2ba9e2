#pragma once
// The popup that a hosted forest run is waiting, least form: the closings asked of it, counted.
#include <cstdint>

class UI_Popup_MazeRunnerHosted {
 public:
  inline static int32_t closings = 0;
  static void CloseWindow() { ++closings; }
};
