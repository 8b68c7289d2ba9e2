/*
 * Publishes lobby payloads through CoreMessageManager and keeps no lobby state of its own. Most go
 * out under a NetworkEventID key, while the lobby list goes out by type alone. Each handler
 * dereferences its message, which must be non-null.
 */
#include "net/handlers/minigame/LobbyHandler.h"

#include "core/messaging/CoreMessageManager.h"
#include "net/replies/NetworkEventID.h"
#include "net/replies/minigame/LobbyMessages.h"

namespace Xt {

void LobbyHandler::HandleLobbyInfoMessage(const std::shared_ptr<LobbyInfoMessage>& message) {
  CoreMessageManager::SendMessage(NetworkEventID::OnLobbyInfo, *message);
}
// Takes the same payload type as the info reply, so the key is what separates them: OnLobbyJoined
// here, OnLobbyInfo above. Posting by type would make the two indistinguishable to listeners.
void LobbyHandler::HandleLobbyJoinMessage(const std::shared_ptr<LobbyInfoMessage>& message) {
  CoreMessageManager::SendMessage(NetworkEventID::OnLobbyJoined, *message);
}
void LobbyHandler::HandleLobbyListMessage(const std::shared_ptr<LobbyListMessage>& message) {
  CoreMessageManager::SendMessage(*message);
}
void LobbyHandler::HandleLobbyLeaveMessage(const std::shared_ptr<LobbyLeaveMessage>& message) {
  CoreMessageManager::SendMessage(NetworkEventID::OnLobbyLeave, *message);
}
void LobbyHandler::HandleLobbyUpdateMessage(const std::shared_ptr<LobbyUpdateMessage>& message) {
  CoreMessageManager::SendMessage(NetworkEventID::OnLobbyUpdate, *message);
}
void LobbyHandler::HandleLobbyCountdownMessage(const std::shared_ptr<LobbyCountdownMessage>& message) {
  CoreMessageManager::SendMessage(NetworkEventID::OnLobbyCountdown, *message);
}
void LobbyHandler::HandleLobbyAbortMessage(const std::shared_ptr<LobbyAbortMessage>& message) {
  CoreMessageManager::SendMessage(NetworkEventID::OnLobbyAbort, *message);
}

}  // namespace Xt
