#pragma once
// The game's bundle manager: the eighth manager of the main scene's core. `instance()` and
// CoreBundleManager::coreInstance() name the same object.
#include "content/CoreBundleManager.h"

class BundleManager : public CoreBundleManager {
  KVRT_TYPE(BundleManager, CoreBundleManager, "BundleManager")
  KVRT_MANAGER_INSTANCE(BundleManager, CoreBundleManager)

 public:
  BundleManager() = default;
  BundleManager(const BundleManager& other) : CoreBundleManager(other) {}
};
