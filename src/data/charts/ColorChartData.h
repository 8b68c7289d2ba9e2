#pragma once
// The chart of the table "ColorChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BaseDef.h"

class ColorChartData : public ChartDataObject<BaseDef, ColorChartData> {
  KVRT_TYPE(ColorChartData, ChartDataObject<>, "ColorChartData")
};
