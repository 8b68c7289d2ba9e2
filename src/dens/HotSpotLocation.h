#pragma once
// Hot-spot locations of a den level, least form: the scene components that name a location's
// def id, its zone (whose list orders the zone's locations), the graph its agents wander, the
// point where its item stands and the record placed there; a wallpaper-and-flooring location
// also names which covering it takes and keeps the record Set on it (not put on its surface). No
// camera drill-down, item lists or requests.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/SceneBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

class DenAI_NavSystem;
class HotSpotLocation;
class PurchasedItemInfo;

class HotSpotZone : public SceneBehaviour {
  KVRT_TYPE(HotSpotZone, SceneBehaviour, "HotSpotZone")
  KVRT_MEMBERS(HotSpotZone)

 public:
  HotSpotZone() = default;
  HotSpotZone(const HotSpotZone& other) = default;
  std::vector<Engine::Ref<HotSpotLocation>> hotSpotLocations;
};

class HotSpotLocation : public SceneBehaviour {
  KVRT_TYPE(HotSpotLocation, SceneBehaviour, "HotSpotLocation")
  KVRT_MEMBERS(HotSpotLocation)

 public:
  HotSpotLocation() = default;
  HotSpotLocation(const HotSpotLocation& other) = default;
  std::string hotSpotLocationDefID;
  Engine::Ref<HotSpotZone> hotSpotZone;
  Engine::Ref<DenAI_NavSystem> denAINavSystem;
  Engine::Ref<Engine::Transform> spawnLocation;
  std::shared_ptr<PurchasedItemInfo> currentHotspotItemInfo;
  // Stores the record when it differs from the current one.
  void SetCurrentHotSpotInfo(std::shared_ptr<PurchasedItemInfo> info) {
    if (info != currentHotspotItemInfo) currentHotspotItemInfo = std::move(info);
  }
};

class HotSpotLocationWallpaperFlooring final : public HotSpotLocation {
  KVRT_TYPE(HotSpotLocationWallpaperFlooring, HotSpotLocation, "HotSpotLocationWallpaperFlooring")
  KVRT_MEMBERS(HotSpotLocationWallpaperFlooring)

 public:
  enum class Type : int32_t { Wallpaper = 0, Flooring = 1 };
  HotSpotLocationWallpaperFlooring() = default;
  HotSpotLocationWallpaperFlooring(const HotSpotLocationWallpaperFlooring& other) = default;
  Type type = Type::Wallpaper;
  int32_t denWallpaperOrFlooringIndex = 0;
  void Set(std::shared_ptr<PurchasedItemInfo> record) { SetCurrentHotSpotInfo(std::move(record)); }
};
