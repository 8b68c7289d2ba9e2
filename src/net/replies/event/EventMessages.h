#pragma once
// Payloads of the seasonal event, likes and poll replies, read in sequence from element 2. A reply
// shorter than its layout, or text in a number field, throws the reader's errors and is not built;
// "evirs" JSON that does not parse or has a value of the wrong kind throws Invariant::FormatError.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "net/replies/XtMessage.h"
#include "world/MasterItem.h"

// "evirs": the map nodes of the seasonal event, from one JSON text {"nodes": [...]}; keys missing
// keep their defaults.
class GetGloam2025StatusMessage : public XtMessage {
  KVRT_TYPE(GetGloam2025StatusMessage, XtMessage, "GetGloam2025StatusMessage")

 public:
  struct Node {
    int32_t id = 0;
    std::string nodeName;
    float progress = 0;
    bool underAttack = false;
    int64_t unlockTime = 0;
  };
  struct Nodes {
    std::vector<Node> nodes;
  };

  GetGloam2025StatusMessage() = default;
  explicit GetGloam2025StatusMessage(std::shared_ptr<const Fields> inData);
  // Throws nlohmann's errors.
  static Nodes Parse(const std::string& json);
  Nodes nodes;
};

// "lmh": the like id of a newly registered painting.
class CreateNewLikeMasterpieceHashIdMessage : public XtMessage {
  KVRT_TYPE(CreateNewLikeMasterpieceHashIdMessage, XtMessage, "CreateNewLikeMasterpieceHashIdMessage")

 public:
  CreateNewLikeMasterpieceHashIdMessage() = default;
  explicit CreateNewLikeMasterpieceHashIdMessage(std::shared_ptr<const Fields> inData)
      : XtMessage(std::move(inData)), newHashId(Data.ReadString()) {}
  std::string newHashId;
};

// "lbh": the like id of a newly registered block build.
class CreateNewLikeMasterblockHashIdMessage : public XtMessage {
  KVRT_TYPE(CreateNewLikeMasterblockHashIdMessage, XtMessage, "CreateNewLikeMasterblockHashIdMessage")

 public:
  CreateNewLikeMasterblockHashIdMessage() = default;
  explicit CreateNewLikeMasterblockHashIdMessage(std::shared_ptr<const Fields> inData)
      : XtMessage(std::move(inData)), newHashId(Data.ReadString()) {}
  std::string newHashId;
};

// "lgs": a count, then per item its kind, UUID, creator and like id, in reply order.
class ShowcaseMasterItemsMessage : public XtMessage {
  KVRT_TYPE(ShowcaseMasterItemsMessage, XtMessage, "ShowcaseMasterItemsMessage")

 public:
  ShowcaseMasterItemsMessage() = default;
  explicit ShowcaseMasterItemsMessage(std::shared_ptr<const Fields> inData);
  std::vector<MasterItem> items;
};

// "plg": the vote the player gave a poll earlier (whatever the server sends when none).
class GetPollVoteMessage : public XtMessage {
  KVRT_TYPE(GetPollVoteMessage, XtMessage, "GetPollVoteMessage")

 public:
  GetPollVoteMessage() = default;
  explicit GetPollVoteMessage(std::shared_ptr<const Fields> inData)
      : XtMessage(std::move(inData)), voteDefId(Data.ReadDefId()) {}
  std::string voteDefId;
};
