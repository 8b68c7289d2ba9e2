#pragma once
// The chart of the table "JourneyBookItemChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BaseDef.h"

class JourneyBookItemChartData : public ChartDataObject<BaseDef, JourneyBookItemChartData> {
  KVRT_TYPE(JourneyBookItemChartData, ChartDataObject<>, "JourneyBookItemChartData")
};
