#pragma once
// The trigger that leads to another level of the adventure, least form: `Use` (its touch) makes the
// current level the previous one and loads `_levelDefId` with the hub spawn, not after a death
// (`PhDGame::LoadLevel`). What it records: the uses. No trigger volume, flight check or prompt. The
// game's own level load (`PhDGame::LoadLevelAdditiveRoutine`) is the least part of the same
// subsystem: it opens and closes the loading screen with its waits and movement states and records
// the loads asked, without unloading, loading or cleaning a level scene, creating the avatar or the
// level's objects.
#include <cstdint>
#include <string>

#include "core/SceneBehaviour.h"
#include "engine/MemberTable.h"

namespace MiniGames::PhD {

class PhDLevelGate : public SceneBehaviour {
  KVRT_TYPE(PhDLevelGate, SceneBehaviour, "MiniGames.PhD.PhDLevelGate")
  KVRT_MEMBERS(PhDLevelGate)

 public:
  PhDLevelGate() = default;
  PhDLevelGate(const PhDLevelGate& other) : SceneBehaviour(other), _levelDefId(other._levelDefId) {}

  std::string _levelDefId;
  int32_t uses = 0;

  void Use();
};

}  // namespace MiniGames::PhD
