#pragma once
// The potion, status-effect and crafting replies.
//   "*pb"  element 2 "1" for success; then balance, currency type, the new potion's inventory
//          id and its def id (looked up in the potion chart)
//   "*pl"  in sequence: count, then per potion its def id and record. The whole list is read
//          first; a complete read replaces the local potions with those whose def the chart
//          knows (an unknown def's record is still read, so the entries after it stay aligned)
//   "*pr"  element 2 the gem balance, then the recycled potions' ids, removed locally once all
//          of them read
//   "*pu"  element 2 "1" for success; 3 the potion's inventory id; 4 to 6 the extra data
//   "=sl"  from element 2 groups of five: def id, alpha, duration, cause def id, avatar id
//   "=su"  element 2 the server user id (the tag); 3 to 6 def id, alpha, duration, cause
//   "=sr"  element 2 the server user id (the tag); 3 the effect def id
//   "cci"  in sequence: success (any text but "0"); on success quantity and a gift record
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "net/replies/XtMessage.h"

class GiftInfo;
class PotionDef;
class PotionInfo;
enum class CurrencyType : int32_t;

class PotionBuyMessage : public XtMessage, public ICurrencyMessage, public IInventoryIDMessage,
                         public ISuccessMessage {
  KVRT_TYPE(PotionBuyMessage, XtMessage, "PotionBuyMessage")

 public:
  explicit PotionBuyMessage(std::shared_ptr<const Fields> inData);
  bool Success() const override { return success_; }
  int32_t CurrencyBalance() const override { return balance_; }
  ::CurrencyType CurrencyType() const override { return currency_; }
  int32_t InventoryID() const override { return inventoryId_; }
  std::shared_ptr<PotionDef> Def;

 private:
  bool success_ = false;
  int32_t balance_ = 0;
  ::CurrencyType currency_{};
  int32_t inventoryId_ = 0;
};

class PotionListMessage : public XtMessage {
  KVRT_TYPE(PotionListMessage, XtMessage, "PotionListMessage")

 public:
  explicit PotionListMessage(std::shared_ptr<const Fields> inData);
  // Stays empty: the list lives in the local user's record.
  std::vector<std::shared_ptr<PotionInfo>> Potions;
};

class PotionRecycleMessage : public XtMessage, public ICurrencyMessage {
  KVRT_TYPE(PotionRecycleMessage, XtMessage, "PotionRecycleMessage")

 public:
  explicit PotionRecycleMessage(std::shared_ptr<const Fields> inData);
  int32_t CurrencyBalance() const override { return balance_; }
  ::CurrencyType CurrencyType() const override;
  std::vector<int32_t> InvIds;

 private:
  int32_t balance_ = 0;
};

class PotionUseMessage : public XtMessage, public IInventoryIDMessage, public ISuccessMessage {
  KVRT_TYPE(PotionUseMessage, XtMessage, "PotionUseMessage")

 public:
  explicit PotionUseMessage(std::shared_ptr<const Fields> inData);
  bool Success() const override { return success_; }
  int32_t InventoryID() const override { return inventoryId_; }
  std::string ExtraData, ExtraData2, ExtraData3;

 private:
  bool success_ = false;
  int32_t inventoryId_ = 0;
};

struct StatusEffectData {
  std::string defId;
  int32_t alpha = 0;  // strength × 100
  int32_t durationSecs = 0;
  std::string causeDefId;
  int32_t avatarInvId = 0;
  bool operator==(const StatusEffectData&) const = default;
};

class StatusEffectListMessage : public XtMessage {
  KVRT_TYPE(StatusEffectListMessage, XtMessage, "StatusEffectListMessage")

 public:
  explicit StatusEffectListMessage(std::shared_ptr<const Fields> inData);
  std::vector<StatusEffectData> EffectData;
};

// Base of the effect replies about one player, tagged with the player's server user id.
class StatusEffectUserMessage : public XtMessage, public ITaggedMessage {
  KVRT_TYPE(StatusEffectUserMessage, XtMessage, "StatusEffectUserMessage")

 public:
  const std::string& GetTag() const override { return tag_; }
  int32_t IssUserId = 0;

 protected:
  explicit StatusEffectUserMessage(std::shared_ptr<const Fields> inData);

 private:
  std::string tag_;
};

class StatusEffectUpdateMessage : public StatusEffectUserMessage {
  KVRT_TYPE(StatusEffectUpdateMessage, StatusEffectUserMessage, "StatusEffectUpdateMessage")

 public:
  explicit StatusEffectUpdateMessage(std::shared_ptr<const Fields> inData);
  StatusEffectData EffectData;
};

class StatusEffectRemoveMessage : public StatusEffectUserMessage {
  KVRT_TYPE(StatusEffectRemoveMessage, StatusEffectUserMessage, "StatusEffectRemoveMessage")

 public:
  explicit StatusEffectRemoveMessage(std::shared_ptr<const Fields> inData);
  std::string EffectDefId;
};

class CraftItemMessage : public XtMessage {
  KVRT_TYPE(CraftItemMessage, XtMessage, "CraftItemMessage")

 public:
  explicit CraftItemMessage(std::shared_ptr<const Fields> inData);
  bool isSuccessful = false;
  int32_t quantity = 0;
  std::shared_ptr<GiftInfo> craftedItem;
};
