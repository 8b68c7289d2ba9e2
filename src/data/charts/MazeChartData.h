#pragma once
// The chart of the table "MazeChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BaseDef.h"

class MazeChartData : public ChartDataObject<BaseDef, MazeChartData> {
  KVRT_TYPE(MazeChartData, ChartDataObject<>, "MazeChartData")
};
