/*
 * Decodes a room-join reply by fixed element index instead of reading in sequence. A failure fills
 * ErrorMessage, which is what IsSuccess tests, and returns before the room fields, leaving them at
 * their defaults. A success leaves ErrorMessage unset.
 */
#include "net/replies/RoomJoinMessage.h"

#include <utility>

#include "util/InvariantNumber.h"

namespace {

// Counts all elements from index 0, so a ten-element reply still takes its shard from the room
// name although index 9 exists.
constexpr int32_t kFieldsWithShard = 11;

int32_t IntField(const XtReader& data, int32_t index) { return Invariant::ParseInt32(data.At(index)); }

// The text after the first '#' up to the next one, as an integer; -1 without '#'.
int32_t ShardOfRoomName(const std::string& name) {
  const size_t first = name.find('#');
  if (first == std::string::npos) return -1;
  // For "w#12#3", first is 1 and next is 4, so two characters from index 2 give 12.
  const size_t next = name.find('#', first + 1);
  return Invariant::ParseInt32(
      name.substr(first + 1, next == std::string::npos ? std::string::npos : next - first - 1));
}

}  // namespace

RoomJoinMessage::RoomJoinMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  if (Params().empty()) return;
  if (Data.At(2) != "1") {
    ErrorMessage = Data.At(3);
    if (*ErrorMessage == "N") NewNodeIpOnNodeHop = Data.At(4);
    if (*ErrorMessage == "LC") LanguageOnLanguageChange = static_cast<LanguageId>(IntField(Data, 4));
    return;
  }
  RoomName = Data.At(3);
  RoomDefId = Data.At(4);
  IssRoomId = IntField(Data, 5);
  DisplayName = Data.At(6);
  DisplayNameDefId = Data.At(7);
  AvatarInvId = IntField(Data, 8);
  Shard = static_cast<int32_t>(Params().size()) >= kFieldsWithShard ? IntField(Data, 9) : ShardOfRoomName(RoomName);
}
