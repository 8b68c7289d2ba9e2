#pragma once
// The chart of the table "WindowChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BaseDef.h"

class WindowChartData : public ChartDataObject<BaseDef, WindowChartData> {
  KVRT_TYPE(WindowChartData, ChartDataObject<>, "WindowChartData")
};
