#pragma once
// A weighted random choice among sounds: each play picks one entry by its weight (or uniformly
// when weights are ignored) and plays it at a position or as an interface sound.
#include <vector>

#include "core/SceneBehaviour.h"
#include "engine/Math.h"

class CoreAudioSource;

class RandomAudioPlayer : public SceneBehaviour {
  KVRT_TYPE(RandomAudioPlayer, SceneBehaviour, "RandomAudioPlayer")

 public:
  struct RandomAudio {
    Engine::Ref<CoreAudioSource> audioSource;
    int weight = 0;
  };

  RandomAudioPlayer() = default;
  RandomAudioPlayer(const RandomAudioPlayer& other) = default;

  bool ignoreWeights = false;
  std::vector<RandomAudio> audioSources;
  int totalWeight = 0;

  CoreAudioSource* SampleSound();
  // The same choice for a given draw r in [0, 1] (weights only).
  CoreAudioSource* SampleWeighted(float r) const;
  CoreAudioSource* Play(const Engine::Vector3& position, float delay = 0);
  CoreAudioSource* PlayUI();
  static CoreAudioSource* PlaySoundAtPosition(CoreAudioSource* sound, const Engine::Vector3& position, float delay = 0);
  static CoreAudioSource* PlayUISound(CoreAudioSource* sound);
  void SumWeights();

 protected:
  void Start() override { SumWeights(); }
};
