#pragma once
// A tower-defense tower site and a cannon, least form: the tower reads its "pu" record in full
// (bool fired [int lane index, int phantom id, int damage]) and records each shot with whether
// its lane and phantom were found (a lane index outside the game's lanes is logged and the shot
// dropped); it records the tiers and needs set, the deliveries begun and landed, and answers
// needs-icon positions from `iconSlots`. The cannon records its id, its opening and the players
// it was asked to launch.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/SceneBehaviour.h"
#include "engine/Math.h"
#include "engine/MemberTable.h"

class XtReader;

namespace MiniGames::TowerDefense {

class MultiplayerTowerDefenseGame;

class MpTdTower : public SceneBehaviour {
  KVRT_TYPE(MpTdTower, SceneBehaviour, "MiniGames.TowerDefense.MpTdTower")
  KVRT_MEMBERS(MpTdTower)

 public:
  struct Shot {
    int32_t lane = 0, phantomId = 0, damage = 0;
    bool phantomFound = false;
  };
  struct Needs {
    int32_t tier = 0;
    std::map<int32_t, int32_t> amounts;  // resource type to amount still needed
  };

  MpTdTower() = default;
  MpTdTower(const MpTdTower& other) = default;

  int32_t towerId = 0;
  // Answer: icons shown per resource type (slots 0 .. n-1 lie above the tower, one unit apart).
  std::map<int32_t, int32_t> iconSlots;

  // Recordings.
  int32_t inits = 0;
  std::vector<int32_t> tiersSet;
  std::vector<Needs> needsSet;
  std::vector<Shot> shots;
  int32_t landingsBegun = 0;
  std::vector<int32_t> landed;

  void Init(MultiplayerTowerDefenseGame* game);
  void SetTier(int32_t tier) { tiersSet.push_back(tier); }
  void SetNeeds(int32_t tier, const std::map<int32_t, int32_t>& needs) { needsSet.push_back({tier, needs}); }
  void UpdateFromServer(float heartbeat, XtReader& reader);
  bool TryGetIconPosition(int32_t resourceType, int32_t slot, Engine::Vector3& position);
  void BeginLanding() { ++landingsBegun; }
  void OnResourceLanded(int32_t resourceType) { landed.push_back(resourceType); }

 private:
  Engine::Ref<MultiplayerTowerDefenseGame> _game;
};

class MpTdSkarnCannon : public SceneBehaviour {
  KVRT_TYPE(MpTdSkarnCannon, SceneBehaviour, "MiniGames.TowerDefense.MpTdSkarnCannon")
  KVRT_MEMBERS(MpTdSkarnCannon)

 public:
  MpTdSkarnCannon() = default;
  MpTdSkarnCannon(const MpTdSkarnCannon& other) = default;

  int32_t _cannonId = -1;
  // Recordings: openings and the pids launched, in order.
  int32_t activations = 0;
  std::vector<int32_t> launchedPids;

  void Init(int32_t id, MultiplayerTowerDefenseGame* game);
  void Activate() { ++activations; }
  void LaunchPlayer(int32_t pid) { launchedPids.push_back(pid); }
};

}  // namespace MiniGames::TowerDefense
