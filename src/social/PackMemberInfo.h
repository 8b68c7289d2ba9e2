#pragma once
// One member of a pack. The record (Read) is 9 fields: user name, its status, UUID, database user
// id (text), pack id, role, online ("1"), last online time (kept as sent) and level. The UUID is
// the member's account UUID: never logged.
#include <cstdint>
#include <memory>
#include <string>

#include "model/UserInfo.h"

class XtReader;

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
  int64_t lastOnlineTime = 0;

  static std::shared_ptr<PackMemberInfo> Read(XtReader& reader);
};
