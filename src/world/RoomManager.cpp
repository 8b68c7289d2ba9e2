#include "world/RoomManager.h"

#include <utility>

#include "core/CoreLevelManager.h"
#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "data/features/MiniGameDefs.h"
#include "data/defs/LevelDef.h"
#include "net/replies/NetworkEventID.h"
#include "net/replies/RoomJoinSuccessMessage.h"
#include "net/replies/XtRouter.h"
#include "net/replies/room/RoomJoinFailedMessage.h"

namespace {

int32_t CurrentLevelType() {
  return RoomManager::currentLevelDef ? static_cast<int32_t>(RoomManager::currentLevelDef->levelType) : -1;
}

void OnJoinSuccess(RoomJoinSuccessMessage& message) {
  if (!message.LevelDef) return;
  RoomManager::CurrentRoomName = message.RoomName();
  RoomManager::LoadLevel(message.LevelDef->defID);
  RoomManager::SetCurrentLevel(message.LevelDef);
}

void OnJoinFailed(RoomJoinFailedMessage& message) {
  RoomManager::JoinFailures().push_back(message.ErrorDefId.value_or("17102"));
}

}  // namespace

void RoomManager::LoadLevelSingle(const std::string& sceneName) { CoreLevelManager::LoadLevelSingle(sceneName); }

void RoomManager::LoadMinigame(const std::shared_ptr<MiniGameDef>& def, const std::vector<std::string>& parameters) {
  if (!def) {
    Dbg::LogError("RoomManager.LoadMinigame: no mini-game def");
    return;
  }
  std::string load = def->defID;
  for (const std::string& parameter : parameters) load += " " + parameter;
  MinigameLoads().push_back(std::move(load));
}

void RoomManager::SetCurrentLevel(std::shared_ptr<LevelDef> level) {
  currentLevelID = level ? std::optional<std::string>(level->defID) : std::nullopt;
  currentLevelDef = std::move(level);
}

void RoomManager::ListenForJoins() {
  StopListeningForJoins();
  CoreMessageManager::AddListener<RoomJoinSuccessMessage>(NetworkEventID::OnJoinRoomSuccess, &OnJoinSuccess);
  CoreMessageManager::AddListener<RoomJoinFailedMessage>(NetworkEventID::OnJoinRoomFailed, &OnJoinFailed);
  Xt::RouteSeams::currentLevelType = &CurrentLevelType;
}

void RoomManager::StopListeningForJoins() {
  CoreMessageManager::RemoveListener<RoomJoinSuccessMessage>(NetworkEventID::OnJoinRoomSuccess, &OnJoinSuccess);
  CoreMessageManager::RemoveListener<RoomJoinFailedMessage>(NetworkEventID::OnJoinRoomFailed, &OnJoinFailed);
  if (Xt::RouteSeams::currentLevelType == &CurrentLevelType) Xt::RouteSeams::currentLevelType = nullptr;
}
