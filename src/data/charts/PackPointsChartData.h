#pragma once
// The chart of the table "PackPointsChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BaseDef.h"

class PackPointsChartData : public ChartDataObject<BaseDef, PackPointsChartData> {
  KVRT_TYPE(PackPointsChartData, ChartDataObject<>, "PackPointsChartData")
};
