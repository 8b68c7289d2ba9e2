/*
 * Builds the member tables that tie scene field names to the members of the zone and location
 * components, then registers each component type. The quoted names are the keys, so renaming a C++
 * member is harmless while its string stays the same. The item record held at a location is in no
 * table; it is only set at run time.
 */
#include "dens/HotSpotLocation.h"

#include "dens/DenAI_NavSystem.h"
#include "engine/BundleTypes.h"
#include "engine/MemberTableBuilder.h"
#include "model/PurchasedItemInfo.h"

Engine::MemberTable HotSpotZone::MakeMemberTable() {
  return Engine::MemberTableBuilder<HotSpotZone>("HotSpotZone")
      .Field("hotSpotLocations", &HotSpotZone::hotSpotLocations)
      .Build();
}
KVRT_BUNDLE_COMPONENT(HotSpotZone);

Engine::MemberTable HotSpotLocation::MakeMemberTable() {
  return Engine::MemberTableBuilder<HotSpotLocation>("HotSpotLocation")
      .Field("hotSpotLocationDefID", &HotSpotLocation::hotSpotLocationDefID)
      .Field("hotSpotZone", &HotSpotLocation::hotSpotZone)
      .Field("denAINavSystem", &HotSpotLocation::denAINavSystem)
      .Field("spawnLocation", &HotSpotLocation::spawnLocation)
      .Build();
}
KVRT_BUNDLE_COMPONENT(HotSpotLocation);

// Base brings in the four location fields, so only the two extra ones are listed.
Engine::MemberTable HotSpotLocationWallpaperFlooring::MakeMemberTable() {
  return Engine::MemberTableBuilder<HotSpotLocationWallpaperFlooring>("HotSpotLocationWallpaperFlooring")
      .Base<HotSpotLocation>()
      .Field("Type", &HotSpotLocationWallpaperFlooring::type)
      .Field("denWallpaperOrFlooringIndex", &HotSpotLocationWallpaperFlooring::denWallpaperOrFlooringIndex)
      .Build();
}
KVRT_BUNDLE_COMPONENT(HotSpotLocationWallpaperFlooring);
