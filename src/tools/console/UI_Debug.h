#pragma once
// The debug panel, least form: its hides, counted.
#include <cstdint>

class UI_Debug {
 public:
  static void Hide() { ++hides; }
  inline static int32_t hides = 0;
};
