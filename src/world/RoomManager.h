#pragma once
// The room manager, least form: its class-level start scene (the scene it enters after the
// splash: "Main" in a normal start; a reset sets it back to "Main"), the current level's id (none
// while no room manager runs) and the level teleports asked of it, as "<level def id> <from world
// map 0|1>".
#include <optional>
#include <string>
#include <vector>

class RoomManager {
 public:
  inline static std::string startScene = "Main";
  inline static std::optional<std::string> currentLevelID;
  static void TeleportToLevel(const std::string& levelDefID, bool fromWorldMap) {
    Teleports().push_back(levelDefID + (fromWorldMap ? " 1" : " 0"));
  }
  static std::vector<std::string>& Teleports() {
    static std::vector<std::string> teleports;
    return teleports;
  }
};
