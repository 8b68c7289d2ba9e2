/*
 * Fills one achievement row from its mission and runs the reward claim. Setup picks the claimed or
 * unclaimed group, a press sends the request and registers for the reply, and the reply swaps the
 * groups. `listening_` mirrors the registration, so press, reply and teardown agree on whether a
 * listener is held.
 */
#include "ui/hud/UI_HiddenAchievementRow.h"

#include <utility>

#include "core/messaging/CoreMessageManager.h"
#include "data/charts/LocalizationChartData.h"
#include "data/features/MissionDefs.h"
#include "engine/GameObject.h"
#include "engine/WidgetKit.h"
#include "net/analytics/RemoteAnalyticsManager.h"
#include "net/replies/achievement/AchievementMessages.h"
#include "net/requests/MissionXtHandler.h"

void UI_HiddenAchievementRow::Setup(std::shared_ptr<MissionDef> mission) {
  missionDef = std::move(mission);
  // A null mission is still stored, so the row keeps its old look but a later press does nothing.
  if (!missionDef) return;
  if (_missionName) _missionName->text = LocalizationChartData::GetString(missionDef->titleLocDefID);
  const bool claimed = missionDef->HasClaimedMissionReward();
  if (_claimed) _claimed->SetActive(claimed);
  if (_unclaimed) _unclaimed->SetActive(!claimed);
  gameObject()->SetActive(true);
}

void UI_HiddenAchievementRow::BtnClicked_Complete() {
  if (!missionDef || missionDef->HasClaimedMissionReward()) return;
  RemoteAnalyticsManager::LogEventWithUUID("hidden_achievement_reward_claimed", false,
                                           {{"mission_task_def_id", missionDef->defID}});
  MissionXtHandler::RequestMissionClaimReward(missionDef->defID);
  // The flag keeps a second press before the reply from registering the handler twice.
  if (!listening_) CoreMessageManager::AddListener(this, &UI_HiddenAchievementRow::OnMissionClaimSuccess);
  listening_ = true;
}

void UI_HiddenAchievementRow::OnMissionClaimSuccess(MissionClaimRewardMessage& reply) {
  CoreMessageManager::RemoveListener(this, &UI_HiddenAchievementRow::OnMissionClaimSuccess);
  listening_ = false;
  if (!reply.Claimed) return;
  if (_unclaimed) _unclaimed->SetActive(false);
  if (_claimed) _claimed->SetActive(true);
}

void UI_HiddenAchievementRow::OnDestroy() {
  // A row destroyed between press and reply takes its own listener off here.
  if (listening_) CoreMessageManager::RemoveListener(this, &UI_HiddenAchievementRow::OnMissionClaimSuccess);
  listening_ = false;
  SceneBehaviour::OnDestroy();
}
