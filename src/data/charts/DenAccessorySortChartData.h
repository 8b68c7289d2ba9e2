#pragma once
// The chart of the table "DenAccessorySortChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BaseDef.h"

class DenAccessorySortChartData : public ChartDataObject<BaseDef, DenAccessorySortChartData> {
  KVRT_TYPE(DenAccessorySortChartData, ChartDataObject<>, "DenAccessorySortChartData")
};
