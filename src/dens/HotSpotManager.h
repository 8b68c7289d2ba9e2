#pragma once
// The hot-spot manager of a hot-spot den, least form: it exists while a den level carries it and
// keeps the location states of the last hot-spot state reply handed to it. Whether the den is a
// hot-spot customisation den is a plain value; the HUD's two hot-spot presses (the overview, the
// customisation) are counted. No overview window, zones or locations are shown.
#include <cstdint>
#include <vector>

#include "core/SingletonManagerBase.h"
#include "dens/HotSpotLocation.h"
#include "dens/HotspotLocationState.h"
#include "engine/Object.h"

class DenHotspotStateMessage;

class HotSpotManager : public SingletonManagerBase<HotSpotManager> {
  KVRT_TYPE(HotSpotManager, SingletonManagerBase<HotSpotManager>, "HotSpotManager")

 public:
  HotSpotManager() = default;
  HotSpotManager(const HotSpotManager& other) = default;

  void OnHotSpotState_External(DenHotspotStateMessage& message);
  std::vector<HotspotLocationState> locationStates;
  bool isHotSpotCustomizationDen = false;
  // Hot-spot decorating mode is on.
  bool isCustomizing = false;
  // Every location of the den, in order (scene-set).
  std::vector<Engine::Ref<HotSpotLocation>> hotSpotLocations;
  // Opens the hot-spot overview (counted).
  void BtnClicked_HotSpotButton() { ++hotSpotButtonPresses; }
  // Opens the overview in customisation mode (counted).
  void BtnClicked_StartHotspotCustomization() { ++customizationStarts; }
  int32_t hotSpotButtonPresses = 0;
  int32_t customizationStarts = 0;
};
