/*
 * Snaps a child onto evenly spaced headings by cancelling the parent's offset from the nearest one
 * on each late update.
 */
#include "actors/ClampTransformToNDirections.h"

#include <cmath>

#include "engine/Math.h"
#include "engine/Transform.h"

float ClampTransformToNDirections::TargetLocalYaw(float parentYaw, int32_t directions) {
  if (directions <= 0) return 0;
  float a = std::fmod(parentYaw, 360.0f);
  // fmod keeps the sign, so -30 becomes 330.
  if (a < 0) a += 360;
  const float step = 360.0f / static_cast<float>(directions);
  // The default rounding mode rounds halves to the even neighbour.
  const float k = std::nearbyint(a / step);
  // With 8 directions and yaw 100, the step is 45, k is 2 and the result is -10.
  return step * k - a;
}

void ClampTransformToNDirections::LateUpdate() {
  Engine::Transform* t = target.get();
  if (!doSet || !t) return;
  t->SetLocalRotation(Engine::Quaternion::Euler(0, TargetLocalYaw(transform()->eulerAngles().y, directions), 0));
}
