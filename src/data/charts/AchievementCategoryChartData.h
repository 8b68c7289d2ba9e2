#pragma once
// The chart of the table "AchievementCategoryChart": defs of the achievement catalogue without columns of
// their own.
#include "data/ChartDataObject.h"
#include "data/catalogue/AchievementDefs.h"

class AchievementCategoryChartData : public ChartDataObject<AchievementCategoryDef, AchievementCategoryChartData> {
  KVRT_TYPE(AchievementCategoryChartData, ChartDataObject<>, "AchievementCategoryChartData")
};
