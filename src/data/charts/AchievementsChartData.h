#pragma once
// The chart of the table "AchievementsChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BaseDef.h"

class AchievementsChartData : public ChartDataObject<BaseDef, AchievementsChartData> {
  KVRT_TYPE(AchievementsChartData, ChartDataObject<>, "AchievementsChartData")
};
