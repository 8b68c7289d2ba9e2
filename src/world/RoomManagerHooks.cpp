/*
 * Points shared load entries at RoomManager's static functions, so installing needs no manager
 * instance.
 */
#include "world/RoomManagerHooks.h"

#include "util/SharedUtils.h"
#include "world/RoomManager.h"

void InstallRoomManagerHooks() {
  // Held by reference, since a copy would lose the assignments.
  auto& env = SharedUtils::GameEnv();
  env.loadLevelSingle = &RoomManager::LoadLevelSingle;
  env.loadMinigame = &RoomManager::LoadMinigame;
  env.loadLevel = &RoomManager::LoadLevel;
}
