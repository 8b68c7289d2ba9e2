#pragma once
// The mini-boss of the dungeon whose legs are its units, least form: its shared animation
// container (`animator`), the marker resets counted and the legs that died (their slots) in order.
// No marker is shown.
#include <cstdint>
#include <vector>

#include "core/SceneBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "minigames/dragondungeon/DDPhantomAnimationContainer.h"

namespace MiniGames::DragonDungeon {

class DragonDungeonUnit;

class DDTigerBoss : public SceneBehaviour {
  KVRT_TYPE(DDTigerBoss, SceneBehaviour, "MiniGames.DragonDungeon.DDTigerBoss")
  KVRT_MEMBERS(DDTigerBoss)

 public:
  DDTigerBoss() = default;
  DDTigerBoss(const DDTigerBoss& other) = default;

  Engine::Ref<DDPhantomAnimationContainer> animator;

  // Recorded.
  int32_t markerResets = 0;
  std::vector<int32_t> legsDied;

  void ResetDeathMarkers() { ++markerResets; }
  void OnLegDie(int32_t unitId) { legsDied.push_back(unitId); }
};

}  // namespace MiniGames::DragonDungeon
