#pragma once
// Tells code that plays through a plain engine source which mixer group it belongs to; the code
// routes the source itself with CoreAudioManager::GetMixer.
#include <string>

#include "core/SceneBehaviour.h"

namespace Engine {
class AudioSource;
}

class CoreAudioMixerReference : public SceneBehaviour {
  KVRT_TYPE(CoreAudioMixerReference, SceneBehaviour, "CoreAudioMixerReference")

 public:
  CoreAudioMixerReference() = default;
  CoreAudioMixerReference(const CoreAudioMixerReference& other) = default;

  std::string audioMixerName;
  std::string outputAudioMixerGroupName;
  Engine::Ref<Engine::AudioSource> audioSource;
};
