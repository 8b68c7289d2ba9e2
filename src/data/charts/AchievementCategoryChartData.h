#pragma once
// The chart of the table "AchievementCategoryChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BaseDef.h"

class AchievementCategoryChartData : public ChartDataObject<BaseDef, AchievementCategoryChartData> {
  KVRT_TYPE(AchievementCategoryChartData, ChartDataObject<>, "AchievementCategoryChartData")
};
