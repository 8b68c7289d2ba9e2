#pragma once
// A trigger volume: another collider entering it stops `sourceToStop` and plays `audioSource`.
#include "core/ManagedBehaviour.h"

class CoreAudioSource;

class CoreAudioTrigger : public ManagedBehaviour {
  KVRT_TYPE(CoreAudioTrigger, ManagedBehaviour, "CoreAudioTrigger")
  KVRT_MANAGED_BY("CoreAudioManager")

 public:
  CoreAudioTrigger() = default;
  CoreAudioTrigger(const CoreAudioTrigger& other) = default;

  Engine::Ref<CoreAudioSource> audioSource;
  Engine::Ref<CoreAudioSource> sourceToStop;

  void OnTriggerEnter(Engine::Collider* other) override;
};
