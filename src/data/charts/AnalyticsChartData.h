#pragma once
// The chart of the table "AnalyticsChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BaseDef.h"

class AnalyticsChartData : public ChartDataObject<BaseDef, AnalyticsChartData> {
  KVRT_TYPE(AnalyticsChartData, ChartDataObject<>, "AnalyticsChartData")
};
