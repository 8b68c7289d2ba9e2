#pragma once
// The chart of the table "BadgeChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BaseDef.h"

class BadgeChartData : public ChartDataObject<BaseDef, BadgeChartData> {
  KVRT_TYPE(BadgeChartData, ChartDataObject<>, "BadgeChartData")
};
