#pragma once
// The wish builder window, least form: whether it exists, a plain value its opener sets (`exists`).
class UI_Window_WishBuilder {
 public:
  inline static bool exists = false;
};
