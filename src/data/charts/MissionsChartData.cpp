/*
 * Builds sorted mission lists by filtering the chart's defs, and tells whether a completed hidden
 * achievement exists. Both list calls go through one helper and differ only in the predicate they
 * hand it.
 */
#include "data/charts/MissionsChartData.h"

#include <algorithm>
#include <functional>

namespace {

using MissionList = std::vector<std::shared_ptr<MissionDef>>;

MissionList SortedMissions(const std::function<bool(const MissionDef&)>& keep) {
  MissionList out;
  for (const std::string& id : MissionsChartData::GetDefIDs())
    if (auto mission = MissionsChartData::GetDefWithDefID(id, true); mission && keep(*mission))
      out.push_back(std::move(mission));
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a->sortOrder < b->sortOrder; });
  return out;
}

}  // namespace

MissionList MissionsChartData::GetAvailableMissionList() {
  return SortedMissions([](const MissionDef& m) { return m.IsAvailable() && !m.IsHiddenAchievement(); });
}

MissionList MissionsChartData::GetHiddenAchievementList() {
  return SortedMissions([](const MissionDef& m) { return m.IsHiddenAchievement() && m.IsCompleted(); });
}

// Stops at the first match and builds no list. The condition is the same as the filter of
// GetHiddenAchievementList, so the two have to change together.
bool MissionsChartData::EnabledHiddenAchievements() {
  MissionsChartData* chart = instance();
  if (!chart) return false;
  for (const auto& mission : chart->defList())
    if (mission->IsHiddenAchievement() && mission->IsCompleted()) return true;
  return false;
}
