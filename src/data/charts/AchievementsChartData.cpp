/*
 * Answers which achievements belong to a group by scanning the chart once per group id and keeping
 * the result in the live chart object.
 */
#include "data/charts/AchievementsChartData.h"

const AchievementsChartData::AchievementList& AchievementsChartData::GetAchievementsForGroupDefID(
    std::string_view inGroupDefID) {
  static const AchievementList kNone;
  AchievementsChartData* chart = instance();
  if (!chart) return kNone;
  auto& cache = chart->groupDefIDToAchievementsDict_;
  if (auto found = cache.find(inGroupDefID); found != cache.end()) return found->second;
  AchievementList list;
  for (const std::shared_ptr<AchievementsDef>& achievement : chart->defList()) {
    // An achievement whose group does not resolve is left out of every list.
    const std::shared_ptr<AchievementGroupDef> group = achievement->GroupDef();
    if (group && group->defID == inGroupDefID) list.push_back(achievement);
  }
  // Adding further ids to a std::map does not move its entries, so references returned earlier
  // stay valid.
  return cache.emplace(std::string(inGroupDefID), std::move(list)).first->second;
}
