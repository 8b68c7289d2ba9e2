/*
 * Declares the 2D physics components and the static entry points that query and step them. Shape
 * classes derive from Collider2D and joint classes from Joint2D; each concrete one answers kind(),
 * so world code can tell which downcast is right. Colliders, bodies and joints keep a private
 * slot_ that starts at -1 and is open to PhysicsWorld2D through friendship. The result structs
 * name components by raw pointer and own none of them, so a stored hit or collision must not
 * outlive the objects it names.
 */
#pragma once
// The 2D world: bodies and colliders in the x-y plane (rotation about z), its queries, reports and
// joints. Queries see current transforms, like the 3D world. The layer collision matrix is the
// 3D one's ("physics.ignoreLayerCollision"); 2D pairs ignored apart from it by IgnoreCollision.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Geometry.h"
#include "engine/Math.h"

namespace Engine {

class Collider2D;
class Rigidbody2D;

struct RaycastHit2D {
  Vector2 point;
  Vector2 normal;
  float distance = 0;
  float fraction = 0;
  Collider2D* collider = nullptr;
  // Only declared here, because Collider2D is still an incomplete type at this point and an inline
  // body could not call into it.
  Rigidbody2D* rigidbody() const;
  Transform* transform() const;
  // `explicit` lets a hit stand in a condition such as `if (hit)` without turning silently into a
  // number. A default-built hit is false.
  explicit operator bool() const { return collider != nullptr; }
};

struct ContactPoint2D {
  Vector2 point;
  Vector2 normal;  // points from the other collider towards this one
  float separation = 0;
  float normalImpulse = 0;
};

// Written from the side of the object that hears the report. The same contact seen from the other
// object has `collider` and `otherCollider` exchanged and relativeVelocity negated.
struct Collision2D {
  Collider2D* collider = nullptr;       // the other
  Collider2D* otherCollider = nullptr;  // this one
  Rigidbody2D* rigidbody = nullptr;     // the other's body
  Vector2 relativeVelocity;             // the other's velocity minus this one's
  std::vector<ContactPoint2D> contacts;
  GameObject* gameObject() const;
};

// Everything here is static and the only data are the two mask constants, so a setting such as
// gravity belongs to no instance and is shared by the callers.
class Physics2D {
 public:
  // Every bit but bit 2, which reads as -5 in a signed number: a query given no mask leaves out
  // objects on layer 2. Pass kAllLayers to include them.
  static constexpr int32_t kDefaultRaycastLayers = ~(1 << 2);
  static constexpr int32_t kAllLayers = -1;

  static Vector2 gravity();
  static void SetGravity(Vector2 g);
  static int velocityIterations();
  static void SetVelocityIterations(int n);
  static int positionIterations();
  static void SetPositionIterations(int n);
  static bool queriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);
  // Rays starting inside a collider hit it at their origin (distance 0).
  static bool queriesStartInColliders();
  static void SetQueriesStartInColliders(bool start);

  // The two-argument call switches the pair off; `ignore` has to be passed as false to switch it
  // on again.
  static void IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore = true);
  static bool GetIgnoreCollision(const Collider2D* a, const Collider2D* b);

  // The nearest hit (none when `hit.collider` is null).
  static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = 3.402823466e+38f,
                              int32_t layerMask = kDefaultRaycastLayers);
  // Every collider met, nearest first.
  static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance = 3.402823466e+38f,
                                              int32_t layerMask = kDefaultRaycastLayers);
  // The nearest collider a 3D ray meets where it crosses z of each collider's object.
  static RaycastHit2D GetRayIntersection(const Ray& ray, float distance = 3.402823466e+38f,
                                         int32_t layerMask = kDefaultRaycastLayers);
  static Collider2D* OverlapPoint(Vector2 point, int32_t layerMask = kDefaultRaycastLayers);
  static std::vector<Collider2D*> OverlapCircleAll(Vector2 point, float radius, int32_t layerMask = kDefaultRaycastLayers);
  static Collider2D* OverlapCircle(Vector2 point, float radius, int32_t layerMask = kDefaultRaycastLayers);

  static void SyncTransforms();
  static void Simulate(float dt);
};

struct PhysicsMaterial2D {
  float friction = 0.4f;
  float bounciness = 0.0f;
};

class Collider2D : public Behaviour {
  KVRT_TYPE(Collider2D, Behaviour, "Engine.Collider2D")

 public:
  Collider2D();
  // A memberwise copy would carry slot_ over, so that two components named the same slot. Keep
  // that in mind when adding a field or changing the definition.
  Collider2D(const Collider2D& other);
  ~Collider2D() override;

  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool t);
  Vector2 offset() const { return offset_; }
  void SetOffset(Vector2 o);
  // The reference points into the collider, so take a copy to keep the values longer than the
  // component lives. Changing such a copy has no effect on the collider until it goes back through
  // SetSharedMaterial.
  const PhysicsMaterial2D& sharedMaterial() const { return material_; }
  void SetSharedMaterial(const PhysicsMaterial2D& m);
  Rigidbody2D* attachedRigidbody() const;
  bool OverlapPoint(Vector2 point) const;
  Bounds bounds() const;

  // One value for each of the five final shapes below. A new shape needs a value of its own, or
  // two classes would answer kind() alike and a downcast chosen by it would be wrong.
  enum class Kind : uint8_t { Circle, Box, Polygon, Edge, Capsule };
  virtual Kind kind() const = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void MarkShapeChanged();

 private:
  friend class PhysicsWorld2D;
  Vector2 offset_;
  PhysicsMaterial2D material_;
  bool isTrigger_ = false;
  // -1 is no index, so a new collider starts out belonging to no slot.
  int32_t slot_ = -1;
};

class CircleCollider2D final : public Collider2D {
  KVRT_TYPE(CircleCollider2D, Collider2D, "Engine.CircleCollider2D")

 public:
  Kind kind() const override { return Kind::Circle; }
  float radius() const { return radius_; }
  void SetRadius(float r);

 private:
  float radius_ = 0.5f;
};

class BoxCollider2D final : public Collider2D {
  KVRT_TYPE(BoxCollider2D, Collider2D, "Engine.BoxCollider2D")

 public:
  Kind kind() const override { return Kind::Box; }
  Vector2 size() const { return size_; }
  void SetSize(Vector2 s);

 private:
  Vector2 size_{1, 1};
};

// A convex polygon of 3 to 8 points (others are refused with a logged error).
class PolygonCollider2D final : public Collider2D {
  KVRT_TYPE(PolygonCollider2D, Collider2D, "Engine.PolygonCollider2D")

 public:
  Kind kind() const override { return Kind::Polygon; }
  const std::vector<Vector2>& points() const { return points_; }
  // Taken by value, so a caller that no longer needs its list can move it in. Check the result: a
  // refused list is reported by the return value too.
  bool SetPoints(std::vector<Vector2> points);

 private:
  // The unit square round the origin, listed counter-clockwise: the first two edges are (1, 0) and
  // (0, 1), whose cross product is +1.
  std::vector<Vector2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

// A line through its points (two-sided).
class EdgeCollider2D final : public Collider2D {
  KVRT_TYPE(EdgeCollider2D, Collider2D, "Engine.EdgeCollider2D")

 public:
  Kind kind() const override { return Kind::Edge; }
  const std::vector<Vector2>& points() const { return points_; }
  bool SetPoints(std::vector<Vector2> points);

 private:
  // One level segment of length 1, centred on the origin; n points describe n - 1 segments.
  std::vector<Vector2> points_{{-0.5f, 0}, {0.5f, 0}};
};

// Two circles joined by a box.
class CapsuleCollider2D final : public Collider2D {
  KVRT_TYPE(CapsuleCollider2D, Collider2D, "Engine.CapsuleCollider2D")

 public:
  // Not an axis index: Vertical is 0 here, while the 3D capsule's direction uses 0 for x and 1 for
  // y. Do not pass one for the other.
  enum class Direction { Vertical = 0, Horizontal = 1 };
  Kind kind() const override { return Kind::Capsule; }
  Vector2 size() const { return size_; }
  void SetSize(Vector2 s);
  Direction direction() const { return direction_; }
  void SetDirection(Direction d);

 private:
  // Taller than wide, which agrees with the Vertical default below; changing only one of the two
  // defaults would make the long side and the direction disagree.
  Vector2 size_{0.5f, 1.0f};
  Direction direction_ = Direction::Vertical;
};

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
enum class ForceMode2D { Force = 0, Impulse = 1 };

class Rigidbody2D final : public Behaviour {
  KVRT_TYPE(Rigidbody2D, Behaviour, "Engine.Rigidbody2D")

 public:
  Rigidbody2D();
  Rigidbody2D(const Rigidbody2D& other);
  ~Rigidbody2D() override;

  RigidbodyType2D bodyType() const { return type_; }
  void SetBodyType(RigidbodyType2D t);
  // False for Static as well as for Dynamic, so `!isKinematic()` does not prove that a body is
  // dynamic. Compare bodyType() when that matters.
  bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }
  float mass() const { return mass_; }
  void SetMass(float m);
  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float g);
  float drag() const { return drag_; }
  void SetDrag(float d);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float d);
  bool freezeRotation() const { return freezeRotation_; }
  void SetFreezeRotation(bool f);
  bool simulated() const { return simulated_; }
  void SetSimulated(bool s);

  // Unlike the settings above, the motion state is not answered by an inline field read, so do not
  // assume that a private field holds the current value.
  Vector2 velocity() const;
  void SetVelocity(Vector2 v);
  float angularVelocity() const;  // degrees per second
  void SetAngularVelocity(float w);
  Vector2 position() const;
  float rotation() const;  // degrees
  void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
  void AddForceAtPosition(Vector2 force, Vector2 position, ForceMode2D mode = ForceMode2D::Force);
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
  void MovePosition(Vector2 position);
  void MoveRotation(float degrees);
  bool IsSleeping() const;
  void Sleep();
  void WakeUp();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld2D;
  // Colliders need this to reach private state such as slot_: friendship given to PhysicsWorld2D
  // does not extend to them.
  friend class Collider2D;
  void Changed();
  RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
  float mass_ = 1;
  float gravityScale_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  bool freezeRotation_ = false;
  bool simulated_ = true;
  // The 3D world uses fields of these names to keep a body's velocity while it is out of the
  // world. Both start at zero.
  Vector2 pendingVelocity_;
  float pendingAngularVelocity_ = 0;
  int32_t slot_ = -1;
};

// Joints tie this object's body to a connected body (or to the world when none). Anchors are in
// each body's own space; with `autoConfigureConnectedAnchor` the connected anchor is where this
// anchor is when the joint is made.
class Joint2D : public Behaviour {
  KVRT_TYPE(Joint2D, Behaviour, "Engine.Joint2D")

 public:
  Joint2D();
  Joint2D(const Joint2D& other);
  ~Joint2D() override;
  Rigidbody2D* connectedBody() const;
  void SetConnectedBody(Rigidbody2D* body);
  Vector2 anchor() const { return anchor_; }
  void SetAnchor(Vector2 a);
  Vector2 connectedAnchor() const { return connectedAnchor_; }
  void SetConnectedAnchor(Vector2 a);
  bool autoConfigureConnectedAnchor() const { return autoConnected_; }
  void SetAutoConfigureConnectedAnchor(bool a);
  bool enableCollision() const { return enableCollision_; }
  void SetEnableCollision(bool c);

  enum class Kind : uint8_t { Distance, Hinge, Fixed };
  virtual Kind kind() const = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Rebuild();

 private:
  friend class PhysicsWorld2D;
  // A shared anchor in place of a raw body pointer. The 3D world tests such an anchor's `object`
  // for null to find that a component has been destroyed, which a raw pointer could not tell.
  std::shared_ptr<struct ObjectAnchor> connected_;
  Vector2 anchor_;
  Vector2 connectedAnchor_;
  bool autoConnected_ = true;
  bool enableCollision_ = false;
  int32_t slot_ = -1;
};

class DistanceJoint2D final : public Joint2D {
  KVRT_TYPE(DistanceJoint2D, Joint2D, "Engine.DistanceJoint2D")

 public:
  Kind kind() const override { return Kind::Distance; }
  float distance() const { return distance_; }
  void SetDistance(float d);
  bool autoConfigureDistance() const { return autoDistance_; }
  void SetAutoConfigureDistance(bool a);
  bool maxDistanceOnly() const { return maxOnly_; }
  void SetMaxDistanceOnly(bool m);

 private:
  // Friendship is not inherited, so the declaration in Joint2D opens that class's fields only and
  // has to be repeated for the private fields here.
  friend class PhysicsWorld2D;
  float distance_ = 1;
  bool autoDistance_ = true;
  bool maxOnly_ = false;
};

class HingeJoint2D final : public Joint2D {
  KVRT_TYPE(HingeJoint2D, Joint2D, "Engine.HingeJoint2D")

 public:
  Kind kind() const override { return Kind::Hinge; }
  bool useLimits() const { return useLimits_; }
  void SetUseLimits(bool u);
  float lowerAngle() const { return lower_; }  // degrees
  float upperAngle() const { return upper_; }
  void SetLimits(float lowerDegrees, float upperDegrees);
  bool useMotor() const { return useMotor_; }
  void SetUseMotor(bool u);
  float motorSpeed() const { return motorSpeed_; }  // degrees per second
  float maxMotorTorque() const { return maxTorque_; }
  void SetMotor(float speedDegrees, float maxTorque);
  float jointAngle() const;  // degrees

 private:
  // The limits hold a range even while useLimits_ is false, so read the flag before relying on
  // them.
  float lower_ = 0, upper_ = 359;
  bool useLimits_ = false;
  bool useMotor_ = false;
  float motorSpeed_ = 0;
  float maxTorque_ = 10000;
};

class FixedJoint2D final : public Joint2D {
  KVRT_TYPE(FixedJoint2D, Joint2D, "Engine.FixedJoint2D")

 public:
  Kind kind() const override { return Kind::Fixed; }
};

}  // namespace Engine
