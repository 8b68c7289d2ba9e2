#pragma once
// The player level window, least form: its openings, counted.
#include <cstdint>

class UI_Window_UserXP {
 public:
  static void OpenWindow() { ++openings; }
  inline static int32_t openings = 0;
};
