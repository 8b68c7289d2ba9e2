#pragma once
// The chart of the table "AchievementTagsChart": defs of the achievement catalogue without columns of
// their own.
#include "data/ChartDataObject.h"
#include "data/catalogue/AchievementDefs.h"

class AchievementTagsChartData : public ChartDataObject<AchievementTagsDef, AchievementTagsChartData> {
  KVRT_TYPE(AchievementTagsChartData, ChartDataObject<>, "AchievementTagsChartData")
};
