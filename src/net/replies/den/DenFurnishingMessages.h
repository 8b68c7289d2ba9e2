#pragma once
// Payloads of the den music, hot-spot, pet perch and colour cloud replies. Element 2 is the
// first field; all are read directly.
//   "dml"   count, then per song inventory id, den music def id, custom UUID, custom name (combined
//           name def ids, localized) and creator; the local player's den music is emptied only
//           after the whole list was read
//   "dmb"   "1" for success; then currency type, balance (type first), inventory id, def id and,
//           in a reply of exactly 10 elements, custom UUID, custom name and creator
//   "dmr"   as "dir" (DenRecycleMessage), always a success
//   "dms"   element 1 the inventory id, 2 the music def id; with 7 or more elements 3 the
//           inventory id, 4 the UUID, 5 the name (localized), 6 the creator
//   "dol"   count, then per item inventory id, den item def id and four colours; unknown defs are
//           skipped; sorted by inventory id
//   "dos"   count, then the hot-spot location states
//   "dob"   "1" for success; then balance, currency type, inventory id
//   "dor"   as "dir" (DenRecycleMessage)
//   "ddp"   "1" for a teleport, then groups of five per perch; an incomplete last group is
//           dropped, logged
//   "dda"   count, then the assigned pets' states (DenAssignedPetItemState) from element 3
//   "dccu"  the user id; "dccp" the user id and two colour def ids
// A reply shorter than its layout, or with text in a number field, throws the reader's errors.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/messaging/IMessage.h"
#include "core/messaging/Message.h"
#include "dens/HotspotLocationState.h"
#include "net/replies/XtMessage.h"
#include "net/replies/den/DenReplyMessages.h"

class BaseDef;
class DenAssignedPetItemState;
class DenAudioItemInfo;
class HotspotItemInfo;
enum class CurrencyType : int32_t;

class DenAudioListMessage : public XtMessage {
  KVRT_TYPE(DenAudioListMessage, XtMessage, "DenAudioListMessage")

 public:
  explicit DenAudioListMessage(std::shared_ptr<const Fields> inData);
  std::vector<int32_t> DenAudioInvIds;
  std::vector<std::shared_ptr<BaseDef>> DenAudioDefs;
  std::vector<std::string> CustomUUIDs;
  std::vector<std::string> CustomNames;
  std::vector<std::string> CreatorUsernames;
};

class DenAudioBuyMessage : public XtMessage, public ISuccessMessage, public ICurrencyMessage,
                           public IInventoryIDMessage {
  KVRT_TYPE(DenAudioBuyMessage, XtMessage, "DenAudioBuyMessage")

 public:
  explicit DenAudioBuyMessage(std::shared_ptr<const Fields> inData);
  bool Success() const override { return success_; }
  int32_t CurrencyBalance() const override { return balance_; }
  ::CurrencyType CurrencyType() const override { return currency_; }
  int32_t InventoryID() const override { return inventoryId_; }
  std::shared_ptr<BaseDef> Def;
  std::shared_ptr<DenAudioItemInfo> audioItemInfo;

 private:
  bool success_ = false;
  int32_t balance_ = 0;
  ::CurrencyType currency_{};
  int32_t inventoryId_ = 0;
};

// "dmr": a den music recycle always succeeds.
class DenAudioRecycleMessage : public DenRecycleMessage, public ISuccessMessage {
  KVRT_TYPE(DenAudioRecycleMessage, DenRecycleMessage, "DenAudioRecycleMessage")

 public:
  using DenRecycleMessage::DenRecycleMessage;
  bool Success() const override { return true; }
};

class DenHotspotItemRecycleMessage : public DenRecycleMessage {
  KVRT_TYPE(DenHotspotItemRecycleMessage, DenRecycleMessage, "DenHotspotItemRecycleMessage")

 public:
  using DenRecycleMessage::DenRecycleMessage;
};

class DenAudioSwitchMessage : public XtMessage {
  KVRT_TYPE(DenAudioSwitchMessage, XtMessage, "DenAudioSwitchMessage")

 public:
  explicit DenAudioSwitchMessage(std::shared_ptr<const Fields> inData);
  int32_t InvId = 0;
  std::string AudioDefID;
  std::string AudioUUID;
  std::string AudioName;
  std::string CreatorUsername;
};

class DenHotspotItemListMessage : public XtMessage {
  KVRT_TYPE(DenHotspotItemListMessage, XtMessage, "DenHotspotItemListMessage")

 public:
  explicit DenHotspotItemListMessage(std::shared_ptr<const Fields> inData);
  std::vector<std::shared_ptr<HotspotItemInfo>> Items;
};

class DenHotspotStateMessage : public XtMessage {
  KVRT_TYPE(DenHotspotStateMessage, XtMessage, "DenHotspotStateMessage")

 public:
  explicit DenHotspotStateMessage(std::shared_ptr<const Fields> inData);
  std::vector<HotspotLocationState> States;
};

class DenHotspotItemBuyMessage : public XtMessage, public ISuccessMessage, public ICurrencyMessage,
                                 public IInventoryIDMessage {
  KVRT_TYPE(DenHotspotItemBuyMessage, XtMessage, "DenHotspotItemBuyMessage")

 public:
  explicit DenHotspotItemBuyMessage(std::shared_ptr<const Fields> inData);
  bool Success() const override { return success_; }
  int32_t CurrencyBalance() const override { return balance_; }
  ::CurrencyType CurrencyType() const override { return currency_; }
  int32_t InventoryID() const override { return inventoryId_; }

 private:
  bool success_ = false;
  int32_t balance_ = 0;
  ::CurrencyType currency_{};
  int32_t inventoryId_ = 0;
};

// One perch of a "ddp" reply; tagged "invId" + the pet's inventory id for a pet assigned to the
// den, else with the owner's user id.
class DenPetPerchStateMessage : public Message, public ITaggedMessage {
  KVRT_TYPE(DenPetPerchStateMessage, Message, "DenPetPerchStateMessage")

 public:
  DenPetPerchStateMessage(int32_t inventoryId, bool added, int32_t perchIndex, int32_t issUserId,
                          int32_t petInventoryId, bool isTeleport);
  const std::string& GetTag() const override { return tag_; }
  int32_t InventoryId;
  bool Added;
  int32_t PerchIndex;
  int32_t IssUserId;
  int32_t PetInventoryId;
  bool IsTeleport;

 private:
  std::string tag_;
};

class DenPetPerchStatesMessage : public XtMessage {
  KVRT_TYPE(DenPetPerchStatesMessage, XtMessage, "DenPetPerchStatesMessage")

 public:
  explicit DenPetPerchStatesMessage(std::shared_ptr<const Fields> inData);
  std::vector<std::shared_ptr<DenPetPerchStateMessage>> PerchInfos;
};

class DenAssignedPetsMessage : public XtMessage {
  KVRT_TYPE(DenAssignedPetsMessage, XtMessage, "DenAssignedPetsMessage")

 public:
  explicit DenAssignedPetsMessage(std::shared_ptr<const Fields> inData);
  std::vector<std::shared_ptr<DenAssignedPetItemState>> States;
};

class ColorCloudUseMessage : public XtMessage {
  KVRT_TYPE(ColorCloudUseMessage, XtMessage, "ColorCloudUseMessage")

 public:
  explicit ColorCloudUseMessage(std::shared_ptr<const Fields> inData);
  int32_t UserId = 0;
};

class ColorCloudPaintMessage : public XtMessage {
  KVRT_TYPE(ColorCloudPaintMessage, XtMessage, "ColorCloudPaintMessage")

 public:
  explicit ColorCloudPaintMessage(std::shared_ptr<const Fields> inData);
  int32_t UserId = 0;
  std::string Color1DefId;
  std::string Color2DefId;
};
