#pragma once
// The buddy request confirmation popup, least form: the requests handed to it, in order.
#include <string>
#include <vector>

#include "net/wire/UsernameInfo.h"

class UI_ConfirmBuddy {
 public:
  static void QueueConfirmBuddyRequest(const std::string& userName, UserNameStatus status) {
    queued.push_back(UsernameInfo{userName, status});
  }
  inline static std::vector<UsernameInfo> queued;
};
