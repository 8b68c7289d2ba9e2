/*
 * Reads the mystery trade answers in sequence, stopping after the flag on failure so that the
 * counts stay 0 and the item stays null.
 */
#include "net/replies/explorer/MysteryTradeMessages.h"

#include "model/UserInfoMe.h"

MysteryTradeOfferItemMessage::MysteryTradeOfferItemMessage(std::shared_ptr<const Fields> inData)
    : XtMessage(std::move(inData)) {
  Success = Data.ReadBool();
}

MysteryTradeGetItemsMessage::MysteryTradeGetItemsMessage(std::shared_ptr<const Fields> inData)
    : XtMessage(std::move(inData)) {
  Success = Data.ReadBool();
  if (!Success) return;
  PendingCount = Data.ReadInt();
  GiftCount = Data.ReadInt();
}

MysteryTradeClaimItemMessage::MysteryTradeClaimItemMessage(std::shared_ptr<const Fields> inData)
    : XtMessage(std::move(inData)) {
  Success = Data.ReadBool();
  if (!Success) return;
  // The type is read first because it tells the inventory parser, which continues on the same
  // reader, what follows.
  const auto type = Data.ReadEnumInt<InventoryType>();
  ItemInfo = UserInfo::Me::ParseAndAddItemToInventory(type, Data);
}
