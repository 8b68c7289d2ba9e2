#pragma once
// The chart of the table "HighlightChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BaseDef.h"

class HighlightChartData : public ChartDataObject<BaseDef, HighlightChartData> {
  KVRT_TYPE(HighlightChartData, ChartDataObject<>, "HighlightChartData")
};
