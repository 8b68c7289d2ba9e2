/*
 * Keeps raw pointers to live particle systems and trails and ticks them from a frame service. Each
 * Add first makes sure the service is registered with the current runtime, then appends; OnFrame
 * leads to Step, which walks both lists.
 */
#include "engine/EffectsClock.h"

#include <algorithm>

#include "engine/LineRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/Runtime.h"
#include "engine/Time.h"

namespace Engine {

namespace {

class EffectsService final : public FrameService {
 public:
  std::vector<ParticleSystem*> systems;
  std::vector<TrailRenderer*> trails;
  Runtime* registeredWith = nullptr;

  void OnFrame() override { EffectsClock::Step(); }
  // Forgetting the runtime lets the next Add register with its successor, even one at the same
  // address; the lists stay.
  void OnRuntimeDestroyed() override { registeredWith = nullptr; }
  void EnsureRegistered() {
    if (!Runtime::Exists() || registeredWith == &Runtime::Current()) return;
    registeredWith = &Runtime::Current();
    registeredWith->AddFrameService(this);
  }
};

EffectsService& TheClock() {
  static EffectsService* clock = new EffectsService();  // never destroyed: components may outlive statics
  return *clock;
}

template <class T>
void Erase(std::vector<T*>& list, T* item) {
  // Keeps the order of the rest; an absent item changes nothing.
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

}  // namespace

void EffectsClock::Add(ParticleSystem* system) {
  TheClock().EnsureRegistered();
  TheClock().systems.push_back(system);
}
void EffectsClock::Remove(ParticleSystem* system) { Erase(TheClock().systems, system); }
void EffectsClock::Add(TrailRenderer* trail) {
  TheClock().EnsureRegistered();
  TheClock().trails.push_back(trail);
}
void EffectsClock::Remove(TrailRenderer* trail) { Erase(TheClock().trails, trail); }

void EffectsClock::Step() {
  const float scaled = Time::deltaTime();
  const float unscaled = Time::unscaledDeltaTime();
  EffectsService& c = TheClock();
  // The size is read again on each pass, so a system appended during a Tick is stepped in this
  // frame too.
  for (size_t i = 0; i < c.systems.size(); ++i) c.systems[i]->Tick(scaled, unscaled);
  for (size_t i = 0; i < c.trails.size(); ++i) c.trails[i]->Tick();
}

}  // namespace Engine
