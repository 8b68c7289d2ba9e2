#pragma once
// The tower-defense tuning record, laid over from the JSON of the game's def (keys are the field
// names; nested lists are arrays of objects; a missing key keeps its value). The server reads the
// same record; the fields it alone uses are kept so a round trip keeps them.
#include <cstdint>
#include <vector>

#include "engine/MemberTable.h"
#include "minigames/framework/MiniGameData.h"

namespace MiniGames::TowerDefense {

// A resource kind; an integer on the wire.
enum class MpTdResourceType : int32_t { Stone = 0, Seed = 1, Metal = 2, Obsidian = 3 };

struct TowerTierCost {
  KVRT_MEMBERS(TowerTierCost)

 public:
  int32_t resource = 0;  // an MpTdResourceType
  int32_t amount = 0;
};

struct TowerTier {
  KVRT_MEMBERS(TowerTier)

 public:
  int32_t tier = 0;
  int32_t damage = 0;
  float fireRate = 0;
  std::vector<TowerTierCost> cost;
};

struct BarrierData {
  KVRT_MEMBERS(BarrierData)

 public:
  int32_t Health = 0;
};

// One lane: its gates in the order of the lane's gate list (lanes match by list position).
struct PathData {
  KVRT_MEMBERS(PathData)

 public:
  int32_t ID = 0;
  std::vector<BarrierData> Barriers;
};

struct ResourceData {
  KVRT_MEMBERS(ResourceData)

 public:
  int32_t waveAvailable = 0;
  int32_t respawnTime = 0;
  int32_t maxAvailable = 0;
  int32_t maxHarvests = 0;
  int32_t numDecoys = 0;
};

struct MultiplayerTowerDefenseData : MiniGameDataOf<MultiplayerTowerDefenseData> {
  KVRT_MEMBERS(MultiplayerTowerDefenseData)

 public:
  int32_t invMax = 0;
  float PlayerBaseSpeed = 0;
  std::vector<TowerTier> towerTiers;
  float BoostPadDuration = 0;
  float BoostPadSpeedIncrease = 0;
  int32_t PhantomDamageDelayTicks = 0;
  int32_t DeltaTime = 0;  // milliseconds between two server ticks
  std::vector<PathData> Paths;
  bool PingsEnabled = false;
  int32_t CannonWaveAvailable = 1;
  std::vector<ResourceData> resourceDefinitions;
  int32_t waveDelay = 0;
};

}  // namespace MiniGames::TowerDefense
