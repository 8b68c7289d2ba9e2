#pragma once
// Relays of animation events and scene bindings: `AnimationEventFX` plays the particle systems
// under its listed objects of a given name; `RandomSound` plays one of its sounds when enabled.
#include <string>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "core/SceneBehaviour.h"

class CoreAudioSource;
namespace Engine {
class GameObject;
}

// Plays every active particle system on the object and below it.
void PlayParticleSystemsUnder(Engine::GameObject* object);

class AnimationEventFX : public SceneBehaviour {
  KVRT_TYPE(AnimationEventFX, SceneBehaviour, "AnimationEventFX")

 public:
  AnimationEventFX() = default;
  AnimationEventFX(const AnimationEventFX& other) = default;

  std::vector<Engine::Ref<Engine::GameObject>> fxObjects;

  void PlayAnimationEventFX(const std::string& name);
};

class RandomSound : public SceneBehaviour {
  KVRT_TYPE(RandomSound, SceneBehaviour, "RandomSound")

 public:
  RandomSound() = default;
  RandomSound(const RandomSound& other) : SceneBehaviour(other), clips(other.clips) {}

  std::vector<Engine::Ref<CoreAudioSource>> clips;
  int soundRandomizer = 0;

  void PlayRandom();

 protected:
  void OnEnable() override { PlayRandom(); }
};
