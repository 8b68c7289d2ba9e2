/*
 * Decides whether mission progress is worth a request to the server, and sends it if so. General
 * progress is checked against the missions chart first, then against the player's state; the fixed
 * hooks check only the player's state.
 */
#include "world/Missions.h"

#include "core/logging/Dbg.h"
#include "data/charts/MissionsChartData.h"
#include "data/defs/LevelDef.h"
#include "data/features/MissionDefs.h"
#include "model/UserInfoMe.h"
#include "net/requests/MissionXtHandler.h"
#include "world/RoomManager.h"

namespace {

void MissionsFixedHook(const char* missionId, const char* taskId) {
  // Does not read the chart, so the exception for hidden achievements does not apply here: the
  // mission must be the active one.
  if (UserInfo::Me::ActiveMissionDefId != missionId || UserInfo::Me::IsMissionTaskComplete(missionId, taskId)) return;
  MissionXtHandler::RequestMissionUpdateProgress(missionId, taskId, 1);
}

}  // namespace

void Missions::UpdateMissionProgress(const std::string& missionId, const std::string& taskId, int32_t progress) {
  const auto mission = MissionsChartData::GetDefWithDefID(missionId, false);
  if (!mission) {
    Dbg::LogError("Client requested progress on an invalid mission ID: " + missionId + " Task: " + taskId);
    return;
  }
  if (mission->IsDisabled()) return;
  // A hidden achievement advances whichever mission is active; an ordinary mission "A" is dropped
  // while "B" is active.
  if (UserInfo::Me::ActiveMissionDefId != missionId && !mission->IsHiddenAchievement()) return;
  if (UserInfo::Me::IsMissionTaskComplete(missionId, taskId)) return;
  MissionXtHandler::RequestMissionUpdateProgress(missionId, taskId, progress);
}

void Missions::OnTheaterWindowClosed() {
  // Between levels there may be no definition, which counts as being elsewhere.
  const auto& level = RoomManager::currentLevelDef;
  if (!level || level->defID != "1451") return;
  MissionsFixedHook("78396", "78394");
}

void Missions::OnPreviewClothingItem() { MissionsFixedHook("78618", "78609"); }
void Missions::OnPaintInPaintingActivity() { MissionsFixedHook("79755", "80036"); }
void Missions::OnCreateMasterblock() { MissionsFixedHook("79755", "80039"); }
void Missions::OnCreateMastertrack() { MissionsFixedHook("79755", "80042"); }
