/*
 * Reads and writes particle module values and runs timed emission as routines. The plain accessors
 * go through Live, while the routine functions wrap their raw pointers in Ref and hand them to the
 * file-local routines, which test them again after waiting. Bursts are emitted either by one
 * routine that follows a frame timer, or by one routine per burst started on a host.
 */
#include "util/CoreParticleSystemExtensions.h"

#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"

using Engine::ParticleSystem;
using Engine::Ref;

namespace {

// The dereference relies on ThrowMissing not returning.
ParticleSystem& Live(ParticleSystem* system) {
  if (system == nullptr) Engine::detail::ThrowMissing(ParticleSystem::StaticType());
  return *system;
}

// Emits from `at`, then puts the system back where it was.
void EmitFrom(ParticleSystem& system, Engine::Vector3 at, int count) {
  Engine::Transform* t = system.transform();
  const Engine::Vector3 was = t->position();
  // The move has to come before Emit, so that the particles start at the given position.
  t->SetPosition(at);
  system.Emit(count);
  t->SetPosition(was);
}

int BurstMin(const Engine::Burst& b) { return static_cast<int>(b.count.constantMin); }
// The cast drops the fraction, so a stored 4.9 counts as 4.
int BurstMax(const Engine::Burst& b) { return static_cast<int>(b.count.constantMax); }

Engine::Routine EmissionByRange(Ref<ParticleSystem> system, Ref<Engine::Transform> player, float range,
                                float interval) {
  if (!player || !system) co_return;
  while (system && system->gameObject()->activeSelf()) {
    // The test at the top covers only the first pass; the player may vanish during a wait.
    // Emission then stays as last set.
    if (!player) co_return;
    const float distance = Engine::Vector3::Distance(player->position(), system->transform()->position());
    // Set before the first wait, so the switch takes effect at once; a distance equal to the range
    // counts as inside.
    system->emission().enabled = distance <= range;
    co_yield Engine::WaitForSeconds{interval};
  }
}

Engine::Routine BurstCycle(Ref<ParticleSystem> system) {
  if (!system || !system->emission().enabled) co_return;
  // A copy, so later edits to the system's bursts change neither the list walked here nor the
  // number that ends the loop.
  const std::vector<Engine::Burst> bursts = system->emission().bursts;
  const Engine::Vector3 emitPosition = system->transform()->position();
  float timer = 0;
  // Below zero so that a burst at time 0 passes the first window.
  float previous = -1;
  size_t fired = 0;
  if (bursts.empty()) co_return;
  while (fired < bursts.size()) {
    for (const Engine::Burst& b : bursts) {
      // Fires only times in (previous, timer]. Adjoining windows share no time, so no burst fires
      // twice: with frames at 0 and 0.02, a burst at 0.01 fires in the second.
      if (b.time <= previous || b.time > timer) continue;
      // The upper bound is exclusive, hence the + 1: a burst of 2 to 4 draws from Range(2, 5).
      EmitFrom(*system, emitPosition, Engine::Random::Range(BurstMin(b), BurstMax(b) + 1));
      ++fired;
    }
    co_yield nullptr;
    if (!system) co_return;
    previous = timer;
    // Read after the yield, so it is the new frame's delta; a delta of 0 leaves an empty window.
    timer += Engine::Time::deltaTime();
  }
}

Engine::Routine BurstEmit(Ref<ParticleSystem> system, Engine::Burst burst) {
  co_yield Engine::WaitForSeconds{burst.time};
  for (int cycle = 0; cycle < burst.cycleCount; ++cycle) {
    // Tested on every cycle, because the system may vanish during either wait.
    if (!system) co_return;
    system->Emit(Engine::Random::Range(BurstMin(burst), BurstMax(burst)));
    // Also waits after the last cycle: time 1, three cycles and interval 0.5 emit at about 1, 1.5
    // and 2, and the routine ends near 2.5.
    co_yield Engine::WaitForSeconds{burst.repeatInterval};
  }
}

}  // namespace

void CoreParticleSystemExtensions::SetEmissionEnabled(ParticleSystem* system, bool enabled) {
  if (system != nullptr) system->emission().enabled = enabled;
}

float CoreParticleSystemExtensions::GetEmissionRate(ParticleSystem* system) {
  return Live(system).emission().rateOverTime.constantMax;
}

void CoreParticleSystemExtensions::SetEmissionRate(ParticleSystem* system, float rate) {
  // Replaces the whole curve, so a former minimum and maximum are lost.
  Live(system).emission().rateOverTime = Engine::MinMaxCurve(rate);
}

Engine::Color CoreParticleSystemExtensions::GetStartColor(ParticleSystem* system) {
  return Live(system).main().startColor;
}

void CoreParticleSystemExtensions::SetStartColor(ParticleSystem* system, Engine::Color color) {
  Live(system).main().startColor = color;
}

void CoreParticleSystemExtensions::SetDuration(ParticleSystem* system, float seconds) {
  Live(system).main().duration = seconds;
}

void CoreParticleSystemExtensions::SetStartSpeed(ParticleSystem* system, float speed) {
  Live(system).main().startSpeed = Engine::MinMaxCurve(speed);
}

void CoreParticleSystemExtensions::SetStartSize(ParticleSystem* system, float size) {
  Live(system).main().startSize = Engine::MinMaxCurve(size);
}

Engine::Routine CoreParticleSystemExtensions::SetEmissionByRange(ParticleSystem* system, Engine::Transform* player,
                                                                 float range, float interval) {
  // Not a coroutine itself, so the pointers become Refs at the call and not when the routine first
  // runs.
  return EmissionByRange(Ref<ParticleSystem>(system), Ref<Engine::Transform>(player), range, interval);
}

Engine::Routine CoreParticleSystemExtensions::EmitBurstCycle(ParticleSystem* system) {
  return BurstCycle(Ref<ParticleSystem>(system));
}

void CoreParticleSystemExtensions::EmitBursts(ParticleSystem* system, Engine::Behaviour* host) {
  if (host == nullptr) return;
  // The burst is passed by value, so each routine keeps its own copy after this loop has ended.
  // The host is tested first, so without one a missing system raises nothing.
  for (const Engine::Burst& burst : Live(system).emission().bursts) host->StartCoroutine(DoBurstEmit(system, burst));
}

Engine::Routine CoreParticleSystemExtensions::DoBurstEmit(ParticleSystem* system, Engine::Burst burst) {
  return BurstEmit(Ref<ParticleSystem>(system), burst);
}
