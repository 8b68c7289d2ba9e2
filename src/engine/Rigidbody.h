#pragma once
// A body moved by the 3D world. It carries the non-trigger colliders of its own object. The frame
// loop writes its pose back to the transform after each step; setting the transform moves it.
// Drag is applied by the world after each step: v × (1 − min(1, drag × dt)); the same for the
// angular velocity with the angular drag.
#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/MemberTable.h"
#include "engine/Physics.h"

namespace Engine {

enum class RigidbodyConstraints : uint8_t {
  None = 0,
  FreezePositionX = 2, FreezePositionY = 4, FreezePositionZ = 8,
  FreezeRotationX = 16, FreezeRotationY = 32, FreezeRotationZ = 64,
  FreezePosition = 14, FreezeRotation = 112, FreezeAll = 126,
};
inline RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}

enum class CollisionDetectionMode { Discrete = 0, Continuous = 1, ContinuousDynamic = 2, ContinuousSpeculative = 3 };

class Rigidbody final : public Behaviour {
  KVRT_TYPE(Rigidbody, Behaviour, "Engine.Rigidbody")

 public:
  Rigidbody();
  Rigidbody(const Rigidbody& other);
  ~Rigidbody() override;

  float mass() const { return mass_; }
  void SetMass(float m);
  float drag() const { return drag_; }
  void SetDrag(float d) { drag_ = d; }
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float d) { angularDrag_ = d; }
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool g);
  bool isKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool k);
  RigidbodyConstraints constraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints c);
  float maxAngularVelocity() const { return maxAngularVelocity_; }
  void SetMaxAngularVelocity(float w) { maxAngularVelocity_ = w; }
  CollisionDetectionMode collisionDetectionMode() const { return ccd_; }
  void SetCollisionDetectionMode(CollisionDetectionMode m);
  KVRT_MEMBERS(Rigidbody)

 public:

  Vector3 velocity() const;
  void SetVelocity(Vector3 v);
  Vector3 angularVelocity() const;  // radians per second
  void SetAngularVelocity(Vector3 w);
  Vector3 position() const;
  Quaternion rotation() const;
  Vector3 worldCenterOfMass() const;

  // Forces act during the next step; impulses and velocity changes at once.
  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(Vector3 force, ForceMode mode = ForceMode::Force);
  void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode = ForceMode::Force);
  // Pushes away from `position`, scaled by 1 − distance / radius (none beyond `radius`; no falloff
  // when radius is 0). The distance is to the body's centre of mass; the push point is moved
  // `upwardsModifier` below the explosion, which lifts the bodies it throws.
  void AddExplosionForce(float force, Vector3 position, float radius, float upwardsModifier = 0,
                         ForceMode mode = ForceMode::Force);
  // Kinematic bodies reach the pose at the next step (pushing what is in the way); others are
  // placed there.
  void MovePosition(Vector3 position);
  void MoveRotation(Quaternion rotation);

  bool IsSleeping() const;
  void Sleep();
  void WakeUp();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend class Collider;
  void Changed();
  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  float maxAngularVelocity_ = 7.0f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  CollisionDetectionMode ccd_ = CollisionDetectionMode::Discrete;
  // Velocities set before the body is in the world.
  Vector3 pendingVelocity_;
  Vector3 pendingAngularVelocity_;
  int32_t slot_ = -1;
};

}  // namespace Engine
