#pragma once
// The saved-outfits window inside the clothing window, least form: whether it is open (`isOpen`)
// and how often it was opened and closed. No outfit is listed, stored or worn.
#include <cstdint>

class UI_Window_Outfits {
 public:
  inline static bool isOpen = false;
  inline static int32_t opens = 0;
  inline static int32_t closes = 0;
  static void Open() {
    ++opens;
    isOpen = true;
  }
  static void Close() {
    if (isOpen) ++closes;
    isOpen = false;
  }
  static void ResetForTests() {
    isOpen = false;
    opens = closes = 0;
  }
};
