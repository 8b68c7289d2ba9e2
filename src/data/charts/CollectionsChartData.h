#pragma once
// The chart of the table "CollectionsChart": item collections.
#include <memory>
#include <vector>

#include "data/ChartDataObject.h"
#include "data/catalogue/OfferDefs.h"

class CollectionsChartData : public ChartDataObject<CollectionsDef, CollectionsChartData> {
  KVRT_TYPE(CollectionsChartData, ChartDataObject<>, "CollectionsChartData")

 public:
  // The existing, available collections of the id list, by sortOrder ascending (ties keep the
  // list order).
  static std::vector<std::shared_ptr<CollectionsDef>> GetAvailableCollections();
};
