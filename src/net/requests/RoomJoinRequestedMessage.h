#pragma once
// Posted under "Network.rj.requested" whenever an "rj" request is sent: the room asked for,
// whether the join repeats one after a switch of game server, and whether a buddy card asked.
#include <string>
#include <utility>

#include "core/messaging/Message.h"

class RoomJoinRequestedMessage : public Message {
  KVRT_TYPE(RoomJoinRequestedMessage, Message, "RoomJoinRequestedMessage")

 public:
  RoomJoinRequestedMessage() = default;
  RoomJoinRequestedMessage(std::string roomName, bool isNodeHop, bool isFromBuddyCard)
      : RoomName(std::move(roomName)), IsNodeHop(isNodeHop), IsFromBuddyCard(isFromBuddyCard) {}

  std::string RoomName;
  bool IsNodeHop = false;
  bool IsFromBuddyCard = false;
};
