#pragma once
// The chart of the table "TouchableLayerChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BaseDef.h"

class TouchableLayerChartData : public ChartDataObject<BaseDef, TouchableLayerChartData> {
  KVRT_TYPE(TouchableLayerChartData, ChartDataObject<>, "TouchableLayerChartData")
};
