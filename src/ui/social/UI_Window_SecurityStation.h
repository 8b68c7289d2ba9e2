#pragma once
// The online-safety quiz window, least form: its openings, counted.
#include <cstdint>

class UI_Window_SecurityStation {
 public:
  static void OpenWindow() { ++openings; }
  inline static int32_t openings = 0;
};
