#pragma once
// The animal window, least form: how often it was switched to its account-creation mode.
#include <cstdint>

class UI_Window_AvatarCreate {
 public:
  static void SetCreateAccountMode() { ++createAccountModes_; }
  static int32_t CreateAccountModes() { return createAccountModes_; }
  static void ResetForTests() { createAccountModes_ = 0; }

 private:
  inline static int32_t createAccountModes_ = 0;
};
