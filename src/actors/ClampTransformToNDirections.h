#pragma once
// Keeps a child target facing one of `directions` evenly spaced headings while its parent turns
// freely: every late update the target's local rotation becomes the yaw that brings it onto the
// nearest heading (a half step rounds to the even neighbour).
#include <cstdint>

#include "core/SceneBehaviour.h"
#include "engine/Object.h"

namespace Engine {
class Transform;
}

class ClampTransformToNDirections : public SceneBehaviour {
  KVRT_TYPE(ClampTransformToNDirections, SceneBehaviour, "ClampTransformToNDirections")

 public:
  Engine::Ref<Engine::Transform> target;
  int32_t directions = 8;
  bool doSet = true;
  // The local yaw the target takes for a parent yaw (degrees).
  static float TargetLocalYaw(float parentYaw, int32_t directions);
  void LateUpdate() override;
};
