#pragma once
// The room-join reply "rj" (read by index): element 2 "1" is a success with the room name, the
// level def id, the game server's room id, the display name and its def id, the avatar
// inventory id and (from 11 elements on) the shard; anything else is a failure whose element 3
// is the error code. Without a shard element the shard is the room name's text between its
// first two '#' (-1 without '#'). A failure "N" carries the other game server's address in
// element 4 ("null" for none), a failure "LC" the room's language id. A reply missing an element
// its layout needs, or with text in an integer field, throws the reader's errors.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "model/LanguageIDUtil.h"
#include "net/replies/XtMessage.h"

class RoomJoinMessage : public XtMessage {
  KVRT_TYPE(RoomJoinMessage, XtMessage, "RoomJoinMessage")

 public:
  RoomJoinMessage() = default;
  explicit RoomJoinMessage(std::shared_ptr<const Fields> inData);

  bool IsSuccess() const { return !ErrorMessage.has_value(); }

  std::string RoomName;
  std::string RoomDefId;
  int32_t IssRoomId = -1;
  std::string DisplayName;
  std::string DisplayNameDefId;
  int32_t AvatarInvId = 0;
  int32_t Shard = -1;
  std::optional<std::string> ErrorMessage;
  std::string NewNodeIpOnNodeHop;
  LanguageId LanguageOnLanguageChange = LanguageId::English;
};
