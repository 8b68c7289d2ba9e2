#pragma once
// Particle-system helpers: emission switch and rate, main-module values, and three routines that
// re-emit a system's bursts by hand or switch emission by the player's distance. Apart from
// SetEmissionEnabled and EmitBursts, the operations expect a live system (Engine::Check fails
// otherwise); the routines check their system at the start and end quietly.
#include "engine/Routine.h"

namespace Engine {
class Behaviour;
class ParticleSystem;
class Transform;
struct Burst;
struct Color;
}  // namespace Engine

class CoreParticleSystemExtensions {
 public:
  // None-safe.
  static void SetEmissionEnabled(Engine::ParticleSystem* system, bool enabled);
  // The maximum of the rate's constant form.
  static float GetEmissionRate(Engine::ParticleSystem* system);
  static void SetEmissionRate(Engine::ParticleSystem* system, float rate);
  static Engine::Color GetStartColor(Engine::ParticleSystem* system);
  static void SetStartColor(Engine::ParticleSystem* system, Engine::Color color);
  static void SetDuration(Engine::ParticleSystem* system, float seconds);
  static void SetStartSpeed(Engine::ParticleSystem* system, float speed);
  static void SetStartSize(Engine::ParticleSystem* system, float size);

  // Emission on while the player is within `range`, checked every `interval` seconds of scaled
  // time, until the system or its object's own active flag is gone.
  static Engine::Routine SetEmissionByRange(Engine::ParticleSystem* system, Engine::Transform* player, float range,
                                            float interval);
  // Fires each burst once, in the first frame whose time since the start reaches its time, from
  // the position the system had when the routine started; counts drawn min..max inclusive.
  static Engine::Routine EmitBurstCycle(Engine::ParticleSystem* system);
  // One DoBurstEmit per burst, in burst order, on the host; nothing without a host.
  static void EmitBursts(Engine::ParticleSystem* system, Engine::Behaviour* host);
  // Waits the burst's time, then per cycle emits min..max exclusive and waits its interval.
  static Engine::Routine DoBurstEmit(Engine::ParticleSystem* system, Engine::Burst burst);
};
