#pragma once
// The chart of the table "StoreChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BaseDef.h"

class StoreChartData : public ChartDataObject<BaseDef, StoreChartData> {
  KVRT_TYPE(StoreChartData, ChartDataObject<>, "StoreChartData")
};
