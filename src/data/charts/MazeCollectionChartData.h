#pragma once
// The chart of the table "MazeCollectionChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BaseDef.h"

class MazeCollectionChartData : public ChartDataObject<BaseDef, MazeCollectionChartData> {
  KVRT_TYPE(MazeCollectionChartData, ChartDataObject<>, "MazeCollectionChartData")
};
