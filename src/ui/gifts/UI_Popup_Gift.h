#pragma once
// The gift popup, least form: its queue of gifts to show is only counted as cleared.
class UI_Popup_Gift {
 public:
  static void ClearGiftQueue() { ++clearCount_; }
  static int ClearCount() { return clearCount_; }

 private:
  inline static int clearCount_ = 0;
};
