/*
 * Opens the highlight window for a def id, and finds the item of a highlight or the highlight of
 * an item. The window is reached through a callback in one shared Environment.
 */
#include "data/charts/HighlightChartData.h"

#include "data/defs/DenDefs.h"
#include "util/SharedUtils.h"

HighlightChartData::Environment& HighlightChartData::Env() {
  static Environment env;
  return env;
}

void HighlightChartData::ShowHighlight(std::string_view inDefID) {
  std::shared_ptr<HighlightDef> def = GetDefWithDefID(inDefID, true);
  if (def && Env().openItemHighlightWindow) Env().openItemHighlightWindow(std::move(def), std::string());
}

std::shared_ptr<PurchasableDef> HighlightChartData::PurchasableToHighlight(const HighlightDef& inHighlight) {
  if (inHighlight.itemDefID == "-1") return nullptr;
  return SharedUtils::GetPurchasableDefFromDefID(inHighlight.ItemDefID());
}

std::shared_ptr<HighlightDef> HighlightChartData::HighlightByPurchasable(const PurchasableDef* inDef) {
  if (!inDef) return nullptr;
  // Declared outside the block because inDef may point into it until the search ends.
  std::shared_ptr<PurchasableDef> token;
  if (const auto* item = dynamic_cast<const DenAccessoryDef*>(inDef); item && item->IsPetAdoptionToken()) {
    token = SharedUtils::GetPurchasableDefFromDefID("67573");
    if (!token) return nullptr;
    inDef = token.get();
  }
  // Read after the token swap, so id and kind both describe the item being searched for.
  const InventoryType type = SharedUtils::GetInventoryItemType(inDef);
  for (const std::string& id : GetDefIDs()) {
    std::shared_ptr<HighlightDef> highlight = GetDefWithDefID(id, true);
    if (!highlight || highlight->itemDefID == "-1") continue;
    const auto item = SharedUtils::GetPurchasableDefFromDefID(highlight->ItemDefID());
    // An equal id in another inventory kind is not a match.
    if (item && item->defID == inDef->defID && SharedUtils::GetInventoryItemType(item.get()) == type) return highlight;
  }
  return nullptr;
}
