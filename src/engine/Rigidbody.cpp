#include "engine/Rigidbody.h"

#include "engine/GameObject.h"
#include "engine/PhysicsWorld.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"

namespace Engine {

namespace {
PhysicsWorld& W() { return PhysicsWorld::Get(); }
}  // namespace

Rigidbody::Rigidbody() { SetFrameEvents(0); }
Rigidbody::Rigidbody(const Rigidbody& other)
    : Behaviour(other),
      mass_(other.mass_),
      drag_(other.drag_),
      angularDrag_(other.angularDrag_),
      maxAngularVelocity_(other.maxAngularVelocity_),
      useGravity_(other.useGravity_),
      isKinematic_(other.isKinematic_),
      constraints_(other.constraints_),
      ccd_(other.ccd_) {
  SetFrameEvents(0);
}
Rigidbody::~Rigidbody() {
  if (slot_ >= 0 && Runtime::Exists()) W().RemoveBody(this);
}

void Rigidbody::OnEnable() { W().AddBody(this); }
void Rigidbody::OnDisable() { W().RemoveBody(this); }
void Rigidbody::Changed() {
  if (slot_ >= 0) W().BodyChanged(this);
}

void Rigidbody::SetMass(float m) {
  mass_ = m > 1e-7f ? m : 1e-7f;
  Changed();
}
void Rigidbody::SetUseGravity(bool g) {
  useGravity_ = g;
  Changed();
}
void Rigidbody::SetIsKinematic(bool k) {
  if (k == isKinematic_) return;
  isKinematic_ = k;
  Changed();
}
void Rigidbody::SetConstraints(RigidbodyConstraints c) {
  constraints_ = c;
  Changed();
}
void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode m) {
  ccd_ = m;
  Changed();
}

Vector3 Rigidbody::velocity() const { return slot_ >= 0 ? W().Velocity(*this) : pendingVelocity_; }
void Rigidbody::SetVelocity(Vector3 v) {
  if (slot_ >= 0)
    W().SetVelocity(*this, v);
  else
    pendingVelocity_ = v;
}
Vector3 Rigidbody::angularVelocity() const { return slot_ >= 0 ? W().AngularVelocity(*this) : pendingAngularVelocity_; }
void Rigidbody::SetAngularVelocity(Vector3 w) {
  if (slot_ >= 0)
    W().SetAngularVelocity(*this, w);
  else
    pendingAngularVelocity_ = w;
}
Vector3 Rigidbody::position() const { return slot_ >= 0 ? W().BodyPosition(*this) : transform()->position(); }
Quaternion Rigidbody::rotation() const { return slot_ >= 0 ? W().BodyRotation(*this) : transform()->rotation(); }
Vector3 Rigidbody::worldCenterOfMass() const { return position(); }

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  if (slot_ >= 0) W().AddForce(*this, force, mode);
}
void Rigidbody::AddRelativeForce(Vector3 force, ForceMode mode) { AddForce(rotation() * force, mode); }
void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
  if (slot_ >= 0) W().AddTorque(*this, torque, mode);
}
void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 p, ForceMode mode) {
  if (slot_ >= 0) W().AddForceAtPosition(*this, force, p, mode);
}

void Rigidbody::AddExplosionForce(float force, Vector3 position, float radius, float upwardsModifier, ForceMode mode) {
  if (slot_ < 0) return;
  const Vector3 centre = worldCenterOfMass();
  const float distance = Vector3::Distance(centre, position);
  if (radius > 0 && distance > radius) return;
  const float falloff = radius > 0 ? 1.0f - distance / radius : 1.0f;
  const Vector3 from = position - Vector3{0, upwardsModifier, 0};
  Vector3 dir = (centre - from).normalized();
  if (Vector3::SqrMagnitude(dir) < 1e-12f) dir = Vector3::up();
  AddForce(dir * (force * falloff), mode);
}

void Rigidbody::MovePosition(Vector3 p) {
  if (slot_ >= 0) W().MovePose(*this, &p, nullptr);
  else transform()->SetPosition(p);
}
void Rigidbody::MoveRotation(Quaternion q) {
  if (slot_ >= 0) W().MovePose(*this, nullptr, &q);
  else transform()->SetRotation(q);
}

bool Rigidbody::IsSleeping() const { return slot_ >= 0 && W().IsSleeping(*this); }
void Rigidbody::Sleep() {
  if (slot_ >= 0) W().SetSleeping(*this, true);
}
void Rigidbody::WakeUp() {
  if (slot_ >= 0) W().SetSleeping(*this, false);
}

}  // namespace Engine
