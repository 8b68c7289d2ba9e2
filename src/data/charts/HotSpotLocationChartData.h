#pragma once
// The chart of the table "HotSpotLocationChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BaseDef.h"

class HotSpotLocationChartData : public ChartDataObject<BaseDef, HotSpotLocationChartData> {
  KVRT_TYPE(HotSpotLocationChartData, ChartDataObject<>, "HotSpotLocationChartData")
};
