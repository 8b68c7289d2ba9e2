/*
 * Registers the sprite mask component and lists maskID as its one named field.
 */
#include "world/sprites/SpriteMaskable.h"

#include "engine/BundleTypes.h"
#include "engine/MemberTableBuilder.h"

Engine::MemberTable SpriteMaskable::MakeMemberTable() {
  return Engine::MemberTableBuilder<SpriteMaskable>("SpriteMaskable").Field("maskID", &SpriteMaskable::maskID).Build();
}
KVRT_BUNDLE_COMPONENT(SpriteMaskable);
