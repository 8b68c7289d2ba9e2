#pragma once
// The chart of the table "PrizeChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BaseDef.h"

class PrizeChartData : public ChartDataObject<BaseDef, PrizeChartData> {
  KVRT_TYPE(PrizeChartData, ChartDataObject<>, "PrizeChartData")
};
