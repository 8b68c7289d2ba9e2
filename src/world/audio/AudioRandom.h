#pragma once
// Alternative sounds for another object's sound: a user that finds this beside its sound plays
// a uniformly random entry instead (an empty list: its own sound).
#include <vector>

#include "core/SceneBehaviour.h"

class CoreAudioSource;

class AudioRandom : public SceneBehaviour {
  KVRT_TYPE(AudioRandom, SceneBehaviour, "AudioRandom")

 public:
  AudioRandom() = default;
  AudioRandom(const AudioRandom& other) = default;

  std::vector<Engine::Ref<CoreAudioSource>> randomAudioSources;
};
