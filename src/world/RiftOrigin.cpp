/*
 * Registers RiftOrigin as a bundle component and lists its two chest transforms by name; the
 * detonation count is not in the table.
 */
#include "world/RiftOrigin.h"

#include "engine/BundleTypes.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Transform.h"

Engine::MemberTable RiftOrigin::MakeMemberTable() {
  return Engine::MemberTableBuilder<RiftOrigin>("RiftOrigin")
      .Field("transformChestLocationMember", &RiftOrigin::transformChestLocationMember)
      .Field("transformChestLocationNonMember", &RiftOrigin::transformChestLocationNonMember)
      .Build();
}
KVRT_BUNDLE_COMPONENT(RiftOrigin);
