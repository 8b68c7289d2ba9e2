#pragma once
// The bus message that ends a successful room join ("Network.rj.success"): the level to load,
// the display name and its def id, and the join reply it came from (absent when the room manager
// switches the level itself). RoomName is the reply's room name; without a reply, the name the
// room manager gave.
#include <memory>
#include <string>

#include "core/messaging/Message.h"

class LevelDef;
class RoomJoinMessage;

class RoomJoinSuccessMessage : public Message {
  KVRT_TYPE(RoomJoinSuccessMessage, Message, "RoomJoinSuccessMessage")

 public:
  RoomJoinSuccessMessage() = default;
  RoomJoinSuccessMessage(std::shared_ptr<::LevelDef> levelDef, std::string displayName, std::string displayNameDefId,
                         std::shared_ptr<const RoomJoinMessage> original);

  const std::string& RoomName() const;

  std::shared_ptr<::LevelDef> LevelDef;
  std::string DisplayName;
  std::string DisplayNameDefId;
  std::shared_ptr<const RoomJoinMessage> OriginalMessage;
  // The room manager's current room name, used without an original reply.
  std::string LocalRoomName;
};
