/*
 * Plays effects on request: particle systems under objects picked by name, and one sound picked at
 * random.
 */
#include "world/fx/EffectRelays.h"

#include "core/audio/CoreAudioManager.h"
#include "core/audio/CoreAudioSource.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"

void PlayParticleSystemsUnder(Engine::GameObject* object) {
  if (!object) return;
  for (Engine::ParticleSystem* system : object->GetComponentsInChildren<Engine::ParticleSystem>()) system->Play();
}

// Every listed object with this name plays, not just the first; empty entries are skipped.
void AnimationEventFX::PlayAnimationEventFX(const std::string& name) {
  for (const auto& fx : fxObjects)
    if (fx && fx->name() == name) PlayParticleSystemsUnder(fx.get());
}

void RandomSound::PlayRandom() {
  // An empty list has no index to draw.
  if (clips.empty()) return;
  soundRandomizer = Engine::Random::Range(0, static_cast<int>(clips.size()));
  CoreAudioManager::PlaySound(clips[static_cast<size_t>(soundRandomizer)].get());
}
