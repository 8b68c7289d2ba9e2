#pragma once
// The room manager's class-level start scene, least form: the scene it enters after the splash
// ("Main" in a normal start; a reset sets it back to "Main"), and the current level's id (none
// while no room manager runs).
#include <optional>
#include <string>

class RoomManager {
 public:
  inline static std::string startScene = "Main";
  inline static std::optional<std::string> currentLevelID;
};
