/*
 * Brings the local account up to date from mission and collection replies, then tells the rest of
 * the game. Because the account changes before the post, a listener that looks at it while
 * handling the message sees the new state.
 */
#include "net/handlers/achievement/MissionHandler.h"

#include "core/messaging/CoreMessageManager.h"
#include "model/UserInfoMe.h"
#include "net/analytics/RemoteAnalyticsManager.h"
#include "net/replies/achievement/AchievementMessages.h"

namespace Xt {

void MissionHandler::HandleMissionActivated(const std::shared_ptr<MissionActiveateMessage>& message) {
  // On failure the former active mission stays in place, but the payload is still posted so that
  // listeners learn the outcome.
  if (message->Success) UserInfo::Me::ActiveMissionDefId = message->ActiveMissionDefId;
  CoreMessageManager::SendMessage(*message);
}

void MissionHandler::HandleMissionClaimReward(const std::shared_ptr<MissionClaimRewardMessage>& message) {
  if (message->Claimed) UserInfo::Me::SetMissionRewardClaimed(message->MissionDefId);
  CoreMessageManager::SendMessage(*message);
}

void MissionHandler::HandleMissionUpdateProgress(const std::shared_ptr<MissionUpdateProgressMessage>& message) {
  // The event carries the mission and task ids but not the progress value, which goes only to the
  // account and the listeners.
  RemoteAnalyticsManager::LogEventWithUUID(
      RemoteAnalyticsManager::EventID::MissionProgressed, false,
      {{"mission_def_id", message->MissionDefId}, {"mission_task_def_id", message->TaskDefId}});
  UserInfo::Me::SetMissionProgress(message->MissionDefId, message->TaskDefId, message->Progress);
  CoreMessageManager::SendMessage(*message);
}

// The account isn't changed here; listeners get the submit result from the payload alone.
void MissionHandler::HandleCollectionSubmit(const std::shared_ptr<CollectionSubmitMessage>& message) {
  CoreMessageManager::SendMessage(*message);
}

void MissionHandler::HandleCollectionCompletionStatus(
    const std::shared_ptr<CollectionCompletionStatusMessage>& message) {
  UserInfo::Me::UpdateCollectionItemHistoryCache(message->CollectionItemHistory);
  CoreMessageManager::SendMessage(*message);
}

}  // namespace Xt
