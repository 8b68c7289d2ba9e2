#pragma once
// One member of a pack. The record (Read) is 9 fields: user name, its status, UUID, database user
// id (text), pack id, role, online ("1"), last online time (kept as sent) and level. The UUID is
// the member's account UUID: never logged. LEADER and OWNER are the admins, who may accept and
// refuse join requests.
#include <cstdint>
#include <memory>
#include <string>

#include "model/UserInfo.h"
#include "model/PackEnums.h"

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

  // A member built on the client (last online now); the record stays an aggregate for its callers.
  static std::shared_ptr<PackMemberInfo> Create(std::string inUserName, UserNameStatus status, std::string inUuid,
                                                std::string inDbUserId, int32_t inPackId, PackRole inRole,
                                                int32_t inLevel, bool inOnline);

  static std::shared_ptr<PackMemberInfo> Read(XtReader& reader);
  std::string displayName() const;
  bool IsAdmin() const;
  bool CanAccept() const { return IsAdmin(); }
  bool CanReject() const { return IsAdmin(); }
  bool IsHigherRank(const PackMemberInfo& other) const { return role > other.role; }
};
