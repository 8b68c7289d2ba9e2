/*
 * Finds an item's sale through an index by sale item id, built on the first lookup.
 */
#include "data/charts/QuickSaleChartData.h"

std::shared_ptr<QuickSaleDef> QuickSaleChartData::GetDefWithPurchasable(const BaseDef* inDef) {
  QuickSaleChartData* chart = instance();
  if (!inDef || !chart) return nullptr;
  if (!chart->byItem_) {
    chart->byItem_.emplace();
    // emplace keeps an existing entry, so the earlier sale of an item wins.
    for (const std::string& id : GetDefIDs())
      if (std::shared_ptr<QuickSaleDef> sale = GetDefWithDefID(id, true)) chart->byItem_->emplace(sale->saleItemDefID, sale);
  }
  const auto it = chart->byItem_->find(inDef->defID);
  return it == chart->byItem_->end() ? nullptr : it->second;
}
