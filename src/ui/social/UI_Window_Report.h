#pragma once
// The report window, least form: each report asked of it (the reported user's name, the rule and
// the notes), in order; nothing is shown or sent.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/UserInfo.h"

class UI_Window_Report {
 public:
  struct Report {
    std::string userName;
    int32_t rule = -1;
    std::string notes;
  };
  static void Open(const std::shared_ptr<UserInfo>& user, int32_t rule, const std::string& notes) {
    reports.push_back({user ? user->userName() : std::string(), rule, notes});
  }
  inline static std::vector<Report> reports;
};
