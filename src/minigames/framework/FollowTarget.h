#pragma once
// Moves its object after a target each frame: onto the target's position plus `offset` when
// fixed to it, otherwise toward that goal by at most `maxfollowSpeed` units a second of scaled
// time (so it stands still while the game is paused).
#include "core/SceneBehaviour.h"
#include "engine/Math.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

namespace Engine {
class Transform;
}

namespace MiniGames {

class FollowTarget : public SceneBehaviour {
  KVRT_TYPE(FollowTarget, SceneBehaviour, "MiniGames.FollowTarget")
  KVRT_MEMBERS(FollowTarget)

 public:
  FollowTarget() = default;
  FollowTarget(const FollowTarget& other) = default;

  Engine::Ref<Engine::Transform> target;
  bool fixedToTarget = false;
  float maxfollowSpeed = 1;
  Engine::Vector3 offset;

 protected:
  void Update() override;
};

}  // namespace MiniGames
