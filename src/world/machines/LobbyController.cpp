/*
 * Polls for the room's lobbies while the player has none and offers the first one listed to the
 * player as a popup. Update starts and stops the polling coroutine by looking at
 * LobbyManager::MyLobbyInfo on each frame. Replies come back as messages: OnLobbyList takes the
 * front entry and passes it to OnLobby, which decides whether to announce it. The last accepted
 * lobby is remembered, so the repeated replies do not open the popup again.
 */
#include "world/machines/LobbyController.h"

#include "core/messaging/CoreMessageManager.h"
#include "core/routines/GCR.h"
#include "engine/BundleTypes.h"
#include "engine/MemberTableBuilder.h"
#include "model/LobbyInfo.h"
#include "model/UserInfoMe.h"
#include "net/replies/minigame/LobbyMessages.h"
#include "net/requests/LobbyXtHandler.h"
// The watcher reads the player's own lobby and opens the hosted-run popup, both of the mini-game
// framework above.
#include "minigames/framework/LobbyManager.h"
#include "minigames/framework/UI_Popup_MazeRunnerHosted.h"
#include "minigames/framework/UI_Window_MazeRunnerLobby.h"

namespace {
constexpr const char* kLobbyUpdate = "OnLobbyUpdate";
}

Engine::MemberTable LobbyController::MakeMemberTable() {
  return Engine::MemberTableBuilder<LobbyController>("LobbyController").Build();
}
KVRT_BUNDLE_COMPONENT(LobbyController);

void LobbyController::Start() {
  CoreMessageManager::AddListener(kLobbyUpdate, this, &LobbyController::OnLobbyUpdate);
  CoreMessageManager::AddListener(this, &LobbyController::OnLobbyList);
  listening_ = true;
}

void LobbyController::Update() {
  // The running check keeps a single poll going; without it, each frame would start another.
  if (!LobbyManager::MyLobbyInfo && !refreshLobby.IsRunning()) {
    if (GCR* runner = GCR::instance()) refreshLobby = runner->StartCoroutine(RefreshLobby());
  }
  StopRefreshLobby(false);
}

// Listeners are removed only if Start added them, and the poll is stopped by force, since it runs
// on GCR and not on this object.
void LobbyController::OnDestroy() {
  if (listening_) {
    CoreMessageManager::RemoveListener(kLobbyUpdate, this, &LobbyController::OnLobbyUpdate);
    CoreMessageManager::RemoveListener(this, &LobbyController::OnLobbyList);
    listening_ = false;
  }
  StopRefreshLobby(true);
}

// Without force, the poll stops just when the player has a lobby. The handle is cleared even if
// the runner is already gone, so Polling turns false.
void LobbyController::StopRefreshLobby(bool force) {
  if (!refreshLobby.IsRunning() || !(force || LobbyManager::MyLobbyInfo)) return;
  if (GCR* runner = GCR::InstanceIfExists()) runner->StopCoroutine(refreshLobby);
  refreshLobby = {};
}

Engine::Routine LobbyController::RefreshLobby() {
  while (true) {
    // The request comes before the wait, so a new poll asks at once and then every kPollSeconds.
    LobbyXtHandler::RequestRoomLobbies();
    co_yield Engine::WaitForSeconds{kPollSeconds};
  }
}

void LobbyController::OnLobbyList(LobbyListMessage& message) {
  if (message.Lobbies.empty() || !message.Lobbies.front()) {
    // Forgetting the lobby on an empty list lets the same id be announced again if it shows up
    // later.
    lobby_ = nullptr;
    return;
  }
  OnLobby(message.Lobbies.front());
}

void LobbyController::OnLobbyUpdate(Message& /*message*/) {}

void LobbyController::OnLobby(const std::shared_ptr<LobbyInfo>& lobby) {
  if (!lobby || LobbyManager::MyLobbyInfo) return;
  if (lobby_ && lobby_->id == lobby->id) return;
  // Returns before the lobby is stored, so a later reply can still announce it once the lobby
  // window is gone.
  if (UI_Window_MazeRunnerLobby::exists) return;
  lobby_ = lobby;
  // The player's own lobby is remembered but opens no popup.
  if (lobby->owner.userName != UserInfo::Me::UserName()) UI_Popup_MazeRunnerHosted::OpenWindow(lobby->id);
}
