#pragma once
// Payloads of the den item, den room and den state replies. Element 2 is the first field.
//   "dil"        count, then per item its def id and record; reading stops at a def the den item
//                chart lacks (its record's length is unknown), keeping the items before it
//   "dib"        in sequence: success; then balance, currency type, def id and the record
//   "dir", "drr" element 2 the gem balance, then the recycled inventory ids
//   "dira"       element 2 "1" for success, element 3 the gem balance (read only on success)
//   "diu"        the used item's inventory id, also its tag
//   "drl"        element 2 the count, then per room inventory id, den def id, music inventory
//                id, size increase and metadata JSON; a den the den chart lacks is logged, left out
//   "drb"        element 2 "1" for success; then balance, currency type, new inventory id
//   "ds","dsERR" the den state list (DenHandler::GetDenItemStatesFromData)
//   "dse"        element 2 a status effect def id; "" and "-1" give none
//   "dpg"        in sequence: the den owner's name and the privacy
//   "drc"        element 2 users in the den, 3 "1" entering, 4 that player's name
//   "dc"         element 2 the den def id, 3 the den room's inventory id
//   "dh"         element 2 the count, then the owners' names
// A reply shorter than its layout, or with text in a number field, throws the reader's errors.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/messaging/IMessage.h"
#include "core/messaging/Message.h"
#include "net/replies/IPurchasedItemMessage.h"
#include "net/replies/XtMessage.h"

class DenAccessoryInfo;
class DenDef;
class DenItemState;
class DenRoomItemInfo;
class StatusEffectDef;
enum class CurrencyType : int32_t;
enum class PrivacySetting : int32_t;

using DenItemStateList = std::vector<std::shared_ptr<DenItemState>>;

class DenItemListMessage : public XtMessage {
  KVRT_TYPE(DenItemListMessage, XtMessage, "DenItemListMessage")

 public:
  explicit DenItemListMessage(std::shared_ptr<const Fields> inData);
  std::vector<std::shared_ptr<DenAccessoryInfo>> DenAccessories;
};

class DenItemBuyMessage : public XtMessage, public ISuccessMessage, public ICurrencyMessage,
                          public IInventoryIDMessage, public IPurchasedItemMessage {
  KVRT_TYPE(DenItemBuyMessage, XtMessage, "DenItemBuyMessage")

 public:
  explicit DenItemBuyMessage(std::shared_ptr<const Fields> inData);
  bool Success() const override { return success_; }
  int32_t CurrencyBalance() const override { return balance_; }
  ::CurrencyType CurrencyType() const override { return currency_; }
  int32_t InventoryID() const override;
  ::InventoryType InventoryType() const override;
  std::shared_ptr<PurchasedItemInfo> ItemInfo() const override;
  std::shared_ptr<DenAccessoryInfo> DenItemInfo;

 private:
  bool success_ = false;
  int32_t balance_ = 0;
  ::CurrencyType currency_{};
};

// "dir" and "drr": a gem balance and the recycled inventory ids.
class DenRecycleMessage : public XtMessage, public ICurrencyMessage {
  KVRT_TYPE(DenRecycleMessage, XtMessage, "DenRecycleMessage")

 public:
  explicit DenRecycleMessage(std::shared_ptr<const Fields> inData);
  int32_t CurrencyBalance() const override { return balance_; }
  ::CurrencyType CurrencyType() const override;
  std::vector<int32_t> RecycledInvIds;

 private:
  int32_t balance_ = 0;
};

class DenItemRecycleMessage : public DenRecycleMessage {
  KVRT_TYPE(DenItemRecycleMessage, DenRecycleMessage, "DenItemRecycleMessage")

 public:
  using DenRecycleMessage::DenRecycleMessage;
};

class DenRoomRecycleMessage : public DenRecycleMessage {
  KVRT_TYPE(DenRoomRecycleMessage, DenRecycleMessage, "DenRoomRecycleMessage")

 public:
  using DenRecycleMessage::DenRecycleMessage;
};

class DenItemRecycleAllMessage : public XtMessage, public ISuccessMessage, public ICurrencyMessage {
  KVRT_TYPE(DenItemRecycleAllMessage, XtMessage, "DenItemRecycleAllMessage")

 public:
  explicit DenItemRecycleAllMessage(std::shared_ptr<const Fields> inData);
  bool Success() const override { return success_; }
  int32_t CurrencyBalance() const override { return balance_; }
  ::CurrencyType CurrencyType() const override;

 private:
  bool success_ = false;
  int32_t balance_ = 0;
};

class DenItemUseMessage : public XtMessage, public ITaggedMessage {
  KVRT_TYPE(DenItemUseMessage, XtMessage, "DenItemUseMessage")

 public:
  explicit DenItemUseMessage(std::shared_ptr<const Fields> inData);
  const std::string& GetTag() const override { return tag_; }
  int32_t InvId = 0;

 private:
  std::string tag_;
};

class DenRoomListMessage : public XtMessage {
  KVRT_TYPE(DenRoomListMessage, XtMessage, "DenRoomListMessage")

 public:
  explicit DenRoomListMessage(std::shared_ptr<const Fields> inData);
  std::vector<std::shared_ptr<DenRoomItemInfo>> DenRooms;
};

class DenRoomBuyMessage : public XtMessage, public ISuccessMessage, public ICurrencyMessage,
                          public IInventoryIDMessage {
  KVRT_TYPE(DenRoomBuyMessage, XtMessage, "DenRoomBuyMessage")

 public:
  explicit DenRoomBuyMessage(std::shared_ptr<const Fields> inData);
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

class DenStateMessage : public XtMessage {
  KVRT_TYPE(DenStateMessage, XtMessage, "DenStateMessage")

 public:
  explicit DenStateMessage(std::shared_ptr<const Fields> inData);
  DenItemStateList StateList;

  // Reads the item states of a den state; defined with the den handler's reader
  // (net/handlers/den/DenHandler.cpp).
  static DenItemStateList ReadStates(XtReader& reader);
};

class DenStateErrorMessage : public DenStateMessage {
  KVRT_TYPE(DenStateErrorMessage, DenStateMessage, "DenStateErrorMessage")

 public:
  using DenStateMessage::DenStateMessage;
};

class DenStatusEffectMessage : public XtMessage {
  KVRT_TYPE(DenStatusEffectMessage, XtMessage, "DenStatusEffectMessage")

 public:
  explicit DenStatusEffectMessage(std::shared_ptr<const Fields> inData);
  std::shared_ptr<::StatusEffectDef> StatusEffectDef;
};

class DenPrivacyMessage : public XtMessage {
  KVRT_TYPE(DenPrivacyMessage, XtMessage, "DenPrivacyMessage")

 public:
  explicit DenPrivacyMessage(std::shared_ptr<const Fields> inData);
  std::string UserName;
  PrivacySetting Privacy{};
};

// Reads nothing beyond the sender slot.
class DenPrivacyKickMessage : public XtMessage {
  KVRT_TYPE(DenPrivacyKickMessage, XtMessage, "DenPrivacyKickMessage")

 public:
  explicit DenPrivacyKickMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {}
  int32_t Rot = 0;
  std::string ActionDefID;
};

class DenRoomCountMessage : public XtMessage {
  KVRT_TYPE(DenRoomCountMessage, XtMessage, "DenRoomCountMessage")

 public:
  explicit DenRoomCountMessage(std::shared_ptr<const Fields> inData);
  int32_t NumUsersInDen = 0;
  bool EnteringDen = false;
  std::string UserName;
};

class DenSwitchMessage : public XtMessage {
  KVRT_TYPE(DenSwitchMessage, XtMessage, "DenSwitchMessage")

 public:
  explicit DenSwitchMessage(std::shared_ptr<const Fields> inData);
  std::string DenDefId;
  std::shared_ptr<::DenDef> DenDef;
  int32_t InventoryID = 0;
};

class EpicDenListMessage : public XtMessage {
  KVRT_TYPE(EpicDenListMessage, XtMessage, "EpicDenListMessage")

 public:
  explicit EpicDenListMessage(std::shared_ptr<const Fields> inData);
  std::vector<std::string> UserNames;
};

// Posted by a placed den item, tagged with the state's inventory id, when it applies a state
// from the server.
class DenItemStateMessage : public Message, public ITaggedMessage {
  KVRT_TYPE(DenItemStateMessage, Message, "DenItemStateMessage")

 public:
  explicit DenItemStateMessage(std::shared_ptr<DenItemState> state);
  const std::string& GetTag() const override { return tag_; }
  std::shared_ptr<DenItemState> State;

 private:
  std::string tag_;
};
