/*
 * Parses the potion, status-effect and crafting replies inside their constructors, moving one
 * cursor through the fields, so the order of reads is the wire format. Most results stay in the
 * message for listeners to pick up. The potion list and recycle replies also change the local
 * player's inventory, and do so only after their last read.
 */
#include "net/replies/potion/PotionMessages.h"

#include <utility>

#include "data/catalogue/PotionDef.h"
#include "data/defs/PurchasableEnums.h"
#include "model/GiftInfo.h"
#include "model/ItemDefs.h"
#include "model/ItemRecords.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "util/InvariantNumber.h"

PotionBuyMessage::PotionBuyMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  success_ = Data.ReadString() == "1";
  // A refusal leaves the balance, currency and inventory id at zero and Def empty, so check
  // Success() before using them.
  if (!success_) return;
  balance_ = Data.ReadInt();
  currency_ = Data.ReadEnumInt<::CurrencyType>();
  inventoryId_ = Data.ReadInt();
  // Def is also empty when the def found is not a PotionDef.
  Def = std::dynamic_pointer_cast<PotionDef>(ItemDefs::GetDef(InventoryType::Potion, Data.ReadDefId()));
}

PotionListMessage::PotionListMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  const int32_t count = Data.ReadInt();
  std::vector<std::shared_ptr<PotionInfo>> read;
  for (int32_t i = 0; i < count; ++i) {
    const std::string defId = Data.ReadDefId();
    auto potion = PotionInfo::FromServer(defId, Data);
    // The check comes after the record is read because FromServer must consume its fields even for
    // a dropped potion.
    if (potion->def) read.push_back(std::move(potion));
  }
  auto user = UserInfo::Me::User();
  // Without a local user the parsed list is discarded.
  if (!user) return;
  user->ClearPotions();
  for (auto& potion : read) user->AddItemToInventory(potion, InventoryType::Potion);
}

PotionRecycleMessage::PotionRecycleMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  balance_ = Data.ReadInt();
  while (Data.HasNext()) InvIds.push_back(Data.ReadInt());
  for (const int32_t id : InvIds) UserInfo::Me::RemovePotionFromInventory(id);
}

::CurrencyType PotionRecycleMessage::CurrencyType() const { return ::CurrencyType::Gems; }

// Unlike a purchase, a failed use still has its remaining fields read, so the inventory id is
// filled either way.
PotionUseMessage::PotionUseMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  success_ = Data.ReadString() == "1";
  inventoryId_ = Data.ReadInt();
  ExtraData = Data.ReadString();
  ExtraData2 = Data.ReadString();
  ExtraData3 = Data.ReadString();
}

StatusEffectListMessage::StatusEffectListMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  // With 13 fields and the cursor at 2, 11 remain: two groups are read and the last field is
  // ignored.
  while (static_cast<int32_t>(Params().size()) - Data.CursorIndex() >= 5) {
    StatusEffectData effect;
    effect.defId = Data.ReadDefId();
    effect.alpha = Data.ReadInt();
    effect.durationSecs = Data.ReadInt();
    effect.causeDefId = Data.ReadDefId();
    effect.avatarInvId = Data.ReadInt();
    EffectData.push_back(std::move(effect));
  }
}

StatusEffectUserMessage::StatusEffectUserMessage(std::shared_ptr<const Fields> inData)
    : XtMessage(std::move(inData)) {
  // This read leaves the cursor on the def id, where the derived constructors continue.
  IssUserId = Data.ReadInt();
  tag_ = Invariant::ToString(IssUserId);
}

StatusEffectUpdateMessage::StatusEffectUpdateMessage(std::shared_ptr<const Fields> inData)
    : StatusEffectUserMessage(std::move(inData)) {
  EffectData.defId = Data.ReadDefId();
  EffectData.alpha = Data.ReadInt();
  EffectData.durationSecs = Data.ReadInt();
  EffectData.causeDefId = Data.ReadDefId();
}

StatusEffectRemoveMessage::StatusEffectRemoveMessage(std::shared_ptr<const Fields> inData)
    : StatusEffectUserMessage(std::move(inData)) {
  EffectDefId = Data.ReadDefId();
}

CraftItemMessage::CraftItemMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  isSuccessful = Data.ReadBool();
  // A failed craft keeps quantity 0 and no item.
  if (!isSuccessful) return;
  quantity = Data.ReadInt();
  craftedItem = GiftInfo::Create(Data);
}
