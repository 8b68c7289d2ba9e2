#pragma once
// Replies the game UI manager and the account records listen for, least form: the fields they
// read, filled by the reply handlers (or by code). Tagged ones carry their tag as the bus tag.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "net/replies/XtMessage.h"
#include "social/UsernameInfo.h"

class GiftInfo;

// Bus "Nework.gp": gifts pushed by the server.
class GiftListMessage : public XtMessage {
  KVRT_TYPE(GiftListMessage, XtMessage, "GiftListMessage")

 public:
  std::vector<std::shared_ptr<GiftInfo>> Gifts;
};

// Bus "Network.#pp": a pack XP update, handed whole to the XP popup.
class PackPointUpdateMessage : public XtMessage {
  KVRT_TYPE(PackPointUpdateMessage, XtMessage, "PackPointUpdateMessage")

 public:
  int32_t Level = 0, TotalPoints = 0, PointsTowardNext = 0, PointsNeeded = 0, EarnedXp = 0;
};

// Bus "Network.gprr": gifts waiting for membership can be released.
class PendingMembershipReadyMessage : public XtMessage {
  KVRT_TYPE(PendingMembershipReadyMessage, XtMessage, "PendingMembershipReadyMessage")
};

// Posted by type when a pet expedition ends.
class PetExpeditionCompleteMessage : public XtMessage {
  KVRT_TYPE(PetExpeditionCompleteMessage, XtMessage, "PetExpeditionCompleteMessage")
};

// "fvg": one server global variable (element 2 the def id, 3 the value), tagged with its def id.
class GlobalVarGetMessage : public XtMessage, public ITaggedMessage {
  KVRT_TYPE(GlobalVarGetMessage, XtMessage, "GlobalVarGetMessage")

 public:
  GlobalVarGetMessage() = default;
  explicit GlobalVarGetMessage(std::shared_ptr<const Fields> inData);
  const std::string& GetTag() const override { return DefID; }
  std::string DefID;
  int32_t Value = 0;
};

// "fvs": a global variable the client set, read as "fvg".
class GlobalVarSetMessage : public GlobalVarGetMessage {
  KVRT_TYPE(GlobalVarSetMessage, GlobalVarGetMessage, "GlobalVarSetMessage")

 public:
  GlobalVarSetMessage() = default;
  explicit GlobalVarSetMessage(std::shared_ptr<const Fields> inData) : GlobalVarGetMessage(std::move(inData)) {}
};

// The den item use reply, tagged with the inventory id in decimal; `Result` is the field after it.
class DenItemUseMessage : public XtMessage, public ITaggedMessage {
  KVRT_TYPE(DenItemUseMessage, XtMessage, "DenItemUseMessage")

 public:
  const std::string& GetTag() const override { return tag_; }
  void SetInvId(int32_t invId);
  int32_t InvId = 0;
  std::string Result;

 private:
  std::string tag_;
};

// The likes hash id given to a picture.
class CreateNewLikeMasterpieceHashIdMessage : public XtMessage {
  KVRT_TYPE(CreateNewLikeMasterpieceHashIdMessage, XtMessage, "CreateNewLikeMasterpieceHashIdMessage")

 public:
  std::string newHashId;
};
