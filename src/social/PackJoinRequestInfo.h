#pragma once
// An invitation to a pack or a request to join one. With another user it is an invitation of
// that user (IsInvite); without, a request of `user` to join. No time means the entry was
// withdrawn. Three wire forms:
// - ParseForUser (the local player has no pack): pack id; time (Unix milliseconds; "0" or a text
//   that is no number ends the record, the latter logged as "ParseForUser ts=" with the text);
//   other user name, with its status only when the name is not empty.
// - ParseForPack (the local player has a pack, whose id the record takes): time; user name
//   ("0" time ends the record here); the user's status when the name is not empty; then the
//   other user name and status under the same rule.
// - ParseFromFeed: pack id, time and user come from a feed entry; the fields give the other user.
// Times are kept as local time.
#include <cstdint>
#include <memory>
#include <optional>

#include "net/wire/UsernameInfo.h"
#include "util/DateTime.h"

class XtReader;

struct PackJoinRequestInfo {
  int32_t packId = 0;
  std::optional<DateTime> time;
  std::optional<UsernameInfo> user;
  std::optional<UsernameInfo> otherUser;

  bool IsInvite() const { return otherUser.has_value(); }

  static std::shared_ptr<PackJoinRequestInfo> ParseForUser(XtReader& reader);
  static std::shared_ptr<PackJoinRequestInfo> ParseForPack(XtReader& reader, int32_t ownPackId);
  static std::shared_ptr<PackJoinRequestInfo> ParseFromFeed(XtReader& reader, int32_t packId, DateTime time,
                                                            UsernameInfo user);
  // ParseForPack with the local player's pack, else ParseForUser.
  static std::shared_ptr<PackJoinRequestInfo> Parse(XtReader& reader);
};
