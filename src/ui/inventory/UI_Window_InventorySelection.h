#pragma once
// The inventory selection window, least form: plain values its opener sets (`exists`, `openOrOpening`).
class UI_Window_InventorySelection {
 public:
  inline static bool exists = false;
  inline static bool openOrOpening = false;
};
