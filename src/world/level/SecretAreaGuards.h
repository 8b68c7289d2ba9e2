#pragma once
// The guards of a level's secret areas (places only one animal species may enter).
// `SecretAreaForceNoSwitch`, on a trigger volume inside an area: while the local avatar's object
// stays in it, the avatar's `isInNoSwitchTrigger` is set (once per time step); any collider
// leaving clears it, and the avatar's next stay sets it again.
// `SecretAreaNavObstacle` waits for the level's secret area manager, the local avatar and its
// appearance record, finds its area by `areaID` (none: it stays idle), shows its navigation
// obstacles and hint button exactly while the local avatar's species differs from the area's,
// and follows the local player's successful avatar switches ("Network.as"); other players'
// switches and refusals change nothing. Threads: main thread only.
#include <string>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

class AvatarSwitchMessage;
class LevelSecretArea;
namespace Engine {
class Collider;
class GameObject;
}  // namespace Engine

class SecretAreaForceNoSwitch : public ManagedBehaviour {
  KVRT_TYPE(SecretAreaForceNoSwitch, ManagedBehaviour, "SecretAreaForceNoSwitch")
  KVRT_MEMBERS(SecretAreaForceNoSwitch)

 public:
  SecretAreaForceNoSwitch() = default;
  SecretAreaForceNoSwitch(const SecretAreaForceNoSwitch& other) : ManagedBehaviour(other) {}

  void OnTriggerStay(Engine::Collider* other) override;
  void OnTriggerExit(Engine::Collider* other) override;

 private:
  float _stayTimeStep = -1;
};

class SecretAreaNavObstacle : public ManagedBehaviour {
  KVRT_TYPE(SecretAreaNavObstacle, ManagedBehaviour, "SecretAreaNavObstacle")
  KVRT_MEMBERS(SecretAreaNavObstacle)

 public:
  SecretAreaNavObstacle() = default;
  SecretAreaNavObstacle(const SecretAreaNavObstacle& other)
      : ManagedBehaviour(other), areaID(other.areaID), buttonObject(other.buttonObject), navObstacles(other.navObstacles) {}
  ~SecretAreaNavObstacle() override;

  std::string areaID;
  Engine::Ref<Engine::GameObject> buttonObject;
  std::vector<Engine::Ref<Engine::GameObject>> navObstacles;

  void ResetObstacleWithDefID(const std::string& avatarDefId);
  void OnAvatarSwitch(AvatarSwitchMessage& message);
  // Whether the area was found and the switch replies are followed.
  bool Guarding() const { return listening_; }

  void MStart() override;
  void MUpdate() override;

 private:
  bool TryFindArea();

  Engine::Ref<LevelSecretArea> _secretArea;
  bool waiting_ = false;
  bool listening_ = false;
};
