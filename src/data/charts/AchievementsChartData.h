#pragma once
// The chart of the table "AchievementsChart". GetAchievementsForGroupDefID answers the
// achievements whose group has the id, in the chart's list order, built once per id and kept
// for the chart's life (the same list on every later call, an empty one for an unknown id).
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/ChartDataObject.h"
#include "data/catalogue/AchievementDefs.h"

class AchievementsChartData : public ChartDataObject<AchievementsDef, AchievementsChartData> {
  KVRT_TYPE(AchievementsChartData, ChartDataObject<>, "AchievementsChartData")

 public:
  using AchievementList = std::vector<std::shared_ptr<AchievementsDef>>;
  // Without a live chart: an empty list.
  static const AchievementList& GetAchievementsForGroupDefID(std::string_view inGroupDefID);

 private:
  std::map<std::string, AchievementList, std::less<>> groupDefIDToAchievementsDict_;
};
