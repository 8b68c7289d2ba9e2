#pragma once
// The chart of the table "StoreAccessoriesChart".
#include "data/ChartDataObject.h"
#include "data/catalogue/StoreDefs.h"

class StoreAccessoriesChartData : public ChartDataObject<StoreAccessoriesDef, StoreAccessoriesChartData> {
  KVRT_TYPE(StoreAccessoriesChartData, ChartDataObject<>, "StoreAccessoriesChartData")
};
