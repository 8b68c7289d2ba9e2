#pragma once
// The active-potions window, least form: whether it exists and the number of active potions it
// reports, plain values its opener sets.
#include <cstdint>

class UI_Window_ActivePotions {
 public:
  inline static bool exists = false;
  inline static int32_t activePotionCount = 0;
};
