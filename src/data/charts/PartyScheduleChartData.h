#pragma once
// The chart of the table "PartyScheduleChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BaseDef.h"

class PartyScheduleChartData : public ChartDataObject<BaseDef, PartyScheduleChartData> {
  KVRT_TYPE(PartyScheduleChartData, ChartDataObject<>, "PartyScheduleChartData")
};
