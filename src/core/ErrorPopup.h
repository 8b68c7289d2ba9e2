#pragma once
#include <string_view>

// The error popup; for now it logs its text as an error.
class ErrorPopup {
 public:
  static void OpenPopupWithText(std::string_view text);
};
