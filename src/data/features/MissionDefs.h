#pragma once
// Missions of the quest log and their tasks. Completion, claimed prizes and the active mission
// are the player model's (UserInfo::Me); the level comes from the local player
// (CatalogueNeighbours). The task and required-mission lists are rebuilt on every call; ids
// without a def are left out.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/defs/BaseDef.h"

class MissionTaskDef : public BaseDef {
  KVRT_TYPE(MissionTaskDef, BaseDef, "MissionTaskDef")

 public:
  std::string titleLocDefID = "Missing";
  StringList instructions;
  StringList hints;
  int32_t targetValue = -1;

  void LoadEntry() override;
  std::string GetLocalizedName() const;
};

class MissionDef : public BaseDef {
  KVRT_TYPE(MissionDef, BaseDef, "MissionDef")

 public:
  std::string titleLocDefID = "Missing";
  std::string iconDefID = "Missing";
  std::string achievementDefID = "Missing";
  std::string categoryLocDefID = "Missing";
  int32_t requiredLevel = -1;
  StringList tasks;
  StringList requiredMissions;
  bool isDisabled = false;
  int32_t sortOrder = -1;
  std::string prizeRef = "Missing";
  std::string calendarDefID = "Missing";
  bool hiddenAchievement = false;

  void LoadEntry() override;

  // Never while disabled; otherwise without a calendar def (the look-up logged) or while it is open.
  bool IsAvailable() const;
  bool IsCompleted() const;
  bool IsLocked() const { return !HasCompletedRequiredMissions() || !HasAchievedLevelRequirement(); }
  bool HasCompletedRequiredMissions() const;
  // Without a local player the level counts as 0.
  bool HasAchievedLevelRequirement() const;
  bool IsDisabled() const { return isDisabled; }
  bool IsHiddenAchievement() const { return hiddenAchievement; }
  std::vector<std::shared_ptr<MissionDef>> GetRequiredMissionsList() const;
  std::vector<std::shared_ptr<MissionTaskDef>> GetMissionTasks() const;
  bool HasClaimedMissionReward() const;
  bool IsActiveMission() const;
  std::string GetLocalizedName() const;
  bool IsTaskComplete(const std::string& taskDefID) const;
  // Completed tasks over all tasks; 0 without tasks or without a completed one.
  float GetNormalizedProgess() const;
};
