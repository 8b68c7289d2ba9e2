/*
 * Passes calls on to the lobby manager, the mini-game base and the splash component, and keeps no
 * state of its own.
 */
#include "world/RoomMiniGameSeam.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "minigames/framework/LobbyManager.h"
#include "minigames/framework/MiniGameBase.h"
#include "minigames/framework/MiniGameSplash.h"

bool RoomMiniGameSeam::InRunLobby() { return LobbyManager::MyLobbyInfo != nullptr; }

void RoomMiniGameSeam::ForgetRunLobby() { LobbyManager::MyLobbyInfo.reset(); }

void RoomMiniGameSeam::InitLiveGame() {
  // Without a live game this does nothing.
  if (MiniGameBase* game = MiniGameBase::baseInstance) game->MiniGameInit();
}

const std::string& RoomMiniGameSeam::LastLoadedGameID() { return MiniGameBase::lastLoadMinigameID; }

void RoomMiniGameSeam::SetLastLoadedGameID(const std::string& miniGameDefID) {
  MiniGameBase::lastLoadMinigameID = miniGameDefID;
}

// When the object has no splash, both outputs keep their old values. On true the spawn point can
// still be null.
bool RoomMiniGameSeam::FindSplash(Engine::GameObject& object, std::string& miniGameID,
                                  Engine::Transform*& returnSpawnPoint) {
  MiniGameSplash* splash = object.GetComponent<MiniGameSplash>();
  if (!splash) return false;
  miniGameID = splash->miniGameID;
  returnSpawnPoint = splash->returnSpawnPoint.get();
  return true;
}
