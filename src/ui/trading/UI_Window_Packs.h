#pragma once
// The packs window, least form: whether it exists, a plain value its opener sets (`exists`).
class UI_Window_Packs {
 public:
  inline static bool exists = false;
};
