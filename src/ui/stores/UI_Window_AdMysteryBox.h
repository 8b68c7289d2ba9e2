#pragma once
// The ad mystery box window, least form: plain values its opener sets (`exists`, `openOrOpening`).
class UI_Window_AdMysteryBox {
 public:
  inline static bool exists = false;
  inline static bool openOrOpening = false;
};
