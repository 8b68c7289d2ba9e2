#pragma once
// The launcher component inside a worn paint-seed launcher accessory, least form: the launch
// animations asked of it, counted.
#include <cstdint>

#include "core/ManagedBehaviour.h"

class InteractiveAccessoryLauncher : public ManagedBehaviour {
  KVRT_TYPE(InteractiveAccessoryLauncher, ManagedBehaviour, "InteractiveAccessoryLauncher")

 public:
  InteractiveAccessoryLauncher() = default;
  InteractiveAccessoryLauncher(const InteractiveAccessoryLauncher&) = default;

  void PlayLaunchAnimation() { ++launchAnimations; }
  int32_t launchAnimations = 0;
};
