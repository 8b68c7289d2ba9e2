#pragma once
// The room manager, least form: its class-level start scene (the scene it enters after the
// splash: "Main" in a normal start; a reset sets it back to "Main") and the level teleports asked
// of it, as "<level def id> <from world map 0|1>".
#include <string>
#include <vector>

class RoomManager {
 public:
  inline static std::string startScene = "Main";
  static void TeleportToLevel(const std::string& levelDefID, bool fromWorldMap) {
    Teleports().push_back(levelDefID + (fromWorldMap ? " 1" : " 0"));
  }
  static std::vector<std::string>& Teleports() {
    static std::vector<std::string> teleports;
    return teleports;
  }
};
