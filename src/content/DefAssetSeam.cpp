/*
 * Forwards the asset requests of DefAssetSeam to CoreBundleManager and CoreObjectCacheManager.
 * Each call looks the manager up afresh, so nothing is kept between calls, and a load without its
 * manager answers a routine that does nothing.
 */
#include "data/DefAssetSeam.h"

#include <utility>

#include "content/BundleEnums.h"
#include "content/CoreBundleManager.h"
#include "content/cache/CoreObjectCacheManager.h"
#include "engine/GameObject.h"
#include "engine/Texture2D.h"

namespace {

// The co_return makes this a coroutine, so callers get a routine they can run in the same way as a
// real load.
Engine::Routine NoDefAssetLoad() { co_return; }

}  // namespace

bool DefAssetSeam::BundleManagerExists() { return CoreBundleManager::coreInstance() != nullptr; }

Engine::Routine DefAssetSeam::LoadUIObject(std::string path, std::function<void(Engine::GameObject*)> onLoaded) {
  CoreBundleManager* bundles = CoreBundleManager::coreInstance();
  // The handler is dropped uncalled here, so a caller that depends on it asks BundleManagerExists
  // first.
  if (!bundles) return NoDefAssetLoad();
  return bundles->LoadBundledAsset<Engine::GameObject>(std::move(path), std::move(onLoaded),
                                                       BundleLoadType::InstantiateAsset, BundleQueue::UI,
                                                       AssetQualityLevel::Low);
}

bool DefAssetSeam::ObjectCacheExists() { return CoreObjectCacheManager::coreInstance() != nullptr; }

Engine::Routine DefAssetSeam::LoadCachedTexture(std::string bundleId, Engine::GameObject* requester,
                                                std::function<void(Engine::Texture2D*)> onLoaded) {
  CoreObjectCacheManager* cache = CoreObjectCacheManager::coreInstance();
  // As in LoadUIObject, the routine ends without a call to the handler; ObjectCacheExists tells
  // beforehand.
  if (!cache) return NoDefAssetLoad();
  return cache->GetCachedObject<Engine::Texture2D>(std::move(bundleId), requester, BundleLoadType::LoadAsset,
                                                   BundleQueue::Default, std::move(onLoaded));
}
