#include "actors/Actor_Mover_World.h"

#include "engine/Transform.h"

void Actor_Mover_World::Teleport(Engine::Vector3 position, std::optional<Engine::Vector3> destination,
                                 std::optional<Engine::Quaternion> rotation) {
  transform()->SetPosition(position);
  if (rotation) transform()->SetRotation(*rotation);
  noTriggerGateUntilTeleport = false;
  teleports.push_back({position, destination, rotation});
}
