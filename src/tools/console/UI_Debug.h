#pragma once
// The debug panel, least form: its hides, counted, and whether its root group is shown
// (`groupOnOffActive`, switched by the HUD's debug hide and show).
#include <cstdint>

class UI_Debug {
 public:
  static void Hide() { ++hides; }
  inline static int32_t hides = 0;
  inline static bool groupOnOffActive = true;
};
