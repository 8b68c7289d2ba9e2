#pragma once
// What the defs and charts load from the bundles, without the bundle classes: defined with them
// (content/DefAssetSeam.cpp).
#include <functional>
#include <string>

#include "engine/Routine.h"

namespace Engine {
class GameObject;
class Texture2D;
}  // namespace Engine

struct DefAssetSeam {
  static bool BundleManagerExists();
  // The bundle manager's load of an object to instantiate (queue UI, quality Low); without the
  // manager a routine that does nothing.
  static Engine::Routine LoadUIObject(std::string path, std::function<void(Engine::GameObject*)> onLoaded);

  static bool ObjectCacheExists();
  // The object cache's load of a texture for `requester` (load type LoadAsset, queue Default,
  // quality None, unloaded automatically); without the cache a routine that does nothing.
  static Engine::Routine LoadCachedTexture(std::string bundleId, Engine::GameObject* requester,
                                           std::function<void(Engine::Texture2D*)> onLoaded);
};
