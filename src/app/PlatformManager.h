#pragma once
// The game's platform manager: idle frame-rate control is allowed while no finger touches the
// screen and the local avatar, when there is one, stands still.
#include "core/CorePlatformManager.h"

class PlatformManager : public CorePlatformManager {
  KVRT_TYPE(PlatformManager, CorePlatformManager, "PlatformManager")
  KVRT_MANAGER_INSTANCE(PlatformManager, CorePlatformManager)

 public:
  PlatformManager() = default;
  PlatformManager(const PlatformManager& other) = default;

  bool AllowFrameRateControlMode() override;
  void Init() override;
};
