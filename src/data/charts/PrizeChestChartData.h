#pragma once
// The chart of the table "PrizeChestChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BaseDef.h"

class PrizeChestChartData : public ChartDataObject<BaseDef, PrizeChestChartData> {
  KVRT_TYPE(PrizeChestChartData, ChartDataObject<>, "PrizeChestChartData")
};
