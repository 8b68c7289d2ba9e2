#pragma once
// An owned item with the price paid or asked.
#include <cstdint>

#include "model/InventoryItemInfo.h"

class PurchasedItemInfo : public InventoryItemInfo {
 public:
  PurchasedItemInfo() = default;
  explicit PurchasedItemInfo(std::shared_ptr<BaseDef> inDef) : InventoryItemInfo(std::move(inDef)) {}

  // The inventory copy plus `cost`.
  void CopyInto(ItemInfo& target) const override;

  int32_t cost = 0;
};
