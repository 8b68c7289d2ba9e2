/*
 * Gives 2D colliders, rigidbodies and joints one entry point into a shared simulation. Components
 * hand themselves over by pointer and take themselves out again, and the body and joint calls then
 * use the component itself as the key to its simulated state. Queries filter by a bit mask and
 * give results by value or through the caller's vector.
 */
#pragma once
// Internal: the 2D world of one runtime (made on first use). Components register with it; the
// frame loop steps it after FixedUpdate with the 3D world. The library's types stay in the .cpp.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Physics2D.h"

namespace Engine {

class PhysicsWorld2D {
 public:
  PhysicsWorld2D();
  // Must be defined where Impl is complete, because unique_ptr cannot delete an incomplete type;
  // an inline default here would not compile in files that destroy a world.
  ~PhysicsWorld2D();
  PhysicsWorld2D(const PhysicsWorld2D&) = delete;
  PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

  static PhysicsWorld2D& Get();

  void AddCollider(Collider2D* c);
  void RemoveCollider(Collider2D* c);
  void ColliderChanged(Collider2D* c);
  void AddBody(Rigidbody2D* rb);
  void RemoveBody(Rigidbody2D* rb);
  void BodyChanged(Rigidbody2D* rb);
  void AddJoint(Joint2D* j);
  void RemoveJoint(Joint2D* j);

  // Setters also take the body as const: the component only identifies which simulated state to
  // change.
  Vector2 Velocity(const Rigidbody2D& rb) const;
  void SetVelocity(const Rigidbody2D& rb, Vector2 v);
  float AngularVelocity(const Rigidbody2D& rb) const;
  void SetAngularVelocity(const Rigidbody2D& rb, float degrees);
  Vector2 Position(const Rigidbody2D& rb) const;
  float Rotation(const Rigidbody2D& rb) const;
  void AddForce(const Rigidbody2D& rb, Vector2 force, const Vector2* at, ForceMode2D mode);
  void AddTorque(const Rigidbody2D& rb, float torque, ForceMode2D mode);
  void MovePose(const Rigidbody2D& rb, const Vector2* position, const float* degrees);
  bool IsSleeping(const Rigidbody2D& rb) const;
  void SetAwake(const Rigidbody2D& rb, bool awake);
  float JointAngle(const HingeJoint2D& j) const;

  bool OverlapPoint(const Collider2D& c, Vector2 p);
  Bounds BoundsOf(const Collider2D& c);

  int Raycast(Vector2 origin, Vector2 direction, float distance, int32_t mask, std::vector<RaycastHit2D>& out,
              bool closest);
  RaycastHit2D RayIntersection(const Ray& ray, float distance, int32_t mask);
  void Overlap(Vector2 point, float radius, int32_t mask, std::vector<Collider2D*>& out, bool firstOnly);

  void IgnoreCollision(const Collider2D* a, const Collider2D* b, bool ignore);
  bool Ignored(const Collider2D* a, const Collider2D* b) const;

  void SyncTransforms();
  void Step(float dt);

  Vector2 gravity() const;
  void SetGravity(Vector2 g);
  int velocityIterations = 8;
  int positionIterations = 3;
  bool queriesHitTriggers = true;
  bool queriesStartInColliders = true;

  // Public so that helpers outside the class can name the type; its members stay unknown to
  // includers.
  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace Engine
