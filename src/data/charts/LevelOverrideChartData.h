#pragma once
// The chart of the table "LevelOverrideChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BaseDef.h"

class LevelOverrideChartData : public ChartDataObject<BaseDef, LevelOverrideChartData> {
  KVRT_TYPE(LevelOverrideChartData, ChartDataObject<>, "LevelOverrideChartData")
};
