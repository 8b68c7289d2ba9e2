#pragma once
// The chart of the table "WorldSurfaceChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BaseDef.h"

class WorldSurfaceChartData : public ChartDataObject<BaseDef, WorldSurfaceChartData> {
  KVRT_TYPE(WorldSurfaceChartData, ChartDataObject<>, "WorldSurfaceChartData")
};
