/*
 * Passes the local avatar's nearness on to the invasion effect's shared permission, once per
 * frame.
 */
#include "world/level/InvasionPostProcessDistanceCheck.h"

#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "world/fx/PhantomInvasionPostProcessController.h"
#include "world/levels/LocalAvatarDistanceCheck.h"

Engine::MemberTable InvasionPostProcessDistanceCheck::MakeMemberTable() {
  using C = InvasionPostProcessDistanceCheck;
  return Engine::MemberTableBuilder<C>("InvasionPostProcessDistanceCheck")
      .Field("distanceCheck", &C::distanceCheck)
      .Field("canControlEffect", &C::canControlEffect)
      .Build();
}
KVRT_BUNDLE_COMPONENT(InvasionPostProcessDistanceCheck);

// An assigned check is kept; the one on this object is only the fallback.
void InvasionPostProcessDistanceCheck::Awake() {
  if (!distanceCheck) distanceCheck = GetComponent<LocalAvatarDistanceCheck>();
}

void InvasionPostProcessDistanceCheck::Update() {
  // Switching control off leaves the permission at its last value.
  if (!canControlEffect) return;
  const LocalAvatarDistanceCheck* check = distanceCheck.get();
  if (!check) return;
  const bool allow = !check->IsNear();
  // The setter is called only when the value differs from the current one.
  if (PhantomInvasionPostProcessController::EffectAllowed() != allow) PhantomInvasionPostProcessController::SetEffectAllowed(allow);
}
