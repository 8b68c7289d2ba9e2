#pragma once
// The chart of the table "LevelOverrideChart": seasonal variants of levels.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/LevelOverrideDef.h"

class LevelOverrideChartData : public ChartDataObject<LevelOverrideDef, LevelOverrideChartData> {
  KVRT_TYPE(LevelOverrideChartData, ChartDataObject<>, "LevelOverrideChartData")
};
