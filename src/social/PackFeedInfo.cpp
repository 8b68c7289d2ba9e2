/*
 * Turns one wire entry of a pack feed into a typed record and later into the text of its row.
 * Parse reads the shared fields first, picks a reader by the type text, and writes the shared
 * fields into whatever record comes back. The text id set on the way decides whether the base
 * ToString formats a localised text or prints a debug form. Member names are looked up through the
 * player's own pack when text is built, not while parsing.
 */
#include "social/PackFeedInfo.h"

#include <string_view>

#include "core/logging/Dbg.h"
#include "model/ItemDefs.h"
#include "net/wire/XtReader.h"
#include "model/PackInfo.h"
#include "social/PackJoinRequestInfo.h"
#include "social/PackManager.h"
#include "model/PackMemberInfo.h"
#include "util/SharedUtils.h"
#include "util/CultureFormat.h"
#include "util/InvariantNumber.h"

namespace {

// Taking a string_view makes these comparisons test the characters rather than the const char
// pointers.
bool IsInviteType(std::string_view type) {
  return type == PackFeedType::Invite || type == PackFeedType::InviteAccept || type == PackFeedType::InviteReject ||
         type == PackFeedType::InviteCancel;
}

DateTime ReadFeedTime(XtReader& reader) {
  const std::string text = reader.ReadString();
  int64_t millis = 0;
  // The text has already been consumed, so a bad time costs only the time itself and the fields
  // after it still read in step.
  if (!Invariant::TryParseInt64(text, millis)) {
    Dbg::Report("Invalid PackFeedInfo time data=" + text);
    return DateTime::MinValue();
  }
  return DateTime::LocalFromUtc(XtReader::UnixMillisecondsToUtc(millis));
}

// Exactly "1" is true; other text counts as false.
bool ReadFlag(XtReader& reader) { return reader.ReadString() == "1"; }

std::shared_ptr<PackFeedInfo> ReadChat(XtReader& reader) {
  auto entry = std::make_shared<PackFeedChat>();
  entry->Message = reader.ReadString();
  int32_t phrase = 0;
  // Only whether the text parses matters, so the number is dropped: "12" marks a bubble chat,
  // while Message keeps the text.
  entry->IsBubbleChat = Invariant::TryParseInt32(entry->Message, phrase);
  return entry;
}

std::shared_ptr<PackFeedInfo> ReadJoin(XtReader& reader) {
  auto entry = std::make_shared<PackFeedJoin>();
  entry->uuid = reader.ReadString();
  entry->dbUserId = reader.ReadString();
  entry->role = reader.ReadEnumInt<PackRole>();
  entry->online = ReadFlag(reader);
  entry->level = reader.ReadInt();
  // This class has no ToString of its own, so the base one formats this id with the member's name.
  entry->localizationDefId = "43231";
  return entry;
}

std::shared_ptr<PackFeedInfo> ReadRoleChange(XtReader& reader) {
  auto entry = std::make_shared<PackFeedRoleChange>();
  entry->oldRole = reader.ReadEnumInt<PackRole>();
  entry->newRole = reader.ReadEnumInt<PackRole>();
  return entry;
}

std::shared_ptr<PackFeedInfo> ReadLock(XtReader& reader) {
  auto entry = std::make_shared<PackFeedLock>();
  entry->locked = ReadFlag(reader);
  return entry;
}

std::shared_ptr<PackFeedInfo> ReadRename(XtReader& reader) {
  auto entry = std::make_shared<PackFeedRename>();
  entry->oldName = reader.ReadString();
  entry->newName = reader.ReadString();
  return entry;
}

std::shared_ptr<PackFeedInfo> ReadCrestChange(XtReader& reader) {
  auto entry = std::make_shared<PackFeedCrestChange>();
  entry->crest = PackCrestInfo::FromReader(reader);
  return entry;
}

std::shared_ptr<PackFeedInfo> ReadModerate(XtReader& reader) {
  auto entry = std::make_shared<PackFeedModerate>();
  entry->Moderated = ReadFlag(reader);
  return entry;
}

std::shared_ptr<PackFeedInfo> ReadAnnouncement(XtReader& reader) {
  auto entry = std::make_shared<PackFeedAnnouncement>();
  entry->Announcement = reader.ReadString();
  entry->localizationDefId = "77368";
  return entry;
}

// The base fields are read before the type's own, so the invite record takes them here.
std::shared_ptr<PackFeedInfo> ReadInvite(XtReader& reader, const std::string& type, const UsernameInfo& user,
                                         DateTime ts) {
  auto entry = std::make_shared<PackFeedInvite>();
  // Without an own pack no field is read for the invite and info stays null, which ToString and
  // the pack manager both test for.
  const auto own = PackManager::MyPack();
  if (own) entry->info = PackJoinRequestInfo::ParseFromFeed(reader, own->packId, ts, user);
  if (type == PackFeedType::Invite || !own) entry->localizationDefId = "";
  return entry;
}

// Delete and unknown type texts have no id here, so their rows fall back to the debug text.
std::optional<std::string> PlainTextId(std::string_view type) {
  if (type == PackFeedType::Kick) return "43226";
  if (type == PackFeedType::Leave) return "43233";
  if (type == PackFeedType::Create) return "46862";
  return std::nullopt;
}

// The record of the type with its own fields read; none for the types without any.
std::shared_ptr<PackFeedInfo> ReadOwnFields(XtReader& reader, const std::string& type, const UsernameInfo& user,
                                            DateTime ts) {
  // A null result tells Parse to make a plain base record. A new type with fields of its own needs
  // a branch here, or its fields stay unread and the next entry starts at the wrong place.
  if (type == PackFeedType::Chat) return ReadChat(reader);
  if (type == PackFeedType::Join) return ReadJoin(reader);
  if (type == PackFeedType::RoleChange) return ReadRoleChange(reader);
  if (type == PackFeedType::Lock) return ReadLock(reader);
  if (type == PackFeedType::RenamePack) return ReadRename(reader);
  if (type == PackFeedType::CrestChange) return ReadCrestChange(reader);
  if (type == PackFeedType::Moderate) return ReadModerate(reader);
  if (type == PackFeedType::Announce) return ReadAnnouncement(reader);
  if (IsInviteType(type)) return ReadInvite(reader, type, user, ts);
  return nullptr;
}

// Names the types whose classes build their text in their own ToString. Join, announcement and
// invite are left out because their readers deal with the id themselves.
bool HasEmptyTextId(std::string_view type) {
  return type == PackFeedType::Chat || type == PackFeedType::RoleChange || type == PackFeedType::Lock ||
         type == PackFeedType::RenamePack || type == PackFeedType::CrestChange || type == PackFeedType::Moderate;
}

}  // namespace

std::shared_ptr<PackFeedInfo> PackFeedInfo::Parse(XtReader& reader) {
  // The order of these reads is the wire order: type, user, time, then the type's own fields.
  const std::string type = reader.ReadString();
  const UsernameInfo user = reader.ReadUsernameInfo();
  const DateTime ts = ReadFeedTime(reader);
  std::shared_ptr<PackFeedInfo> entry = ReadOwnFields(reader, type, user, ts);
  if (!entry) {
    entry = std::make_shared<PackFeedInfo>();
    entry->localizationDefId = PlainTextId(type);
  } else if (HasEmptyTextId(type)) {
    entry->localizationDefId = "";
  }
  // Set last and for whichever record was made, so the readers above need not fill the shared
  // fields.
  entry->feedType = type;
  entry->username = user.userName;
  entry->usernameStatus = user.status;
  entry->ts = ts;
  return entry;
}

namespace {

const char* PackFeedRoleName(PackRole role) {
  switch (role) {
    case PackRole::MEMBER: return "MEMBER";
    case PackRole::LEADER: return "LEADER";
    case PackRole::OWNER: return "OWNER";
  }
  // Reached only when the enum holds a number outside its three named values.
  return "MEMBER";
}

std::string PackFeedText(const std::string& id, std::vector<std::string> args) {
  return ItemDefs::LocalizedFormat(id, args);
}

}  // namespace

std::shared_ptr<PackMemberInfo> PackFeedInfo::member() const {
  // A member once found is kept, so the row can still show that name after the member has left the
  // pack. A miss is not kept, and the next call looks again.
  if (_member) return _member;
  const auto own = PackManager::MyPack();
  if (!own) return nullptr;
  _member = own->GetMemberByName(username);
  return _member;
}

std::string PackFeedInfo::memberDisplayName() const {
  if (const auto m = member()) return m->displayName();
  // Used with no own pack or when the name is not among its members.
  return SharedUtils::GetDisplayUserName(username, usernameStatus);
}

std::string PackFeedInfo::ToString() const {
  if (localizationDefId) return PackFeedText(*localizationDefId, {memberDisplayName()});
  std::string when;
  // A time that cannot be formatted leaves this part blank instead of losing the whole debug text.
  try {
    when = CultureFormat::Date(ts, "G");
  } catch (const std::exception&) {
  }
  return "{ feedType:" + feedType + ", username:" + username + ", ts:" + when + " }";
}

std::string PackFeedChat::ToString() const { return Message; }

std::string PackFeedRoleChange::ToString() const {
  // The comparison uses the enum's numeric order, so a higher new role takes the first text; a
  // lower or equal one takes the second.
  return PackFeedText(newRole > oldRole ? "43232" : "43224", {memberDisplayName(), PackFeedRoleName(newRole)});
}

std::string PackFeedLock::ToString() const { return PackFeedText(locked ? "43235" : "43225", {memberDisplayName()}); }

std::string PackFeedRename::ToString() const {
  // A rename may carry no user name; a fixed text then stands in for the member, who could not be
  // looked up.
  return PackFeedText("43229", {username.empty() ? ItemDefs::LocalizedString("46955") : memberDisplayName()});
}

std::string PackFeedCrestChange::ToString() const { return PackFeedText("44818", {memberDisplayName()}); }

std::string PackFeedModerate::ToString() const { return ItemDefs::LocalizedString(Moderated ? "45854" : "46943"); }

std::string PackFeedAnnouncement::ToString() const {
  // Parse sets the id on announcements, so the bare text appears only for a record whose id was
  // left out or cleared.
  if (!localizationDefId) return Announcement;
  return PackFeedText("77368", {memberDisplayName(), Announcement});
}

std::string PackFeedInvite::ToString() const {
  if (!info) return "null info";
  const std::string other =
      info->otherUser ? SharedUtils::GetDisplayUserName(info->otherUser->userName, info->otherUser->status) : "";
  // IsInvite is true exactly when there is another user, so the second text goes with a blank
  // other name.
  return PackFeedText(info->IsInvite() ? "44836" : "43227", {memberDisplayName(), other});
}
