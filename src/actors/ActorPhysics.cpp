/*
 * Turns the velocity and displacement gathered since the last step into one move, choosing the
 * vertical speed from ground contact and flying before the move and damping or clearing the inputs
 * after it.
 */
#include "actors/ActorPhysics.h"

#include <algorithm>

#include "engine/CharacterController.h"
#include "engine/Physics.h"
#include "engine/Transform.h"
#include "util/GetLayer.h"

using Engine::Vector3;

ActorPhysics::ActorPhysics(Engine::CharacterController* controller, Engine::Transform* owner)
    : _groundMask(GetLayer::WorldCollision(true)), _cController(controller), _owner(owner) {}

void ActorPhysics::Execute(bool localAvatarExists, bool flying, float deltaTime) {
  if (!localAvatarExists) return;
  // An actor at rest skips the whole step, gravity included, so it starts to fall only once
  // something moves it.
  if (_velocity.sqrMagnitude() < 1e-10f && _storedMovePosition.sqrMagnitude() < 1e-10f) return;
  Engine::CharacterController* capsule = _cController.get();
  const bool grounded = capsule && capsule->isGrounded();
  if (!grounded && !flying) {
    _velocity.y += _groundGravity * deltaTime;
  } else if (grounded) {
    _velocity.y = 0;
  } else {
    // A flyer sinks more slowly the nearer the ground is: 1.5 units above it gives -8 × 1.5 / 3 =
    // -4.
    Engine::RaycastHit hit;
    if (Engine::Physics::Raycast(capsule ? capsule->transform()->position() : _owner->position(), Vector3{0, -1, 0},
                                 hit, _airDecelerationHeight, _groundMask))
      _velocity.y = _airGravity * hit.distance / _airDecelerationHeight;
    else
      _velocity.y = std::clamp(_velocity.y + _airGravity * deltaTime, _airGravity, 0.0f);
  }
  const Vector3 motion = _velocity * deltaTime + _storedMovePosition;
  if (capsule) capsule->Move(motion);
  else if (Engine::Transform* owner = _owner.get()) owner->SetPosition(owner->position() + Vector3{motion.x, 0, motion.z});
  _velocity.x *= _friction;
  _velocity.z *= _friction;
  _storedMovePosition = Vector3::zero();
}
