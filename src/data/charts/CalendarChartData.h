#pragma once
// The chart of the table "CalendarChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BaseDef.h"

class CalendarChartData : public ChartDataObject<BaseDef, CalendarChartData> {
  KVRT_TYPE(CalendarChartData, ChartDataObject<>, "CalendarChartData")
};
