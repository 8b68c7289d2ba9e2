#include "data/charts/MissionTaskChartData.h"
#include "model/UserInfoMe.h"

namespace {

int32_t TaskTarget(const std::string& taskDefId) {
  const auto task = MissionTaskChartData::GetDefWithDefID(taskDefId, true);
  return task ? task->targetValue : 1;
}

}  // namespace

bool UserInfo::Me::IsMissionComplete(const std::string& missionDefId) {
  const auto record = Missions.find(missionDefId);
  if (record == Missions.end()) return false;
  for (const auto& [taskId, count] : record->second.taskCounts)
    if (count < TaskTarget(taskId)) return false;
  return true;
}

bool UserInfo::Me::IsMissionTaskComplete(const std::string& missionDefId, const std::string& taskDefId) {
  const auto record = Missions.find(missionDefId);
  if (record == Missions.end()) return false;
  const auto entry = record->second.taskCounts.find(taskDefId);
  return entry != record->second.taskCounts.end() && entry->second >= TaskTarget(taskDefId);
}

bool UserInfo::Me::HasClaimedReward(const std::string& missionDefId) {
  const auto record = Missions.find(missionDefId);
  return record != Missions.end() && record->second.prizeClaimed;
}
