/*
 * The constructor reads the common head and leaves the reader at the first item-specific field,
 * where PrizePalItemUseData carries on. Both use the same reader, so those fields can be read in
 * sequence only once.
 */
#include "net/replies/avatar/ItemUseMessage.h"

#include <utility>

#include "model/GiftInfo.h"
#include "model/InventoryItemInfo.h"
#include "model/UserInfoMe.h"
#include "util/InvariantNumber.h"

ItemUseMessage::ItemUseMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  if (Params().empty()) return;
  Username = Data.ReadString();
  UsedItemInvId = Data.ReadInt();
  UsedItemType = static_cast<InventoryType>(Data.ReadInt());
  tag_ = Invariant::ToString(UsedItemInvId);
}

bool ItemUseMessage::IsMine() const {
  const std::string me = UserInfo::Me::UserName();
  // While the local player has no name nothing counts as theirs, not even a reply whose owner name
  // is empty.
  return !me.empty() && Username == me;
}

ItemUseMessage::PrizePalItemUseData::PrizePalItemUseData(ItemUseMessage& message) {
  XtReader& reader = message.Data;
  RedeemedItemType = static_cast<InventoryType>(reader.ReadInt());
  RedeemedItemInfo = InventoryItemInfo::CreateOrGetFromInventory(RedeemedItemType, false, false, reader);
  if (!message.IsMine()) return;
  Gift = GiftInfo::Create(reader);
  if (Gift) UserInfo::Me::gifts[Gift->invId] = Gift;
  if (RedeemedItemInfo) UserInfo::Me::AddItemToInventory(RedeemedItemType, RedeemedItemInfo);
}
