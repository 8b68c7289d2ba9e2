#pragma once
// The chart of the table "MiniGameChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BaseDef.h"

class MiniGameChartData : public ChartDataObject<BaseDef, MiniGameChartData> {
  KVRT_TYPE(MiniGameChartData, ChartDataObject<>, "MiniGameChartData")
};
