#pragma once
// The game's audio manager: after the core audio start-up it loads the five audio mapping assets
// one after another (a failed load leaves that mapping none and the next one still loads),
// without holding up the core's start-up. The mappings live as long as the manager.
#include "core/audio/CoreAudioManager.h"

class AvatarActionSoundMapping;
class AvatarSelectSoundMapping;
class DenMusicMapping;
class StatusEffectAudioMapping;
class SuitAudioMapping;

class KVRTAudioManager : public CoreAudioManager {
  KVRT_TYPE(KVRTAudioManager, CoreAudioManager, "KVRTAudioManager")
  KVRT_MANAGER_INSTANCE(KVRTAudioManager, CoreAudioManager)

 public:
  KVRTAudioManager() = default;
  KVRTAudioManager(const KVRTAudioManager& other) : CoreAudioManager(other) {}

  static constexpr const char* kDenMusicMapping = "/Audio/Mapping/DenMusicMapping/";
  static constexpr const char* kAvatarSelectSoundMapping = "/Audio/Mapping/AvatarSelectSoundMapping/";
  static constexpr const char* kSuitAudioMapping = "/Audio/Mapping/SuitAudioMapping/";
  static constexpr const char* kAvatarActionSoundMapping = "/Audio/Mapping/AvatarActionSoundMapping/";
  static constexpr const char* kStatusEffectAudioMapping = "/Audio/Mapping/StatusEffectAudioMapping/";

  Engine::Ref<DenMusicMapping> denMusicMapping;
  Engine::Ref<AvatarSelectSoundMapping> avatarSelectSoundMapping;
  Engine::Ref<AvatarActionSoundMapping> avatarActionSoundMapping;
  Engine::Ref<SuitAudioMapping> suitAudioMapping;
  Engine::Ref<StatusEffectAudioMapping> statusEffectAudioMapping;

  Engine::Routine InitRoutine() override;
  // Also destroys the loaded mappings: their bundles closed after the loads, so they are this
  // manager's alone (a reset would otherwise leave them behind).
  void MOnDestroy() override;
  Engine::Routine AudioMapping();
};
