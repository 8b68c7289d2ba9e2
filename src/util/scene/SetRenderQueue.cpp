/*
 * Compares queue with queueCache each frame and, on a change, has Apply write the new values to
 * the renderer's materials.
 */
#include "util/scene/SetRenderQueue.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Renderer.h"

void SetRenderQueue::Update() {
  if (queue == queueCache) return;
  // Stored before Apply, so if Apply finds no renderer or no list, it is not tried again until
  // queue changes.
  queueCache = queue;
  Apply();
}

void SetRenderQueue::Apply() {
  auto* renderer = GetComponent<Engine::Renderer>();
  if (renderer == nullptr || !queues) return;
  Engine::Material* main = useSharedMaterial ? renderer->sharedMaterial() : renderer->material();
  if (main == nullptr) return;
  main->SetRenderQueue(queue);
  // Written after the main material, so if that one is also in this list, its slot value wins.
  const std::vector<Engine::Material*> list = useSharedMaterial ? renderer->sharedMaterials() : renderer->materials();
  const size_t n = std::min(queues->size(), list.size());
  for (size_t i = 0; i < n; ++i)
    if (list[i] != nullptr) list[i]->SetRenderQueue((*queues)[i]);
}

void SetRenderQueue::OnDestroy() {
  if (useSharedMaterial) return;
  auto* renderer = GetComponent<Engine::Renderer>();
  if (renderer != nullptr && renderer->sharedMaterial() != nullptr) Engine::Object::DestroyImmediate(renderer->material());
}
