/*
 * Connects 2D colliders, bodies and joints to the one PhysicsWorld2D and forwards queries,
 * settings and steps to it. Components keep their own settings and enter the world in OnEnable and
 * leave it in OnDisable; a slot_ of 0 or more is the sign that they are in it. Setters store the
 * value first and then notify the world if the component is registered, so settings can be changed
 * while it is disabled. Colliders and bodies report a change, while joints are taken out and added
 * again.
 */
#include "engine/Physics2D.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PhysicsWorld2D.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"

namespace Engine {

namespace {
PhysicsWorld2D& W() { return PhysicsWorld2D::Get(); }
}  // namespace

// These three accessors give null when there is no collider, so a missed query's result can be
// asked without a check.
Rigidbody2D* RaycastHit2D::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
Transform* RaycastHit2D::transform() const { return collider ? collider->transform() : nullptr; }
GameObject* Collision2D::gameObject() const { return collider ? collider->gameObject() : nullptr; }

Vector2 Physics2D::gravity() { return W().gravity(); }
void Physics2D::SetGravity(Vector2 g) { W().SetGravity(g); }
int Physics2D::velocityIterations() { return W().velocityIterations; }
void Physics2D::SetVelocityIterations(int n) { W().velocityIterations = n; }
int Physics2D::positionIterations() { return W().positionIterations; }
void Physics2D::SetPositionIterations(int n) { W().positionIterations = n; }
bool Physics2D::queriesHitTriggers() { return W().queriesHitTriggers; }
void Physics2D::SetQueriesHitTriggers(bool hit) { W().queriesHitTriggers = hit; }
bool Physics2D::queriesStartInColliders() { return W().queriesStartInColliders; }
void Physics2D::SetQueriesStartInColliders(bool start) { W().queriesStartInColliders = start; }
void Physics2D::IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore) { W().IgnoreCollision(a, b, ignore); }
bool Physics2D::GetIgnoreCollision(const Collider2D* a, const Collider2D* b) { return W().Ignored(a, b); }

// A miss gives a default-made hit rather than an error, so callers have to test the result. The
// last argument is true here and false in RaycastAll; only the first hit is used.
RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int32_t mask) {
  std::vector<RaycastHit2D> hits;
  W().Raycast(origin, direction, distance, mask, hits, true);
  return hits.empty() ? RaycastHit2D{} : hits[0];
}
std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance, int32_t mask) {
  std::vector<RaycastHit2D> hits;
  W().Raycast(origin, direction, distance, mask, hits, false);
  return hits;
}
RaycastHit2D Physics2D::GetRayIntersection(const Ray& ray, float distance, int32_t mask) {
  return W().RayIntersection(ray, distance, mask);
}
// A point is an overlap with a circle of radius 0. Gives null when nothing is there.
Collider2D* Physics2D::OverlapPoint(Vector2 point, int32_t mask) {
  std::vector<Collider2D*> out;
  W().Overlap(point, 0, mask, out, true);
  return out.empty() ? nullptr : out[0];
}
std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 point, float radius, int32_t mask) {
  std::vector<Collider2D*> out;
  W().Overlap(point, radius, mask, out, false);
  return out;
}
Collider2D* Physics2D::OverlapCircle(Vector2 point, float radius, int32_t mask) {
  std::vector<Collider2D*> out;
  W().Overlap(point, radius, mask, out, true);
  return out.empty() ? nullptr : out[0];
}
void Physics2D::SyncTransforms() { W().SyncTransforms(); }
void Physics2D::Simulate(float dt) { W().Step(dt); }

// ---- colliders ----

Collider2D::Collider2D() { SetFrameEvents(0); }
// Copies the settings but leaves out slot_, since the source's place in the world belongs to the
// source alone. The copy gets its own when OnEnable runs.
Collider2D::Collider2D(const Collider2D& o)
    : Behaviour(o), offset_(o.offset_), material_(o.material_), isTrigger_(o.isTrigger_) {
  SetFrameEvents(0);
}
Collider2D::~Collider2D() {
  // Covers a collider destroyed while still registered. Without the runtime check, one that
  // outlives the runtime would ask for the world after its end.
  if (slot_ >= 0 && Runtime::Exists()) W().RemoveCollider(this);
}
void Collider2D::OnEnable() { W().AddCollider(this); }
void Collider2D::OnDisable() { W().RemoveCollider(this); }
// Each shape setter calls this after storing its value, so the world sees the new state.
// Unregistered colliders skip it; their stored values are there when OnEnable adds them.
void Collider2D::MarkShapeChanged() {
  if (slot_ >= 0) W().ColliderChanged(this);
}
void Collider2D::SetIsTrigger(bool t) {
  isTrigger_ = t;
  MarkShapeChanged();
}
void Collider2D::SetOffset(Vector2 o) {
  offset_ = o;
  MarkShapeChanged();
}
void Collider2D::SetSharedMaterial(const PhysicsMaterial2D& m) {
  material_ = m;
  MarkShapeChanged();
}
// Looks only on the collider's own GameObject, not on its parents. A body that is not registered
// with the world, such as one not yet enabled, counts as none.
Rigidbody2D* Collider2D::attachedRigidbody() const {
  Rigidbody2D* rb = gameObject() ? gameObject()->GetComponent<Rigidbody2D>() : nullptr;
  return rb && rb->slot_ >= 0 ? rb : nullptr;
}
bool Collider2D::OverlapPoint(Vector2 point) const { return W().OverlapPoint(*this, point); }
Bounds Collider2D::bounds() const { return W().BoundsOf(*this); }

void CircleCollider2D::SetRadius(float r) {
  radius_ = r;
  MarkShapeChanged();
}
void BoxCollider2D::SetSize(Vector2 s) {
  size_ = s;
  MarkShapeChanged();
}

namespace {
// Callers need this test first because comparisons with NaN are false: a NaN point would slip
// through the distance and area checks in PolygonCollider2D::SetPoints.
bool FinitePoints(const std::vector<Vector2>& points) {
  for (Vector2 p : points)
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
  return true;
}
}  // namespace

// On refusal it logs, returns false and leaves the previous points in force; the world is told
// only of accepted ones.
bool PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
  // Convex, 3..8 points, no two closer than 0.01, not collinear.
  bool ok = points.size() >= 3 && points.size() <= 8 && FinitePoints(points);
  float area = 0;
  // The modulo joins the last point back to the first. Each step adds one cross product, so area
  // ends as twice the signed area: the unit square (0,0), (1,0), (1,1), (0,1) gives 0 + 1 + 1 + 0
  // = 2. The inner loop compares each pair of points once, and a pair that is too close ends the
  // outer loop.
  for (size_t i = 0; ok && i < points.size(); ++i) {
    const Vector2 a = points[i], b = points[(i + 1) % points.size()];
    area += a.x * b.y - b.x * a.y;
    for (size_t k = i + 1; k < points.size(); ++k)
      if ((points[k] - a).magnitude() < 0.01f) ok = false;
  }
  // Clockwise points give a negative sum, so fabs accepts both windings. The limit applies to the
  // doubled area, so shapes below 0.00005 square units are refused as collinear.
  if (!ok || std::fabs(area) < 1e-4f) {
    Debug::LogError("PolygonCollider2D '" + name() + "': points refused (3 to 8 distinct points of a convex shape)", this);
    return false;
  }
  points_ = std::move(points);
  MarkShapeChanged();
  return true;
}

// An open chain needs just two points and has no upper limit here. As with the polygon, refused
// points leave the old ones untouched.
bool EdgeCollider2D::SetPoints(std::vector<Vector2> points) {
  if (points.size() < 2 || !FinitePoints(points)) {
    Debug::LogError("EdgeCollider2D '" + name() + "': points refused (two or more finite points)", this);
    return false;
  }
  points_ = std::move(points);
  MarkShapeChanged();
  return true;
}

void CapsuleCollider2D::SetSize(Vector2 s) {
  size_ = s;
  MarkShapeChanged();
}
void CapsuleCollider2D::SetDirection(Direction d) {
  direction_ = d;
  MarkShapeChanged();
}

// ---- bodies ----

Rigidbody2D::Rigidbody2D() { SetFrameEvents(0); }
// The copy takes the settings but not the slot or the pending velocities, so it does not inherit
// the source's motion.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& o)
    : Behaviour(o),
      type_(o.type_),
      mass_(o.mass_),
      gravityScale_(o.gravityScale_),
      drag_(o.drag_),
      angularDrag_(o.angularDrag_),
      freezeRotation_(o.freezeRotation_),
      simulated_(o.simulated_) {
  SetFrameEvents(0);
}
Rigidbody2D::~Rigidbody2D() {
  // Same rule as for colliders: leave the world only if still in it and the runtime still exists.
  if (slot_ >= 0 && Runtime::Exists()) W().RemoveBody(this);
}
void Rigidbody2D::OnEnable() { W().AddBody(this); }
void Rigidbody2D::OnDisable() { W().RemoveBody(this); }
void Rigidbody2D::Changed() {
  if (slot_ >= 0) W().BodyChanged(this);
}
void Rigidbody2D::SetBodyType(RigidbodyType2D t) {
  type_ = t;
  Changed();
}
void Rigidbody2D::SetMass(float m) {
  // Keeps the mass above zero: 0 and negative values become 0.0001. Written as m > limit so that
  // NaN, for which the comparison is false, also ends at the limit.
  mass_ = m > 1e-4f ? m : 1e-4f;
  Changed();
}
void Rigidbody2D::SetGravityScale(float g) {
  gravityScale_ = g;
  Changed();
}
void Rigidbody2D::SetDrag(float d) {
  drag_ = d;
  Changed();
}
void Rigidbody2D::SetAngularDrag(float d) {
  angularDrag_ = d;
  Changed();
}
void Rigidbody2D::SetFreezeRotation(bool f) {
  freezeRotation_ = f;
  Changed();
}
void Rigidbody2D::SetSimulated(bool s) {
  simulated_ = s;
  Changed();
}
// A registered body's velocity lives in the world; otherwise the pending value is read and
// written, so a velocity set on a disabled body can be read back. Angular velocity follows the
// same scheme.
Vector2 Rigidbody2D::velocity() const { return slot_ >= 0 ? W().Velocity(*this) : pendingVelocity_; }
void Rigidbody2D::SetVelocity(Vector2 v) {
  if (slot_ >= 0)
    W().SetVelocity(*this, v);
  else
    pendingVelocity_ = v;
}
float Rigidbody2D::angularVelocity() const { return slot_ >= 0 ? W().AngularVelocity(*this) : pendingAngularVelocity_; }
void Rigidbody2D::SetAngularVelocity(float w) {
  if (slot_ >= 0)
    W().SetAngularVelocity(*this, w);
  else
    pendingAngularVelocity_ = w;
}
// Outside the world the transform answers instead, with z dropped. Inside it the world's pose is
// used, not the transform's.
Vector2 Rigidbody2D::position() const {
  if (slot_ >= 0) return W().Position(*this);
  const Vector3 p = transform()->position();
  return {p.x, p.y};
}
float Rigidbody2D::rotation() const { return slot_ >= 0 ? W().Rotation(*this) : transform()->eulerAngles().z; }
// Forces on an unregistered body are dropped, not stored for later as SetVelocity does. The null
// pointer means no point of application was given; AddForceAtPosition passes one.
void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
  if (slot_ >= 0) W().AddForce(*this, force, nullptr, mode);
}
void Rigidbody2D::AddForceAtPosition(Vector2 force, Vector2 position, ForceMode2D mode) {
  if (slot_ >= 0) W().AddForce(*this, force, &position, mode);
}
void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  if (slot_ >= 0) W().AddTorque(*this, torque, mode);
}
// MovePose takes position and angle as optional pointers, so this call names only the position and
// MoveRotation only the angle.
void Rigidbody2D::MovePosition(Vector2 p) {
  if (slot_ >= 0) W().MovePose(*this, &p, nullptr);
}
void Rigidbody2D::MoveRotation(float degrees) {
  if (slot_ >= 0) W().MovePose(*this, nullptr, &degrees);
}
// A body outside the world reports false, so false alone does not prove that it is being
// simulated.
bool Rigidbody2D::IsSleeping() const { return slot_ >= 0 && W().IsSleeping(*this); }
void Rigidbody2D::Sleep() {
  if (slot_ >= 0) W().SetAwake(*this, false);
}
void Rigidbody2D::WakeUp() {
  if (slot_ >= 0) W().SetAwake(*this, true);
}

// ---- joints ----

Joint2D::Joint2D() { SetFrameEvents(0); }
Joint2D::Joint2D(const Joint2D& o)
    : Behaviour(o),
      connected_(o.connected_),
      anchor_(o.anchor_),
      connectedAnchor_(o.connectedAnchor_),
      autoConnected_(o.autoConnected_),
      enableCollision_(o.enableCollision_) {
  SetFrameEvents(0);
}
Joint2D::~Joint2D() {
  if (slot_ >= 0 && Runtime::Exists()) W().RemoveJoint(this);
}
void Joint2D::OnEnable() { W().AddJoint(this); }
void Joint2D::OnDisable() { W().RemoveJoint(this); }
// Joint settings reach the world by removing the joint and adding it again, so each setter costs
// one rebuild. An unregistered joint skips this, and OnEnable adds it with the values stored by
// then.
void Joint2D::Rebuild() {
  if (slot_ < 0) return;
  W().RemoveJoint(this);
  W().AddJoint(this);
}
Rigidbody2D* Joint2D::connectedBody() const {
  return connected_ ? static_cast<Rigidbody2D*>(connected_->object) : nullptr;
}
// The joint keeps the body's Anchor() rather than the body pointer, and connectedBody reads the
// object through it on each call. Passing null clears the connection.
void Joint2D::SetConnectedBody(Rigidbody2D* body) {
  connected_ = body ? body->Anchor() : nullptr;
  Rebuild();
}
void Joint2D::SetAnchor(Vector2 a) {
  anchor_ = a;
  Rebuild();
}
void Joint2D::SetConnectedAnchor(Vector2 a) {
  connectedAnchor_ = a;
  // An explicit anchor turns automatic configuration off, and must do so before Rebuild, which
  // adds the joint with the flags as they are then.
  autoConnected_ = false;
  Rebuild();
}
void Joint2D::SetAutoConfigureConnectedAnchor(bool a) {
  autoConnected_ = a;
  Rebuild();
}
void Joint2D::SetEnableCollision(bool c) {
  enableCollision_ = c;
  Rebuild();
}
// Like SetConnectedAnchor, a distance given by hand switches off the automatic one;
// SetAutoConfigureDistance(true) turns it back on.
void DistanceJoint2D::SetDistance(float d) {
  distance_ = d;
  autoDistance_ = false;
  Rebuild();
}
void DistanceJoint2D::SetAutoConfigureDistance(bool a) {
  autoDistance_ = a;
  Rebuild();
}
void DistanceJoint2D::SetMaxDistanceOnly(bool m) {
  maxOnly_ = m;
  Rebuild();
}
void HingeJoint2D::SetUseLimits(bool u) {
  useLimits_ = u;
  Rebuild();
}
// Both limits are stored before a single rebuild, so the world never sees a new lower limit with
// an old upper one. It does not switch limits on; that is left to SetUseLimits.
void HingeJoint2D::SetLimits(float lo, float hi) {
  lower_ = lo;
  upper_ = hi;
  Rebuild();
}
void HingeJoint2D::SetUseMotor(bool u) {
  useMotor_ = u;
  Rebuild();
}
// Only sets the motor's values; SetUseMotor decides whether it runs, and the two can be called in
// either order.
void HingeJoint2D::SetMotor(float speed, float maxTorque) {
  motorSpeed_ = speed;
  maxTorque_ = maxTorque;
  Rebuild();
}
float HingeJoint2D::jointAngle() const { return W().JointAngle(*this); }

}  // namespace Engine
