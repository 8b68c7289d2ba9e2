#pragma once
// The chart of the table "AchievementTagsChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BaseDef.h"

class AchievementTagsChartData : public ChartDataObject<BaseDef, AchievementTagsChartData> {
  KVRT_TYPE(AchievementTagsChartData, ChartDataObject<>, "AchievementTagsChartData")
};
