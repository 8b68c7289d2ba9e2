#pragma once
// The chart of the table "HotSpotGroupChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BaseDef.h"

class HotSpotGroupChartData : public ChartDataObject<BaseDef, HotSpotGroupChartData> {
  KVRT_TYPE(HotSpotGroupChartData, ChartDataObject<>, "HotSpotGroupChartData")
};
