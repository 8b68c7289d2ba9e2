#pragma once
// The chart of the table "StoreChart". The item ids on the shelves of the early-access stores
// "81267" (pets), "81261" (dens) and "81268" (super boxes) are gathered once per chart load.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

#include "data/ChartDataObject.h"
#include "data/catalogue/StoreDefs.h"

class StoreChartData : public ChartDataObject<StoreDef, StoreChartData> {
  KVRT_TYPE(StoreChartData, ChartDataObject<>, "StoreChartData")

 public:
  StoreChartData() = default;
  StoreChartData(const StoreChartData& other) : ChartDataObject(other) {}

  // Whether the item is on a shelf of an early-access store; false without the chart.
  static bool IsEarlyAccessItem(std::string_view defID);

 private:
  std::optional<std::unordered_set<std::string>> earlyAccessItems_;
  const std::unordered_set<std::string>& EarlyAccessItems();
};
