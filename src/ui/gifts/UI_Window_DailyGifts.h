#pragma once
// The daily gifts window, least form: plain values its opener sets (`exists`, `openOrOpening`).
class UI_Window_DailyGifts {
 public:
  inline static bool exists = false;
  inline static bool openOrOpening = false;
};
