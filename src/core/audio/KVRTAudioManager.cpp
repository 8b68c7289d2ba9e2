#include "core/audio/KVRTAudioManager.h"

#include "content/CoreBundleManager.h"
#include "world/audio/AudioMappings.h"

namespace {

// Loads one mapping through the bundle manager (high priority, no quality level) into `slot`.
template <class T>
Engine::Routine LoadMapping(std::string path, Engine::GameObject* requester, Engine::Ref<T>* slot) {
  auto store = [slot](Engine::Object* o) { *slot = dynamic_cast<T*>(o); };
  if (CoreAudioManager::assetLoader) {
    co_yield CoreAudioManager::assetLoader(std::move(path), T::StaticType(), requester, true, false, store);
    co_return;
  }
  CoreBundleManager* bundles = CoreBundleManager::coreInstance();
  if (!bundles) co_return;
  co_yield bundles->LoadBundledAssetOfType(std::move(path), T::StaticType(), store, BundleLoadType::LoadAsset,
                                           BundleQueue::HighPriority, AssetQualityLevel::None, false, false);
}

}  // namespace

Engine::Routine KVRTAudioManager::InitRoutine() {
  co_yield CoreAudioManager::InitRoutine();
  StartCoroutine(AudioMapping());
}

Engine::Routine KVRTAudioManager::AudioMapping() {
  co_yield LoadMapping(kDenMusicMapping, gameObject(), &denMusicMapping);
  co_yield LoadMapping(kAvatarSelectSoundMapping, gameObject(), &avatarSelectSoundMapping);
  co_yield LoadMapping(kSuitAudioMapping, gameObject(), &suitAudioMapping);
  co_yield LoadMapping(kAvatarActionSoundMapping, gameObject(), &avatarActionSoundMapping);
  co_yield LoadMapping(kStatusEffectAudioMapping, gameObject(), &statusEffectAudioMapping);
}
