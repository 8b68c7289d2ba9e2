#pragma once
// The chart of the table "StoreChart".
#include "data/ChartDataObject.h"
#include "data/catalogue/StoreDefs.h"

class StoreChartData : public ChartDataObject<StoreDef, StoreChartData> {
  KVRT_TYPE(StoreChartData, ChartDataObject<>, "StoreChartData")
};
