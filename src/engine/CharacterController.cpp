/*
 * Reports capsule shape changes and hands moves to the physics world, with SimpleMove adding
 * gravity on top of Move.
 */
#include "engine/CharacterController.h"

#include <algorithm>

#include "engine/PhysicsWorld.h"
#include "engine/Time.h"

namespace Engine {

void CharacterController::SetCenter(Vector3 c) {
  center_ = c;
  MarkShapeChanged();
}
void CharacterController::SetRadius(float r) {
  radius_ = r;
  MarkShapeChanged();
}
void CharacterController::SetHeight(float h) {
  height_ = h;
  MarkShapeChanged();
}

CollisionFlags CharacterController::Move(Vector3 motion) {
  // A move this short skips the sweep and clears the flags, but leaves grounded_ as it was.
  if (motion.magnitude() < minMoveDistance_) return flags_ = CollisionFlags::None;
  return PhysicsWorld::Get().MoveController(*this, motion);
}

bool CharacterController::SimpleMove(Vector3 speed) {
  const float dt = Time::deltaTime();
  const float g = -PhysicsWorld::Get().gravity().y;
  // Downward speed builds up in the air and restarts at one frame's gravity on the ground.
  fallSpeed_ = grounded_ ? g * dt : fallSpeed_ + g * dt;
  Move({speed.x * dt, -fallSpeed_ * dt, speed.z * dt});
  if (grounded_) fallSpeed_ = 0;
  return grounded_;
}

}  // namespace Engine
