#pragma once
// The chart of the table "TreasureHuntScheduleChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BaseDef.h"

class TreasureHuntScheduleChartData : public ChartDataObject<BaseDef, TreasureHuntScheduleChartData> {
  KVRT_TYPE(TreasureHuntScheduleChartData, ChartDataObject<>, "TreasureHuntScheduleChartData")
};
