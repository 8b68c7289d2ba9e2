#pragma once
// The chart of the table "MissionsChart". The mission lists are new on every call, sorted by
// sort id (the order of equal ids is not defined); hidden achievements are listed only by the
// hidden-achievement list, and only once completed.
#include <memory>
#include <vector>

#include "data/ChartDataObject.h"
#include "data/features/MissionDefs.h"

class MissionsChartData : public ChartDataObject<MissionDef, MissionsChartData> {
  KVRT_TYPE(MissionsChartData, ChartDataObject<>, "MissionsChartData")

 public:
  static std::vector<std::shared_ptr<MissionDef>> GetAvailableMissionList();
  static std::vector<std::shared_ptr<MissionDef>> GetHiddenAchievementList();
  static bool EnabledHiddenAchievements();
};
