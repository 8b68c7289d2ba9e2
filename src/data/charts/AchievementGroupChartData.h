#pragma once
// The chart of the table "AchievementGroupChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BaseDef.h"

class AchievementGroupChartData : public ChartDataObject<BaseDef, AchievementGroupChartData> {
  KVRT_TYPE(AchievementGroupChartData, ChartDataObject<>, "AchievementGroupChartData")
};
