#pragma once
// One member of a pack, least form. The UUID is the member's account UUID: never logged.
#include <cstdint>
#include <string>

#include "model/UserInfo.h"

struct PackMemberInfo {
  std::string userName;
  UserNameStatus userNameStatus = UserNameStatus::Unknown;
  std::string uuid;
  // The member's database user id as decimal text.
  std::string dbUserId;
  int32_t packId = 0;
  int32_t role = 0;
  int32_t level = 0;
  bool online = false;
};
