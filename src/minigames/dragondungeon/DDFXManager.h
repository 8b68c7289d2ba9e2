#pragma once
// The effects of the dungeon's battle, least form: it records what the game asks of it, one line
// per call in order ("OnUnitDeath <name>", "StartPhantomDie <seconds>", "FrozenShake",
// "OnUnitDamage <change>"). No effect is pooled, placed or shown.
#include <cstdint>
#include <string>
#include <vector>

#include "core/SceneBehaviour.h"
#include "engine/MemberTable.h"

namespace MiniGames::DragonDungeon {

class DDFXManager : public SceneBehaviour {
  KVRT_TYPE(DDFXManager, SceneBehaviour, "MiniGames.DragonDungeon.DDFXManager")
  KVRT_MEMBERS(DDFXManager)

 public:
  DDFXManager() = default;
  DDFXManager(const DDFXManager& other) = default;

  std::vector<std::string> calls;

  void OnUnitDeath(const std::string& unitName) { calls.push_back("OnUnitDeath " + unitName); }
  void StartPhantomDie(float seconds) { calls.push_back("StartPhantomDie " + std::to_string(seconds)); }
  void FrozenShake() { calls.push_back("FrozenShake"); }
  void OnUnitDamage(int32_t change) { calls.push_back("OnUnitDamage " + std::to_string(change)); }
};

}  // namespace MiniGames::DragonDungeon
