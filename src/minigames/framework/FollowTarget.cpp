/*
 * Moves an object after a target by recomputing the goal from the target's current position on
 * each update and then snapping to it or stepping toward it. Without a target the object stays
 * where it is.
 */
#include "minigames/framework/FollowTarget.h"

#include "engine/BundleTypes.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace MiniGames {

Engine::MemberTable FollowTarget::MakeMemberTable() {
  return Engine::MemberTableBuilder<FollowTarget>("MiniGames.FollowTarget")
      .Field("target", &FollowTarget::target)
      .Field("fixedToTarget", &FollowTarget::fixedToTarget)
      .Field("maxfollowSpeed", &FollowTarget::maxfollowSpeed)
      .Field("offset", &FollowTarget::offset)
      .Build();
}
KVRT_BUNDLE_COMPONENT(FollowTarget);

void FollowTarget::Update() {
  const Engine::Transform* goal = target.get();
  if (!goal) return;
  const Engine::Vector3 wanted = goal->position() + offset;
  if (fixedToTarget) {
    transform()->SetPosition(wanted);
    return;
  }
  const Engine::Vector3 from = transform()->position();
  const Engine::Vector3 toGoal = wanted - from;
  const float distance = toGoal.magnitude();
  // At speed 1 and a frame time of 0.02 the step is 0.02; a goal 0.5 away scales the vector by
  // 0.04.
  const float step = maxfollowSpeed * Engine::Time::deltaTime();
  if (distance > step) {
    if (distance < 0.00001f) return;
    transform()->SetPosition(from + toGoal * (step / distance));
  } else {
    // Within one step the goal is taken exactly, so the object cannot overshoot.
    transform()->SetPosition(wanted);
  }
}

}  // namespace MiniGames
