#pragma once
// The chart of the table "BuildChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BaseDef.h"

class BuildChartData : public ChartDataObject<BaseDef, BuildChartData> {
  KVRT_TYPE(BuildChartData, ChartDataObject<>, "BuildChartData")
};
