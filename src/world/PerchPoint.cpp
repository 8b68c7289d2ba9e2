/*
 * Registers the perch point as a bundle component with no data fields of its own.
 */
#include "world/PerchPoint.h"

#include "engine/BundleTypes.h"
#include "engine/MemberTableBuilder.h"

Engine::MemberTable PerchPoint::MakeMemberTable() {
  return Engine::MemberTableBuilder<PerchPoint>("PerchPoint").Build();
}

KVRT_BUNDLE_COMPONENT(PerchPoint);
