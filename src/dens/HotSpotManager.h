#pragma once
// The hot-spot manager of a hot-spot den, least form: it exists while a den level carries it and
// keeps the location states of the last hot-spot state reply handed to it.
#include <vector>

#include "core/SingletonManagerBase.h"
#include "dens/HotspotLocationState.h"

class DenHotspotStateMessage;

class HotSpotManager : public SingletonManagerBase<HotSpotManager> {
  KVRT_TYPE(HotSpotManager, SingletonManagerBase<HotSpotManager>, "HotSpotManager")

 public:
  HotSpotManager() = default;
  HotSpotManager(const HotSpotManager& other) = default;

  void OnHotSpotState_External(DenHotspotStateMessage& message);
  std::vector<HotspotLocationState> locationStates;
};
