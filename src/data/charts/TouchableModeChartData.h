#pragma once
// The chart of the table "TouchableModeChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BaseDef.h"

class TouchableModeChartData : public ChartDataObject<BaseDef, TouchableModeChartData> {
  KVRT_TYPE(TouchableModeChartData, ChartDataObject<>, "TouchableModeChartData")
};
