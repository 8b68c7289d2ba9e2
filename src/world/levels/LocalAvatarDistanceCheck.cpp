/*
 * Polls the distance in `MUpdate` and turns it into change events by comparing it with the stored
 * `isNear_`.
 */
#include "world/levels/LocalAvatarDistanceCheck.h"

#include "engine/BundleTypes.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Transform.h"
#include "world/RoomAvatarSeam.h"

Engine::MemberTable LocalAvatarDistanceCheck::MakeMemberTable() {
  return Engine::MemberTableBuilder<LocalAvatarDistanceCheck>("LocalAvatarDistanceCheck")
      .Field("distanceToCheck", &LocalAvatarDistanceCheck::distanceToCheck)
      .Build();
}
KVRT_BUNDLE_COMPONENT(LocalAvatarDistanceCheck);

void LocalAvatarDistanceCheck::MUpdate() {
  ManagedBehaviour::MUpdate();
  const Engine::Transform* avatar = RoomAvatarSeam::LocalTransform();
  // Without an avatar the last answer stands and no event is sent.
  if (!avatar) return;
  const Engine::Vector3 at = transform()->position();
  const Engine::Vector3 a = avatar->position();
  // With a `distanceToCheck` of 10, an avatar 6 straight above is within range but not near,
  // because its height exceeds 5.
  const bool near = a.y - at.y <= 5 && Engine::Vector3::Distance(a, at) <= distanceToCheck;
  if (near == isNear_) return;
  // Stored first, so a handler that calls `IsNear` reads the new answer.
  isNear_ = near;
  OnStateChange(near);
}
