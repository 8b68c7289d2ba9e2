#pragma once
// Posted under "Network.rj.fail" when a room join ends without a room: the server's error code
// (or a composed text, or none), the localization def id of the text to show (none: the room
// manager shows "17102"; "LC" has none since its popup is already queued), and the node address
// and language the failed reply carried.
#include <optional>
#include <string>

#include "core/messaging/Message.h"
#include "model/LanguageIDUtil.h"

class RoomJoinFailedMessage : public Message {
  KVRT_TYPE(RoomJoinFailedMessage, Message, "RoomJoinFailedMessage")

 public:
  std::optional<std::string> ErrorMessage;
  std::optional<std::string> ErrorDefId;
  std::string NewNodeIpOnNodeHop;
  LanguageId LanguageOnLanguageChange = LanguageId::English;
};
