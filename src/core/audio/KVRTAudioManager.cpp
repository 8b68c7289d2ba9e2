/*
 * Runs the base audio start-up, then fetches five mapping assets in sequence and stores each in
 * its own member. A load hands its result to a callback that writes through a pointer to that
 * member, so the manager must stay alive while a load is in progress. Destruction runs the base
 * clean-up first and then destroys the mappings that arrived.
 */
#include "core/audio/KVRTAudioManager.h"

#include "core/audio/AudioAssetSeam.h"
#include "core/audio/AudioMappings.h"

namespace {

// Loads one mapping through the bundle manager (high priority, no quality level) into `slot`.
template <class T>
Engine::Routine LoadMapping(std::string path, Engine::GameObject* requester, Engine::Ref<T>* slot) {
  // An object of another type, or null, casts to null, so the slot ends up empty rather than
  // holding the wrong kind of asset.
  auto store = [slot](Engine::Object* o) { *slot = dynamic_cast<T*>(o); };
  // An installed loader takes precedence, and the bundle manager is then not consulted at all.
  if (CoreAudioManager::assetLoader) {
    {
      Engine::Routine step1 = CoreAudioManager::assetLoader(std::move(path), T::StaticType(), requester, true, false, store);
      co_yield std::move(step1);
    }
    co_return;
  }
  // With neither a loader nor a bundle manager the routine ends here and the slot keeps its
  // present value.
  if (!AudioAssetSeam::BundleManagerExists()) co_return;
  {
    Engine::Routine step2 = AudioAssetSeam::LoadMappingFromBundles(std::move(path), T::StaticType(), store);
    co_yield std::move(step2);
  }
}

}  // namespace

Engine::Routine KVRTAudioManager::InitRoutine() {
  co_yield CoreAudioManager::InitRoutine();
  // Started as a separate coroutine instead of being yielded, so this routine finishes without
  // waiting for the mappings.
  StartCoroutine(AudioMapping());
}

void KVRTAudioManager::MOnDestroy() {
  CoreAudioManager::MOnDestroy();
  Engine::Object* mappings[] = {denMusicMapping.get(), avatarSelectSoundMapping.get(), suitAudioMapping.get(),
                                avatarActionSoundMapping.get(), statusEffectAudioMapping.get()};
  for (Engine::Object* mapping : mappings)
    if (mapping) Engine::Object::Destroy(mapping);
}

Engine::Routine KVRTAudioManager::AudioMapping() {
  LinkAudioMappingKinds();
  {
    Engine::Routine step3 = LoadMapping(kDenMusicMapping, gameObject(), &denMusicMapping);
    co_yield std::move(step3);
  }
  {
    Engine::Routine step4 = LoadMapping(kAvatarSelectSoundMapping, gameObject(), &avatarSelectSoundMapping);
    co_yield std::move(step4);
  }
  {
    Engine::Routine step5 = LoadMapping(kSuitAudioMapping, gameObject(), &suitAudioMapping);
    co_yield std::move(step5);
  }
  {
    Engine::Routine step6 = LoadMapping(kAvatarActionSoundMapping, gameObject(), &avatarActionSoundMapping);
    co_yield std::move(step6);
  }
  {
    Engine::Routine step7 = LoadMapping(kStatusEffectAudioMapping, gameObject(), &statusEffectAudioMapping);
    co_yield std::move(step7);
  }
}
