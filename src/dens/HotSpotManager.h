#pragma once
// The hot-spot manager of a hot-spot den, least form: it exists while a den level carries it,
// keeps the location states of the last hot-spot state ("dos") handed to it and puts their items
// up: for each location the reply names, the items standing there are destroyed, and each filled
// state whose def is a den item def (no wallpaper) gets a hot-spot item under its location's
// spawn point once its data object has loaded (children of the spawn point go first).
// SpawnHotSpotItemInWorld takes an owned item off a location that holds it or nothing (the clear
// form of "dos"), or asks the server to put it there (the set form); nothing is spawned before the
// reply. The decorating state, current zone and location are plain values the hot-spot window
// sets. Whether the den is a hot-spot customisation den is a plain value; the HUD's two hot-spot
// presses (the overview, the customisation) are counted. A den level's scene sets its locations
// ("hotSpotLocations"), "isHotSpotCustomizationDen" and the default wallpaper and flooring def
// ids. No overview window, camera drill-down,
// avatar hold or purchase road.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/SingletonManagerBase.h"
#include "dens/HotSpotLocation.h"
#include "dens/HotspotLocationState.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class DenHotspotStateMessage;
class HotSpotItem;
class PurchasedItemInfo;

class HotSpotManager : public SingletonManagerBase<HotSpotManager> {
  KVRT_TYPE(HotSpotManager, SingletonManagerBase<HotSpotManager>, "HotSpotManager")
  KVRT_MEMBERS(HotSpotManager)

 public:
  enum class EHotSpotState : int32_t { NONE = 0, HOTSPOT_OVERALL = 1, HOTSPOT_ZONE = 2, HOTSPOT_LOCATION = 3 };
  HotSpotManager() = default;
  HotSpotManager(const HotSpotManager& other) = default;

  void OnHotSpotState_External(DenHotspotStateMessage& message);
  void OnHotSpotState(const std::vector<HotspotLocationState>& states);
  std::vector<HotspotLocationState> locationStates;
  bool isHotSpotCustomizationDen = false;
  // Den item defs put back on a wall or floor location whose item was recycled or sold (scene-set).
  std::string defaultWallpaperDefID, defaultFlooringDefID;
  // Hot-spot decorating mode is on.
  bool isCustomizing = false;
  EHotSpotState hotSpotState = EHotSpotState::NONE;
  Engine::Ref<HotSpotZone> currentHotSpotZone;
  Engine::Ref<HotSpotLocation> currentHotSpotLocation;
  // Every location of the den, in order (scene-set).
  std::vector<Engine::Ref<HotSpotLocation>> hotSpotLocations;
  // The items standing in the den, in the order they were put up.
  std::vector<Engine::Ref<HotSpotItem>> hotSpotItems;
  HotSpotLocation* GetHotSpotLocation(const std::string& locationDefId) const;
  // Places or takes off an owned item at a location (none: the current location).
  void SpawnHotSpotItemInWorld(const std::shared_ptr<PurchasedItemInfo>& record, HotSpotLocation* location);
  // Opens the hot-spot overview (counted).
  void BtnClicked_HotSpotButton() { ++hotSpotButtonPresses; }
  // Opens the overview in customisation mode (counted).
  void BtnClicked_StartHotspotCustomization() { ++customizationStarts; }
  int32_t hotSpotButtonPresses = 0;
  int32_t customizationStarts = 0;

 private:
  static Engine::Routine SpawnHotSpotItem(Engine::Ref<HotSpotManager> self, std::shared_ptr<PurchasedItemInfo> record,
                                          std::string locationDefId);
};
