/*
 * Collects the defs that are available at the moment of the call and sorts them afresh each time;
 * nothing is kept between calls.
 */
#include "data/charts/CollectionsChartData.h"

#include <algorithm>

std::vector<std::shared_ptr<CollectionsDef>> CollectionsChartData::GetAvailableCollections() {
  std::vector<std::shared_ptr<CollectionsDef>> out;
  for (const std::string& id : GetDefIDs())
    if (auto collection = GetDefWithDefID(id, true); collection && collection->IsAvailable())
      out.push_back(std::move(collection));
  std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a->sortOrder < b->sortOrder; });
  return out;
}
