#pragma once
// The chart of the table "DailyGiftChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BaseDef.h"

class DailyGiftChartData : public ChartDataObject<BaseDef, DailyGiftChartData> {
  KVRT_TYPE(DailyGiftChartData, ChartDataObject<>, "DailyGiftChartData")
};
