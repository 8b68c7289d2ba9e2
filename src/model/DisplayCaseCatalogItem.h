#pragma once
// One entry of a display case's catalogue: "type|invId|defId|displayIndex".
#include <cstdint>
#include <string>
#include <string_view>

#include "data/defs/PurchasableEnums.h"

struct TradeItem;

struct DisplayCaseCatalogItem {
  InventoryType invItemType = InventoryType::Unknown;
  int32_t invId = 0;
  std::string defId = "-1";
  int32_t displayIndex = 0;

  std::string ToString() const;
  // Fills the fields present in order; a type, id or index that is no number is logged and
  // keeps its default.
  void fromString(std::string_view text);
  // The kind of the entry's record's def, the record's inventory id, its def id and the slot.
  void fromTradeItem(const TradeItem& item, int32_t index);
};
