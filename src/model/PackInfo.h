#pragma once
// A pack: what the log-in reply tells of the player's pack, or a pack record of the pack
// replies. The record (Read) is 20 fields: id, allegiance, locked ("1"), owner name and status,
// language, name, name approved ("1" gives MODERATED, else NEEDS_MODERATION), member count,
// creation time (Unix milliseconds, kept as local time), announcement and the nine crest def
// ids. A record whose id is "0" is two fields: the id follows and nothing else is set. Reading
// notes the device time as the last update; a record is stale (NeedsUpdate) 30 seconds later,
// and at once when never read. A short record or a number field that does not read raises as
// the reader does. The members are kept twice, by UUID and by user name, the same records in
// both.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Delegate.h"

#include "model/PackCrestInfo.h"
#include "model/PackEnums.h"
#include "util/DateTime.h"

class XtReader;
struct PackCollectionData;
struct PackJoinRequestInfo;
struct PackMemberInfo;

struct PackInfo {
  int32_t packId = 0;
  int32_t alpha = 0;
  bool locked = false;
  std::string ownerUserName;
  int32_t ownerUserNameStatus = 0;
  int32_t language = 0;
  std::string name;
  std::string announcement;
  bool moderated = false;
  bool needsNewName = false;
  PackNameStatus nameStatus = PackNameStatus::NEEDS_MODERATION;
  int32_t memberCount = 0;
  // Creation time stamp as the log-in reply sends it.
  int64_t createdTs = 0;
  // Creation time of a record, local.
  DateTime createdTime;
  // The minimum time until the record is read from a reply.
  DateTime lastUpdate = DateTime::MinValue();
  PackCrestInfo crest;

  std::map<std::string, std::shared_ptr<PackCollectionData>> collections;
  // Invites sent by the pack and join requests it received, by the other user's name.
  std::map<std::string, std::shared_ptr<PackJoinRequestInfo>> joinRequests;
  Engine::Delegate<void(const std::string&)> OnAnnouncementChanged;

  static std::shared_ptr<PackInfo> Read(XtReader& reader);
  // The name when moderated; else the localized "41981" with the owner's shown name.
  std::string NameForDisplay() const;
  const std::string& NameNotForDisplay() const { return name; }
  void SetName(const std::string& newName, PackNameStatus status);

  const std::string& Announcement() const { return announcement; }
  // Stores the text and tells OnAnnouncementChanged.
  void SetAnnouncement(const std::string& text);

  // The member table's size once it holds members, else the server's count.
  int32_t MemberCount() const;
  bool IsValid() const { return memberCount > 0; }
  bool IsModerated() const { return nameStatus == PackNameStatus::MODERATED; }
  bool NamePendingApproval() const { return nameStatus == PackNameStatus::NEEDS_MODERATION; }
  bool NeedsNewName() const { return nameStatus == PackNameStatus::NEEDS_NEW_NAME; }
  bool CanRename() const { return nameStatus != PackNameStatus::NEEDS_MODERATION; }
  // More than 30 seconds since the last read (or never read).
  bool NeedsUpdate() const;

  std::vector<std::shared_ptr<PackMemberInfo>> PackMembers() const;
  std::shared_ptr<PackMemberInfo> GetMemberByUUID(const std::string& uuid) const;
  std::shared_ptr<PackMemberInfo> GetMemberByName(const std::string& userName) const;
  // Under the UUID and under the member's own user name, replacing earlier entries.
  void SetMemberByUUID(const std::string& uuid, const std::shared_ptr<PackMemberInfo>& member);
  bool RemoveByName(const std::string& userName);
  void ClearMembers();

 private:
  std::map<std::string, std::shared_ptr<PackMemberInfo>> _packMembers;
  std::map<std::string, std::shared_ptr<PackMemberInfo>> _packMembersByUsername;
};
