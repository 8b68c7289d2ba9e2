#pragma once
// The chart of the table "GlobalChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BaseDef.h"

class GlobalChartData : public ChartDataObject<BaseDef, GlobalChartData> {
  KVRT_TYPE(GlobalChartData, ChartDataObject<>, "GlobalChartData")
};
