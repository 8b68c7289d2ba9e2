#pragma once
// The chart of the table "JourneyBookRegionChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BaseDef.h"

class JourneyBookRegionChartData : public ChartDataObject<BaseDef, JourneyBookRegionChartData> {
  KVRT_TYPE(JourneyBookRegionChartData, ChartDataObject<>, "JourneyBookRegionChartData")
};
