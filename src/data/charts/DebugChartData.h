#pragma once
// The chart of the table "DebugChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BaseDef.h"

class DebugChartData : public ChartDataObject<BaseDef, DebugChartData> {
  KVRT_TYPE(DebugChartData, ChartDataObject<>, "DebugChartData")
};
