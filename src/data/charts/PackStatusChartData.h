#pragma once
// The chart of the table "PackStatusChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BaseDef.h"

class PackStatusChartData : public ChartDataObject<BaseDef, PackStatusChartData> {
  KVRT_TYPE(PackStatusChartData, ChartDataObject<>, "PackStatusChartData")
};
