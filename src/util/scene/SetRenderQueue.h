#pragma once
// Sets the render queue of its renderer's material whenever `queue` changes (so the first frame
// always applies): the main material takes `queue`, material i takes queues[i] for the slots both
// have. Without a `queues` list (none, not empty) nothing is set. Works on the shared materials,
// or on the renderer's own instances, which it then destroys with itself.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Behaviour.h"

class SetRenderQueue : public Engine::Behaviour {
  KVRT_TYPE(SetRenderQueue, Engine::Behaviour, "SetRenderQueue")

 public:
  int32_t queue = 1;
  int32_t queueCache = 0;
  std::optional<std::vector<int32_t>> queues;
  bool useSharedMaterial = true;

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void Apply();
};
