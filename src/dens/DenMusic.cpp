/*
 * Describes the authored shopIcon field in a member table and registers the component for bundles.
 */
#include "dens/DenMusic.h"

#include "engine/BundleTypes.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Texture.h"

Engine::MemberTable DenMusic::MakeMemberTable() {
  return Engine::MemberTableBuilder<DenMusic>("DenMusic").Field("shopIcon", &DenMusic::shopIcon).Build();
}
KVRT_BUNDLE_COMPONENT(DenMusic);
