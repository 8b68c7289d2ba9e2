/*
 * Derives birth and death sounds from the change in a particle system's live count, while
 * collisions arrive through the receiver interface. `MOnEnable` finds the system and takes the
 * first count; `MUpdate` compares against it and stores the new one.
 */
#include "world/level/OnParticleEventSFX.h"

#include "core/audio/CoreAudioManager.h"
#include "core/audio/CoreAudioSource.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/ParticleSystem.h"

Engine::MemberTable OnParticleEventSFX::MakeMemberTable() {
  using C = OnParticleEventSFX;
  return Engine::MemberTableBuilder<C>("OnParticleEventSFX")
      .Field("particleBirthSFX", &C::particleBirthSFX)
      .Field("particleDeathSFX", &C::particleDeathSFX)
      .Field("particleCollisionSFX", &C::particleCollisionSFX)
      .Method("OnParticleBirth", &C::OnParticleBirth)
      .Method("OnParticleDeath", &C::OnParticleDeath)
      .Build();
}
KVRT_BUNDLE_COMPONENT(OnParticleEventSFX);

void OnParticleEventSFX::MOnEnable() {
  ManagedBehaviour::MOnEnable();
  _ps = gameObject()->GetComponent<Engine::ParticleSystem>();
  // Particles already alive at this moment form the baseline and do not sound as births.
  _lastParticleCount = _ps ? _ps->particleCount() : 0;
}

void OnParticleEventSFX::MUpdate() {
  ManagedBehaviour::MUpdate();
  Engine::ParticleSystem* system = _ps.get();
  if (!system) return;
  const int count = system->particleCount();
  // Only the net change counts, with one sound per frame: 10 to 14 plays one birth, while three
  // births and three deaths in the same frame play nothing.
  if (count > _lastParticleCount) OnParticleBirth();
  else if (count < _lastParticleCount) OnParticleDeath();
  _lastParticleCount = count;
}

void OnParticleEventSFX::OnParticleBirth() { CoreAudioManager::PlaySound(particleBirthSFX.get()); }
void OnParticleEventSFX::OnParticleDeath() { CoreAudioManager::PlaySound(particleDeathSFX.get()); }
void OnParticleEventSFX::OnParticleCollision(Engine::GameObject*) {
  CoreAudioManager::PlaySound(particleCollisionSFX.get());
}
