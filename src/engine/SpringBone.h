#pragma once
// Spring bones as settings only: the actor code binds them to bones and sets them; nothing
// simulates them here.
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Transform.h"

namespace Engine {


class SpringBone final : public Behaviour {
  KVRT_TYPE(SpringBone, Behaviour, "Engine.SpringBone")

 public:
  SpringBone() { SetFrameEvents(0); }
  SpringBone(const SpringBone&) = default;
  Ref<Transform> root;           // the first bone of the chain
  std::vector<Ref<Transform>> exclusions;
  float stiffness = 0.1f;
  float damping = 0.1f;
  float elasticity = 0.1f;
  float inertia = 0;
  float radius = 0;
  Vector3 gravity;
  Vector3 force;
  float updateRate = 60;
  float endLength = 0;  // length of the virtual end bone past a leaf node
};

}  // namespace Engine
