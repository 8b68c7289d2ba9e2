/*
 * Builds invitation and join-request records from three wire layouts. Parse picks the layout by
 * whether the player has a pack, so the own pack must be up to date before a reply is read. Which
 * optional fields end up set is what later tells withdrawn, invitation and request apart.
 */
#include "social/PackJoinRequestInfo.h"

#include "core/logging/Dbg.h"
#include "net/wire/XtReader.h"
#include "model/PackInfo.h"
#include "social/PackManager.h"
#include "util/InvariantNumber.h"

namespace {

// A user name, then its status only when the name is not empty.
std::optional<UsernameInfo> ReadOptionalUser(XtReader& reader) {
  UsernameInfo user;
  user.userName = reader.ReadString();
  // Stopping here matters, as no status field follows an empty name.
  if (user.userName.empty()) return std::nullopt;
  user.status = reader.ReadEnumInt<UserNameStatus>();
  return user;
}

DateTime LocalTime(int64_t millis) { return DateTime::LocalFromUtc(XtReader::UnixMillisecondsToUtc(millis)); }

}  // namespace

std::shared_ptr<PackJoinRequestInfo> PackJoinRequestInfo::ParseForUser(XtReader& reader) {
  auto info = std::make_shared<PackJoinRequestInfo>();
  info->packId = reader.ReadInt();
  const std::string ts = reader.ReadString();
  int64_t millis = 0;
  if (!Invariant::TryParseInt64(ts, millis)) {
    Dbg::LogError("ParseForUser ts=" + ts);
    return info;
  }
  // A withdrawn entry keeps its pack id, by which the pack manager erases it, but has no time and
  // no other user.
  if (millis == 0) return info;
  info->time = LocalTime(millis);
  info->otherUser = ReadOptionalUser(reader);
  return info;
}

std::shared_ptr<PackJoinRequestInfo> PackJoinRequestInfo::ParseForPack(XtReader& reader, int32_t ownPackId) {
  auto info = std::make_shared<PackJoinRequestInfo>();
  info->packId = ownPackId;
  const int64_t millis = reader.ReadLong();
  if (millis == 0) {
    // The withdrawn form carries the name without a status, so the status is set to -1 rather than
    // read.
    info->user = UsernameInfo{reader.ReadString(), UserNameStatus{-1}};
    return info;
  }
  info->time = LocalTime(millis);
  info->user = ReadOptionalUser(reader);
  info->otherUser = ReadOptionalUser(reader);
  return info;
}

std::shared_ptr<PackJoinRequestInfo> PackJoinRequestInfo::ParseFromFeed(XtReader& reader, int32_t packId,
                                                                        DateTime time, UsernameInfo user) {
  auto info = std::make_shared<PackJoinRequestInfo>();
  info->packId = packId;
  info->time = time;
  // The feed parser has already read the user, so only the other user is left on the wire.
  info->user = std::move(user);
  info->otherUser = ReadOptionalUser(reader);
  return info;
}

std::shared_ptr<PackJoinRequestInfo> PackJoinRequestInfo::Parse(XtReader& reader) {
  const auto own = PackManager::MyPack();
  return own ? ParseForPack(reader, own->packId) : ParseForUser(reader);
}
