/*
 * Converts a display case entry to and from its text of four fields joined by '|', and fills one
 * from a trade item. ToString and fromString must keep the same field order.
 */
#include "model/DisplayCaseCatalogItem.h"

#include <vector>

#include "core/logging/Dbg.h"
#include "data/defs/BaseDef.h"
#include "model/InventoryItemInfo.h"
#include "model/ItemDefs.h"
#include "model/PurchasedItemInfo.h"
#include "model/TradeItem.h"
#include "util/InvariantNumber.h"

std::string DisplayCaseCatalogItem::ToString() const {
  return std::to_string(static_cast<int32_t>(invItemType)) + "|" + std::to_string(invId) + "|" + defId + "|" +
         std::to_string(displayIndex);
}

void DisplayCaseCatalogItem::fromString(std::string_view text) {
  std::vector<std::string> fields;
  size_t begin = 0;
  for (;;) {
    const size_t end = text.find('|', begin);
    // The last field runs to the end of the text, and empty fields are kept so that later ones
    // hold their positions.
    fields.emplace_back(text.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin));
    if (end == std::string_view::npos) break;
    begin = end + 1;
  }
  const auto number = [&](size_t index, int32_t& out) {
    // A missing field is skipped without a log: "3|25" sets the type and inventory id and leaves
    // the rest as they were.
    if (index >= fields.size()) return;
    int32_t parsed = 0;
    if (Invariant::TryParseInt32(fields[index], parsed))
      out = parsed;
    else
      Dbg::LogError("DisplayCaseCatalogItem.fromString: field " + std::to_string(index) + " is no number");
  };
  // The type is parsed through an integer that starts at the current value, so a failed parse
  // writes the old type back.
  int32_t type = static_cast<int32_t>(invItemType);
  number(0, type);
  invItemType = static_cast<InventoryType>(type);
  number(1, invId);
  if (fields.size() > 2) defId = fields[2];
  number(3, displayIndex);
}

void DisplayCaseCatalogItem::fromTradeItem(const TradeItem& item, int32_t index) {
  // An item without a record or def still gives a full entry, with def id "-1".
  const BaseDef* def = item.info ? item.info->def.get() : nullptr;
  invItemType = ItemDefs::InventoryItemType(def);
  invId = item.info ? item.info->invId : 0;
  defId = def ? def->defID : std::string("-1");
  displayIndex = index;
}
