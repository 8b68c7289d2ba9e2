#pragma once
// Impulses: short shakes sent by sources and felt by listeners on virtual cameras. An impulse
// displaces a listener by velocity × falloff × envelope(t) × cos(2π f t), where t is the game
// time since emission, velocity and f carry the definition's amplitude and frequency gains,
// envelope(t) = (1 − t / duration)² inside the duration and 0 after it, and
// falloff = 1 − distance / dissipationDistance (at least 0). Seeded by nothing: the signal is
// fixed by the definition, so no shared generator draw is made.
#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/MemberTable.h"

namespace Engine {

struct ImpulseDefinition {
  float duration = 0.2f;  // seconds of game time
  float frequency = 10.0f;  // Hz of the oscillation
  float dissipationDistance = 100.0f;
  std::int32_t channel = 1;  // bit mask
  // Scale the emitted velocity and the oscillation's frequency.
  float amplitudeGain = 1.0f;
  float frequencyGain = 1.0f;
  KVRT_MEMBERS(ImpulseDefinition)
};

class ImpulseManager {
 public:
  static void Emit(const ImpulseDefinition& def, Vector3 position, Vector3 velocity);
  // Sum of the signals of the live impulses on `channelMask` at `position`, now.
  static Vector3 SignalAt(Vector3 position, std::int32_t channelMask);
  static size_t ActiveCount();
  // Forgets every impulse (runtime end).
  static void Clear();
};

class ImpulseSource final : public Behaviour {
  KVRT_TYPE(ImpulseSource, Behaviour, "Engine.ImpulseSource")

 public:
  ImpulseSource() { SetFrameEvents(0); }
  ImpulseSource(const ImpulseSource& other) = default;

  ImpulseDefinition definition;
  Vector3 defaultVelocity{0, -1, 0};

  void GenerateImpulse() { GenerateImpulse(defaultVelocity); }
  void GenerateImpulse(float force) { GenerateImpulse(defaultVelocity * force); }
  void GenerateImpulse(Vector3 velocity);
  void GenerateImpulseAt(Vector3 position, Vector3 velocity);
  KVRT_MEMBERS(ImpulseSource)
};

// On a virtual camera's object: adds the impulse signal at the camera to its pose.
class ImpulseListener final : public Behaviour {
  KVRT_TYPE(ImpulseListener, Behaviour, "Engine.ImpulseListener")

 public:
  ImpulseListener() { SetFrameEvents(0); }
  ImpulseListener(const ImpulseListener& other) = default;

  float gain = 1.0f;
  std::int32_t channelMask = 1;
  KVRT_MEMBERS(ImpulseListener)
};

}  // namespace Engine
