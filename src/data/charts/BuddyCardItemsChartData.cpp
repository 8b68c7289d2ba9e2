/*
 * Filters the card items by customisation type with a fresh scan per call; without a chart the
 * result is empty.
 */
#include "data/charts/BuddyCardItemsChartData.h"

std::vector<std::shared_ptr<BuddyCardItemsDef>> BuddyCardItemsChartData::GetAllDefsOfType(
    BuddyCardCustomizationType type) {
  std::vector<std::shared_ptr<BuddyCardItemsDef>> out;
  BuddyCardItemsChartData* chart = instance();
  if (!chart) return out;
  for (auto& def : chart->defList())
    if (def->CustomizationType() == type) out.push_back(def);
  return out;
}
