/*
 * Watches a particle system and gives sound to its emission and its hits. MOnEnable settles which
 * system is meant, and MUpdate compares the live particle count with the state of the update
 * before to notice a start. OnParticleCollision works apart from both when a hit is reported.
 */
#include "world/audio/PlaySoundOnParticleSystem.h"

#include "core/audio/CoreAudioManager.h"
#include "core/audio/CoreAudioSource.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Transform.h"

// An assigned system is kept; otherwise the nearest one is taken, from this object up through its
// parents.
void PlaySoundOnParticleSystem::MOnEnable() {
  if (_particleSystem) return;
  for (Engine::Transform* t = transform(); t && !_particleSystem; t = t->parent())
    _particleSystem = t->gameObject()->GetComponent<Engine::ParticleSystem>();
}

void PlaySoundOnParticleSystem::MUpdate() {
  Engine::ParticleSystem* system = _particleSystem.get();
  if (!system) return;
  const bool live = system->particleCount() > 0;
  CoreAudioSource* start = emitStartSound.get();
  // Without isContinuous, particle counts of 0, 3, 5, 0, 2 on successive updates play the sound at
  // the second and the fifth.
  if (live && start && (!_wasEmitting || (isContinuous && !start->IsPlaying())))
    CoreAudioManager::PlaySoundAtPosition(start, transform()->position(), 0);
  _wasEmitting = live;
}

void PlaySoundOnParticleSystem::OnParticleCollision(Engine::GameObject* other) {
  // The event list is a member reused between calls, so it is emptied when there is no system;
  // otherwise points of an earlier hit would place this sound.
  if (Engine::ParticleSystem* system = _particleSystem.get())
    Engine::ParticleCollisions::GetCollisionEvents(*system, other, _particleSystemCollisionEvents);
  else
    _particleSystemCollisionEvents.clear();
  CoreAudioSource* sound = emitCollisionSound.get();
  if (!sound || !other) return;
  const Engine::Vector3 at = _particleSystemCollisionEvents.empty() ? other->transform()->position()
                                                                    : _particleSystemCollisionEvents.front().intersection;
  sound->transform()->SetPosition(at);
  CoreAudioManager::PlaySoundAtPosition(sound, at, 0);
}
