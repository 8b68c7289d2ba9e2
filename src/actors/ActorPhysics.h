#pragma once
// The small physics step of one actor, owned by its mover: gravity on the actor's capsule (-30 on
// the ground, a slower sink for flyers, -8 at most in the air), the displacement collected by
// Move and the velocity set by AddForce and SetHorizontalVelocity. Execute moves the capsule by
// velocity × frame time plus the collected displacement, then keeps a tenth of the horizontal
// velocity, so a steering step sets it every frame. An actor without a capsule is only moved
// sideways (its transform takes the horizontal part), never pulled down.
#include <cstdint>

#include "engine/Math.h"
#include "engine/Object.h"

namespace Engine {
class CharacterController;
class Transform;
}  // namespace Engine

class ActorPhysics {
 public:
  static constexpr float _friction = 0.1f;
  static constexpr float _groundGravity = -30;
  static constexpr float _airGravity = -8;
  static constexpr float _airDecelerationHeight = 3;

  ActorPhysics(Engine::CharacterController* controller, Engine::Transform* owner);

  void Move(Engine::Vector3 displacement) { _storedMovePosition = _storedMovePosition + displacement; }
  void AddForce(Engine::Vector3 force) { _velocity = _velocity + force; }
  void SetHorizontalVelocity(Engine::Vector3 velocity) {
    _velocity.x = velocity.x;
    _velocity.z = velocity.z;
  }
  // `localAvatarExists` and `flying` are the local avatar's: without it nothing moves.
  void Execute(bool localAvatarExists, bool flying, float deltaTime);
  // The mover drops a remote pet's capsule.
  void ForgetController() { _cController = nullptr; }

  Engine::Vector3 velocity() const { return _velocity; }
  Engine::Vector3 storedMove() const { return _storedMovePosition; }

 private:
  Engine::Vector3 _velocity;
  Engine::Vector3 _storedMovePosition;
  int32_t _groundMask = 0;
  Engine::Ref<Engine::CharacterController> _cController;
  Engine::Ref<Engine::Transform> _owner;
};
