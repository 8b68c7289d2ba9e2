/*
 * Forwards achievement list, update and collect payloads to the bus as they came. Nothing is
 * stored or checked here, so a listener has to read any outcome from the payload itself.
 */
#include "net/handlers/achievement/AchievementHandler.h"

#include "core/messaging/CoreMessageManager.h"
#include "net/replies/NetworkEventID.h"
#include "net/replies/achievement/AchievementMessages.h"

namespace Xt {

void AchievementHandler::HandleAchievementList(const std::shared_ptr<AchievementListMessage>& message) {
  CoreMessageManager::SendMessage(NetworkEventID::OnAchievementList, *message);
}

void AchievementHandler::HandleAchievementUpdate(const std::shared_ptr<AchievementUpdateMessage>& message) {
  CoreMessageManager::SendMessage(NetworkEventID::OnAchievementUpdate, *message);
}

void AchievementHandler::HandleAchievementCollect(const std::shared_ptr<AchievementCollectMessage>& message) {
  CoreMessageManager::SendMessage(NetworkEventID::OnAchievementCollect, *message);
}

}  // namespace Xt
