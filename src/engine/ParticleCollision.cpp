/*
 * Delivers a particle hit to the receivers on the system's object and keeps the hit's events
 * readable meanwhile. Report pushes an entry on a shared stack, calls the receivers and pops it;
 * GetCollisionEvents searches that stack.
 */
#include "engine/ParticleCollision.h"

#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"

namespace Engine {

namespace {
// Borrows the arguments of a running Report, so an entry must not outlive that call.
struct RunningReport {
  const ParticleSystem* system;
  const GameObject* other;
  const std::vector<ParticleCollisionEvent>* events;
};
// Reports in progress, innermost last (a receiver may report another hit).
std::vector<RunningReport>& Running() {
  static std::vector<RunningReport> running;
  return running;
}
}  // namespace

void ParticleCollisions::Report(ParticleSystem& system, GameObject* other, std::vector<ParticleCollisionEvent> events) {
  GameObject* go = system.gameObject();
  if (go == nullptr) return;
  const ParticleCollisionModule& collision = system.collision();
  if (!collision.enabled || !collision.sendCollisionMessages) return;
  // Receivers are collected first and held weakly, because a callback may destroy or disable a
  // later one; each is checked again just before its call.
  std::vector<Ref<Behaviour>> receivers;
  for (Behaviour* b : go->GetComponents<Behaviour>())
    if (dynamic_cast<ParticleCollisionReceiver*>(b) != nullptr) receivers.emplace_back(b);
  Running().push_back({&system, other, &events});
  // Pops on every way out, including a receiver that throws.
  struct Pop {
    ~Pop() { Running().pop_back(); }
  } pop;
  for (const Ref<Behaviour>& r : receivers) {
    Behaviour* b = r.get();
    if (b != nullptr && b->isActiveAndEnabled()) dynamic_cast<ParticleCollisionReceiver*>(b)->OnParticleCollision(other);
  }
}

int ParticleCollisions::GetCollisionEvents(ParticleSystem& system, GameObject* other,
                                           std::vector<ParticleCollisionEvent>& out) {
  out.clear();
  const auto& running = Running();
  // Searched from the innermost, so nested reports on the same pair give the latest events.
  for (auto it = running.rbegin(); it != running.rend(); ++it)
    if (it->system == &system && it->other == other) {
      out = *it->events;
      break;
    }
  return static_cast<int>(out.size());
}

}  // namespace Engine
