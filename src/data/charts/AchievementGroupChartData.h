#pragma once
// The chart of the table "AchievementGroupChart": groups that list their achievements.
#include "data/ChartDataObject.h"
#include "data/catalogue/AchievementDefs.h"

class AchievementGroupChartData : public ChartDataObject<AchievementGroupDef, AchievementGroupChartData> {
  KVRT_TYPE(AchievementGroupChartData, ChartDataObject<>, "AchievementGroupChartData")
};
