/*
 * Copies the price only into targets that are themselves purchased items.
 */
#include "model/PurchasedItemInfo.h"

void PurchasedItemInfo::CopyInto(ItemInfo& target) const {
  InventoryItemInfo::CopyInto(target);
  if (auto* t = dynamic_cast<PurchasedItemInfo*>(&target)) t->cost = cost;
}
