#pragma once
// Colliders of the 3D world: box, sphere, capsule, mesh (one-sided triangles or convex hull);
// terrain colliders are in Terrain.h and the capsule controller in CharacterController.h.
// Box, sphere and capsule colliders are bundle components: a record sets "isTrigger" and the
// shape ("center", "size"; "center", "radius"; "center", "radius", "height", "direction").
//
// A collider takes part in the world while it is enabled on an active object of a live scene.
// It moves with a Rigidbody on its own object, or is static (moved only by its transform).
// Sizes follow the transform's lossy scale: box size × |scale| per axis, sphere radius × the
// largest |scale| axis, capsule radius × the largest of the two other axes. Changes of shape,
// trigger flag or material take effect at the next query or step.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Geometry.h"
#include "engine/Math.h"
#include "engine/MemberTable.h"
#include "engine/Physics.h"

namespace Engine {

class Mesh;
class Rigidbody;

enum class PhysicMaterialCombine { Average = 0, Multiply = 1, Minimum = 2, Maximum = 3 };

struct PhysicMaterial {
  float dynamicFriction = 0.6f;
  float staticFriction = 0.6f;
  float bounciness = 0.0f;
  PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
  PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;
  // The value two touching materials use.
  static float Combine(float a, PhysicMaterialCombine ca, float b, PhysicMaterialCombine cb);
};

struct ContactPoint {
  Vector3 point;
  Vector3 normal;       // points from the other collider towards this one
  float separation = 0;  // negative when penetrating
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

// What OnCollisionEnter/Stay/Exit receive: the other side of the contact.
struct Collision {
  Collider* collider = nullptr;   // the other collider
  Rigidbody* rigidbody = nullptr;  // the other's body, if any
  GameObject* gameObject() const;
  Transform* transform() const;
  Vector3 relativeVelocity;
  Vector3 impulse;  // total impulse of the step on the contacts
  std::vector<ContactPoint> contacts;
};

class Collider : public Behaviour {
  KVRT_TYPE(Collider, Behaviour, "Engine.Collider")
  KVRT_MEMBERS(Collider)

 public:
  Collider();
  Collider(const Collider& other);
  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);
  const PhysicMaterial& material() const { return material_; }
  void SetMaterial(const PhysicMaterial& material);
  Rigidbody* attachedRigidbody() const;

  // World-space box around the shape as the world sees it now.
  Bounds bounds() const;
  // The point of the shape nearest to `position` (itself when inside). Convex shapes only; mesh
  // colliders answer the nearest point of their bounds.
  Vector3 ClosestPoint(Vector3 position) const;
  // This collider alone, ignoring layers and trigger rules.
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

  // Shape in the object's space before scaling, for the world.
  enum class Kind : uint8_t { Box, Sphere, Capsule, Mesh, Terrain, Controller };
  virtual Kind kind() const = 0;

  // After a bundle record set the fields directly: the world takes the new shape.
  static void FieldsRead(Component* collider) { static_cast<Collider*>(collider)->MarkShapeChanged(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // The shape changed: rebuilt before the next query or step.
  void MarkShapeChanged();

 private:
  friend class PhysicsWorld;
  PhysicMaterial material_;
  bool isTrigger_ = false;
  int32_t slot_ = -1;  // entry in the world while it takes part
};

class BoxCollider final : public Collider {
  KVRT_TYPE(BoxCollider, Collider, "Engine.BoxCollider")
  KVRT_MEMBERS(BoxCollider)

 public:
  Kind kind() const override { return Kind::Box; }
  Vector3 center() const { return center_; }
  void SetCenter(Vector3 c);
  Vector3 size() const { return size_; }
  void SetSize(Vector3 s);

 private:
  Vector3 center_;
  Vector3 size_ = Vector3::one();
};

class SphereCollider final : public Collider {
  KVRT_TYPE(SphereCollider, Collider, "Engine.SphereCollider")
  KVRT_MEMBERS(SphereCollider)

 public:
  Kind kind() const override { return Kind::Sphere; }
  Vector3 center() const { return center_; }
  void SetCenter(Vector3 c);
  float radius() const { return radius_; }
  void SetRadius(float r);

 private:
  Vector3 center_;
  float radius_ = 0.5f;
};

class CapsuleCollider final : public Collider {
  KVRT_TYPE(CapsuleCollider, Collider, "Engine.CapsuleCollider")
  KVRT_MEMBERS(CapsuleCollider)

 public:
  Kind kind() const override { return Kind::Capsule; }
  Vector3 center() const { return center_; }
  void SetCenter(Vector3 c);
  float radius() const { return radius_; }
  void SetRadius(float r);
  float height() const { return height_; }  // end to end, at least twice the radius
  void SetHeight(float h);
  int direction() const { return direction_; }  // 0 x, 1 y, 2 z
  void SetDirection(int axis);
  // As the base's, with a read direction outside 0..2 clamped as SetDirection does.
  static void FieldsRead(Component* collider);

 private:
  Vector3 center_;
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

// Triangles for a mesh collider: three indices per triangle, optional uvs per vertex.
struct CollisionMesh {
  std::vector<Vector3> vertices;
  std::vector<int32_t> triangles;
  std::vector<Vector2> uv;
  // Empty when usable, else what is wrong (NaN, index out of range, no triangles).
  std::string Validate() const;
};

class MeshCollider final : public Collider {
  KVRT_TYPE(MeshCollider, Collider, "Engine.MeshCollider")

 public:
  Kind kind() const override { return Kind::Mesh; }
  // Shared between copies. A mesh that fails validation is refused with a logged error.
  const std::shared_ptr<const CollisionMesh>& sharedMesh() const { return mesh_; }
  bool SetSharedMesh(std::shared_ptr<const CollisionMesh> mesh);
  // Convex: the hull of the vertices (may be a trigger or on a non-kinematic body). Otherwise
  // triangles are one-sided: rays meet their front faces only.
  bool convex() const { return convex_; }
  void SetConvex(bool convex);
  // The render mesh content names: its vertices and triangles (every sub-mesh) become the
  // collision mesh.
  Ref<Mesh> sourceMesh() const { return source_; }
  void SetSourceMesh(Ref<Mesh> mesh);
  KVRT_MEMBERS(MeshCollider)

 private:
  std::shared_ptr<const CollisionMesh> mesh_;
  bool convex_ = false;
  Ref<Mesh> source_;
};

}  // namespace Engine
