#pragma once
// The chart of the table "ABTestChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BaseDef.h"

class ABTestChartData : public ChartDataObject<BaseDef, ABTestChartData> {
  KVRT_TYPE(ABTestChartData, ChartDataObject<>, "ABTestChartData")
};
