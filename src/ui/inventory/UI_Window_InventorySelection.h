#pragma once
// The inventory selection window, least form: plain values its opener sets (`exists`,
// `openOrOpening`), whether its `groupHide` shows (hidden while the animal window is open over it)
// and how often its grid was asked to build (`BuildButtons`).
#include <cstdint>

class UI_Window_InventorySelection {
 public:
  inline static bool exists = false;
  inline static bool openOrOpening = false;
  inline static bool groupHideShown = true;
  inline static int32_t buttonBuilds = 0;
  static void ShowGroupHide(bool on) { groupHideShown = on; }
  static void BuildButtons() { ++buttonBuilds; }
};
