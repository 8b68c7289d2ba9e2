/*
 * Registers the component for bundles with an empty member table, so `canControlEffect` is not a
 * bundle field and starts out true.
 */
#include "world/levels/InvasionPostProcessDistanceCheck.h"

#include "engine/BundleTypes.h"
#include "engine/MemberTableBuilder.h"

Engine::MemberTable InvasionPostProcessDistanceCheck::MakeMemberTable() {
  return Engine::MemberTableBuilder<InvasionPostProcessDistanceCheck>("InvasionPostProcessDistanceCheck").Build();
}
KVRT_BUNDLE_COMPONENT(InvasionPostProcessDistanceCheck);
