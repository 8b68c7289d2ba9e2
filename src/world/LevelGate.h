#pragma once
// A level's way out, least form: the level it leads to, the point a player coming back from that
// level is placed at and the points such a player then walks to (the flight ones while flight
// collision is on). No trigger, doors or icon: the gate takes no one anywhere yet.
#include <string>
#include <vector>

#include "core/SceneBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

namespace Engine {
class Transform;
}

class LevelGate : public SceneBehaviour {
  KVRT_TYPE(LevelGate, SceneBehaviour, "LevelGate")
  KVRT_MEMBERS(LevelGate)

 public:
  LevelGate() = default;
  LevelGate(const LevelGate& other) = default;
  std::string toLevelID;
  Engine::Ref<Engine::Transform> returnSpawnPoint;
  std::vector<Engine::Ref<Engine::Transform>> returnSpawnDestinations;
  std::vector<Engine::Ref<Engine::Transform>> returnSpawnDestinationsFlight;
  const std::vector<Engine::Ref<Engine::Transform>>& ReturnSpawnDestinations() const;
};
