#pragma once
// Sounds fired by animation events: every trigger whose id matches the event's (letter case
// ignored) plays its sound at the object's position.
#include <string>
#include <vector>

#include "core/ManagedBehaviour.h"

class CoreAudioSource;

class AudioAnimationEventTrigger : public ManagedBehaviour {
  KVRT_TYPE(AudioAnimationEventTrigger, ManagedBehaviour, "AudioAnimationEventTrigger")

 public:
  struct AudioEventTrigger {
    Engine::Ref<CoreAudioSource> sound;
    std::string id;
  };

  AudioAnimationEventTrigger() = default;
  AudioAnimationEventTrigger(const AudioAnimationEventTrigger& other) = default;

  std::vector<AudioEventTrigger> triggers;

  void PlaySound(const std::string& id);
};
