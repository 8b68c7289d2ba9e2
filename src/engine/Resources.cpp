#include "engine/Resources.h"

#include "engine/RuntimeService.h"

namespace Engine {
namespace {

struct CleanUpCounts : RuntimeService<CleanUpCounts> {
  size_t unloads = 0;
  size_t collections = 0;
  size_t assetUnloads = 0;
};

}  // namespace

void Resources::UnloadUnusedAssets() { ++CleanUpCounts::Get().unloads; }

size_t Resources::unloadUnusedAssetsCount() {
  const CleanUpCounts* c = CleanUpCounts::Existing();
  return c ? c->unloads : 0;
}

void Resources::UnloadAsset(const Object* asset) {
  if (asset) ++CleanUpCounts::Get().assetUnloads;
}

size_t Resources::unloadAssetCount() {
  const CleanUpCounts* c = CleanUpCounts::Existing();
  return c ? c->assetUnloads : 0;
}

void GC::Collect() { ++CleanUpCounts::Get().collections; }

size_t GC::collectCount() {
  const CleanUpCounts* c = CleanUpCounts::Existing();
  return c ? c->collections : 0;
}

}  // namespace Engine
