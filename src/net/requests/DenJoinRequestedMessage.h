#pragma once
// Posted under "Network.dj" by the den join requests: the den room asked for.
#include <string>
#include <utility>

#include "core/messaging/Message.h"

class DenJoinRequestedMessage : public Message {
  KVRT_TYPE(DenJoinRequestedMessage, Message, "DenJoinRequestedMessage")

 public:
  DenJoinRequestedMessage() = default;
  explicit DenJoinRequestedMessage(std::string denRoomName) : DenRoomName(std::move(denRoomName)) {}

  std::string DenRoomName;
};
