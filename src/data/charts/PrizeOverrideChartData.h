#pragma once
// The chart of the table "PrizeOverrideChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BaseDef.h"

class PrizeOverrideChartData : public ChartDataObject<BaseDef, PrizeOverrideChartData> {
  KVRT_TYPE(PrizeOverrideChartData, ChartDataObject<>, "PrizeOverrideChartData")
};
