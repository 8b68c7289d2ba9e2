#pragma once
// The trade-hosting window, least form: the number of times it was asked to open.
class UI_Window_Trade_Host {
 public:
  static void Open() { ++openings; }
  inline static int openings = 0;
};
