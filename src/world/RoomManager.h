#pragma once
// The room manager, least form: its class-level start scene (the scene it enters after the
// splash: "Main" in a normal start; a reset sets it back to "Main"), the current level (its def
// and id: none while no room manager runs or before the first level), the room and den the
// player is in, and the loads asked of it, recorded in order: level teleports as
// "<level def id> <from world map 0|1>", level loads as the def id, den loads as
// "<owner> <flag 0|1>", mini-game loads as the def id followed by each parameter, space-separated.
// A scene load by name (LoadLevelSingle) is a real single-mode load of that scene.
//
// ListenForJoins registers its join listeners once: "Network.rj.success" makes the message's
// level the current one (and records its load), "Network.rj.fail" is recorded as its failure's
// error def id ("17102" when absent). It also gives the reply router the current level's type.
#include <memory>
#include <optional>
#include <string>
#include <vector>

class LevelDef;
class MiniGameDef;

class RoomManager {
 public:
  inline static std::string startScene = "Main";
  inline static std::optional<std::string> currentLevelID;
  inline static std::shared_ptr<LevelDef> currentLevelDef;
  inline static std::string CurrentRoomName;
  inline static std::string CurrentDenUserName;

  static void TeleportToLevel(const std::string& levelDefID, bool fromWorldMap) {
    Teleports().push_back(levelDefID + (fromWorldMap ? " 1" : " 0"));
  }
  static void LoadLevel(const std::string& levelDefID) { LevelLoads().push_back(levelDefID); }
  static void LoadLevelSingle(const std::string& sceneName);
  // Without a def nothing loads (logged).
  static void LoadMinigame(const std::shared_ptr<MiniGameDef>& def, const std::vector<std::string>& parameters);
  // Switches to another level of the same room (a den's room changed).
  static void SwitchCurrentLevel(const std::string& levelDefID) { LevelSwitches().push_back(levelDefID); }
  static std::vector<std::string>& LevelSwitches() {
    static std::vector<std::string> switches;
    return switches;
  }
  static void LoadDenLevel(const std::string& ownerName, bool flag) {
    DenLoads().push_back(ownerName + (flag ? " 1" : " 0"));
  }
  static void SetCurrentLevel(std::shared_ptr<LevelDef> level);
  static void ListenForJoins();
  static void StopListeningForJoins();

  static std::vector<std::string>& Teleports() {
    static std::vector<std::string> teleports;
    return teleports;
  }
  static std::vector<std::string>& LevelLoads() {
    static std::vector<std::string> loads;
    return loads;
  }
  static std::vector<std::string>& MinigameLoads() {
    static std::vector<std::string> loads;
    return loads;
  }
  static std::vector<std::string>& DenLoads() {
    static std::vector<std::string> loads;
    return loads;
  }
  // The error def ids of the join failures received.
  static std::vector<std::string>& JoinFailures() {
    static std::vector<std::string> failures;
    return failures;
  }
};
