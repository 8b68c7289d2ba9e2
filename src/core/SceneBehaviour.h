#pragma once
#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Transform.h"

// Base of the program's scene scripts: the engine's behaviour with its transform cached.
class SceneBehaviour : public Engine::Behaviour {
  KVRT_TYPE(SceneBehaviour, Engine::Behaviour, "SceneBehaviour")

 public:
  SceneBehaviour() = default;
  SceneBehaviour(const SceneBehaviour& other) : Engine::Behaviour(other) {}

  // The object's transform, fetched once and kept.
  Engine::Transform* transform() const {
    Engine::Transform* t = cachedTransform_.get();
    if (!t && gameObject()) {
      t = Engine::Component::transform();
      cachedTransform_ = t;
    }
    return t;
  }

 private:
  mutable Engine::Ref<Engine::Transform> cachedTransform_;
};
