#include "data/charts/QuickSaleChartData.h"

std::shared_ptr<QuickSaleDef> QuickSaleChartData::GetDefWithPurchasable(const BaseDef* inDef) {
  if (!inDef) return nullptr;
  for (const std::string& id : GetDefIDs()) {
    std::shared_ptr<QuickSaleDef> sale = GetDefWithDefID(id, true);
    if (sale && sale->saleItemDefID == inDef->defID) return sale;
  }
  return nullptr;
}
