#include "net/replies/RoomJoinMessage.h"

#include <stdexcept>
#include <utility>

#include "util/InvariantNumber.h"

namespace {

constexpr int32_t kFieldsWithShard = 11;

int32_t IntField(const XtReader& data, int32_t index) {
  int32_t out = 0;
  if (!Invariant::TryParseInt32(data.At(index), out))
    throw std::invalid_argument("rj: element " + std::to_string(index) + " is no integer");
  return out;
}

// The text after the first '#' up to the next one, as an integer; -1 without '#'.
int32_t ShardOfRoomName(const std::string& name) {
  const size_t first = name.find('#');
  if (first == std::string::npos) return -1;
  const size_t next = name.find('#', first + 1);
  const std::string part = name.substr(first + 1, next == std::string::npos ? std::string::npos : next - first - 1);
  int32_t out = 0;
  if (!Invariant::TryParseInt32(part, out)) throw std::invalid_argument("rj: room name shard is no integer");
  return out;
}

}  // namespace

RoomJoinMessage::RoomJoinMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  if (Params().empty()) return;
  if (Data.At(2) != "1") {
    ErrorMessage = Data.At(3);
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
