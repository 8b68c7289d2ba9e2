#pragma once
// One entry of a pack's feed. Parse reads the entry at the reader's cursor and leaves the cursor
// behind it: the type text, the user name, its status, the time (Unix milliseconds, kept as
// local time; a text that is no number is reported as "Invalid PackFeedInfo time data=" and
// leaves the minimum time), then the fields of the type:
//   "packChat" message | "packJoin" UUID, database user id, role, online ("1"), level |
//   "packRoleChange" old role, new role | "packLock" locked ("1") | "packRename" old name, new
//   name | "packCrestChange" nine crest def ids | "packModerate" approved ("1") |
//   "packAnnounce" announcement | the four invite types: with an own pack the other user (name,
//   and its status when not empty), without one nothing.
// Other types carry nothing more. An entry cut short raises as the reader does. ToString is the
// text a feed row shows: the localised text of the entry's kind with the member's shown name.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "model/PackCrestInfo.h"
#include "model/PackEnums.h"
#include "util/DateTime.h"

class XtReader;
struct PackJoinRequestInfo;
enum class UserNameStatus : int32_t;

namespace PackFeedType {
inline constexpr const char* Create = "packCreate";
inline constexpr const char* Join = "packJoin";
inline constexpr const char* Leave = "packLeave";
inline constexpr const char* Kick = "packKick";
inline constexpr const char* Delete = "packDelete";
inline constexpr const char* RoleChange = "packRoleChange";
inline constexpr const char* Chat = "packChat";
inline constexpr const char* Lock = "packLock";
inline constexpr const char* RenamePack = "packRename";
inline constexpr const char* CrestChange = "packCrestChange";
inline constexpr const char* Moderate = "packModerate";
inline constexpr const char* Announce = "packAnnounce";
inline constexpr const char* Invite = "packInvite";
inline constexpr const char* InviteAccept = "packInviteAccept";
inline constexpr const char* InviteReject = "packInviteReject";
inline constexpr const char* InviteCancel = "packInviteCancel";
}  // namespace PackFeedType

struct PackMemberInfo;

class PackFeedInfo {
 public:
  virtual ~PackFeedInfo() = default;
  static std::shared_ptr<PackFeedInfo> Parse(XtReader& reader);

  // The own pack's member of that user name (kept once found); none without an own pack.
  std::shared_ptr<PackMemberInfo> member() const;
  // The member's shown name, else the shown form of the user name.
  std::string memberDisplayName() const;
  // With a text id its text with the name, else a debug text "{ feedType:..., username:..., ts:... }".
  virtual std::string ToString() const;

  std::string feedType;
  std::string username;
  UserNameStatus usernameStatus{-1};
  DateTime ts;
  // The def id of the entry's text; empty when the entry builds its own; none when not shown.
  std::optional<std::string> localizationDefId;

 private:
  mutable std::shared_ptr<PackMemberInfo> _member;
};

class PackFeedChat : public PackFeedInfo {
 public:
  std::string ToString() const override;
  std::string Message;
  // The message is a whole number: the def id of a phrase.
  bool IsBubbleChat = false;
};

class PackFeedJoin : public PackFeedInfo {
 public:
  std::string uuid;
  std::string dbUserId;
  PackRole role = PackRole::MEMBER;
  bool online = false;
  int32_t level = 0;
};

class PackFeedRoleChange : public PackFeedInfo {
 public:
  std::string ToString() const override;
  PackRole oldRole = PackRole::MEMBER;
  PackRole newRole = PackRole::MEMBER;
};

class PackFeedLock : public PackFeedInfo {
 public:
  std::string ToString() const override;
  bool locked = false;
};

class PackFeedRename : public PackFeedInfo {
 public:
  std::string ToString() const override;
  std::string oldName;
  std::string newName;
};

class PackFeedCrestChange : public PackFeedInfo {
 public:
  std::string ToString() const override;
  PackCrestInfo crest;
};

class PackFeedModerate : public PackFeedInfo {
 public:
  std::string ToString() const override;
  bool Moderated = false;
};

class PackFeedAnnouncement : public PackFeedInfo {
 public:
  std::string ToString() const override;
  std::string Announcement;
};

class PackFeedInvite : public PackFeedInfo {
 public:
  std::string ToString() const override;
  // None without an own pack.
  std::shared_ptr<PackJoinRequestInfo> info;
};
