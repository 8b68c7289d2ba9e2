/*
 * Builds a member table with no fields and registers the component for bundles.
 */
#include "world/ChameleonColors.h"

#include "engine/BundleTypes.h"
#include "engine/MemberTableBuilder.h"

Engine::MemberTable ChameleonColors::MakeMemberTable() {
  return Engine::MemberTableBuilder<ChameleonColors>("ChameleonColors").Build();
}

KVRT_BUNDLE_COMPONENT(ChameleonColors);
