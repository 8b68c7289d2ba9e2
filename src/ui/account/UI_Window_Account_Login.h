#pragma once
// The log-in window, least form: the openings asked of it, in order ("error <status>" or
// "create").
#include <string>
#include <vector>

#include "net/LoginStatus.h"

class UI_Window_Account_Login {
 public:
  static void OpenWithError(LoginStatus status) {
    Opened().push_back("error " + std::to_string(static_cast<int>(status)));
  }
  static void OpenToCreateAccount() { Opened().push_back("create"); }
  static std::vector<std::string>& Opened() {
    static std::vector<std::string> opened;
    return opened;
  }
};
