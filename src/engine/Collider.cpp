/*
 * Ties collider components to the physics world: enabling adds one, disabling removes it, and a
 * non-negative slot_ marks it as registered. Setters store their value and then call
 * MarkShapeChanged, which reaches the world only for a registered collider. Queries bring the
 * world's transforms up to date before asking it, and give a plain fallback answer when the
 * collider is not registered. Bundle records write the fields directly, so a follow-up step runs
 * after them.
 */
#include "engine/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Mesh.h"
#include "engine/PhysicsWorld.h"
#include "engine/Rigidbody.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"

namespace Engine {

float PhysicMaterial::Combine(float a, PhysicMaterialCombine ca, float b, PhysicMaterialCombine cb) {
  // The larger mode wins: Average < Minimum < Multiply < Maximum.
  auto rank = [](PhysicMaterialCombine c) {
    switch (c) {
      case PhysicMaterialCombine::Average: return 0;
      case PhysicMaterialCombine::Minimum: return 1;
      case PhysicMaterialCombine::Multiply: return 2;
      case PhysicMaterialCombine::Maximum: return 3;
    }
    return 0;
  };
  // Both sides may ask for different modes, and the rank settles it whichever comes first: 0.2
  // with Average against 0.6 with Maximum gives Maximum, so 0.6.
  const PhysicMaterialCombine mode = rank(ca) >= rank(cb) ? ca : cb;
  switch (mode) {
    case PhysicMaterialCombine::Average: return (a + b) * 0.5f;
    case PhysicMaterialCombine::Multiply: return a * b;
    case PhysicMaterialCombine::Minimum: return std::min(a, b);
    case PhysicMaterialCombine::Maximum: return std::max(a, b);
  }
  return (a + b) * 0.5f;
}

GameObject* Collision::gameObject() const { return collider ? collider->gameObject() : nullptr; }
Transform* Collision::transform() const { return collider ? collider->transform() : nullptr; }

Collider::Collider() { SetFrameEvents(0); }
// The slot is not copied, because the source's place in the world is not the copy's; the copy gets
// its own through OnEnable.
Collider::Collider(const Collider& other) : Behaviour(other), material_(other.material_), isTrigger_(other.isTrigger_) {
  SetFrameEvents(0);
}
Collider::~Collider() {
  // A collider may be destroyed after the runtime has gone, and the world must not be asked for
  // then.
  if (slot_ >= 0 && Runtime::Exists()) PhysicsWorld::Get().RemoveCollider(this);
}

void Collider::OnEnable() { PhysicsWorld::Get().AddCollider(this); }
void Collider::OnDisable() { PhysicsWorld::Get().RemoveCollider(this); }

void Collider::MarkShapeChanged() {
  if (slot_ >= 0) PhysicsWorld::Get().ColliderChanged(this);
}

void Collider::SetIsTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  MarkShapeChanged();
}

void Collider::SetMaterial(const PhysicMaterial& material) {
  material_ = material;
  MarkShapeChanged();
}

// Looks only on the collider's own object, not its parents, and treats a body without a slot as
// absent.
Rigidbody* Collider::attachedRigidbody() const {
  Rigidbody* rb = gameObject() ? gameObject()->GetComponent<Rigidbody>() : nullptr;
  return rb && rb->slot_ >= 0 ? rb : nullptr;
}

Bounds Collider::bounds() const {
  if (slot_ < 0) return Bounds(transform()->position(), {});
  // Transforms moved since the last sync would otherwise leave the answer at the old pose.
  PhysicsWorld::Get().SyncTransforms();
  return PhysicsWorld::Get().BoundsOf(*this);
}

Vector3 Collider::ClosestPoint(Vector3 position) const {
  if (slot_ < 0) return position;
  PhysicsWorld::Get().SyncTransforms();
  return PhysicsWorld::Get().ClosestPoint(*this, position);
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
  if (slot_ < 0) return false;
  PhysicsWorld& w = PhysicsWorld::Get();
  w.SyncTransforms();
  return w.RaycastOne(*this, ray.origin, ray.direction, maxDistance, hit);
}

void BoxCollider::SetCenter(Vector3 c) {
  center_ = c;
  MarkShapeChanged();
}
void BoxCollider::SetSize(Vector3 s) {
  size_ = s;
  MarkShapeChanged();
}
void SphereCollider::SetCenter(Vector3 c) {
  center_ = c;
  MarkShapeChanged();
}
void SphereCollider::SetRadius(float r) {
  radius_ = r;
  MarkShapeChanged();
}
void CapsuleCollider::SetCenter(Vector3 c) {
  center_ = c;
  MarkShapeChanged();
}
void CapsuleCollider::SetRadius(float r) {
  radius_ = r;
  MarkShapeChanged();
}
void CapsuleCollider::SetHeight(float h) {
  height_ = h;
  MarkShapeChanged();
}
void CapsuleCollider::SetDirection(int axis) {
  // Keeps the axis within 0 to 2, so 5 becomes 2 and -1 becomes 0.
  direction_ = std::clamp(axis, 0, 2);
  MarkShapeChanged();
}

// Returns the first problem found, or an empty string for a usable mesh. Texture coordinates may
// be missing altogether, but if present there must be one per vertex.
std::string CollisionMesh::Validate() const {
  if (triangles.empty() || triangles.size() % 3 != 0) return "the triangle list is empty or not a multiple of three";
  for (Vector3 v : vertices)
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return "a vertex is not finite";
  // An index outside the vertex list would make later lookups read past its end.
  for (int32_t i : triangles)
    if (i < 0 || static_cast<size_t>(i) >= vertices.size()) return "a triangle index is out of range";
  if (!uv.empty() && uv.size() != vertices.size()) return "the uv count differs from the vertex count";
  return {};
}

// A refused mesh leaves the previous one in place and returns false. Null skips validation and
// clears the mesh.
bool MeshCollider::SetSharedMesh(std::shared_ptr<const CollisionMesh> mesh) {
  if (mesh) {
    const std::string error = mesh->Validate();
    if (!error.empty()) {
      Debug::LogError("MeshCollider '" + name() + "': mesh refused: " + error, this);
      return false;
    }
  }
  mesh_ = std::move(mesh);
  MarkShapeChanged();
  return true;
}

void MeshCollider::SetSourceMesh(Ref<Mesh> mesh) {
  source_ = mesh;
  if (!mesh) {
    SetSharedMesh(nullptr);
    return;
  }
  // The collider gets its own copy, with the triangles of all submeshes joined into one list, so
  // later edits to the source mesh do not show until this is called again.
  auto collision = std::make_shared<CollisionMesh>();
  collision->vertices = mesh->vertices();
  collision->uv = mesh->uv();
  for (int s = 0; s < mesh->subMeshCount(); ++s)
    for (int i : mesh->GetTriangles(s)) collision->triangles.push_back(i);
  SetSharedMesh(std::move(collision));
}

void MeshCollider::SetConvex(bool convex) {
  if (convex == convex_) return;
  convex_ = convex;
  MarkShapeChanged();
}

// --- bundle records ---

void CapsuleCollider::FieldsRead(Component* collider) {
  auto* capsule = static_cast<CapsuleCollider*>(collider);
  // The record wrote direction_ directly, past the clamp; sending the value through its own setter
  // brings it into range and reports the change.
  capsule->SetDirection(capsule->direction_);
}

MemberTable Collider::MakeMemberTable() {
  return MemberTableBuilder<Collider>("Engine.Collider").Field("isTrigger", &Collider::isTrigger_).Build();
}
MemberTable BoxCollider::MakeMemberTable() {
  return MemberTableBuilder<BoxCollider>("Engine.BoxCollider")
      .Base<Collider>()
      .Field("center", &BoxCollider::center_)
      .Field("size", &BoxCollider::size_)
      .Build();
}
MemberTable SphereCollider::MakeMemberTable() {
  return MemberTableBuilder<SphereCollider>("Engine.SphereCollider")
      .Base<Collider>()
      .Field("center", &SphereCollider::center_)
      .Field("radius", &SphereCollider::radius_)
      .Build();
}
MemberTable CapsuleCollider::MakeMemberTable() {
  return MemberTableBuilder<CapsuleCollider>("Engine.CapsuleCollider")
      .Base<Collider>()
      .Field("center", &CapsuleCollider::center_)
      .Field("radius", &CapsuleCollider::radius_)
      .Field("height", &CapsuleCollider::height_)
      .Field("direction", &CapsuleCollider::direction_)
      .Build();
}
KVRT_BUNDLE_COMPONENT_THEN(BoxCollider, Collider::FieldsRead);
KVRT_BUNDLE_COMPONENT_THEN(SphereCollider, Collider::FieldsRead);
// Capsules need their own step for the direction, while boxes and spheres use the base one.
KVRT_BUNDLE_COMPONENT_THEN(CapsuleCollider, CapsuleCollider::FieldsRead);

}  // namespace Engine
