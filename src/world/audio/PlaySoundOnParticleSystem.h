#pragma once
// Sounds of a particle system: a start sound when it begins to have live particles (again each
// time the sound ends while `isContinuous`), and a collision sound where its particles hit.
#include <vector>

#include "core/ManagedBehaviour.h"
#include "engine/ParticleCollision.h"

class CoreAudioSource;
namespace Engine {
class ParticleSystem;
}

class PlaySoundOnParticleSystem : public ManagedBehaviour, public Engine::ParticleCollisionReceiver {
  KVRT_TYPE(PlaySoundOnParticleSystem, ManagedBehaviour, "PlaySoundOnParticleSystem")

 public:
  PlaySoundOnParticleSystem() = default;
  PlaySoundOnParticleSystem(const PlaySoundOnParticleSystem& other)
      : ManagedBehaviour(other), _particleSystem(other._particleSystem), emitStartSound(other.emitStartSound),
        emitCollisionSound(other.emitCollisionSound), isContinuous(other.isContinuous) {}

  Engine::Ref<Engine::ParticleSystem> _particleSystem;
  Engine::Ref<CoreAudioSource> emitStartSound, emitCollisionSound;
  bool isContinuous = false;
  bool _wasEmitting = false;
  std::vector<Engine::ParticleCollisionEvent> _particleSystemCollisionEvents;

  // The sound goes to the first hit's point; a report without points uses the hit object's.
  void OnParticleCollision(Engine::GameObject* other) override;

 protected:
  void MOnEnable() override;
  void MUpdate() override;
};
