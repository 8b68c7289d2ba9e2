/*
 * Forwards audio asset loads to the object cache and mapping loads to the bundle manager. Each
 * call looks its manager up anew and, when there is none, returns a routine that ends at once.
 */
#include "core/audio/AudioAssetSeam.h"

#include <utility>

#include "content/BundleEnums.h"
#include "content/CoreBundleManager.h"
#include "content/cache/CoreObjectCacheManager.h"

namespace {

Engine::Routine NoAudioAssetLoad() { co_return; }

}  // namespace

bool AudioAssetSeam::ObjectCacheExists() { return CoreObjectCacheManager::coreInstance() != nullptr; }

Engine::Routine AudioAssetSeam::LoadFromObjectCache(std::string path, const Engine::TypeInfo& type,
                                                    Engine::GameObject* requester, bool global, bool manualUnload,
                                                    ObjectCallback callback) {
  CoreObjectCacheManager* cache = CoreObjectCacheManager::coreInstance();
  // The callback is not called on this path, so a caller that needs an answer has to ask
  // ObjectCacheExists first.
  if (!cache) return NoAudioAssetLoad();
  // The global flag picks load type and queue together: true gives GlobalAsset in HighPriority,
  // false gives LoadAsset in Default.
  return cache->GetCachedObjectOfType(std::move(path), type, requester,
                                      global ? BundleLoadType::GlobalAsset : BundleLoadType::LoadAsset,
                                      global ? BundleQueue::HighPriority : BundleQueue::Default, std::move(callback),
                                      AssetQualityLevel::None, {}, manualUnload);
}

bool AudioAssetSeam::BundleManagerExists() { return CoreBundleManager::coreInstance() != nullptr; }

Engine::Routine AudioAssetSeam::LoadMappingFromBundles(std::string path, const Engine::TypeInfo& type,
                                                       ObjectCallback callback) {
  CoreBundleManager* bundles = CoreBundleManager::coreInstance();
  // As with the cache, a missing manager means a finished routine and no callback.
  if (!bundles) return NoAudioAssetLoad();
  return bundles->LoadBundledAssetOfType(std::move(path), type, std::move(callback), BundleLoadType::LoadAsset,
                                         BundleQueue::HighPriority, AssetQualityLevel::None, false, false);
}
