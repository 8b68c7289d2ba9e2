/*
 * Sets render queues on the particle renderers at and below its object when queue changes.
 * OnEnable collects the renderers, Update passes the surviving ones to Apply, and OnDestroy
 * removes the material instances when shared materials are not used.
 */
#include "util/scene/SetRenderQueueParticles.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/ParticleSystem.h"
#include "engine/Transform.h"

using Engine::ParticleSystemRenderer;

// Rebuilt on each enable; renderers added later are not picked up until the next one.
void SetRenderQueueParticles::OnEnable() {
  _particleRenderers.clear();
  for (ParticleSystemRenderer* r : gameObject()->GetComponentsInChildren<ParticleSystemRenderer>(false))
    _particleRenderers.emplace_back(r);
}

void SetRenderQueueParticles::Update() {
  if (queue == queueCache) return;
  queueCache = queue;
  for (const auto& r : _particleRenderers)
    if (r) Apply(*r);
}

void SetRenderQueueParticles::Apply(ParticleSystemRenderer& renderer) {
  Engine::Material* main = useSharedMaterial ? renderer.sharedMaterial() : renderer.material();
  if (main == nullptr) return;
  // Without slot values the main material takes queue; with them, queue only triggers the update
  // and the slots take their own values.
  if (QueueCount() == 0) {
    main->SetRenderQueue(queue);
    return;
  }
  std::vector<Engine::Material*> list = useSharedMaterial ? renderer.sharedMaterials() : renderer.materials();
  const size_t n = std::min(QueueCount(), list.size());
  for (size_t i = 0; i < n; ++i)
    if (list[i] != nullptr) list[i]->SetRenderQueue((*queues)[i]);
  if (useSharedMaterial) renderer.SetSharedMaterials(list);
}

void SetRenderQueueParticles::OnDestroy() {
  if (useSharedMaterial) return;
  for (const auto& ref : _particleRenderers) {
    ParticleSystemRenderer* r = ref.get();
    if (r == nullptr || r->sharedMaterial() == nullptr) continue;
    if (QueueCount() == 0) {
      Engine::Object::DestroyImmediate(r->material());
      continue;
    }
    // The same bound as in Apply, so only slots that were given a queue value lose their material.
    const size_t n = std::min(QueueCount(), r->materialCount());
    for (size_t i = 0; i < n; ++i) Engine::Object::DestroyImmediate(r->materialAt(i));
  }
}
