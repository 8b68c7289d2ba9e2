/*
 * Registers the reticule as a bundle component whose member table exposes only `alpha` by name.
 */
#include "minigames/forestrun/Reticule.h"

#include "engine/BundleTypes.h"
#include "engine/MemberTableBuilder.h"

Engine::MemberTable Reticule::MakeMemberTable() {
  return Engine::MemberTableBuilder<Reticule>("Reticule").Field("alpha", &Reticule::alpha).Build();
}
KVRT_BUNDLE_COMPONENT(Reticule);
