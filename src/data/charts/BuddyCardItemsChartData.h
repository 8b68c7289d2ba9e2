#pragma once
// The chart of the table "BuddyCardItemsChart": the customisation items of player cards.
#include <memory>
#include <string>
#include <vector>

#include "data/ChartDataObject.h"
#include "data/defs/BuddyCardItemsDef.h"

class BuddyCardItemsChartData : public ChartDataObject<BuddyCardItemsDef, BuddyCardItemsChartData> {
  KVRT_TYPE(BuddyCardItemsChartData, ChartDataObject<>, "BuddyCardItemsChartData")

 public:
  // Every def of the full list of that type, in list order.
  static std::vector<std::shared_ptr<BuddyCardItemsDef>> GetAllDefsOfType(BuddyCardCustomizationType type);
};
