#pragma once
// Internal: the 3D world of one runtime (made on first use). Components register with it; the
// frame loop steps it after FixedUpdate. The library's types stay in the .cpp file.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Physics.h"

namespace Engine {

class CharacterController;
class Collider;
class HingeJoint;
class Joint;
class Rigidbody;
struct Bounds;
enum class CollisionFlags : uint8_t;

class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // Of the current runtime.
  static PhysicsWorld& Get();

  void AddCollider(Collider* c);
  void RemoveCollider(Collider* c);
  void ColliderChanged(Collider* c);
  void AddBody(Rigidbody* rb);
  void RemoveBody(Rigidbody* rb);
  void BodyChanged(Rigidbody* rb);
  void AddJoint(Joint* j);
  void RemoveJoint(Joint* j);
  float HingeAngle(const HingeJoint& j) const;

  // Body state (the body is in the world).
  Vector3 Velocity(const Rigidbody& rb) const;
  void SetVelocity(const Rigidbody& rb, Vector3 v);
  Vector3 AngularVelocity(const Rigidbody& rb) const;
  void SetAngularVelocity(const Rigidbody& rb, Vector3 w);
  Vector3 BodyPosition(const Rigidbody& rb) const;
  Quaternion BodyRotation(const Rigidbody& rb) const;
  void AddForce(const Rigidbody& rb, Vector3 force, ForceMode mode);
  void AddTorque(const Rigidbody& rb, Vector3 torque, ForceMode mode);
  void AddForceAtPosition(const Rigidbody& rb, Vector3 force, Vector3 position, ForceMode mode);
  void MovePose(const Rigidbody& rb, const Vector3* position, const Quaternion* rotation);
  bool IsSleeping(const Rigidbody& rb) const;
  void SetSleeping(const Rigidbody& rb, bool sleep);

  Engine::Bounds BoundsOf(const Collider& c) const;
  Vector3 ClosestPoint(const Collider& c, Vector3 position) const;
  bool RaycastOne(const Collider& c, Vector3 origin, Vector3 direction, float maxDistance, RaycastHit& hit) const;

  CollisionFlags MoveController(CharacterController& cc, Vector3 motion);

  Vector3 gravity() const { return gravity_; }
  void SetGravity(Vector3 g);
  // Constraint solver iterations of a step (6 by default); clamped to at least 1.
  int32_t solverIterations() const;
  void SetSolverIterations(int32_t iterations);
  bool queriesHitTriggers = true;
  bool queriesHitBackfaces = false;
  void IgnoreLayerCollision(int a, int b, bool ignore);
  bool LayersCollide(int a, int b) const { return (layerMask_[a & 31] >> (b & 31)) & 1u; }
  void IgnoreCollision(const Collider* a, const Collider* b, bool ignore);
  bool Ignored(const Collider* a, const Collider* b) const;

  // Queries. `limit` caps the hits collected (RaycastNonAlloc); `closest` keeps only the nearest.
  int Raycast(Vector3 origin, Vector3 direction, float maxDistance, int32_t mask, QueryTriggerInteraction q,
              RaycastHit* out, int limit, bool closest, std::vector<RaycastHit>* all);
  // Sweeps and overlaps of a sphere (at a), a capsule (from a to b) or a box (at a). Each keeps
  // the nearest hit in `closest`, or fills the buffer `out` of `limit` entries, or the list `all`;
  // they return the number kept. Boxes, spheres and capsules are tested exactly.
  enum class SweepShape { Sphere, Capsule, Box };
  int Sweep(SweepShape shape, Vector3 a, Vector3 b, Vector3 halfExtents, float radius, Quaternion orientation,
            Vector3 direction, float maxDistance, int32_t mask, QueryTriggerInteraction q, RaycastHit* closest,
            RaycastHit* out, int limit, std::vector<RaycastHit>* all);
  // Overlaps come in creation order of the colliders (a full buffer keeps the earliest);
  // `firstOnly` stops at the first found.
  int Overlap(SweepShape shape, Vector3 a, Vector3 b, Vector3 halfExtents, float radius, Quaternion orientation,
              int32_t mask, QueryTriggerInteraction q, Collider** out, int limit, std::vector<Collider*>* all,
              bool firstOnly);

  void SyncTransforms();
  // One fixed step: sync, step by exactly `dt`, write bodies back, drag, reports.
  void Step(float dt);

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
  Vector3 gravity_{0, -9.81f, 0};
  uint32_t layerMask_[32];
};

}  // namespace Engine
