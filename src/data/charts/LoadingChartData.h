#pragma once
// The chart of the table "LoadingChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BaseDef.h"

class LoadingChartData : public ChartDataObject<BaseDef, LoadingChartData> {
  KVRT_TYPE(LoadingChartData, ChartDataObject<>, "LoadingChartData")
};
