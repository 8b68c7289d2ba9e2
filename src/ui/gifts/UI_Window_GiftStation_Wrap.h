#pragma once
// The gift-station wrapping window, least form: whether it exists, a plain value its opener sets (`exists`).
class UI_Window_GiftStation_Wrap {
 public:
  inline static bool exists = false;
};
