#pragma once
// The chart of the table "LoreBookChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BaseDef.h"

class LoreBookChartData : public ChartDataObject<BaseDef, LoreBookChartData> {
  KVRT_TYPE(LoreBookChartData, ChartDataObject<>, "LoreBookChartData")
};
