#pragma once
// Steps the particle systems and trails of the running engine once per frame, as a frame
// service registered when the first of them is made. Walks by index without copying, so a frame
// allocates nothing; members leave the lists when their memory is released.
#include <vector>

namespace Engine {

class ParticleSystem;
class TrailRenderer;

namespace EffectsClock {
void Add(ParticleSystem* system);
void Remove(ParticleSystem* system);
void Add(TrailRenderer* trail);
void Remove(TrailRenderer* trail);
// Runs one step now (the frame service calls it; tests may too).
void Step();
}  // namespace EffectsClock

}  // namespace Engine
