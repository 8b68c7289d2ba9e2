/*
 * Runs a Box2D world on behalf of the engine's 2D colliders, rigidbodies and joints, and turns its
 * results into transform updates, collision and trigger callbacks, and query answers. Components
 * are tied to their entries by a slot number, where -1 means not in the world; Box2D fixtures
 * point back to their collider's entry through user data. SyncAll pushes transforms changed from
 * outside into Box2D, guarded by version numbers, and the ray, overlap and bounds queries run it
 * first. Step syncs, simulates, writes poses back, and then compares the touching pairs with those
 * of the step before to decide which callbacks to send. Angles are degrees towards the engine and
 * radians towards Box2D.
 */
#include "engine/PhysicsWorld2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <unordered_map>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ReportDelivery.h"
#include "engine/PhysicsWorld.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"

namespace Engine {

namespace {
// Multiply by this to go from degrees to radians, divide to go back: 90 * kDeg is about 1.5708.
constexpr float kDeg = 3.14159265f / 180.0f;
// Raycast caps its distance here, because an infinite distance would give Box2D an end point that
// is not finite.
constexpr float kLongRay = 100000.0f;

b2Vec2 B(Vector2 v) { return {v.x, v.y}; }
Vector2 V(const b2Vec2& v) { return {v.x, v.y}; }

using detail::DeliverReport;

float ZAngle(const Transform* t) { return t->eulerAngles().z * kDeg; }
}  // namespace

// Once placed, a collider has its fixtures either on the body of the rigidbody on its object (body
// >= 0) or on a static body of its own (own set), not on both. NativeBody picks between them.
struct Collider2DEntry {
  Collider2D* collider = nullptr;
  // Outlives the component: its object member is tested before the component pointer is used
  // wherever the component may be gone.
  std::shared_ptr<ObjectAnchor> anchor;
  int32_t id = 0;
  int32_t slot = -1;
  // Grows with each Add and, unlike slot, is not reused. Queries sort by it so that results do not
  // depend on Box2D's internal order.
  uint64_t order = 0;
  b2Body* own = nullptr;  // static body of a collider without a rigidbody
  int32_t body = -1;
  std::vector<b2Fixture*> fixtures;
  // Transform version last carried into Box2D; SyncAll skips the entry while it is unchanged.
  uint64_t version = 0;
  // Absolute scale the fixtures were built with. Box2D shapes can't be rescaled, so a difference
  // makes SyncAll rebuild them.
  Vector2 scale;
};

struct Body2DEntry {
  Rigidbody2D* rb = nullptr;
  std::shared_ptr<ObjectAnchor> anchor;
  int32_t slot = -1;
  b2Body* body = nullptr;
  uint64_t version = 0;
  // Read before the solver runs, since afterwards the contact response has already changed the
  // velocity that the reports should show.
  Vector2 velocityBeforeStep;
  // Set by MovePose and consumed by the next Step; targetPos and targetAngle (radians) mean
  // something only while it is true.
  bool hasTarget = false;
  b2Vec2 targetPos;
  float targetAngle = 0;
};

struct Joint2DEntry {
  Joint2D* joint = nullptr;
  std::shared_ptr<ObjectAnchor> anchor;
  // Null while the joint can't be built, for example because a body is missing, and again after
  // Box2D destroys it together with a body.
  b2Joint* native = nullptr;
};

namespace {
// Box2D asks this when two fixtures come close enough to form a contact, and again for contacts
// flagged by Refilter.
struct Filter2D : b2ContactFilter {
  PhysicsWorld2D::Impl* impl = nullptr;
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
};
struct Listener2D : b2ContactListener, b2DestructionListener {
  // Keyed by contact address, which Box2D reuses, so Step clears the map before each simulation.
  // PostSolve adds rather than assigns, because one contact can be solved more than once within a
  // step.
  std::unordered_map<b2Contact*, float> impulses;  // total normal impulse of the step
  std::vector<Joint2DEntry*>* joints = nullptr;
  void PostSolve(b2Contact* c, const b2ContactImpulse* impulse) override {
    float sum = 0;
    for (int i = 0; i < impulse->count; ++i) sum += impulse->normalImpulses[i];
    impulses[c] += sum;
  }
  // Called when a joint dies because one of its bodies was destroyed, not on an explicit
  // DestroyJoint. Clearing native keeps RemoveJoint from destroying it a second time and lets
  // RebuildJoints make it again once the body is back.
  void SayGoodbye(b2Joint* j) override {
    for (Joint2DEntry* e : *joints)
      if (e && e->native == j) e->native = nullptr;
  }
  void SayGoodbye(b2Fixture*) override {}
};
}  // namespace

struct PhysicsWorld2D::Impl {
  PhysicsWorld2D* owner = nullptr;
  b2World world{{0, -9.81f}};
  Filter2D filter;
  Listener2D listener;
  // Stays at the origin with no rotation, so its local points equal world points.
  b2Body* ground = nullptr;  // the world, for joints without a connected body
  // Held by pointer so that an entry keeps its address when the vector grows, as fixtures store
  // that address. Freed slots hold null and wait in freeEntries, which is why the loops test for
  // null.
  std::vector<std::unique_ptr<Collider2DEntry>> entries;
  std::vector<int32_t> freeEntries;
  std::vector<std::unique_ptr<Body2DEntry>> bodies;
  std::vector<int32_t> freeBodies;
  // Non-owning view of joints for the destruction listener; AddJoint and RemoveJoint keep the two
  // in step.
  std::vector<Joint2DEntry*> jointList;
  std::vector<std::unique_ptr<Joint2DEntry>> joints;
  uint64_t nextOrder = 0;
  uint64_t syncedAt = 0;
  // Instance id pairs, smaller id first. Lookups must order the ids the same way or they miss.
  std::set<std::pair<int32_t, int32_t>> ignored;

  // One touching pair of colliders, however many fixture contacts it has. a is the collider with
  // the smaller id; forA is the report sent to a, forB the one sent to b.
  struct PairState {
    bool trigger = false;
    std::shared_ptr<ObjectAnchor> a, b;
    Collision2D forA, forB;
  };
  using PairKey = std::pair<int32_t, int32_t>;
  // The pairs touching after the last step; Report compares the new set with it to tell enter,
  // stay and exit apart.
  std::map<PairKey, PairState> pairs;

  Impl() {
    filter.impl = this;
    listener.joints = &jointList;
    world.SetContactFilter(&filter);
    world.SetContactListener(&listener);
    world.SetDestructionListener(&listener);
    b2BodyDef def;
    ground = world.CreateBody(&def);
  }

  static Collider2DEntry* EntryOf(const b2Fixture* f) {
    return reinterpret_cast<Collider2DEntry*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
  }

  // Looks only at the collider's own object, not its parents. Null also when the rigidbody exists
  // but is not in the world, which RemoveBody relies on.
  Body2DEntry* BodyOf(const Collider2D& c) {
    Rigidbody2D* rb = c.gameObject()->GetComponent<Rigidbody2D>();
    if (!rb || rb->slot_ < 0) return nullptr;
    return bodies[static_cast<size_t>(rb->slot_)].get();
  }

  b2Body* NativeBody(const Collider2DEntry& e) const {
    return e.body >= 0 ? bodies[static_cast<size_t>(e.body)]->body : e.own;
  }

  // Box2D derives mass from shape area at density 1, while the rigidbody states its mass directly.
  // The inertia is scaled in proportion: shapes giving mass 4 and inertia 2 with a wanted mass of
  // 1 end up with inertia 0.5. Needed again whenever fixtures are added to or taken off a body.
  void ApplyMass(Body2DEntry& b) {
    if (b.rb->bodyType() != RigidbodyType2D::Dynamic) return;
    b.body->ResetMassData();
    b2MassData md;
    b.body->GetMassData(&md);
    const float want = std::max(b.rb->mass(), 1e-4f);
    if (md.mass > 0) {
      md.I *= want / md.mass;
    } else {
      // No fixtures with area, so there is nothing to scale: use a nominal inertia around the
      // body's origin so that torque still turns it.
      md.I = want * 0.1f;
      md.center = {0, 0};
    }
    md.mass = want;
    if (b.rb->freezeRotation()) md.I = 0;
    b.body->SetMassData(&md);
  }

  // Expects the entry to be placed and its fixture list empty. Sizes take the absolute scale,
  // while offsets and points take the signed one, so a negative scale mirrors positions without
  // producing negative extents. The shapes can be locals because CreateFixture copies them.
  void MakeFixtures(Collider2DEntry& e) {
    Collider2D& c = *e.collider;
    b2Body* body = NativeBody(e);
    const Vector3 s3 = c.transform()->lossyScale();
    const Vector2 s{std::fabs(s3.x), std::fabs(s3.y)};
    e.scale = s;
    const Vector2 off{c.offset().x * s3.x, c.offset().y * s3.y};
    b2FixtureDef def;
    def.friction = c.sharedMaterial().friction;
    def.restitution = c.sharedMaterial().bounciness;
    def.isSensor = c.isTrigger();
    def.density = 1;
    // The link EntryOf follows back from a fixture in contacts and queries; the entry must outlive
    // its fixtures.
    def.userData.pointer = reinterpret_cast<uintptr_t>(&e);
    auto add = [&](const b2Shape& shape) {
      def.shape = &shape;
      e.fixtures.push_back(body->CreateFixture(&def));
    };
    switch (c.kind()) {
      case Collider2D::Kind::Circle: {
        b2CircleShape shape;
        shape.m_p = B(off);
        // A circle can't become an ellipse, so the larger axis wins: radius 0.5 at scale (2, 3)
        // gives 1.5.
        shape.m_radius = std::fabs(static_cast<CircleCollider2D&>(c).radius()) * std::max(s.x, s.y);
        if (shape.m_radius > 0) add(shape);
        break;
      }
      case Collider2D::Kind::Box: {
        const Vector2 size = static_cast<BoxCollider2D&>(c).size();
        const float hx = std::fabs(size.x) * s.x * 0.5f, hy = std::fabs(size.y) * s.y * 0.5f;
        // Boxes thinner than Box2D's collision tolerance get no fixture at all; the collider stays
        // registered but touches nothing.
        if (hx < b2_linearSlop || hy < b2_linearSlop) break;
        b2PolygonShape shape;
        shape.SetAsBox(hx, hy, B(off), 0);
        add(shape);
        break;
      }
      case Collider2D::Kind::Polygon: {
        std::vector<b2Vec2> pts;
        for (Vector2 p : static_cast<PolygonCollider2D&>(c).points()) pts.push_back({p.x * s3.x + off.x, p.y * s3.y + off.y});
        b2PolygonShape shape;
        shape.Set(pts.data(), static_cast<int32>(pts.size()));
        add(shape);
        break;
      }
      case Collider2D::Kind::Edge: {
        const auto& points = static_cast<EdgeCollider2D&>(c).points();
        for (size_t i = 1; i < points.size(); ++i) {
          const b2Vec2 a{points[i - 1].x * s3.x + off.x, points[i - 1].y * s3.y + off.y};
          const b2Vec2 bb{points[i].x * s3.x + off.x, points[i].y * s3.y + off.y};
          // Points closer together than the tolerance make a degenerate segment, so it is left
          // out.
          if (b2DistanceSquared(a, bb) < b2_linearSlop * b2_linearSlop) continue;
          b2EdgeShape shape;
          shape.SetTwoSided(a, bb);
          add(shape);
        }
        break;
      }
      // Built from two end circles and a box between them. A vertical capsule of size (1, 3) has r
      // = 0.5 and half = 1: circles at y -1 and +1 from the offset and a box of half extents (0.5,
      // 1). If the length does not exceed the width, half is 0, the circles coincide and the box
      // is dropped.
      case Collider2D::Kind::Capsule: {
        auto& cap = static_cast<CapsuleCollider2D&>(c);
        const float w = std::fabs(cap.size().x) * s.x, h = std::fabs(cap.size().y) * s.y;
        const bool vertical = cap.direction() == CapsuleCollider2D::Direction::Vertical;
        const float r = (vertical ? w : h) * 0.5f;
        const float half = std::max(0.0f, (vertical ? h : w) * 0.5f - r);
        if (r <= 0) break;
        for (float sign : {-1.0f, 1.0f}) {
          b2CircleShape circle;
          circle.m_radius = r;
          circle.m_p = vertical ? b2Vec2{off.x, off.y + sign * half} : b2Vec2{off.x + sign * half, off.y};
          add(circle);
        }
        if (half > b2_linearSlop) {
          b2PolygonShape box;
          box.SetAsBox(vertical ? r : half, vertical ? half : r, B(off), 0);
          add(box);
        }
        break;
      }
    }
  }

  // Must run while own and body still name the body the fixtures were made on, since that is where
  // they are destroyed.
  void DropFixtures(Collider2DEntry& e) {
    b2Body* body = NativeBody(e);
    if (body)
      for (b2Fixture* f : e.fixtures) body->DestroyFixture(f);
    e.fixtures.clear();
  }

  // Forgets the pairs of a collider without sending exit. If it still touches something after the
  // next step, that contact is reported as an enter again.
  void DropPairs(int32_t id) {
    for (auto it = pairs.begin(); it != pairs.end();)
      it = (it->first.first == id || it->first.second == id) ? pairs.erase(it) : std::next(it);
  }

  // Puts the collider on its rigidbody's body if that is in the world, otherwise on a new static
  // body at the transform's pose. The mass is reapplied because the new fixtures changed what
  // Box2D computed.
  void Place(Collider2DEntry& e) {
    Body2DEntry* b = BodyOf(*e.collider);
    if (b) {
      e.body = b->slot;
    } else {
      b2BodyDef def;
      const Transform* t = e.collider->transform();
      def.position = {t->position().x, t->position().y};
      def.angle = ZAngle(t);
      e.own = world.CreateBody(&def);
    }
    MakeFixtures(e);
    if (b) ApplyMass(*b);
  }

  // Reverse of Place. The fixtures go first, then the mass is recomputed without them, and body is
  // cleared last because both earlier steps read it.
  void Unplace(Collider2DEntry& e) {
    DropFixtures(e);
    if (e.own) world.DestroyBody(e.own);
    e.own = nullptr;
    if (e.body >= 0) ApplyMass(*bodies[static_cast<size_t>(e.body)]);
    e.body = -1;
  }

  void Add(Collider2D* c) {
    int32_t slot;
    if (!freeEntries.empty()) {
      slot = freeEntries.back();
      freeEntries.pop_back();
    } else {
      entries.emplace_back();
      slot = static_cast<int32_t>(entries.size() - 1);
    }
    auto e = std::make_unique<Collider2DEntry>();
    e->collider = c;
    e->anchor = c->Anchor();
    e->id = c->GetInstanceID();
    e->slot = slot;
    e->order = nextOrder++;
    e->version = c->transform()->changeVersion();
    c->slot_ = slot;
    Collider2DEntry& ref = *e;
    entries[static_cast<size_t>(slot)] = std::move(e);
    Place(ref);
  }

  // Does nothing if the collider is not registered. The entry is moved into a local so that it
  // lives until Unplace has destroyed the fixtures that point to it.
  void Remove(Collider2D* c) {
    if (c->slot_ < 0) return;
    const int32_t slot = c->slot_;
    std::unique_ptr<Collider2DEntry> e = std::move(entries[static_cast<size_t>(slot)]);
    c->slot_ = -1;
    freeEntries.push_back(slot);
    DropPairs(e->id);
    Unplace(*e);
  }

  void ApplyBodySettings(Body2DEntry& b) {
    const Rigidbody2D& rb = *b.rb;
    b.body->SetType(rb.bodyType() == RigidbodyType2D::Dynamic     ? b2_dynamicBody
                    : rb.bodyType() == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                                  : b2_staticBody);
    b.body->SetGravityScale(rb.gravityScale());
    b.body->SetLinearDamping(rb.drag());
    b.body->SetAngularDamping(rb.angularDrag());
    b.body->SetFixedRotation(rb.freezeRotation());
    b.body->SetEnabled(rb.simulated());
    // Has to come last: changing the type or the fixed rotation makes Box2D recompute the mass
    // from the shapes, which would replace the rigidbody's own value.
    ApplyMass(b);
  }

  void AddBody(Rigidbody2D* rb) {
    int32_t slot;
    if (!freeBodies.empty()) {
      slot = freeBodies.back();
      freeBodies.pop_back();
    } else {
      bodies.emplace_back();
      slot = static_cast<int32_t>(bodies.size() - 1);
    }
    auto b = std::make_unique<Body2DEntry>();
    b->rb = rb;
    b->anchor = rb->Anchor();
    b->slot = slot;
    const Transform* t = rb->transform();
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = {t->position().x, t->position().y};
    def.angle = ZAngle(t);
    // Velocities kept by the component while it had no body; RemoveBody stores them there, so a
    // body that leaves and returns keeps its motion.
    def.linearVelocity = B(rb->pendingVelocity_);
    def.angularVelocity = rb->pendingAngularVelocity_ * kDeg;
    b->body = world.CreateBody(&def);
    b->version = t->changeVersion();
    rb->slot_ = slot;
    Body2DEntry& ref = *b;
    bodies[static_cast<size_t>(slot)] = std::move(b);
    // Colliders registered before the rigidbody sit on static bodies of their own; move them onto
    // the new body. ApplyBodySettings sets the mass once afterwards, so MakeFixtures is called
    // directly rather than through Place.
    for (auto& e : entries)
      if (e && e->collider->gameObject() == rb->gameObject()) {
        DropPairs(e->id);
        Unplace(*e);
        e->body = slot;
        MakeFixtures(*e);
      }
    ApplyBodySettings(ref);
    // Joints that were waiting for this body can be built now.
    RebuildJoints();
  }

  // Saves the velocities, destroys the body and gives its colliders static bodies of their own.
  // Attached joints die with the body and are cleared through SayGoodbye, but their entries stay
  // for a later rebuild.
  void RemoveBody(Rigidbody2D* rb) {
    if (rb->slot_ < 0) return;
    const int32_t slot = rb->slot_;
    Body2DEntry& b = *bodies[static_cast<size_t>(slot)];
    rb->pendingVelocity_ = V(b.body->GetLinearVelocity());
    rb->pendingAngularVelocity_ = b.body->GetAngularVelocity() / kDeg;
    for (auto& e : entries)
      if (e && e->body == slot) {
        DropPairs(e->id);
        e->fixtures.clear();  // go with the body
        e->body = -1;
      }
    world.DestroyBody(b.body);
    bodies[static_cast<size_t>(slot)].reset();
    // Must precede the loop below: Place asks BodyOf, which would otherwise return the slot just
    // emptied.
    rb->slot_ = -1;
    freeBodies.push_back(slot);
    for (auto& e : entries)
      if (e && e->body < 0 && !e->own && e->collider->gameObject() == rb->gameObject()) Place(*e);
  }

  // ---- joints ----
  b2Body* JointBody(Rigidbody2D* rb) const {
    return rb && rb->slot_ >= 0 ? bodies[static_cast<size_t>(rb->slot_)]->body : nullptr;
  }

  // Leaves native null and returns if the joint's own body, or a connected body that was named, is
  // not in the world; AddBody tries again through RebuildJoints. With no connected body the joint
  // is tied to the ground body.
  void BuildJoint(Joint2DEntry& je) {
    Joint2D& j = *je.joint;
    Rigidbody2D* own = j.gameObject()->GetComponent<Rigidbody2D>();
    b2Body* a = JointBody(own);
    if (!a) return;
    Rigidbody2D* other = j.connectedBody();
    b2Body* b = other ? JointBody(other) : ground;
    if (!b) return;
    const b2Vec2 worldAnchor = a->GetWorldPoint(B(j.anchor()));
    b2Vec2 localB = B(j.connectedAnchor());
    // Chooses the point on the other body that coincides with the anchor now, and writes it back
    // to the component. Against the ground this is simply the anchor's world position.
    if (j.autoConfigureConnectedAnchor()) {
      localB = b->GetLocalPoint(worldAnchor);
      j.connectedAnchor_ = V(localB);
    }
    switch (j.kind()) {
      case Joint2D::Kind::Distance: {
        auto& dj = static_cast<DistanceJoint2D&>(j);
        b2DistanceJointDef def;
        def.bodyA = a;
        def.bodyB = b;
        def.localAnchorA = B(j.anchor());
        def.localAnchorB = localB;
        // Measured from the current poses and stored in the component. The length is then kept at
        // Box2D's tolerance or more, so it can't be zero.
        if (dj.autoConfigureDistance()) dj.distance_ = b2Distance(worldAnchor, b->GetWorldPoint(localB));
        def.length = std::max(dj.distance(), b2_linearSlop);
        // Equal minimum and maximum lengths act as a rigid rod; a minimum of 0 acts as a rope that
        // only stops the bodies moving further apart.
        def.minLength = dj.maxDistanceOnly() ? 0.0f : def.length;
        def.maxLength = def.length;
        def.collideConnected = j.enableCollision();
        je.native = world.CreateJoint(&def);
        break;
      }
      case Joint2D::Kind::Hinge: {
        auto& hj = static_cast<HingeJoint2D&>(j);
        b2RevoluteJointDef def;
        def.bodyA = a;
        def.bodyB = b;
        def.localAnchorA = B(j.anchor());
        def.localAnchorB = localB;
        // Makes the angle at the time of building count as zero, so the limits and JointAngle are
        // measured from that pose.
        def.referenceAngle = b->GetAngle() - a->GetAngle();
        def.enableLimit = hj.useLimits();
        // Sorted because Box2D needs lower <= upper: limits given as 45 and -30 become -30 to 45
        // degrees.
        def.lowerAngle = std::min(hj.lowerAngle(), hj.upperAngle()) * kDeg;
        def.upperAngle = std::max(hj.lowerAngle(), hj.upperAngle()) * kDeg;
        def.enableMotor = hj.useMotor();
        def.motorSpeed = hj.motorSpeed() * kDeg;
        def.maxMotorTorque = hj.maxMotorTorque();
        def.collideConnected = j.enableCollision();
        je.native = world.CreateJoint(&def);
        break;
      }
      case Joint2D::Kind::Fixed: {
        b2WeldJointDef def;
        def.bodyA = a;
        def.bodyB = b;
        def.localAnchorA = B(j.anchor());
        def.localAnchorB = localB;
        def.referenceAngle = b->GetAngle() - a->GetAngle();
        def.collideConnected = j.enableCollision();
        je.native = world.CreateJoint(&def);
        break;
      }
    }
  }

  void RebuildJoints() {
    for (auto& je : joints)
      if (je && !je->native && je->anchor->object) BuildJoint(*je);
  }

  // ---- sync ----
  void SyncAll() {
    // The global version moves on when transforms change, so with nothing changed this costs one
    // comparison and queries can call it freely.
    if (Transform::currentVersion() == syncedAt) return;
    for (auto& e : entries) {
      if (!e) continue;
      const Transform* t = e->collider->transform();
      const uint64_t v = t->changeVersion();
      if (v == e->version) continue;
      e->version = v;
      const Vector3 s = t->lossyScale();
      // The old fixtures can't be resized, so they are replaced. Their pairs go too, as the
      // contacts behind them are destroyed.
      if (std::fabs(s.x) != e->scale.x || std::fabs(s.y) != e->scale.y) {
        DropPairs(e->id);
        DropFixtures(*e);
        MakeFixtures(*e);
      }
      if (e->own) e->own->SetTransform({t->position().x, t->position().y}, ZAngle(t));
    }
    // A transform changed from outside places the body directly, without a velocity, and wakes it
    // so that it reacts to its new surroundings. The body's linear and angular velocities are
    // kept.
    for (auto& b : bodies) {
      if (!b) continue;
      const Transform* t = b->rb->transform();
      const uint64_t v = t->changeVersion();
      if (v == b->version) continue;
      b->version = v;
      b->body->SetTransform({t->position().x, t->position().y}, ZAngle(t));
      b->body->SetAwake(true);
    }
    syncedAt = Transform::currentVersion();
  }

  void Step(float dt) {
    SyncAll();
    for (auto& b : bodies) {
      if (!b) continue;
      b->velocityBeforeStep = V(b->body->GetLinearVelocity());
      if (b->hasTarget) {
        if (b->body->GetType() == b2_kinematicBody) {
          // Reaches the pose over the step, pushing what is in the way.
          const b2Vec2 v = (1.0f / dt) * (b->targetPos - b->body->GetPosition());
          b->body->SetLinearVelocity(v);
          b->body->SetAngularVelocity((b->targetAngle - b->body->GetAngle()) / dt);
        } else {
          // Other body types jump to the target before the simulation instead of travelling there.
          b->body->SetTransform(b->targetPos, b->targetAngle);
        }
        b->body->SetAwake(true);
      }
    }
    listener.impulses.clear();
    world.Step(dt, std::max(1, owner->velocityIterations), std::max(1, owner->positionIterations));
    for (auto& b : bodies) {
      if (!b) continue;
      if (b->hasTarget && b->body->GetType() == b2_kinematicBody) {
        // The velocity existed only to reach the target; left in place, the body would keep
        // drifting in later steps.
        b->body->SetLinearVelocity({0, 0});
        b->body->SetAngularVelocity(0);
      }
      b->hasTarget = false;
      Transform* t = b->rb->transform();
      const b2Vec2 p = b->body->GetPosition();
      const Vector3 e = t->eulerAngles();
      // Only x, y and the z rotation belong to the 2D simulation; the depth and the other two
      // angles are taken from the transform unchanged.
      t->SetPositionAndRotation({p.x, p.y, t->position().z}, Quaternion::Euler(e.x, e.y, b->body->GetAngle() / kDeg));
      // Recorded after the write, here and for the colliders below, so that the next SyncAll does
      // not mistake the step's own results for moves made from outside.
      b->version = t->changeVersion();
    }
    for (auto& e : entries)
      if (e && e->body >= 0) e->version = e->collider->transform()->changeVersion();
    syncedAt = Transform::currentVersion();
    Report();
  }

  // ---- reports ----
  void Report() {
    std::map<PairKey, PairState> now;
    for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
      if (!c->IsTouching() || !c->IsEnabled()) continue;
      Collider2DEntry* ea = EntryOf(c->GetFixtureA());
      Collider2DEntry* eb = EntryOf(c->GetFixtureB());
      if (!ea || !eb || ea == eb) continue;
      const bool trigger = c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor();
      // The smaller id goes first, so a pair has the same key whichever way round Box2D lists its
      // fixtures.
      const bool flip = ea->id > eb->id;
      Collider2DEntry* lo = flip ? eb : ea;
      Collider2DEntry* hi = flip ? ea : eb;
      auto [it, fresh] = now.try_emplace(PairKey{lo->id, hi->id});
      PairState& ps = it->second;
      // Further contacts of the same pair, such as from the parts of a capsule, only add points.
      // The trigger flag can come from the first one because a collider's fixtures share it.
      if (fresh) {
        ps.trigger = trigger;
        ps.a = lo->anchor;
        ps.b = hi->anchor;
        Fill(ps.forA, lo, hi);
        Fill(ps.forB, hi, lo);
      }
      if (trigger) continue;
      b2WorldManifold wm;
      c->GetWorldManifold(&wm);
      const int n = c->GetManifold()->pointCount;
      const auto found = listener.impulses.find(c);
      // The contact's total is split evenly over its points: impulses 3 and 5 add up to 8, so both
      // points report 4.
      const float impulse = found == listener.impulses.end() ? 0.0f : found->second / static_cast<float>(std::max(n, 1));
      // The manifold normal points from A to B.
      const Vector2 nAB = V(wm.normal);
      for (int i = 0; i < n; ++i) {
        const Vector2 p = V(wm.points[i]);
        // Each side gets the normal pointing towards itself. If A has id 7, B has id 3 and the
        // normal is (0, 1), the pair is flipped, B is the low side and gets (0, 1), and A gets (0,
        // -1).
        const Vector2 towardsLo = flip ? nAB : Vector2{-nAB.x, -nAB.y};
        ps.forA.contacts.push_back({p, towardsLo, wm.separations[i], impulse});
        ps.forB.contacts.push_back({p, {-towardsLo.x, -towardsLo.y}, wm.separations[i], impulse});
      }
    }
    std::map<PairKey, PairState> previous = std::move(pairs);
    pairs = std::move(now);
    std::vector<std::pair<int, const PairState*>> events;
    for (const auto& [key, ps] : pairs) events.emplace_back(previous.count(key) ? 1 : 0, &ps);
    // Pairs no longer touching are sent as exits, after the enters and stays, with the data from
    // the last step in which they touched.
    for (const auto& [key, ps] : previous)
      if (!pairs.count(key)) events.emplace_back(2, &ps);
    for (const auto& [kind, ps] : events) Deliver(kind, *ps);
  }

  Vector2 VelocityOf(const Collider2DEntry* e) const {
    return e->body >= 0 ? bodies[static_cast<size_t>(e->body)]->velocityBeforeStep : Vector2{};
  }

  // Seen from self: collider is the other party and otherCollider is self. A self moving at (2, 0)
  // into a static collider gets a relative velocity of (-2, 0).
  void Fill(Collision2D& c, Collider2DEntry* self, Collider2DEntry* other) {
    c.collider = other->collider;
    c.otherCollider = self->collider;
    c.rigidbody = other->body >= 0 ? bodies[static_cast<size_t>(other->body)]->rb : nullptr;
    c.relativeVelocity = VelocityOf(other) - VelocityOf(self);
  }

  // Tells both sides, the smaller id first. A pair is dropped silently if either collider has been
  // destroyed in the meantime.
  static void Deliver(int kind, const PairState& ps) {
    auto* a = static_cast<Collider2D*>(ps.a->object);
    auto* b = static_cast<Collider2D*>(ps.b->object);
    if (!a || !b) return;
    const auto anchorA = ps.a, anchorB = ps.b;
    auto send = [&](Collider2D* self, Collider2D* other, const Collision2D& data) {
      DeliverReport(self->gameObject(), [&](Behaviour* beh) {
        if (ps.trigger) {
          if (kind == 0) beh->OnTriggerEnter2D(other);
          else if (kind == 1) beh->OnTriggerStay2D(other);
          else beh->OnTriggerExit2D(other);
        } else {
          if (kind == 0) beh->OnCollisionEnter2D(data);
          else if (kind == 1) beh->OnCollisionStay2D(data);
          else beh->OnCollisionExit2D(data);
        }
      });
    };
    send(a, b, ps.forA);
    // The handlers just run may have destroyed one of the two, so both are tested again before the
    // other side is told.
    if (anchorA->object && anchorB->object) send(b, a, ps.forB);
  }

  // Shared filter of the queries. Bit n of the mask stands for layer n: mask 5 admits layers 0 and
  // 2. The casts to unsigned keep the shift well defined when the mask is negative.
  bool Admits(const Collider2DEntry& e, int32_t mask) const {
    if (e.collider->isTrigger() && !owner->queriesHitTriggers) return false;
    return (static_cast<uint32_t>(mask) >> (static_cast<uint32_t>(e.collider->gameObject()->layer()) & 31u)) & 1u;
  }
};

namespace {
bool Filter2D::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
  const Collider2DEntry* a = PhysicsWorld2D::Impl::EntryOf(fa);
  const Collider2DEntry* b = PhysicsWorld2D::Impl::EntryOf(fb);
  if (!a || !b) return true;
  // Colliders on the same rigidbody never collide with each other.
  if (a->body >= 0 && a->body == b->body) return false;
  // The layer matrix is kept by the 3D world and applies to both.
  if (!PhysicsWorld::Get().LayersCollide(a->collider->gameObject()->layer(), b->collider->gameObject()->layer()))
    return false;
  return !impl->ignored.count({std::min(a->id, b->id), std::max(a->id, b->id)}) && b2ContactFilter::ShouldCollide(fa, fb);
}
}  // namespace

PhysicsWorld2D::PhysicsWorld2D() : impl_(std::make_unique<Impl>()) { impl_->owner = this; }

// Components can outlive the world. Their slots are reset so that later calls from them are seen
// as not registered, but only where the anchor shows that the component still exists.
PhysicsWorld2D::~PhysicsWorld2D() {
  for (auto& e : impl_->entries)
    if (e && e->anchor->object) e->collider->slot_ = -1;
  for (auto& b : impl_->bodies)
    if (b && b->anchor->object) b->rb->slot_ = -1;
  for (auto& j : impl_->joints)
    if (j && j->anchor->object) j->joint->slot_ = -1;
}

PhysicsWorld2D& PhysicsWorld2D::Get() { return Runtime::Current().physics2D(); }

void PhysicsWorld2D::AddCollider(Collider2D* c) {
  if (c->slot_ < 0) impl_->Add(c);
}
void PhysicsWorld2D::RemoveCollider(Collider2D* c) { impl_->Remove(c); }
// Rebuilds the collider from scratch. It therefore gets a new creation order, and its touching
// pairs are forgotten.
void PhysicsWorld2D::ColliderChanged(Collider2D* c) {
  if (c->slot_ < 0) return;
  impl_->Remove(c);
  impl_->Add(c);
}
void PhysicsWorld2D::AddBody(Rigidbody2D* rb) {
  if (rb->slot_ < 0) impl_->AddBody(rb);
}
void PhysicsWorld2D::RemoveBody(Rigidbody2D* rb) { impl_->RemoveBody(rb); }
void PhysicsWorld2D::BodyChanged(Rigidbody2D* rb) {
  if (rb->slot_ >= 0) impl_->ApplyBodySettings(*impl_->bodies[static_cast<size_t>(rb->slot_)]);
}

// A new joint goes at the end, and holes left by removed joints are not refilled. The entry is
// kept even if BuildJoint could not make the native joint yet.
void PhysicsWorld2D::AddJoint(Joint2D* j) {
  if (j->slot_ >= 0) return;
  auto e = std::make_unique<Joint2DEntry>();
  e->joint = j;
  e->anchor = j->Anchor();
  j->slot_ = static_cast<int32_t>(impl_->joints.size());
  impl_->jointList.push_back(e.get());
  impl_->BuildJoint(*e);
  impl_->joints.push_back(std::move(e));
}

void PhysicsWorld2D::RemoveJoint(Joint2D* j) {
  if (j->slot_ < 0) return;
  auto& slot = impl_->joints[static_cast<size_t>(j->slot_)];
  if (slot->native) impl_->world.DestroyJoint(slot->native);
  auto& list = impl_->jointList;
  list.erase(std::remove(list.begin(), list.end(), slot.get()), list.end());
  // Later joints are found by index, so a hole in the middle has to stay. With joints 0, 1 and 2,
  // removing 1 leaves a hole; removing 2 afterwards trims both.
  slot.reset();
  j->slot_ = -1;
  // Compact: joints keep their slots in order.
  auto& v = impl_->joints;
  while (!v.empty() && !v.back()) v.pop_back();
}

namespace {
// Requires a body that is in the world: the slot is not checked, and -1 would index out of range.
b2Body& NativeOf(const PhysicsWorld2D::Impl& impl, int32_t slot) { return *impl.bodies[static_cast<size_t>(slot)]->body; }
}  // namespace

Vector2 PhysicsWorld2D::Velocity(const Rigidbody2D& rb) const { return V(NativeOf(*impl_, rb.slot_).GetLinearVelocity()); }
void PhysicsWorld2D::SetVelocity(const Rigidbody2D& rb, Vector2 v) {
  NativeOf(*impl_, rb.slot_).SetLinearVelocity(B(v));
  // Box2D itself wakes a body only for a non-zero velocity; this wakes it for zero too.
  NativeOf(*impl_, rb.slot_).SetAwake(true);
}
float PhysicsWorld2D::AngularVelocity(const Rigidbody2D& rb) const {
  return NativeOf(*impl_, rb.slot_).GetAngularVelocity() / kDeg;
}
void PhysicsWorld2D::SetAngularVelocity(const Rigidbody2D& rb, float degrees) {
  NativeOf(*impl_, rb.slot_).SetAngularVelocity(degrees * kDeg);
}
Vector2 PhysicsWorld2D::Position(const Rigidbody2D& rb) const {
  // Picks up a transform that was moved since the last step, so the answer matches it at once.
  impl_->SyncAll();
  return V(NativeOf(*impl_, rb.slot_).GetPosition());
}
float PhysicsWorld2D::Rotation(const Rigidbody2D& rb) const {
  impl_->SyncAll();
  return NativeOf(*impl_, rb.slot_).GetAngle() / kDeg;
}
void PhysicsWorld2D::AddForce(const Rigidbody2D& rb, Vector2 force, const Vector2* at, ForceMode2D mode) {
  b2Body& b = NativeOf(*impl_, rb.slot_);
  // Without a point the force acts at the centre of mass and causes no rotation.
  const b2Vec2 point = at ? B(*at) : b.GetWorldCenter();
  if (mode == ForceMode2D::Force)
    b.ApplyForce(B(force), point, true);
  else
    b.ApplyLinearImpulse(B(force), point, true);
}
void PhysicsWorld2D::AddTorque(const Rigidbody2D& rb, float torque, ForceMode2D mode) {
  b2Body& b = NativeOf(*impl_, rb.slot_);
  if (mode == ForceMode2D::Force)
    b.ApplyTorque(torque, true);
  else
    b.ApplyAngularImpulse(torque, true);
}
void PhysicsWorld2D::MovePose(const Rigidbody2D& rb, const Vector2* position, const float* degrees) {
  Body2DEntry& b = *impl_->bodies[static_cast<size_t>(rb.slot_)];
  // Starts from the current pose so that a call giving only a position or only an angle leaves the
  // other as it is. Two such calls before one step combine into a single target.
  if (!b.hasTarget) {
    b.targetPos = b.body->GetPosition();
    b.targetAngle = b.body->GetAngle();
  }
  if (position) b.targetPos = B(*position);
  if (degrees) b.targetAngle = *degrees * kDeg;
  b.hasTarget = true;
}
bool PhysicsWorld2D::IsSleeping(const Rigidbody2D& rb) const { return !NativeOf(*impl_, rb.slot_).IsAwake(); }
void PhysicsWorld2D::SetAwake(const Rigidbody2D& rb, bool awake) { NativeOf(*impl_, rb.slot_).SetAwake(awake); }

// Degrees turned since the joint was built, or 0 while there is no native joint.
float PhysicsWorld2D::JointAngle(const HingeJoint2D& j) const {
  if (j.slot_ < 0 || !impl_->joints[static_cast<size_t>(j.slot_)]->native) return 0;
  return static_cast<b2RevoluteJoint*>(impl_->joints[static_cast<size_t>(j.slot_)]->native)->GetJointAngle() / kDeg;
}

// Box2D edges have no inside, so an edge collider never contains a point.
bool PhysicsWorld2D::OverlapPoint(const Collider2D& c, Vector2 p) {
  if (c.slot_ < 0) return false;
  impl_->SyncAll();
  for (b2Fixture* f : impl_->entries[static_cast<size_t>(c.slot_)]->fixtures)
    if (f->TestPoint(B(p))) return true;
  return false;
}

// A collider that is not in the world, or has no fixtures, gives an empty box at its transform's
// position. The depth is always zero, at the transform's z.
Bounds PhysicsWorld2D::BoundsOf(const Collider2D& c) {
  const Vector3 z = c.transform()->position();
  if (c.slot_ < 0) return Bounds(z, {});
  impl_->SyncAll();
  const Collider2DEntry& e = *impl_->entries[static_cast<size_t>(c.slot_)];
  b2AABB box;
  bool any = false;
  for (b2Fixture* f : e.fixtures)
    for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) {
      b2AABB part;
      f->GetShape()->ComputeAABB(&part, f->GetBody()->GetTransform(), i);
      // Polygons and edges carry a thin skin the bounds leave out.
      const b2Shape::Type type = f->GetShape()->GetType();
      if (type == b2Shape::e_polygon || type == b2Shape::e_edge) {
        // With Box2D's usual skin of 0.01, a box one unit wide measures -0.51 to 0.51; removing
        // the skin gives -0.5 to 0.5.
        const b2Vec2 skin(f->GetShape()->m_radius, f->GetShape()->m_radius);
        part.lowerBound += skin;
        part.upperBound -= skin;
      }
      if (any)
        box.Combine(part);
      else
        box = part;
      any = true;
    }
  if (!any) return Bounds(z, {});
  Bounds out;
  out.SetMinMax({box.lowerBound.x, box.lowerBound.y, z.z}, {box.upperBound.x, box.upperBound.y, z.z});
  return out;
}

namespace {
// Collects one hit per collider, the nearest among its fixtures. Returning -1 skips a fixture, and
// returning 1 goes on without shortening the ray, since Box2D does not report fixtures in order of
// distance.
struct RayGather2D : b2RayCastCallback {
  PhysicsWorld2D::Impl& impl;
  int32_t mask;
  float length;
  std::vector<RaycastHit2D>& out;
  RayGather2D(PhysicsWorld2D::Impl& i, int32_t m, float l, std::vector<RaycastHit2D>& o)
      : impl(i), mask(m), length(l), out(o) {}
  float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
    Collider2DEntry* e = PhysicsWorld2D::Impl::EntryOf(f);
    if (!e || !impl.Admits(*e, mask)) return -1;
    for (auto& h : out)
      if (h.collider == e->collider) {
        if (fraction < h.fraction) h = {V(point), V(normal), fraction * length, fraction, e->collider};
        return 1;
      }
    out.push_back({V(point), V(normal), fraction * length, fraction, e->collider});
    return 1;
  }
};

struct PointGather2D : b2QueryCallback {
  std::vector<b2Fixture*> found;
  bool ReportFixture(b2Fixture* f) override {
    found.push_back(f);
    return true;
  }
};
}  // namespace

int PhysicsWorld2D::Raycast(Vector2 origin, Vector2 direction, float distance, int32_t mask,
                            std::vector<RaycastHit2D>& out, bool closest) {
  out.clear();
  const float len = direction.magnitude();
  // Written as !(distance >= 0) so that NaN is refused along with negative values.
  if (len < 1e-12f || !(distance >= 0) || !std::isfinite(origin.x + origin.y)) return 0;
  impl_->SyncAll();
  // Direction (3, 4) with distance 10 becomes (0.6, 0.8) and ends at origin + (6, 8); a hit at
  // fraction 0.25 is then at distance 2.5.
  const Vector2 d = direction * (1.0f / len);
  const float dist = std::min(distance, kLongRay);
  const b2Vec2 p1 = B(origin), p2 = B(origin + d * dist);
  RayGather2D g(*impl_, mask, dist, out);
  // Box2D needs a ray of non-zero length; at distance 0 only the test of the start point below can
  // find something.
  if (dist > 0) impl_->world.RayCast(&g, p1, p2);
  // Box2D's ray cast does not report a circle or polygon the ray starts in, so these are looked up
  // separately. They count as hits at distance 0 with the normal facing back along the ray,
  // replacing a farther hit on the same collider.
  if (queriesStartInColliders) {
    PointGather2D pg;
    b2AABB box;
    box.lowerBound = p1 - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = p1 + b2Vec2(1e-4f, 1e-4f);
    impl_->world.QueryAABB(&pg, box);
    for (b2Fixture* f : pg.found) {
      Collider2DEntry* e = Impl::EntryOf(f);
      if (!e || !impl_->Admits(*e, mask) || !f->TestPoint(p1)) continue;
      bool seen = false;
      for (auto& h : out)
        if (h.collider == e->collider) {
          h = {origin, d * -1.0f, 0, 0, e->collider};
          seen = true;
        }
      if (!seen) out.push_back({origin, d * -1.0f, 0, 0, e->collider});
    }
  }
  // Equal fractions, common when starting inside several colliders, fall back to creation order.
  // This must precede the cut to one hit, as the gathered hits are unordered.
  std::stable_sort(out.begin(), out.end(), [&](const RaycastHit2D& a, const RaycastHit2D& b) {
    if (a.fraction != b.fraction) return a.fraction < b.fraction;
    return impl_->entries[static_cast<size_t>(a.collider->slot_)]->order <
           impl_->entries[static_cast<size_t>(b.collider->slot_)]->order;
  });
  if (closest && out.size() > 1) out.resize(1);
  return static_cast<int>(out.size());
}

// Crosses a 3D ray with the plane z = collider depth and tests the point found there. From z = -10
// with direction (0, 0, 1), a collider at z = 0 is met at 10. A ray parallel to these planes hits
// nothing.
RaycastHit2D PhysicsWorld2D::RayIntersection(const Ray& ray, float distance, int32_t mask) {
  impl_->SyncAll();
  RaycastHit2D best;
  float bestAlong = INFINITY;
  std::vector<const Collider2DEntry*> order;
  for (auto& e : impl_->entries)
    if (e) order.push_back(e.get());
  std::sort(order.begin(), order.end(), [](auto* a, auto* b) { return a->order < b->order; });
  for (const Collider2DEntry* e : order) {
    if (!impl_->Admits(*e, mask) || std::fabs(ray.direction.z) < 1e-9f) continue;
    const float along = (e->collider->transform()->position().z - ray.origin.z) / ray.direction.z;
    // Because of >= a tie keeps the earlier find, and the entries are visited in creation order,
    // so the oldest collider wins.
    if (along < 0 || along > distance || along >= bestAlong) continue;
    const Vector3 p = ray.GetPoint(along);
    for (b2Fixture* f : e->fixtures)
      if (f->TestPoint({p.x, p.y})) {
        bestAlong = along;
        best = {{p.x, p.y}, {0, 0}, along, 0, e->collider};
        break;
      }
  }
  return best;
}

// A radius of 0 or less tests the point itself, which edges never contain; otherwise a circle is
// tested against the exact shapes. The box query before it only narrows down the candidates.
void PhysicsWorld2D::Overlap(Vector2 point, float radius, int32_t mask, std::vector<Collider2D*>& out, bool firstOnly) {
  out.clear();
  impl_->SyncAll();
  const float r = std::max(radius, 0.0f);
  PointGather2D pg;
  b2AABB box;
  box.lowerBound = B(point) - b2Vec2(r + 1e-4f, r + 1e-4f);
  box.upperBound = B(point) + b2Vec2(r + 1e-4f, r + 1e-4f);
  impl_->world.QueryAABB(&pg, box);
  b2CircleShape probe;
  probe.m_radius = std::max(r, 1e-4f);
  b2Transform at;
  at.Set(B(point), 0);
  std::vector<Collider2DEntry*> found;
  for (b2Fixture* f : pg.found) {
    Collider2DEntry* e = Impl::EntryOf(f);
    // A collider with several fixtures is listed once.
    if (!e || !impl_->Admits(*e, mask) || std::find(found.begin(), found.end(), e) != found.end()) continue;
    bool overlaps = r <= 0 ? f->TestPoint(B(point)) : false;
    for (int i = 0; !overlaps && r > 0 && i < f->GetShape()->GetChildCount(); ++i)
      overlaps = b2TestOverlap(&probe, 0, f->GetShape(), i, at, f->GetBody()->GetTransform());
    if (overlaps) found.push_back(e);
  }
  // Sorted before firstOnly applies, so that the single result is the oldest overlapping collider
  // and not the one Box2D happened to find first.
  std::sort(found.begin(), found.end(), [](auto* a, auto* b) { return a->order < b->order; });
  for (auto* e : found) {
    out.push_back(e->collider);
    if (firstOnly) break;
  }
}

// Works by instance id, so it can be called before the colliders are in the world and still holds
// after they are removed and added again.
void PhysicsWorld2D::IgnoreCollision(const Collider2D* a, const Collider2D* b, bool ignore) {
  if (!a || !b) return;
  const int32_t x = a->GetInstanceID(), y = b->GetInstanceID();
  const std::pair<int32_t, int32_t> key{std::min(x, y), std::max(x, y)};
  if (ignore)
    impl_->ignored.insert(key);
  else
    impl_->ignored.erase(key);
  // Existing contacts are filtered again at the next step.
  for (const Collider2D* c : {a, b})
    if (c->slot_ >= 0)
      for (b2Fixture* f : impl_->entries[static_cast<size_t>(c->slot_)]->fixtures) f->Refilter();
}
bool PhysicsWorld2D::Ignored(const Collider2D* a, const Collider2D* b) const {
  if (!a || !b) return false;
  const int32_t x = a->GetInstanceID(), y = b->GetInstanceID();
  return impl_->ignored.count({std::min(x, y), std::max(x, y)}) > 0;
}

void PhysicsWorld2D::SyncTransforms() { impl_->SyncAll(); }
void PhysicsWorld2D::Step(float dt) { impl_->Step(dt); }
Vector2 PhysicsWorld2D::gravity() const { return V(impl_->world.GetGravity()); }
void PhysicsWorld2D::SetGravity(Vector2 g) { impl_->world.SetGravity(B(g)); }

}  // namespace Engine
