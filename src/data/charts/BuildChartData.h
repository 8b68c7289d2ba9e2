#pragma once
// The chart of the table "BuildChart": build information (no part of the game reads it).
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BuildDef.h"

class BuildChartData : public ChartDataObject<BuildDef, BuildChartData> {
  KVRT_TYPE(BuildChartData, ChartDataObject<>, "BuildChartData")
};
