#pragma once
// Sounds on a particle system's births and deaths: every frame a higher particle count than in the
// last frame plays `particleBirthSFX`, a lower one `particleDeathSFX`; a particle's hit plays
// `particleCollisionSFX`. `OnParticleBirth` and `OnParticleDeath` play the same sounds on request.
// Threads: main thread only.
#include "core/ManagedBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "engine/ParticleCollision.h"

class CoreAudioSource;
namespace Engine {
class GameObject;
class ParticleSystem;
}  // namespace Engine

class OnParticleEventSFX : public ManagedBehaviour, public Engine::ParticleCollisionReceiver {
  KVRT_TYPE(OnParticleEventSFX, ManagedBehaviour, "OnParticleEventSFX")
  KVRT_MEMBERS(OnParticleEventSFX)

 public:
  OnParticleEventSFX() = default;
  OnParticleEventSFX(const OnParticleEventSFX& other)
      : ManagedBehaviour(other),
        particleBirthSFX(other.particleBirthSFX),
        particleDeathSFX(other.particleDeathSFX),
        particleCollisionSFX(other.particleCollisionSFX) {}

  Engine::Ref<CoreAudioSource> particleBirthSFX, particleDeathSFX, particleCollisionSFX;

  void OnParticleBirth();
  void OnParticleDeath();
  void OnParticleCollision(Engine::GameObject* other) override;

  void MOnEnable() override;
  void MUpdate() override;

 private:
  int _lastParticleCount = 0;
  Engine::Ref<Engine::ParticleSystem> _ps;
};
