#pragma once
// A unit's health bar of the dungeon, least form: it keeps the statuses added to it as entries in
// order (type, duration, data), answers the active effects and a status's duration from them, and
// counts the clears, dodges and detonations asked of it; shown state, maximum and current value
// are recorded. Nothing is drawn, merged, ticked or animated.
#include <cstdint>
#include <utility>
#include <vector>

#include "minigames/dragondungeon/DragonDungeonData.h"

namespace MiniGames::DragonDungeon {

class DragonDungeonUnit;

class DDHealthBar {
 public:
  struct Entry {
    DDStatus type = DDStatus::Shield;
    int32_t duration = 0;
    float data = 0;
  };

  const DragonDungeonUnit* owner = nullptr;
  bool isPlayer = false;
  int32_t positionIndex = 0;
  bool shown = false;
  int32_t maxValue = 0;
  int32_t currentValue = 0;
  bool disconnected = false;
  std::vector<Entry> entries;
  int32_t negativeClears = 0;
  int32_t positiveClears = 0;
  int32_t statusClears = 0;
  int32_t dodges = 0;
  std::vector<int32_t> detonations;
  // Target markers as (source slot, action image).
  std::vector<std::pair<int32_t, int32_t>> targets;

  void AddStatus(DDStatus status, int32_t duration, float data) { entries.push_back({status, duration, data}); }
  std::vector<DDStatus> GetActiveEffects() const {
    std::vector<DDStatus> types;
    for (const Entry& e : entries) types.push_back(e.type);
    return types;
  }
  int32_t GetStatusDuration(DDStatus status) const {
    for (const Entry& e : entries)
      if (e.type == status) return e.duration;
    return 0;
  }
  void OnDodge() { ++dodges; }
  void OnCorruptionDetonation(int32_t stacksRemoved) { detonations.push_back(stacksRemoved); }
  void ClearNegativeEffects() { ++negativeClears; }
  void ClearPositiveEffects() { ++positiveClears; }
  void ClearStatuses() { ++statusClears; }
};

}  // namespace MiniGames::DragonDungeon
