#pragma once
// Releasing what nothing references any more, and the runtime's garbage collection. Here nothing
// is held by a collector, so both only count their calls (per runtime) for those who check that
// a clean-up was asked for.
#include <cstddef>

namespace Engine {

class Object;

class Resources {
 public:
  // Releases the assets no object references.
  static void UnloadUnusedAssets();
  static size_t unloadUnusedAssetsCount();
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
