/*
 * Fills quest-log missions and their tasks from chart entries and answers questions about a
 * mission's state. Loading copies the cells into fields; the queries then combine those fields
 * with the player's records, the local player's level and the calendar chart, so an answer can
 * change between calls while the def stays the same. Tasks and required missions are held as ids
 * and resolved through their charts when asked for. The prerequisite check and the progress figure
 * both work on the resolved lists, so an id without a def weighs in neither.
 */
#include "data/features/MissionDefs.h"

#include "data/PlayerRecordsSeam.h"
#include "data/charts/CalendarChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "data/charts/MissionTaskChartData.h"
#include "data/charts/MissionsChartData.h"
#include "data/defs/CatalogueNeighbours.h"
#include "data/features/FeatureCells.h"

using FeatureCells::ListOrEmpty;

void MissionTaskDef::LoadEntry() {
  BaseDef::LoadEntry();
  titleLocDefID = LoadString("Title");
  instructions = ListOrEmpty(LoadStringList("Instructions", true));
  hints = ListOrEmpty(LoadStringList("Hints", true));
  targetValue = LoadInt("TargetValue");
}

std::string MissionTaskDef::GetLocalizedName() const { return LocalizationChartData::GetString(titleLocDefID); }

void MissionDef::LoadEntry() {
  BaseDef::LoadEntry();
  titleLocDefID = LoadString("Title");
  iconDefID = LoadString("Icon");
  achievementDefID = LoadString("Achievement");
  categoryLocDefID = LoadString("Category");
  requiredLevel = LoadInt("LevelRequirement");
  tasks = ListOrEmpty(LoadStringList("Tasks", true));
  requiredMissions = ListOrEmpty(LoadStringList("RequiredMissions", true));
  isDisabled = LoadBool("IsDisabled");
  sortOrder = LoadInt("SortId");
  prizeRef = LoadString("PrizeRef");
  calendarDefID = LoadString("CalendarRef");
  hiddenAchievement = LoadBool("HiddenAchievement");
}

bool MissionDef::IsAvailable() const {
  if (isDisabled) return false;
  const auto calendar = CalendarChartData::GetDefWithDefID(calendarDefID, true);
  return !calendar || calendar->IsAvailable();
}

bool MissionDef::IsCompleted() const {
  return PlayerRecordsSeam::IsMissionComplete(defID);
}

bool MissionDef::HasCompletedRequiredMissions() const {
  // Looks one level deep: a required mission counts by its own completion record, and its
  // prerequisites are not followed. An empty list, or one where no id resolves, passes.
  for (const auto& mission : GetRequiredMissionsList())
    if (!mission->IsCompleted()) return false;
  return true;
}

bool MissionDef::HasAchievedLevelRequirement() const {
  // The callback may be unset and may also return no player, so both are tested before the level
  // is read. The fallback level 0 still meets a requirement of 0 or below.
  const auto& player = CatalogueNeighbours::Env().localPlayer;
  const auto me = player ? player() : std::nullopt;
  return (me ? me->level : 0) >= requiredLevel;
}

std::vector<std::shared_ptr<MissionDef>> MissionDef::GetRequiredMissionsList() const {
  std::vector<std::shared_ptr<MissionDef>> out;
  for (const std::string& id : requiredMissions)
    if (auto mission = MissionsChartData::GetDefWithDefID(id, true)) out.push_back(std::move(mission));
  return out;
}

std::vector<std::shared_ptr<MissionTaskDef>> MissionDef::GetMissionTasks() const {
  std::vector<std::shared_ptr<MissionTaskDef>> out;
  for (const std::string& id : tasks)
    if (auto task = MissionTaskChartData::GetDefWithDefID(id, true)) out.push_back(std::move(task));
  return out;
}

bool MissionDef::HasClaimedMissionReward() const {
  return PlayerRecordsSeam::HasClaimedMissionReward(defID);
}

bool MissionDef::IsActiveMission() const {
  const std::string& active = PlayerRecordsSeam::ActiveMissionDefId();
  // The empty test keeps a def with an empty id from matching when no active mission is recorded.
  return !active.empty() && active == defID;
}

std::string MissionDef::GetLocalizedName() const { return LocalizationChartData::GetString(titleLocDefID); }

bool MissionDef::IsTaskComplete(const std::string& taskDefID) const {
  return PlayerRecordsSeam::IsMissionTaskComplete(defID, taskDefID);
}

float MissionDef::GetNormalizedProgess() const {
  const auto taskDefs = GetMissionTasks();
  size_t done = 0;
  for (const auto& task : taskDefs)
    if (IsTaskComplete(task->defID)) ++done;
  // Leaving on an empty list avoids dividing 0 by 0. With five task ids of which one has no def,
  // and three tasks complete, the result is 3 / 4 = 0.75.
  if (taskDefs.empty() || done == 0) return 0;
  return static_cast<float>(done) / static_cast<float>(taskDefs.size());
}
