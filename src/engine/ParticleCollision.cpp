#include "engine/ParticleCollision.h"

#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"

namespace Engine {

void ParticleCollisions::Report(ParticleSystem& system, GameObject* other) {
  GameObject* go = system.gameObject();
  if (go == nullptr) return;
  std::vector<Ref<Behaviour>> receivers;
  for (Behaviour* b : go->GetComponents<Behaviour>())
    if (dynamic_cast<ParticleCollisionReceiver*>(b) != nullptr) receivers.emplace_back(b);
  for (const Ref<Behaviour>& r : receivers) {
    Behaviour* b = r.get();
    if (b != nullptr && b->isActiveAndEnabled()) dynamic_cast<ParticleCollisionReceiver*>(b)->OnParticleCollision(other);
  }
}

}  // namespace Engine
