#pragma once
// The tower-defense tutorial, least form: it records what the game tells it (its start, the node
// interactions by uuid, towers built, resources received by type, gather failures). No steps,
// texts or switches of pings and speed.
#include <cstdint>
#include <string>
#include <vector>

#include "core/SceneBehaviour.h"
#include "engine/MemberTable.h"

namespace MiniGames::TowerDefense {

class MpTdUI;
class MultiplayerTowerDefenseGame;

class MpTdTutorial : public SceneBehaviour {
  KVRT_TYPE(MpTdTutorial, SceneBehaviour, "MiniGames.TowerDefense.MpTdTutorial")
  KVRT_MEMBERS(MpTdTutorial)

 public:
  MpTdTutorial() = default;
  MpTdTutorial(const MpTdTutorial& other) = default;

  int32_t starts = 0;
  std::vector<std::string> nodesInteracted;
  int32_t towersBuilt = 0;
  std::vector<int32_t> resourcesReceived;
  int32_t gatherFailures = 0;

  void StartTutorial(MultiplayerTowerDefenseGame* /*game*/, MpTdUI* /*ui*/) { ++starts; }
  void InteractedWithNode(const std::string& uuid) { nodesInteracted.push_back(uuid); }
  void BuiltTower() { ++towersBuilt; }
  void ReceivedResource(int32_t type) { resourcesReceived.push_back(type); }
  void OnResourceGatherFail() { ++gatherFailures; }
};

}  // namespace MiniGames::TowerDefense
