#pragma once
// The chart of the table "MazeChart": maze runs.
#include "data/ChartDataObject.h"
#include "data/features/MiniGameDefs.h"

class MazeChartData : public ChartDataObject<MazeDef, MazeChartData> {
  KVRT_TYPE(MazeChartData, ChartDataObject<>, "MazeChartData")
};
