/*
 * Turns a group of transforms together and keeps one angle for them all. RotateBy turns from the
 * current pose, RotateTo sets the pose outright, and FrictionFrame goes from the first to the
 * second as the spin dies out.
 */
#include "ui/input/SpinRotation.h"

#include <cmath>

#include "engine/Math.h"
#include "engine/Transform.h"

namespace {

constexpr float kStopSpeed = 0.05f;
constexpr float kFriction = 0.9f;
constexpr float kReturnTime = 0.5f;

}  // namespace

void SpinRotation::RotateBy(std::span<const Engine::Ref<Engine::Transform>> targets, float degrees) {
  const Engine::Vector3 about = axis == EAxis::Y ? Engine::Vector3(0, 1, 0) : Engine::Vector3(0, 0, -1);
  for (const auto& t : targets)
    if (t) t->Rotate(about, degrees, Engine::Space::Self);
  rotation += degrees;
  // One correction is enough while a step stays within a full turn: 350 + 20 = 370 is kept as 10.
  if (rotation > 360.0f) rotation -= 360.0f;
  if (rotation < -360.0f) rotation += 360.0f;
}

void SpinRotation::RotateTo(std::span<const Engine::Ref<Engine::Transform>> targets, float degrees) {
  const Engine::Vector3 euler = axis == EAxis::Y ? Engine::Vector3(0, degrees, 0) : Engine::Vector3(0, 0, -degrees);
  for (const auto& t : targets)
    if (t) t->SetLocalEulerAngles(euler);
  rotation = degrees;
}

bool SpinRotation::FrictionFrame(std::span<const Engine::Ref<Engine::Transform>> targets, bool returnToZero,
                                 float deltaTime) {
  if (!returning_ && std::fabs(velocity) > kStopSpeed) {
    Step(targets);
    velocity *= kFriction;
    return true;
  }
  // Stays set because the return changes the velocity too, and a value over 0.05 would start the
  // momentum again.
  returning_ = true;
  if (!returnToZero || rotation == 0.0f) return false;
  RotateTo(targets, Engine::Mathf::SmoothDamp(rotation, 0.0f, velocity, kReturnTime, Engine::Mathf::Infinity, deltaTime));
  return true;
}
