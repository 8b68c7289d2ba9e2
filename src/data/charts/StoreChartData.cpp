/*
 * Answers early-access questions from a set of item ids, filled on first use and cached in the
 * chart instance.
 */
#include "data/charts/StoreChartData.h"

bool StoreChartData::IsEarlyAccessItem(std::string_view defID) {
  StoreChartData* chart = instance();
  return chart && chart->EarlyAccessItems().count(std::string(defID)) != 0;
}

const std::unordered_set<std::string>& StoreChartData::EarlyAccessItems() {
  if (earlyAccessItems_) return *earlyAccessItems_;
  earlyAccessItems_.emplace();
  for (const char* storeID : {"81267", "81261", "81268"}) {
    const auto store = GetDefWithDefID(storeID, true);
    // A store without a def or shelf list is skipped, so the cached set may end up empty.
    if (!store || !store->storeAccessoryRef || store->storeAccessoryRef->empty()) continue;
    for (const auto& shelf : store->StoreAccessories()) earlyAccessItems_->insert(shelf->accessories.begin(), shelf->accessories.end());
  }
  return *earlyAccessItems_;
}
