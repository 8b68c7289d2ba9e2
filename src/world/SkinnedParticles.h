#pragma once
// An effect that emits from the surfaces of renderers, least form: the renderers it emits from.
#include <vector>

#include "core/SceneBehaviour.h"
#include "engine/Object.h"
#include "engine/Renderer.h"

class SkinnedParticles : public SceneBehaviour {
  KVRT_TYPE(SkinnedParticles, SceneBehaviour, "SkinnedParticles")

 public:
  SkinnedParticles() = default;
  SkinnedParticles(const SkinnedParticles& other) = default;
  std::vector<Engine::Ref<Engine::Renderer>> targetRenderers;
};
