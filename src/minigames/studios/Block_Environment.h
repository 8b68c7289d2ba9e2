#pragma once
// A decorative block of a scene: on Start the material of the first mesh renderer among its
// children (itself included; the renderer's own copy of the material) takes `color`. Without a
// renderer nothing happens. Main thread only.
#include "core/SceneBehaviour.h"
#include "engine/Color.h"

class Block_Environment : public SceneBehaviour {
  KVRT_TYPE(Block_Environment, SceneBehaviour, "Block_Environment")

 public:
  Block_Environment() = default;
  Block_Environment(const Block_Environment& other) = default;

  void Start() override;

  Engine::Color color = Engine::Color::white();
};
