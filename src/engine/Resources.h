#pragma once
// Releasing what nothing references any more, and the runtime's garbage collection. Nothing here
// is held by a collector: an object counts as referenced while some handle (`Ref`) points at it.
// Objects that a bundle made and left alive when it was unloaded without them are the only
// candidates `UnloadUnusedAssets` frees; the calls are also counted (per runtime) for those who
// check that a clean-up was asked for.
#include <cstddef>

namespace Engine {

class Object;

class Resources {
 public:
  // Frees the objects left by unloaded bundles that no handle points at: a template whose root
  // object and root components nothing holds, an asset nothing holds (after the templates that
  // held it are gone).
  static void UnloadUnusedAssets();
  static size_t unloadUnusedAssetsCount();
  // Hands an object made by a bundle that is being unloaded without its objects to the next
  // UnloadUnusedAssets.
  static void LeaveForUnusedAssets(Object* object);
  // Objects handed over and not yet freed (or destroyed otherwise).
  static size_t leftAssetCount();
  // Frees one asset's contents; counted per runtime like the others.
  static void UnloadAsset(const Object* asset);
  static size_t unloadAssetCount();
};

class GC {
 public:
  static void Collect();
  static size_t collectCount();
};

}  // namespace Engine
