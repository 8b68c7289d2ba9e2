#pragma once
// The tower-defense gathering presentation and a player's carried items, least form. The carried
// items are a list of resource types up to the capacity: `SpawnItem` adds one (none when full),
// `DespawnItem` removes the last of a type, `BankResourceTo` removes the last of a type and runs
// the arrival action at once (no flight; false without such an item), `BankResource` records the
// tower and type. The presentation records the items spawned (type, local) and its ends.
#include <cstdint>
#include <functional>
#include <vector>

#include "core/SceneBehaviour.h"
#include "engine/Math.h"
#include "engine/MemberTable.h"
#include "minigames/towerdefense/MultiplayerTowerDefenseData.h"

namespace MiniGames::TowerDefense {

class MpTdTower;
class MultiplayerTowerDefenseGame;

class MpTdInventoryDisplay : public SceneBehaviour {
  KVRT_TYPE(MpTdInventoryDisplay, SceneBehaviour, "MiniGames.TowerDefense.MpTdInventoryDisplay")
  KVRT_MEMBERS(MpTdInventoryDisplay)

 public:
  MpTdInventoryDisplay() = default;
  MpTdInventoryDisplay(const MpTdInventoryDisplay& other) = default;

  int32_t capacity = 0;
  std::vector<MpTdResourceType> items;
  // Recordings: despawns and bankings by type.
  std::vector<MpTdResourceType> despawned;
  std::vector<MpTdResourceType> banked;

  void SetCapacity(int32_t max) { capacity = max; }
  // False when full.
  bool SpawnItem(MpTdResourceType type);
  bool DespawnItem(MpTdResourceType type);
  bool BankResourceTo(Engine::Vector3 tower, Engine::Vector3 target, MpTdResourceType type,
                      const std::function<void()>& onArrive);
  void BankResource(MpTdTower* tower, MpTdResourceType type);
  int32_t CountOf(MpTdResourceType type) const;
  int32_t Count() const { return static_cast<int32_t>(items.size()); }

 private:
  // Removes the last carried item of the type; false without one.
  bool TakeLast(MpTdResourceType type);
};

class MpTdGatherVisuals : public SceneBehaviour {
  KVRT_TYPE(MpTdGatherVisuals, SceneBehaviour, "MiniGames.TowerDefense.MpTdGatherVisuals")
  KVRT_MEMBERS(MpTdGatherVisuals)

 public:
  struct Spawned {
    MpTdResourceType type = MpTdResourceType::Stone;
    bool local = false;
  };

  MpTdGatherVisuals() = default;
  MpTdGatherVisuals(const MpTdGatherVisuals& other) = default;

  bool gameSet = false;
  std::vector<Spawned> spawned;
  int32_t ends = 0;

  void SetGame(MultiplayerTowerDefenseGame* /*game*/) { gameSet = true; }
  void ItemSpawned(MpTdResourceType type, bool isLocal) { spawned.push_back({type, isLocal}); }
  void End() { ++ends; }
};

}  // namespace MiniGames::TowerDefense
