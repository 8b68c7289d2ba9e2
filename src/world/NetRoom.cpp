#include "net/NetRoom.h"

// The room manager's answers to the connection, the requests and the analytics.
#include <memory>
#include <string>

#include "world/RoomManager.h"

const std::shared_ptr<LevelDef>& NetRoom::CurrentLevelDef() { return RoomManager::currentLevelDef; }

const std::string& NetRoom::CurrentDenUserName() { return RoomManager::CurrentDenUserName; }

void NetRoom::LoadLevel(const std::string& levelDefID) { RoomManager::LoadLevel(levelDefID); }

void NetRoom::LoadDenLevel(const std::string& ownerName, bool confirmLanguage) {
  RoomManager::LoadDenLevel(ownerName, confirmLanguage);
}
