/*
 * The UUID, read first, decides through Success() whether the remaining fields are taken as a
 * purchase or as a refund. Either path can add one item to the local player's inventory, so
 * building the message already changes the model.
 */
#include "net/replies/clothing/ClothingMasterBlockBuyMessage.h"

#include <utility>

#include "core/logging/Dbg.h"
#include "model/ClothingInfo.h"
#include "model/DenAccessoryInfo.h"
#include "model/ItemDefs.h"
#include "model/UserInfoMe.h"

ClothingMasterBlockBuyMessage::ClothingMasterBlockBuyMessage(std::shared_ptr<const Fields> inData)
    : XtMessage(std::move(inData)) {
  MasterBlockUUID = Data.ReadString();
  if (Success()) ReadPurchase();
  else ReadRefund();
}

// Gives 0 when no accessory was read; a refunded token is found in RefundedTokenInvId instead.
int32_t ClothingMasterBlockBuyMessage::InventoryID() const { return Item ? Item->invId : 0; }

void ClothingMasterBlockBuyMessage::ReadPurchase() {
  NewSapphireBalance = Data.ReadInt();
  const std::string defId = Data.ReadDefId();
  auto def = ItemDefs::GetDef(InventoryType::AvatarAccessory, defId);
  // The new balance is already stored here, so Success() can be true while Item is null.
  if (!def) {
    Dbg::LogError("ClothingMasterBlockBuyMessage: accessory defID=" + defId + " NOT FOUND!");
    return;
  }
  Item = ClothingInfo::FromServer(std::move(def), Data);
  UserInfo::Me::AddItemToInventory(InventoryType::AvatarAccessory, Item);
}

void ClothingMasterBlockBuyMessage::ReadRefund() {
  if (!Data.HasNext()) return;
  RefundedTokenInvId = Data.ReadInt();
  auto token = DenAccessoryInfo::Create(kTokenDefId);
  if (!token) return;
  token->invId = RefundedTokenInvId;
  UserInfo::Me::AddItemToInventory(InventoryType::DenAccessory, token);
}
