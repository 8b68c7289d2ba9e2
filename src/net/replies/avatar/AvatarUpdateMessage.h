#pragma once
// "au": movement of other players. Element 2 the number of avatars; per avatar its user id, the
// number of nodes and per node: type, x, y, z, heading, then for types 5 and 6 the action def id,
// for 3 the slide id, for 4 the teleporter id (the relayed form has no destination). Each node
// becomes an AvatarUpdateNodeMessage tagged with the user id, or with "CLONE" in offline mode
// (the tag the offline clone avatar listens under).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "net/replies/XtMessage.h"
#include "net/requests/AvatarUpdateType.h"

// One relayed node: a plain bus message, re-posted as "Network.au.node" by the room's avatar
// manager. The ids a node does not carry are empty.
class AvatarUpdateNodeMessage : public IMessage, public ITaggedMessage {
  KVRT_TYPE(AvatarUpdateNodeMessage, IMessage, "AvatarUpdateNodeMessage")

 public:
  const std::string& EventId() const override { return eventId_; }
  void SetEventId(std::string_view eventId) override { eventId_.assign(eventId); }
  void ReturnToPool() override {}
  const std::string& GetTag() const override { return IssUserIdString; }

  std::string IssUserIdString;
  AvatarUpdateType UpdateType = AvatarUpdateType::InitPosition;
  Engine::Vector3 Pos;
  int32_t Rot = 0;
  std::string ActionDefID;
  std::string SlideID;
  std::string TeleporterID;

 private:
  std::string eventId_;
};

class AvatarUpdateMessage : public XtMessage {
  KVRT_TYPE(AvatarUpdateMessage, XtMessage, "AvatarUpdateMessage")

 public:
  struct Avatar {
    std::string IssUserIdString;
    std::vector<AvatarUpdateNodeMessage> Nodes;
  };

  AvatarUpdateMessage() = default;
  explicit AvatarUpdateMessage(std::shared_ptr<const Fields> inData);

  std::vector<Avatar> Avatars;
};
