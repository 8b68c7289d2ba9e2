/*
 * Builds one pack member from a reply by taking its fields in wire order; each read moves the
 * reader on, so these statements cannot be reordered.
 */
#include "social/PackMemberInfo.h"

#include "net/XtReader.h"

std::shared_ptr<PackMemberInfo> PackMemberInfo::Read(XtReader& reader) {
  auto member = std::make_shared<PackMemberInfo>();
  member->userName = reader.ReadString();
  member->userNameStatus = reader.ReadEnumInt<UserNameStatus>();
  member->uuid = reader.ReadString();
  member->dbUserId = reader.ReadString();
  member->packId = reader.ReadInt();
  member->role = reader.ReadInt();
  // Text other than "1", the empty text included, counts as offline.
  member->online = reader.ReadString() == "1";
  member->lastOnlineTime = reader.ReadLong();
  member->level = reader.ReadInt();
  return member;
}
