#pragma once
// The game's loading manager: adds its static instance to CoreLoadingManager.
#include "core/CoreLoadingManager.h"

class LoadingManager : public CoreLoadingManager {
  KVRT_TYPE(LoadingManager, CoreLoadingManager, "LoadingManager")
  KVRT_MANAGER_INSTANCE(LoadingManager, CoreLoadingManager)

 public:
  LoadingManager() = default;
  LoadingManager(const LoadingManager& other) = default;
};
