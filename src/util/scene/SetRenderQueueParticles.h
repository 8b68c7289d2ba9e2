#pragma once
// SetRenderQueue for the active particle renderers below its object (collected when enabled):
// with an empty (or no) `queues` list each renderer's main material takes `queue`, otherwise
// material i takes queues[i] for the slots both have. Own material instances are destroyed with
// the script when `useSharedMaterial` is off.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"

namespace Engine {
class ParticleSystemRenderer;
}

class SetRenderQueueParticles : public Engine::Behaviour {
  KVRT_TYPE(SetRenderQueueParticles, Engine::Behaviour, "SetRenderQueueParticles")

 public:
  int32_t queue = 1;
  int32_t queueCache = 0;
  std::optional<std::vector<int32_t>> queues;
  bool useSharedMaterial = true;

 protected:
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Apply(Engine::ParticleSystemRenderer& renderer);
  size_t QueueCount() const { return queues ? queues->size() : 0; }

  std::vector<Engine::Ref<Engine::ParticleSystemRenderer>> _particleRenderers;
};
