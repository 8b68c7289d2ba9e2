#pragma once
// The game's object cache: the ninth manager of the main scene's core, right after the bundle
// manager. `instance()` and CoreObjectCacheManager::coreInstance() name the same object.
#include "content/cache/CoreObjectCacheManager.h"

class ObjectCacheManager : public CoreObjectCacheManager {
  KVRT_TYPE(ObjectCacheManager, CoreObjectCacheManager, "ObjectCacheManager")
  KVRT_MANAGER_INSTANCE(ObjectCacheManager, CoreObjectCacheManager)

 public:
  ObjectCacheManager() = default;
  ObjectCacheManager(const ObjectCacheManager& other) : CoreObjectCacheManager(other) {}
};
