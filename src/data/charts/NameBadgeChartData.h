#pragma once
// The chart of the table "NameBadgeChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BaseDef.h"

class NameBadgeChartData : public ChartDataObject<BaseDef, NameBadgeChartData> {
  KVRT_TYPE(NameBadgeChartData, ChartDataObject<>, "NameBadgeChartData")
};
