#pragma once
// Where the audio managers load their mixers, clips and mappings from, without the bundle classes:
// defined with them (content/AudioAssetSeam.cpp).
#include <functional>
#include <string>

#include "engine/Routine.h"

namespace Engine {
class GameObject;
class Object;
struct TypeInfo;
}  // namespace Engine

struct AudioAssetSeam {
  using ObjectCallback = std::function<void(Engine::Object*)>;

  static bool ObjectCacheExists();
  // The object cache's load of `path` as `type` for `requester`: a global asset in the
  // high-priority queue, else a plain one in the default queue; quality None; `manualUnload`: the
  // bundle is unloaded by hand. Without the cache a routine that does nothing.
  static Engine::Routine LoadFromObjectCache(std::string path, const Engine::TypeInfo& type,
                                             Engine::GameObject* requester, bool global, bool manualUnload,
                                             ObjectCallback callback);

  static bool BundleManagerExists();
  // The bundle manager's load of a mapping asset: load type LoadAsset, the high-priority queue,
  // quality None, waiting for the bundle, unloaded automatically. Without the manager a routine
  // that does nothing.
  static Engine::Routine LoadMappingFromBundles(std::string path, const Engine::TypeInfo& type, ObjectCallback callback);
};
