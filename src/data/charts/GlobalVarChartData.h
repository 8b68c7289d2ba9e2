#pragma once
// The chart of the table "GlobalVarChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BaseDef.h"

class GlobalVarChartData : public ChartDataObject<BaseDef, GlobalVarChartData> {
  KVRT_TYPE(GlobalVarChartData, ChartDataObject<>, "GlobalVarChartData")
};
