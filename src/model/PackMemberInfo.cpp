/*
 * Builds pack members, either from a reply record in wire order or from values known on the
 * client, and answers for their shown name and admin rank.
 */
#include "model/PackMemberInfo.h"

#include <utility>

#include "net/wire/XtReader.h"
#include "util/DateTime.h"
#include "util/SharedUtils.h"

std::shared_ptr<PackMemberInfo> PackMemberInfo::Read(XtReader& reader) {
  auto member = std::make_shared<PackMemberInfo>();
  member->userName = reader.ReadString();
  member->userNameStatus = reader.ReadEnumInt<UserNameStatus>();
  member->uuid = reader.ReadString();
  member->dbUserId = reader.ReadString();
  member->packId = reader.ReadInt();
  member->role = reader.ReadInt();
  member->online = reader.ReadString() == "1";
  // The number is stored without conversion, so Create has to produce the same unit.
  member->lastOnlineTime = reader.ReadLong();
  member->level = reader.ReadInt();
  return member;
}

// Unix milliseconds, as the server sends the time.
std::shared_ptr<PackMemberInfo> PackMemberInfo::Create(std::string inUserName, UserNameStatus status,
                                                       std::string inUuid, std::string inDbUserId, int32_t inPackId,
                                                       PackRole inRole, int32_t inLevel, bool inOnline) {
  auto member = std::make_shared<PackMemberInfo>();
  member->userName = std::move(inUserName);
  member->userNameStatus = status;
  member->uuid = std::move(inUuid);
  member->dbUserId = std::move(inDbUserId);
  member->packId = inPackId;
  // The role is held as a plain number, so a value outside PackRole survives reading.
  member->role = static_cast<int32_t>(inRole);
  member->level = inLevel;
  member->online = inOnline;
  // A tick is 100 nanoseconds, so 10000 ticks make a millisecond: one second is 10,000,000 ticks
  // and gives 1000.
  member->lastOnlineTime = (DateTime::UtcNow() - DateTime(1970, 1, 1)).Ticks() / 10000;
  return member;
}

std::string PackMemberInfo::displayName() const { return SharedUtils::GetDisplayUserName(userName, userNameStatus); }

bool PackMemberInfo::IsAdmin() const {
  // Matches the two ranks exactly rather than by order, so an unknown higher number is no admin.
  return role == static_cast<int32_t>(PackRole::LEADER) || role == static_cast<int32_t>(PackRole::OWNER);
}
