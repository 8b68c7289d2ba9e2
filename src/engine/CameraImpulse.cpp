/*
 * Keeps the live impulses in one process-wide list and evaluates them on demand. Each
 * GenerateImpulse call ends in Emit, which stores a copy of the definition with the current game
 * time, and SignalAt later sums what the stored events give at a position. Nothing ticks the list:
 * expired events leave it when SignalAt or ActiveCount runs.
 */
#include "engine/CameraImpulse.h"

#include <algorithm>
#include <cmath>

#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace Engine {

namespace {
struct ImpulseEvent {
  ImpulseDefinition def;
  Vector3 position;
  Vector3 velocity;
  float start;
};
// Never destroyed: a runtime that is itself a static clears it from the exit handlers.
std::vector<ImpulseEvent>& Events() {
  static std::vector<ImpulseEvent>& events = *new std::vector<ImpulseEvent>;
  return events;
}
float Now() { return Runtime::Exists() ? Time::time() : 0.0f; }

// An event that starts after now goes too: if the clock went back, its negative t would push the
// fade above 1.
void DropExpired(float now) {
  std::erase_if(Events(), [now](const ImpulseEvent& e) { return now - e.start >= e.def.duration || e.start > now; });
}
}  // namespace

void ImpulseManager::Emit(const ImpulseDefinition& def, Vector3 position, Vector3 velocity) {
  // The negated test also turns away a NaN duration; SignalAt divides by this value.
  if (!(def.duration > 0.0f)) return;
  Events().push_back({def, position, velocity, Now()});
}

Vector3 ImpulseManager::SignalAt(Vector3 position, std::int32_t channelMask) {
  const float now = Now();
  DropExpired(now);
  Vector3 sum;
  for (const ImpulseEvent& e : Events()) {
    if ((e.def.channel & channelMask) == 0) continue;
    const float t = now - e.start;
    // Halfway through the duration fade is 0.5, and its square leaves a quarter of the amplitude.
    const float fade = 1.0f - t / e.def.duration;
    const float distance = Vector3::Distance(position, e.position);
    const float falloff =
        e.def.dissipationDistance > 0.0f ? Mathf::Max(0.0f, 1.0f - distance / e.def.dissipationDistance) : 1.0f;
    sum += e.velocity * (e.def.amplitudeGain * falloff * fade * fade *
                         std::cos(2.0f * Mathf::PI * e.def.frequency * e.def.frequencyGain * t));
  }
  return sum;
}

size_t ImpulseManager::ActiveCount() {
  DropExpired(Now());
  return Events().size();
}

void ImpulseManager::Clear() { Events().clear(); }

void ImpulseSource::GenerateImpulse(Vector3 velocity) {
  GenerateImpulseAt(transform() ? transform()->position() : Vector3{}, velocity);
}

void ImpulseSource::GenerateImpulseAt(Vector3 position, Vector3 velocity) {
  ImpulseManager::Emit(definition, position, velocity);
}

}  // namespace Engine
