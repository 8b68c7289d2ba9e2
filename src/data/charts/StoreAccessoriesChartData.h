#pragma once
// The chart of the table "StoreAccessoriesChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BaseDef.h"

class StoreAccessoriesChartData : public ChartDataObject<BaseDef, StoreAccessoriesChartData> {
  KVRT_TYPE(StoreAccessoriesChartData, ChartDataObject<>, "StoreAccessoriesChartData")
};
