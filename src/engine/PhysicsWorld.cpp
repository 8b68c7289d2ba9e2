/*
 * Runs the 3D world on Bullet: it mirrors colliders, rigidbodies and joints as native objects,
 * steps them, and answers rays, sweeps, overlaps and controller moves. Components hold a slot
 * index into the world's tables, and native objects point back to the table entries. Transforms
 * flow in through SyncAll, which queries and Step call first; Step then applies move targets and
 * springs, simulates, writes poses back and reports contacts. Boxes, spheres and capsules are
 * measured by one exact shape-sum test, other shapes by Bullet. Handlers run last in a step,
 * because they may remove colliders or bodies.
 */
#include "engine/PhysicsWorld.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <utility>

#include "engine/BuildSettings.h"
#include "engine/CharacterController.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Joint.h"
#include "engine/Log.h"
#include "engine/ReportDelivery.h"
#include "engine/ShapeQueries.h"
#include "engine/Rigidbody.h"
#include "engine/Runtime.h"
#include "engine/Terrain.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace Engine {

namespace {

btVector3 B(Vector3 v) { return {v.x, v.y, v.z}; }
btQuaternion B(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
Vector3 V(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
Quaternion Q(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
float MaxOf(Vector3 v) { return std::max(v.x, std::max(v.y, v.z)); }
// Any axis other than 0 or 1 reads z, so callers must keep the index within 0 to 2.
float Comp(Vector3 v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }

// A ray longer than any level: infinite distances become this.
constexpr float kLongRay = 100000.0f;
// Bodies slower than these (units and radians per second) for a while fall asleep.
constexpr float kSleepLinear = 0.1f;
constexpr float kSleepAngular = 0.1f;
// Contacts up to this separation count as touching.
constexpr float kContactOffset = 0.01f;

// Stored as the user index of a native object, telling what type its user pointer has. The values
// start at 1 so that temporary query objects, marked 0, are taken for neither.
enum class ObjectKind : int { Collider = 1, Body = 2 };

using detail::DeliverReport;

}  // namespace

// One collider in the world.
struct ColliderEntry {
  Collider* collider = nullptr;
  // Shared with the component. Its `object` turns null once the component is destroyed, so it is
  // tested before `collider` is used wherever the component may already be gone.
  std::shared_ptr<ObjectAnchor> anchor;
  int32_t id = 0;
  int32_t slot = -1;
  // Creation order. Slots are reused and cannot give it, so compound children and overlap results
  // are sorted by this number.
  uint64_t order = 0;
  Collider::Kind kind = Collider::Kind::Box;
  bool trigger = false;
  // Shape dimensions after scaling: box half extents / sphere radius in x / capsule (radius,
  // segment half length, axis).
  Vector3 dims;
  int axis = 1;
  // Bullet's mesh and heightfield shapes read the vertex, index and height arrays below in place.
  // Those vectors must not be resized while a shape built on them is in use.
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btTriangleIndexVertexArray> meshArray;
  std::vector<float> meshVertices;
  std::vector<int> meshIndices;
  std::vector<float> heights;
  std::shared_ptr<const CollisionMesh> mesh;  // for uvs
  std::unique_ptr<btCollisionObject> object;  // own object: static, trigger or controller
  // Read together with `object`. Body set and no object: the shape is part of the body. Both set:
  // an object of its own that follows the body. Object only: it stands alone. Neither: there was
  // no shape to build.
  int32_t body = -1;                          // slot of the carrying body
  btTransform offset = btTransform::getIdentity();  // shape in the transform's frame
  // Absolute world scale the shape was built for; SyncEntry compares against it to see when a
  // rebuild is due.
  Vector3 scale;
  Vector3 pos;
  Quaternion rot;
  uint64_t version = 0;  // of the transform when last synced
  uint64_t listenerStep = 0;
  bool listener = false;  // has a behaviour that may hear reports (as of listenerStep)
  PhysicMaterial material;
};

struct BodyEntry {
  Rigidbody* rb = nullptr;
  std::shared_ptr<ObjectAnchor> anchor;
  int32_t id = 0;
  int32_t slot = -1;
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btEmptyShape> empty;
  // The order matters: position i here is child i of the compound and entry i of `materials`,
  // which is how a contact's child index leads back to a collider.
  std::vector<int32_t> colliders;  // carried entries, compound child order
  Vector3 pos;
  Quaternion rot;
  uint64_t version = 0;
  // Taken before the solver runs. Afterwards the velocities already contain the bounce, and a
  // report would give the wrong impact speed.
  Vector3 velocityBeforeStep;  // for reports
  btTransform poseBeforeStep = btTransform::getIdentity();
  bool activeBeforeStep = true;
  // How many colliders follow this body as separate objects. MoveBodyTriggers skips its scan of
  // the entries when it is 0.
  int ownObjects = 0;
  std::vector<PhysicMaterial> materials;  // of the carried colliders, in child order          // trigger colliders riding along as objects of their own
  // Set by MovePose and consumed by the next Step, which sets movedToTarget so that WriteBack also
  // copies a kinematic body's pose to its transform.
  bool hasTarget = false;
  bool movedToTarget = false;  // by MovePosition / MoveRotation in this step
  Vector3 targetPos;
  Quaternion targetRot;
};

struct JointEntry {
  Joint* joint = nullptr;
  std::shared_ptr<ObjectAnchor> anchor;
  std::unique_ptr<btTypedConstraint> constraint;
  int32_t bodyA = -1, bodyB = -1;  // slots; -1 for the world
  // Needed beside `constraint`, since for a spring a null constraint does not mean that the joint
  // still has to be made.
  bool made = false;               // springs are made without a constraint
  btVector3 localA, localB;        // anchors in each body's space (B: world when no body)
};

namespace {
// Declared ahead because Impl's Present calls both, while their definitions need helpers from the
// query section further down.
bool ExactKind(Collider::Kind k);
bool ShapesTouch(const ColliderEntry& a, const btTransform& wa, const ColliderEntry& b, const btTransform& wb,
                 double inflate);

// Filters new broadphase pairs by layer, ignored pairs and what can ever touch.
struct PairFilter : btOverlapFilterCallback {
  PhysicsWorld::Impl* impl = nullptr;
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

// Asked for the cached pairs when contacts are computed. The base class test is not called, so
// PairAllowed alone decides here.
struct Dispatcher : btCollisionDispatcher {
  using btCollisionDispatcher::btCollisionDispatcher;
  PhysicsWorld::Impl* impl = nullptr;
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;
};
}  // namespace

// All native state of the world. The order of the first members matters: the dispatcher is built
// from `config`, and `world` from the four before it. Entries and bodies are declared later and so
// destroyed earlier, which is why ~PhysicsWorld takes them out of `world` first.
struct PhysicsWorld::Impl {
  PhysicsWorld* owner = nullptr;
  btDefaultCollisionConfiguration config;
  Dispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  PairFilter filter;

  // Indexed by slot, with null for a free one. The entries are held by unique_ptr because native
  // objects keep their addresses as user pointers; storing them by value would leave those
  // dangling whenever the vector grew.
  std::vector<std::unique_ptr<ColliderEntry>> entries;
  std::vector<int32_t> freeEntries;
  std::vector<std::unique_ptr<BodyEntry>> bodies;
  std::vector<int32_t> freeBodies;
  uint64_t nextOrder = 0;
  uint64_t syncedAt = 0;  // transform version when everything was last synced
  // Instance-id pairs, lower id first. Ids are used and not slots, because a slot changes hands
  // while the id stays with the component through a remove and add.
  std::set<std::pair<int32_t, int32_t>> ignored;
  std::vector<std::unique_ptr<JointEntry>> joints;

  struct PairState {
    bool trigger = false;
    std::shared_ptr<ObjectAnchor> a, b;  // a has the lower instance id
    Collision forA, forB;
  };
  using PairKey = std::pair<int32_t, int32_t>;
  // Compared with the pairs of the next step to tell enter, stay and exit apart. Erasing a pair
  // here means that no exit is reported for it.
  std::map<PairKey, PairState> pairs;  // touching after the last step

  Impl() {
    dispatcher.impl = this;
    filter.impl = this;
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    // Bullet then refreshes the boxes of active objects only. Code that moves a static or sleeping
    // object must call updateSingleAabb itself, or the broadphase keeps finding it at the old
    // place.
    world.setForceUpdateAllAabbs(false);
    world.getSolverInfo().m_numIterations = 6;
  }

  btRigidBody& Native(const Rigidbody& rb) const;
  uint64_t OrderOf(const Collider* c) const { return entries[static_cast<size_t>(c->slot_)]->order; }

  // ---- classification ----
  struct Side {
    ColliderEntry* entry = nullptr;  // own object of a collider
    BodyEntry* body = nullptr;       // a body (entry is null) or the body carrying `entry`
  };
  // Finds out what a native object stands for. A body with its carried colliders gives `body`
  // alone; a trigger following a body gives both fields; a free static collider gives `entry`
  // alone. An unknown user index gives an empty Side, which callers must check.
  Side SideOf(const btCollisionObject* o) {
    Side s;
    if (o->getUserIndex() == static_cast<int>(ObjectKind::Collider)) {
      s.entry = static_cast<ColliderEntry*>(o->getUserPointer());
      if (s.entry->body >= 0) s.body = bodies[static_cast<size_t>(s.entry->body)].get();
    } else if (o->getUserIndex() == static_cast<int>(ObjectKind::Body)) {
      s.body = static_cast<BodyEntry*>(o->getUserPointer());
    }
    return s;
  }
  static bool IsTrigger(const Side& s) { return s.entry && s.entry->trigger; }
  static bool IsController(const Side& s) { return s.entry && s.entry->kind == Collider::Kind::Controller; }
  // A collider with its own object is not dynamic even when it follows a dynamic body, because the
  // solver does not move it. IsMover does count it.
  static bool IsDynamic(const Side& s) { return s.body && !s.entry && !s.body->rb->isKinematic(); }
  static bool IsMover(const Side& s) { return s.body || IsController(s); }
  // Needs an entry or a body; an empty Side would dereference null. PairAllowed has ruled that out
  // before it calls this.
  static int LayerOf(const Side& s) {
    const Component* c = s.entry ? static_cast<const Component*>(s.entry->collider)
                                 : static_cast<const Component*>(s.body->rb);
    return c->gameObject()->layer();
  }

  // Layers and ignored pairs are checked when a pair first overlaps (and again when the matrix or
  // the ignored pairs change); the kind rule at every step.
  bool PairAllowed(const Side& a, const Side& b, bool layers) {
    if (!(a.entry || a.body) || !(b.entry || b.body)) return false;
    // A trigger on a body's object would otherwise meet that same body for as long as both exist.
    if (a.body && a.body == b.body) return false;
    if (layers && !owner->LayersCollide(LayerOf(a), LayerOf(b))) return false;
    if (layers && !ignored.empty() && AllIgnored(a, b)) return false;
    // A trigger pair needs one side that can move, so a static trigger and a wall are skipped
    // while a controller entering a trigger counts. Solid pairs need a dynamic body: a kinematic
    // platform against a wall, or two controllers, yield nothing.
    if (IsTrigger(a) || IsTrigger(b)) return IsMover(a) || IsMover(b);
    return IsDynamic(a) || IsDynamic(b);
  }
  // The broadphase sees a body as one object, so its pair can be dropped only if every collider
  // combination is ignored. With two colliders on a body and one of them ignored against a wall,
  // the pair stays.
  bool AllIgnored(const Side& a, const Side& b) {
    auto ids = [&](const Side& s) {
      std::vector<int32_t> out;
      if (s.entry)
        out.push_back(s.entry->id);
      else
        for (int32_t e : s.body->colliders) out.push_back(entries[static_cast<size_t>(e)]->id);
      return out;
    };
    for (int32_t x : ids(a))
      for (int32_t y : ids(b))
        if (!ignored.count({std::min(x, y), std::max(x, y)})) return false;
    return true;
  }

  // ---- shapes ----
  static Vector3 LossyAbs(const Collider& c) { return Abs(c.transform()->lossyScale()); }

  // Builds the shape at its final scale, so that native transforms carry no scale. Leaves `shape`
  // null when the mesh or terrain data is absent; callers must test for that before making an
  // object.
  void BuildShape(ColliderEntry& e) {
    Collider& c = *e.collider;
    const Vector3 s = LossyAbs(c);
    e.scale = s;
    e.shape.reset();
    // The shape goes first and its vertex array second, since the shape refers to the array and
    // the array to the vectors refilled below.
    e.meshArray.reset();
    Vector3 center;
    switch (c.kind()) {
      case Collider::Kind::Box: {
        auto& box = static_cast<BoxCollider&>(c);
        center = box.center();
        // Half extents: size (2, 1, 1) at scale (1, 3, 1) gives (1, 1.5, 0.5).
        e.dims = Vector3::Scale(Abs(box.size()), s) * 0.5f;
        e.shape = std::make_unique<btBoxShape>(B(e.dims));
        break;
      }
      case Collider::Kind::Sphere: {
        auto& sp = static_cast<SphereCollider&>(c);
        center = sp.center();
        // A sphere cannot be stretched, so the largest scale is used: radius 0.5 at scale (1, 2,
        // 1) gives radius 1.
        e.dims = {std::fabs(sp.radius()) * MaxOf(s), 0, 0};
        e.shape = std::make_unique<btSphereShape>(e.dims.x);
        break;
      }
      case Collider::Kind::Capsule:
      case Collider::Kind::Controller: {
        float r, h;
        int axis;
        if (c.kind() == Collider::Kind::Capsule) {
          auto& cap = static_cast<CapsuleCollider&>(c);
          center = cap.center();
          r = cap.radius();
          h = cap.height();
          axis = std::clamp(cap.direction(), 0, 2);
        } else {
          auto& cc = static_cast<CharacterController&>(c);
          center = cc.center();
          r = cc.radius();
          h = cc.height();
          axis = 1;
        }
        const float other = axis == 0 ? std::max(s.y, s.z) : axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
        const float radius = std::fabs(r) * other;
        // Height includes the round ends, `half` does not. Height 2 and radius 0.5 give 1 - 0.5 =
        // 0.5. If the height is below twice the radius the segment is clamped to 0 and the capsule
        // becomes a sphere.
        const float half = std::max(0.0f, std::fabs(h) * Comp(s, axis) * 0.5f - radius);
        e.dims = {radius, half, 0};
        e.axis = axis;
        if (axis == 0)
          e.shape = std::make_unique<btCapsuleShapeX>(radius, 2 * half);
        else if (axis == 1)
          e.shape = std::make_unique<btCapsuleShape>(radius, 2 * half);
        else
          e.shape = std::make_unique<btCapsuleShapeZ>(radius, 2 * half);
        break;
      }
      case Collider::Kind::Mesh: {
        auto& mc = static_cast<MeshCollider&>(c);
        e.mesh = mc.sharedMesh();
        if (!e.mesh) break;
        // The signed scale, unlike the sizes above, because negative scale has to mirror the
        // vertices.
        const Vector3 scale = c.transform()->lossyScale();
        if (mc.convex()) {
          auto hull = std::make_unique<btConvexHullShape>();
          // `false` postpones the box update, which would otherwise be repeated for each point;
          // recalcLocalAabb then does it once.
          for (Vector3 v : e.mesh->vertices) hull->addPoint(B(Vector3::Scale(v, scale)), false);
          hull->recalcLocalAabb();
          e.shape = std::move(hull);
          break;
        }
        e.meshVertices.clear();
        for (Vector3 v : e.mesh->vertices) {
          const Vector3 w = Vector3::Scale(v, scale);
          e.meshVertices.insert(e.meshVertices.end(), {w.x, w.y, w.z});
        }
        e.meshIndices.assign(e.mesh->triangles.begin(), e.mesh->triangles.end());
        btIndexedMesh im;
        im.m_numTriangles = static_cast<int>(e.meshIndices.size() / 3);
        // Only pointers are handed over. Bullet copies neither list, so meshIndices and
        // meshVertices must stay as they are until the shape is gone.
        im.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(e.meshIndices.data());
        im.m_triangleIndexStride = 3 * sizeof(int);
        im.m_numVertices = static_cast<int>(e.meshVertices.size() / 3);
        im.m_vertexBase = reinterpret_cast<const unsigned char*>(e.meshVertices.data());
        im.m_vertexStride = 3 * sizeof(float);
        e.meshArray = std::make_unique<btTriangleIndexVertexArray>();
        e.meshArray->addIndexedMesh(im, PHY_INTEGER);
        e.shape = std::make_unique<btBvhTriangleMeshShape>(e.meshArray.get(), true);
        break;
      }
      case Collider::Kind::Terrain: {
        auto& tc = static_cast<TerrainCollider&>(c);
        const auto& data = tc.terrainData();
        if (!data) break;
        const int res = data->heightmapResolution();
        const Vector3 size = data->size();
        e.heights.resize(data->heights().size());
        // Heights are stored as fractions of size.y and turned into world units here, so the shape
        // needs no vertical scaling.
        for (size_t i = 0; i < e.heights.size(); ++i) e.heights[i] = data->heights()[i] * size.y;
        auto hf = std::make_unique<btHeightfieldTerrainShape>(res, res, e.heights.data(), 0.0f, size.y, 1, false);
        hf->setLocalScaling({size.x / static_cast<float>(res - 1), 1.0f, size.z / static_cast<float>(res - 1)});
        e.shape = std::move(hf);
        // Bullet centres a heightfield on the middle of its range, while the transform marks its
        // corner. Size (100, 20, 100) therefore needs an offset of (50, 10, 50).
        center = {size.x * 0.5f, size.y * 0.5f, size.z * 0.5f};
        e.dims = size;
        // Terrains are not scaled by their transform.
        e.offset.setIdentity();
        e.offset.setOrigin(B(center));
        return;
      }
    }
    e.offset.setIdentity();
    // Signed scale again: centre (1, 0, 0) at x scale -2 lies at -2, on the mirrored side. The
    // offset holds no rotation, since capsule axes are covered by the shape types.
    e.offset.setOrigin(B(Vector3::Scale(center, c.transform()->lossyScale())));
  }

  btTransform TransformPose(const Transform* t) const {
    btTransform x;
    x.setOrigin(B(t->position()));
    x.setRotation(B(t->rotation()));
    return x;
  }

  // Pose of a collider's own object from its transform; controllers stay upright.
  btTransform OwnPose(const ColliderEntry& e) const {
    const Transform* t = e.collider->transform();
    if (e.kind == Collider::Kind::Controller) {
      btTransform x = btTransform::getIdentity();
      // The offset is added without being rotated, so turning the object neither tilts the capsule
      // nor swings its centre round the transform.
      x.setOrigin(B(t->position()) + e.offset.getOrigin());
      return x;
    }
    if (e.kind == Collider::Kind::Terrain) {
      btTransform x = btTransform::getIdentity();
      x.setOrigin(B(t->position()) + e.offset.getOrigin());
      return x;
    }
    return TransformPose(t) * e.offset;
  }

  // The shape's world pose now.
  btTransform ShapeWorld(const ColliderEntry& e) const {
    // A carried shape takes its pose from the body and not from the transform, so that it agrees
    // with what the solver has just computed.
    if (e.body >= 0 && !e.object) {
      const BodyEntry& b = *bodies[static_cast<size_t>(e.body)];
      return b.body->getWorldTransform() * e.offset;
    }
    if (e.object) return e.object->getWorldTransform();
    // Reached by entries that have no shape; BoundsOf can ask about those.
    return OwnPose(e);
  }

  // ---- entries ----
  int32_t NewEntrySlot() {
    // The slot freed last is handed out first, so a Remove followed at once by Add gives a
    // collider its old slot back.
    if (!freeEntries.empty()) {
      const int32_t s = freeEntries.back();
      freeEntries.pop_back();
      return s;
    }
    entries.emplace_back();
    return static_cast<int32_t>(entries.size() - 1);
  }

  BodyEntry* BodyOf(const Collider& c) {
    Rigidbody* rb = c.gameObject()->GetComponent<Rigidbody>();
    // A body that is not in the world counts as absent. The collider then stands alone until
    // AddBody takes it over.
    if (!rb || rb->slot_ < 0) return nullptr;
    return bodies[static_cast<size_t>(rb->slot_)].get();
  }

  // Triggers, controllers, terrain and non-convex meshes cannot be part of the moving compound and
  // get objects of their own.
  bool CarriedByBody(const ColliderEntry& e) const {
    return !e.trigger && e.kind != Collider::Kind::Controller && e.kind != Collider::Kind::Terrain &&
           !(e.kind == Collider::Kind::Mesh && !static_cast<MeshCollider*>(e.collider)->convex());
  }

  // Puts a collider into the world as an object of its own, static when alone and kinematic when
  // it follows a body or is a controller. Any earlier object must have been removed from the world
  // already, because e.object is overwritten here.
  void MakeOwnObject(ColliderEntry& e, BodyEntry* body) {
    auto obj = std::make_unique<btCollisionObject>();
    obj->setCollisionShape(e.shape.get());
    obj->setUserPointer(&e);
    obj->setUserIndex(static_cast<int>(ObjectKind::Collider));
    int flags = obj->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    // Contacts are still found, which the trigger reports need, but the solver does not push on
    // them.
    if (e.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (body || e.kind == Collider::Kind::Controller) {
      flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
      // Such objects are moved from outside the solver, so they must not fall asleep.
      obj->setActivationState(DISABLE_DEACTIVATION);
    } else {
      flags |= btCollisionObject::CF_STATIC_OBJECT;
    }
    obj->setCollisionFlags(flags);
    obj->setFriction(e.material.dynamicFriction);
    obj->setRestitution(e.material.bounciness);
    obj->setWorldTransform(body ? body->body->getWorldTransform() * e.offset : OwnPose(e));
    e.body = body ? body->slot : -1;
    if (body) ++body->ownObjects;
    e.object = std::move(obj);
    // The wide masks let everything through; the real choice is made by PairFilter and Dispatcher.
    world.addCollisionObject(e.object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  }

  void Add(Collider* c) {
    const int32_t slot = NewEntrySlot();
    auto e = std::make_unique<ColliderEntry>();
    e->collider = c;
    e->anchor = c->Anchor();
    e->id = c->GetInstanceID();
    e->slot = slot;
    e->order = nextOrder++;
    e->kind = c->kind();
    e->trigger = c->isTrigger();
    e->material = c->material();
    const Transform* t = c->transform();
    e->pos = t->position();
    e->rot = t->rotation();
    e->version = t->changeVersion();
    BuildShape(*e);
    c->slot_ = slot;
    ColliderEntry& ref = *e;
    entries[static_cast<size_t>(slot)] = std::move(e);
    // The entry still keeps its slot, so a later ColliderChanged can build it properly once there
    // is data.
    if (!ref.shape) return;  // nothing to collide with (no mesh or terrain data)
    BodyEntry* body = BodyOf(*c);
    if (body && CarriedByBody(ref)) {
      ref.body = body->slot;
      // A new child changes the body's shape, inertia and materials, so the native body is made
      // afresh.
      RebuildBody(*body);
    } else {
      MakeOwnObject(ref, body);
    }
  }

  // Forgets the contacts of one collider without reporting exits. If it still touches something at
  // the next step, that is reported as a new enter.
  void DropPairs(int32_t id) {
    for (auto it = pairs.begin(); it != pairs.end();)
      it = (it->first.first == id || it->first.second == id) ? pairs.erase(it) : std::next(it);
  }

  void Remove(Collider* c) {
    if (c->slot_ < 0) return;
    const int32_t slot = c->slot_;
    // Held in this local until the function ends: on the carried path the old native body still
    // points to the shape until RebuildBody has replaced it.
    std::unique_ptr<ColliderEntry> e = std::move(entries[static_cast<size_t>(slot)]);
    c->slot_ = -1;
    freeEntries.push_back(slot);
    DropPairs(e->id);
    if (e->object) {
      world.removeCollisionObject(e->object.get());
      // Keeps the body's count in step with the objects that follow it.
      if (e->body >= 0) --bodies[static_cast<size_t>(e->body)]->ownObjects;
    } else if (e->body >= 0) {
      BodyEntry& b = *bodies[static_cast<size_t>(e->body)];
      b.colliders.erase(std::remove(b.colliders.begin(), b.colliders.end(), slot), b.colliders.end());
      e->body = -1;
      RebuildBody(b);
    }
  }

  // ---- bodies ----
  void RebuildBody(BodyEntry& b) {
    // Carried colliders, in their creation order.
    b.colliders.clear();
    // The colliders are collected from the entries each time, so `e->body` decides who belongs and
    // b.colliders is merely a result of it.
    for (const auto& e : entries)
      if (e && e->body == b.slot && !e->object && e->shape) b.colliders.push_back(e->slot);
    std::sort(b.colliders.begin(), b.colliders.end(), [&](int32_t x, int32_t y) {
      return entries[static_cast<size_t>(x)]->order < entries[static_cast<size_t>(y)]->order;
    });
    Vector3 v, w;
    btTransform pose = TransformPose(b.rb->transform());
    const bool had = b.body != nullptr;
    // Constraints refer to the native body and have to go before it does. MakeJoints at the end
    // makes them again on the new one.
    if (had) DropJointsOf(b.slot);
    if (had) {
      // An existing body keeps its motion and pose through the rebuild; a new one starts from the
      // transform and the pending velocities.
      v = V(b.body->getLinearVelocity());
      w = V(b.body->getAngularVelocity());
      pose = b.body->getWorldTransform();
      world.removeRigidBody(b.body.get());
    } else {
      v = b.rb->pendingVelocity_;
      w = b.rb->pendingAngularVelocity_;
    }
    btCollisionShape* shape;
    b.compound.reset();
    if (b.colliders.empty()) {
      // Bullet needs a shape even for a body without colliders. It is created once and kept for
      // later rebuilds.
      if (!b.empty) b.empty = std::make_unique<btEmptyShape>();
      shape = b.empty.get();
    } else if (b.colliders.size() == 1 &&
               entries[static_cast<size_t>(b.colliders[0])]->offset.getOrigin().fuzzyZero()) {
      shape = entries[static_cast<size_t>(b.colliders[0])]->shape.get();
    } else {
      b.compound = std::make_unique<btCompoundShape>(false, static_cast<int>(b.colliders.size()));
      for (int32_t s : b.colliders) {
        const ColliderEntry& e = *entries[static_cast<size_t>(s)];
        b.compound->addChildShape(e.offset, e.shape.get());
      }
      shape = b.compound.get();
    }
    const Rigidbody& rb = *b.rb;
    // Bullet takes mass 0 to mean immovable. That is wanted for kinematic bodies, while the lower
    // bound keeps a dynamic body with mass 0 from becoming one.
    const float mass = rb.isKinematic() ? 0.0f : std::max(rb.mass(), 1e-7f);
    btVector3 inertia(1, 1, 1);
    if (mass > 0 && !b.colliders.empty()) shape->calculateLocalInertia(mass, inertia);
    // An empty shape has no volume to derive inertia from, so the mass stands in on each axis and
    // the body can still be turned.
    if (mass > 0 && b.colliders.empty()) inertia = btVector3(mass, mass, mass);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_startWorldTransform = pose;
    // Damping is left to Step, which applies drag itself; values here would slow the body twice.
    info.m_linearDamping = 0;
    info.m_angularDamping = 0;
    if (!b.colliders.empty()) {
      const PhysicMaterial& m = entries[static_cast<size_t>(b.colliders[0])]->material;
      // Just starting values from the first collider; CombineMaterials sets friction and
      // restitution for each new contact.
      info.m_friction = m.dynamicFriction;
      info.m_restitution = m.bounciness;
    }
    // Destroys the old native body, which must be out of the world by now, as done above.
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setUserPointer(&b);
    b.body->setUserIndex(static_cast<int>(ObjectKind::Body));
    // Without this flag Bullet does not call the contact-added callback and the combine modes have
    // no effect.
    b.body->setCollisionFlags(b.body->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    b.materials.clear();
    // Copied in child order because MaterialOf gets only a native object and cannot reach the
    // entry table.
    for (int32_t s : b.colliders) b.materials.push_back(entries[static_cast<size_t>(s)]->material);
    b.body->setSleepingThresholds(kSleepLinear, kSleepAngular);
    if (rb.isKinematic()) {
      b.body->setCollisionFlags(b.body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      b.body->setActivationState(DISABLE_DEACTIVATION);
    }
    world.addRigidBody(b.body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    // Must follow addRigidBody, which gives a dynamic body the world's gravity and would undo a
    // body's own choice to have none.
    ApplyBodySettings(b);
    if (!rb.isKinematic()) {
      b.body->setLinearVelocity(B(v));
      b.body->setAngularVelocity(B(w));
    }
    b.pos = b.rb->transform()->position();
    b.rot = b.rb->transform()->rotation();
    b.version = b.rb->transform()->changeVersion();
    MakeJoints();
  }

  void ApplyBodySettings(BodyEntry& b) {
    const Rigidbody& rb = *b.rb;
    const auto c = static_cast<uint8_t>(rb.constraints());
    // A factor of 0 freezes an axis. Bits 2, 4 and 8 are position x, y and z; 16, 32 and 64 are
    // rotation x, y and z. A value of 112 thus stops all turning and leaves movement free.
    b.body->setLinearFactor({(c & 2) ? 0.0f : 1.0f, (c & 4) ? 0.0f : 1.0f, (c & 8) ? 0.0f : 1.0f});
    b.body->setAngularFactor({(c & 16) ? 0.0f : 1.0f, (c & 32) ? 0.0f : 1.0f, (c & 64) ? 0.0f : 1.0f});
    // Keeps the world's gravity from being written over this body's, so useGravity stays under our
    // control. In return, SetGravity has to visit the bodies itself.
    b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b.body->setGravity(rb.useGravity() && !rb.isKinematic() ? B(owner->gravity()) : btVector3(0, 0, 0));
    if (rb.collisionDetectionMode() != CollisionDetectionMode::Discrete) {
      btVector3 mn, mx;
      b.body->getCollisionShape()->getAabb(btTransform::getIdentity(), mn, mx);
      // A quarter of the box diagonal, halved again below. A unit cube has diagonal 1.73, so r is
      // 0.43 and both the threshold and the swept radius are 0.22: moving farther than that in one
      // step starts the continuous test.
      const float r = 0.5f * (mx - mn).length() * 0.5f;
      b.body->setCcdMotionThreshold(r * 0.5f);
      b.body->setCcdSweptSphereRadius(r * 0.5f);
    } else {
      b.body->setCcdMotionThreshold(0);
    }
  }

  void AddBody(Rigidbody* rb) {
    int32_t slot;
    if (!freeBodies.empty()) {
      slot = freeBodies.back();
      freeBodies.pop_back();
    } else {
      bodies.emplace_back();
      slot = static_cast<int32_t>(bodies.size() - 1);
    }
    auto b = std::make_unique<BodyEntry>();
    b->rb = rb;
    b->anchor = rb->Anchor();
    b->id = rb->GetInstanceID();
    b->slot = slot;
    rb->slot_ = slot;
    BodyEntry& ref = *b;
    bodies[static_cast<size_t>(slot)] = std::move(b);
    // The object's colliders move onto the body.
    for (auto& e : entries) {
      // Colliders on other objects, children included, are not taken. One without a shape has
      // nothing to move over.
      if (!e || e->collider->gameObject() != rb->gameObject() || !e->shape) continue;
      if (e->object) {
        DropPairs(e->id);
        world.removeCollisionObject(e->object.get());
        e->object.reset();
      }
      e->body = slot;
      if (!CarriedByBody(*e)) MakeOwnObject(*e, &ref);
    }
    RebuildBody(ref);
  }

  void RemoveBody(Rigidbody* rb) {
    if (rb->slot_ < 0) return;
    const int32_t slot = rb->slot_;
    std::unique_ptr<BodyEntry> b = std::move(bodies[static_cast<size_t>(slot)]);
    rb->slot_ = -1;
    freeBodies.push_back(slot);
    // Saved so that a body which is disabled and enabled again goes on at the speed it had;
    // RebuildBody reads these for a body without a native one.
    rb->pendingVelocity_ = V(b->body->getLinearVelocity());
    rb->pendingAngularVelocity_ = V(b->body->getAngularVelocity());
    // Constraints hold references to the native body, so they are removed before it.
    DropJointsOf(slot);
    world.removeRigidBody(b->body.get());
    for (auto& e : entries) {
      if (!e || e->body != slot) continue;
      DropPairs(e->id);
      if (e->object) {
        world.removeCollisionObject(e->object.get());
        e->object.reset();
      }
      e->body = -1;
      // The colliders stay in the world and become objects standing alone, placed by their
      // transforms.
      MakeOwnObject(*e, nullptr);
    }
  }

  // ---- joints ----
  void DropJoint(JointEntry& j) {
    // Leaves the entry in place with `made` false, which is what lets MakeJoints build the joint
    // again later. Calling it for a spring or an unmade joint does no harm.
    if (j.constraint) world.removeConstraint(j.constraint.get());
    j.constraint.reset();
    j.made = false;
  }
  void DropJointsOf(int32_t slot) {
    for (auto& j : joints)
      if (j && j->made && (j->bodyA == slot || j->bodyB == slot)) DropJoint(*j);
  }
  void MakeJoints() {
    // Goes over all joints and not just those of one body, so a joint that waited for its second
    // body is made as soon as that body arrives.
    for (auto& j : joints)
      if (j && !j->made && j->anchor->object) MakeJoint(*j);
  }

  // The joint's frame: x along the axis.
  static btMatrix3x3 AxisBasis(Vector3 axis) {
    // A near-zero axis falls back to x. The helper vector switches from y to z when the axis is
    // close to y, since the cross product of near-parallel vectors has no usable direction. Axis
    // (0, 1, 0) gives z = (1, 0, 0) and y = (0, 0, 1).
    btVector3 x = B(axis.magnitude() > 1e-6f ? axis.normalized() : Vector3{1, 0, 0});
    btVector3 y = std::fabs(x.y()) < 0.9f ? btVector3(0, 1, 0) : btVector3(0, 0, 1);
    btVector3 z = x.cross(y).normalized();
    y = z.cross(x).normalized();
    // The constructor takes rows, so this order puts x, y and z into the columns.
    return btMatrix3x3(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
  }

  void MakeJoint(JointEntry& je) {
    Joint& j = *je.joint;
    Rigidbody* own = j.gameObject()->GetComponent<Rigidbody>();
    // Leaves the joint unmade if either body is out of the world. RebuildBody calls MakeJoints,
    // which tries again.
    if (!own || own->slot_ < 0) return;
    BodyEntry& a = *bodies[static_cast<size_t>(own->slot_)];
    Rigidbody* other = j.connectedBody();
    if (other && other->slot_ < 0) return;
    BodyEntry* b = other ? bodies[static_cast<size_t>(other->slot_)].get() : nullptr;
    const Vector3 scale = own->transform()->lossyScale();
    // Native transforms have no scale, so the anchor is scaled here: (1, 0, 0) on an object scaled
    // by 2 lies 2 units out.
    je.localA = B(Vector3::Scale(j.anchor(), scale));
    btTransform frameA(AxisBasis(j.axis()), je.localA);
    const btTransform worldFrame = a.body->getWorldTransform() * frameA;
    btTransform frameB;
    if (j.autoConfigureConnectedAnchor()) {
      // Takes the present pose as the rest pose and stores it in the joint. This runs again
      // whenever the joint is remade, for instance after a body rebuild.
      frameB = b ? b->body->getWorldTransform().inverse() * worldFrame : worldFrame;
      j.connectedAnchor_ = V(frameB.getOrigin());
    } else {
      const btTransform bodyB = b ? b->body->getWorldTransform() : btTransform::getIdentity();
      // Only the anchor point is given by the user; the relative orientation is still taken from
      // the present poses.
      frameB = btTransform(bodyB.getBasis().inverse() * worldFrame.getBasis(), B(j.connectedAnchor()));
    }
    je.localB = frameB.getOrigin();
    je.bodyA = a.slot;
    je.bodyB = b ? b->slot : -1;
    je.made = true;
    if (j.kind() == Joint::Kind::Spring) return;
    // Bullet constraints need two bodies. The library's shared fixed body stands for the world,
    // and its identity pose makes frame B a world frame.
    btRigidBody& rbB = b ? *b->body : btTypedConstraint::getFixedBody();
    constexpr float kRad = 3.14159265f / 180.0f;
    if (j.kind() == Joint::Kind::Hinge) {
      // The hinge turns about its frames' z: x → z (a quarter turn about y).
      const btMatrix3x3 toZ(0, 0, -1, 0, 1, 0, 1, 0, 0);
      const btTransform hingeA(frameA.getBasis() * toZ, frameA.getOrigin());
      const btTransform hingeB(frameB.getBasis() * toZ, frameB.getOrigin());
      auto h = std::make_unique<btHingeConstraint>(*a.body, rbB, hingeA, hingeB);
      auto& hj = static_cast<HingeJoint&>(j);
      // The library measures the connected side against this body: the negated angle.
      if (hj.useLimits()) h->setLimit(-hj.limits().max * kRad, -hj.limits().min * kRad, 0.9f, 0.3f, 1.0f);
      if (hj.useMotor())
        h->enableAngularMotor(true, -hj.motor().targetVelocity * kRad, hj.motor().force * Time::fixedDeltaTime());
      world.addConstraint(h.get(), !j.enableCollision());
      je.constraint = std::move(h);
      // A sleeping body would ignore the new constraint until something else woke it.
      a.body->activate(true);
      if (b) b->body->activate(true);
      return;
    }
    auto c = std::make_unique<btGeneric6DofSpring2Constraint>(*a.body, rbB, frameA, frameB);
    const btVector3 locked(0, 0, 0), freeLo(1, 1, 1), freeHi(-1, -1, -1);
    // Starts with the six axes locked, which is already the whole of a fixed joint. The kinds
    // below open what they need.
    c->setLinearLowerLimit(locked);
    c->setLinearUpperLimit(locked);
    c->setAngularLowerLimit(locked);
    c->setAngularUpperLimit(locked);
    if (j.kind() == Joint::Kind::Configurable) {
      auto& cj = static_cast<ConfigurableJoint&>(j);
      const float ang[3][2] = {{cj.lowAngularXLimit, cj.highAngularXLimit},
                               {-cj.angularYLimit, cj.angularYLimit},
                               {-cj.angularZLimit, cj.angularZLimit}};
      for (int i = 0; i < 6; ++i) {
        const ConfigurableJointMotion m = cj.motion[i];
        if (m == ConfigurableJointMotion::Locked) continue;
        if (m == ConfigurableJointMotion::Free) {
          // Bullet reads a lower limit above the upper one as a free axis.
          c->setLimit(i, 1, -1);
        } else if (i < 3) {
          c->setLimit(i, -cj.linearLimit, cj.linearLimit);
        } else {
          // Axes 3 to 5 are angles in radians. The ends are sorted because swapped ones would read
          // as free and remove the limit altogether.
          c->setLimit(i, std::min(ang[i - 3][0], ang[i - 3][1]) * kRad, std::max(ang[i - 3][0], ang[i - 3][1]) * kRad);
        }
      }
    }
    if (j.kind() == Joint::Kind::Character) {
      const auto& ch = static_cast<const CharacterJoint&>(j);
      // Twist is the turn about the frame's x, the joint axis; the two swings are symmetric about
      // y and z.
      c->setLimit(3, std::min(ch.lowTwistLimit, ch.highTwistLimit) * kRad, std::max(ch.lowTwistLimit, ch.highTwistLimit) * kRad);
      c->setLimit(4, -std::fabs(ch.swing1Limit) * kRad, std::fabs(ch.swing1Limit) * kRad);
      c->setLimit(5, -std::fabs(ch.swing2Limit) * kRad, std::fabs(ch.swing2Limit) * kRad);
    }
    (void)freeLo;
    (void)freeHi;
    // Firm limits.
    for (int i = 0; i < 6; ++i) {
      // Corrects nine tenths of a limit error in each step and allows no softness.
      c->setParam(BT_CONSTRAINT_STOP_ERP, 0.9f, i);
      c->setParam(BT_CONSTRAINT_STOP_CFM, 0.0f, i);
    }
    world.addConstraint(c.get(), !j.enableCollision());
    je.constraint = std::move(c);
    a.body->activate(true);
    if (b) b->body->activate(true);
  }

  // Hinge springs turn towards the target angle: torque = −spring × error − damper × rate.
  void ApplyHingeSpring(JointEntry& je) {
    const auto& hj = static_cast<const HingeJoint&>(*je.joint);
    auto* h = static_cast<btHingeConstraint*>(je.constraint.get());
    btRigidBody& a = h->getRigidBodyA();
    btRigidBody& b = h->getRigidBodyB();
    const btVector3 axis = a.getWorldTransform().getBasis() * h->getAFrame().getBasis().getColumn(2);
    const float error = -h->getHingeAngle() - hj.spring().targetPosition * 3.14159265f / 180.0f;
    const float rate = (a.getAngularVelocity() - b.getAngularVelocity()).dot(axis);
    const btVector3 torque = axis * (-hj.spring().spring * error - hj.spring().damper * rate);
    // Woken at every step, which also resets the sleep timer, so a body on a sprung hinge does not
    // doze off short of its target.
    a.activate(true);
    a.applyTorque(torque);
    // The other side gets the opposite torque unless it cannot be turned anyway.
    if (!b.isStaticOrKinematicObject()) {
      b.activate(true);
      b.applyTorque(-torque);
    }
  }

  // Springs push before the step.
  void ApplySprings() {
    for (auto& je : joints) {
      if (je && je->constraint && je->joint->kind() == Joint::Kind::Hinge &&
          static_cast<const HingeJoint*>(je->joint)->useSpring())
        ApplyHingeSpring(*je);
      if (!je || !je->made || je->joint->kind() != Joint::Kind::Spring || !je->anchor->object) continue;
      const auto& sj = static_cast<const SpringJoint&>(*je->joint);
      btRigidBody& a = *bodies[static_cast<size_t>(je->bodyA)]->body;
      btRigidBody* b = je->bodyB >= 0 ? bodies[static_cast<size_t>(je->bodyB)]->body.get() : nullptr;
      const btVector3 pa = a.getWorldTransform() * je->localA;
      const btVector3 pb = b ? b->getWorldTransform() * je->localB : je->localB;
      const btVector3 d = pb - pa;
      const float len = d.length();
      // How far the length lies outside the allowed range. With 1 and 3, length 4 gives 1 and
      // pulls, 0.5 gives -0.5 and pushes, and 2 gives 0. The inner max keeps clamp valid when max
      // is set below min.
      const float excess = len - std::clamp(len, sj.minDistance(), std::max(sj.minDistance(), sj.maxDistance()));
      // Coinciding anchors have no direction to push in. Leaving before activate() also lets
      // bodies within the range fall asleep.
      if (len < 1e-6f || excess == 0) continue;
      const btVector3 dir = d / len;
      const btVector3 va = a.getVelocityInLocalPoint(pa - a.getCenterOfMassPosition());
      const btVector3 vb = b ? b->getVelocityInLocalPoint(pb - b->getCenterOfMassPosition()) : btVector3(0, 0, 0);
      // Force on `a` towards the other anchor. With spring 10, excess 1, damper 2 and anchors
      // parting at 0.5 it is 10 + 1 = 11; anchors that approach each other reduce it.
      const btVector3 f = dir * (sj.spring() * excess + sj.damper() * (vb - va).dot(dir));
      a.activate(true);
      // Bullet expects the point relative to the centre of mass, so the spring also turns a body
      // held off centre.
      a.applyForce(f, pa - a.getCenterOfMassPosition());
      if (b) {
        b->activate(true);
        b->applyForce(-f, pb - b->getCenterOfMassPosition());
      }
    }
  }

  // ---- sync ----
  void SyncEntry(ColliderEntry& e) {
    const Transform* t = e.collider->transform();
    const uint64_t version = t->changeVersion();
    if (version == e.version) return;
    e.version = version;
    const Vector3 p = t->position();
    const Quaternion r = t->rotation();
    const Vector3 s = LossyAbs(*e.collider);
    if (!(s.x == e.scale.x && s.y == e.scale.y && s.z == e.scale.z)) {
      Collider* c = e.collider;
      // Scale is built into the shape, so a change means a new entry. `e` is destroyed by Remove
      // and must not be touched afterwards, hence the immediate return.
      Remove(c);
      Add(c);
      return;
    }
    // Colliders on a body are placed by SyncBody, which moves them together.
    if (e.body >= 0 || !e.object) return;
    // The version can change while the pose stays the same, so the exact comparison avoids
    // pointless broadphase updates.
    if (p.x == e.pos.x && p.y == e.pos.y && p.z == e.pos.z && r.x == e.rot.x && r.y == e.rot.y && r.z == e.rot.z &&
        r.w == e.rot.w)
      return;
    e.pos = p;
    e.rot = r;
    e.object->setWorldTransform(OwnPose(e));
    e.object->setInterpolationWorldTransform(e.object->getWorldTransform());
    world.updateSingleAabb(e.object.get());
  }

  void SyncBody(BodyEntry& b) {
    const Transform* t = b.rb->transform();
    const uint64_t version = t->changeVersion();
    if (version == b.version) return;
    b.version = version;
    const Vector3 p = t->position();
    const Quaternion r = t->rotation();
    const bool moved = !(p.x == b.pos.x && p.y == b.pos.y && p.z == b.pos.z && r.x == b.rot.x && r.y == b.rot.y &&
                         r.z == b.rot.z && r.w == b.rot.w);
    if (!moved) return;
    b.pos = p;
    b.rot = r;
    btTransform x = TransformPose(t);
    b.body->setWorldTransform(x);
    // Setting both transforms makes this a jump: Bullet derives a kinematic body's velocity from
    // the difference between the two, and here there is none.
    b.body->setInterpolationWorldTransform(x);
    // A sleeping body would otherwise hang at the new place, for instance in mid-air.
    b.body->activate(true);
    world.updateSingleAabb(b.body.get());
    MoveBodyTriggers(b);
  }

  void MoveBodyTriggers(BodyEntry& b) {
    if (b.ownObjects == 0) return;
    for (auto& e : entries)
      if (e && e->body == b.slot && e->object) {
        // These objects are not advanced by the solver, so they are set from the body's pose after
        // each change to it.
        e->object->setWorldTransform(b.body->getWorldTransform() * e->offset);
        world.updateSingleAabb(e->object.get());
      }
  }

  // Only transforms whose change version moved are read.
  void SyncAll() {
    // One comparison when no transform has changed since the last sync, which keeps queries in a
    // row cheap.
    if (Transform::currentVersion() == syncedAt) return;
    for (size_t i = 0; i < entries.size(); ++i)
      if (entries[i]) SyncEntry(*entries[i]);
    for (auto& b : bodies)
      if (b) SyncBody(*b);
    syncedAt = Transform::currentVersion();
  }

  // ---- stepping ----
  void Step(float dt) {
    SyncAll();
    for (auto& b : bodies) {
      if (!b) continue;
      if (b->hasTarget) {
        btTransform x;
        x.setOrigin(B(b->targetPos));
        x.setRotation(B(b->targetRot));
        if (b->rb->isKinematic()) {
          // Only the world transform is set here. Bullet compares it with the interpolation
          // transform to get a velocity, so a kinematic body moved by MovePosition pushes what it
          // meets; a dynamic one below is simply placed.
          b->body->setWorldTransform(x);
        } else {
          b->body->setWorldTransform(x);
          b->body->setInterpolationWorldTransform(x);
        }
        b->body->activate(true);
        b->hasTarget = false;
        b->movedToTarget = true;
      }
    }
    ApplySprings();
    // Taken after the targets are applied and right before simulating. Report needs the speeds
    // before impact and the starting poses, WriteBack the activity.
    for (auto& b : bodies)
      if (b) {
        b->velocityBeforeStep = V(b->body->getLinearVelocity());
        b->poseBeforeStep = b->body->getWorldTransform();
        b->activeBeforeStep = b->body->isActive();
      }
    // Zero substeps makes Bullet advance by exactly dt in one go, without its own accumulator or
    // interpolation.
    world.stepSimulation(dt, 0);
    for (auto& b : bodies) {
      if (!b || b->rb->isKinematic()) continue;
      const Rigidbody& rb = *b->rb;
      btVector3 v = b->body->getLinearVelocity();
      btVector3 w = b->body->getAngularVelocity();
      // Drag 0.5 at dt 0.02 keeps 0.99 of the speed. The min stops a body when drag times dt
      // exceeds 1; without it the factor would turn negative and reverse the motion.
      v *= 1.0f - std::min(1.0f, rb.drag() * dt);
      w *= 1.0f - std::min(1.0f, rb.angularDrag() * dt);
      const float maxW = rb.maxAngularVelocity();
      // Capped after the damping, by shortening the vector so that the axis of rotation stays the
      // same.
      if (w.length2() > maxW * maxW) w *= maxW / w.length();
      b->body->setLinearVelocity(v);
      b->body->setAngularVelocity(w);
    }
    // Poses are written before the reports, so that handlers read transforms as they are after the
    // step.
    WriteBack();
    Report();
  }

  // Sleeping bodies have not moved and are skipped.
  void WriteBack() {
    for (auto& b : bodies) {
      // A body that fell asleep during this step is still written once, because it may have moved
      // before it did.
      if (!b || (!b->activeBeforeStep && !b->body->isActive())) continue;
      Transform* t = b->rb->transform();
      // Kinematic bodies follow their transforms, except for the pose MovePosition gave them.
      if (!b->rb->isKinematic() || b->movedToTarget) {
        b->movedToTarget = false;
        const btTransform& x = b->body->getWorldTransform();
        t->SetPositionAndRotation(V(x.getOrigin()), Q(x.getRotation()));
      }
      // Read back from the transform and not copied from the body. Together with the version this
      // keeps the next sync from taking our own write for a move by the user, which would wake the
      // body.
      b->pos = t->position();
      b->rot = t->rotation();
      b->version = t->changeVersion();
      MoveBodyTriggers(*b);
      // Written poses are what the world has: the carried colliders take the new version.
      for (int32_t slot : b->colliders) entries[static_cast<size_t>(slot)]->version = b->version;
    }
    syncedAt = Transform::currentVersion();
  }

  // ---- reports ----
  ColliderEntry* ColliderAt(const Side& s, int childIndex) {
    if (s.entry) return s.entry;
    if (!s.body || s.body->colliders.empty()) return nullptr;
    // A child index counts only with a compound; otherwise the body has one shape and item 0 is
    // meant.
    const size_t i = s.body->compound && childIndex >= 0 && static_cast<size_t>(childIndex) < s.body->colliders.size()
                         ? static_cast<size_t>(childIndex)
                         : 0;
    return entries[static_cast<size_t>(s.body->colliders[i])].get();
  }

  uint64_t reportStep = 0;
  bool Listened(ColliderEntry& e) {
    // The search for listeners runs once per collider and report pass at most. The counter is
    // raised before the first use, so the initial 0 never matches.
    if (e.listenerStep != reportStep) {
      e.listenerStep = reportStep;
      e.listener = HasListener(e.collider->gameObject());
    }
    return e.listener;
  }
  // A behaviour other than the physics components themselves.
  static bool HasListener(const GameObject* go) {
    for (const auto& c : go->components()) {
      const TypeInfo& t = c->GetType();
      if (t.Is(Behaviour::StaticType()) && !t.Is(Collider::StaticType()) && !t.Is(Rigidbody::StaticType()))
        return true;
    }
    return false;
  }

  Vector3 VelocityOf(const Side& s) {
    // Following triggers answer with their body's speed, controllers with that of their last move,
    // and static colliders with zero.
    if (s.body) return s.body->velocityBeforeStep;
    if (IsController(s)) return static_cast<CharacterController*>(s.entry->collider)->velocity();
    return {};
  }

  btTransform PoseBeforeStep(const ColliderEntry& e) const {
    // Only bodies record a pose before the step; a collider with its own object answers with its
    // present one.
    if (e.body >= 0 && !e.object) return bodies[static_cast<size_t>(e.body)]->poseBeforeStep * e.offset;
    return ShapeWorld(e);
  }

  struct Candidate {
    ColliderEntry* lo = nullptr;
    ColliderEntry* hi = nullptr;
    Side loSide, hiSide;
    bool trigger = false;
    bool pointTouch = false;  // a contact point of the step within reach
    bool pushed = false;      // the solver pushed on one of them in the step
  };

  // A trigger pair is present after a step when its shapes touch now. A collision pair stays
  // present while its shapes lie within the contact offset; it enters when the step also found
  // contact. It is present too when the solver pushed the pair and it lay within the offset at
  // the step's start (a bounce). Boxes, spheres and capsules are measured exactly; other shapes
  // by the step's contact points.
  bool Present(const Candidate& c, bool before) const {
    // Meshes and terrain have no exact test, so the contact points of this step alone decide,
    // whether or not the pair touched before.
    if (!ExactKind(c.lo->kind) || !ExactKind(c.hi->kind)) return c.pointTouch;
    if (c.trigger) return ShapesTouch(*c.lo, ShapeWorld(*c.lo), *c.hi, ShapeWorld(*c.hi), 0);
    // `before` gives a resting pair some tolerance: it stays in contact through a step without
    // contact points as long as the gap is at most the offset. A new pair needs a contact point or
    // a push too.
    if ((before || c.pointTouch || c.pushed) &&
        ShapesTouch(*c.lo, ShapeWorld(*c.lo), *c.hi, ShapeWorld(*c.hi), kContactOffset))
      return true;
    return c.pushed && ShapesTouch(*c.lo, PoseBeforeStep(*c.lo), *c.hi, PoseBeforeStep(*c.hi), kContactOffset);
  }

  void Report() {
    // Works in passes: collect candidate pairs from the manifolds, keep those really present, add
    // their contact points, then compare with the last step and deliver. All data is gathered
    // before the first handler runs.
    ++reportStep;
    std::map<PairKey, Candidate> candidates;
    const int n = dispatcher.getNumManifolds();
    auto keyOf = [](const ColliderEntry* x, const ColliderEntry* y) {
      return x->id < y->id ? PairKey{x->id, y->id} : PairKey{y->id, x->id};
    };
    for (int i = 0; i < n; ++i) {
      btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
      const Side s0 = SideOf(m->getBody0()), s1 = SideOf(m->getBody1());
      if (!(s0.entry || s0.body) || !(s1.entry || s1.body)) continue;
      const bool trigger = IsTrigger(s0) || IsTrigger(s1);
      auto each = [&](const Side& s, auto&& fn) {
        if (s.entry) {
          fn(s.entry);
          return;
        }
        // One manifold belongs to two native objects, and a body may stand for several colliders,
        // so each combination becomes a candidate.
        for (int32_t slot : s.body->colliders) fn(entries[static_cast<size_t>(slot)].get());
      };
      each(s0, [&](ColliderEntry* e0) {
        each(s1, [&](ColliderEntry* e1) {
          // Only pairs someone may hear are tracked.
          if (!Listened(*e0) && !Listened(*e1)) return;
          // A pair may turn up in several manifolds; the first one fills the candidate and the
          // others find it there.
          auto [it, fresh] = candidates.try_emplace(keyOf(e0, e1));
          if (!fresh) return;
          const bool flip = e0->id > e1->id;
          Candidate& c = it->second;
          c.lo = flip ? e1 : e0;
          c.hi = flip ? e0 : e1;
          c.loSide = flip ? s1 : s0;
          c.hiSide = flip ? s0 : s1;
          c.trigger = trigger;
        });
      });
      for (int k = 0; k < m->getNumContacts(); ++k) {
        const btManifoldPoint& pt = m->getContactPoint(k);
        ColliderEntry* e0 = ColliderAt(s0, pt.m_index0);
        ColliderEntry* e1 = ColliderAt(s1, pt.m_index1);
        if (!e0 || !e1) continue;
        auto it = candidates.find(keyOf(e0, e1));
        if (it == candidates.end()) continue;
        // Triggers need real overlap, while solid contacts count up to the offset, since resting
        // bodies hover at a tiny gap.
        if (trigger ? pt.getDistance() < 0 : pt.getDistance() <= kContactOffset) it->second.pointTouch = true;
        if (pt.getAppliedImpulse() > 0) it->second.pushed = true;
      }
    }
    std::map<PairKey, PairState> now;
    for (const auto& [key, c] : candidates) {
      if (!Present(c, pairs.count(key) > 0)) continue;
      PairState& ps = now[key];
      ps.trigger = c.trigger;
      ps.a = c.lo->anchor;
      ps.b = c.hi->anchor;
      // forA goes to the collider with the lower id, so it describes the higher one, and the
      // reverse for forB.
      FillCollision(ps.forA, c.hi, c.hiSide, c.loSide);
      FillCollision(ps.forB, c.lo, c.loSide, c.hiSide);
    }
    // The contact points and impulses of the present collisions.
    for (int i = 0; i < n && !now.empty(); ++i) {
      btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
      const Side s0 = SideOf(m->getBody0()), s1 = SideOf(m->getBody1());
      if (!(s0.entry || s0.body) || !(s1.entry || s1.body) || IsTrigger(s0) || IsTrigger(s1)) continue;
      for (int k = 0; k < m->getNumContacts(); ++k) {
        const btManifoldPoint& pt = m->getContactPoint(k);
        if (pt.getDistance() > kContactOffset) continue;
        ColliderEntry* e0 = ColliderAt(s0, pt.m_index0);
        ColliderEntry* e1 = ColliderAt(s1, pt.m_index1);
        if (!e0 || !e1) continue;
        auto it = now.find(keyOf(e0, e1));
        // Pairs without a listener and pairs found absent are missing from `now`, so their points
        // are dropped here.
        if (it == now.end()) continue;
        PairState& ps = it->second;
        const bool flip = e0->id > e1->id;
        ColliderEntry* lo = flip ? e1 : e0;
        ColliderEntry* hi = flip ? e0 : e1;
        // Normal on body 1 points towards body 0.
        const Vector3 n01 = V(pt.m_normalWorldOnB);
        const Vector3 impulse = n01 * pt.getAppliedImpulse();
        // The point lies on the surface of the lower-id collider. With `flip` that collider
        // belongs to body 1, so both the point and the sign of the normal change sides.
        ContactPoint cpA{V(flip ? pt.getPositionWorldOnB() : pt.getPositionWorldOnA()), flip ? -n01 : n01,
                         pt.getDistance(), lo->collider, hi->collider};
        ContactPoint cpB{cpA.point, -cpA.normal, pt.getDistance(), hi->collider, lo->collider};
        ps.forA.contacts.push_back(cpA);
        ps.forB.contacts.push_back(cpB);
        // Sums the push over all contact points. The two sides get opposite vectors, so a ball on
        // the floor is pushed up and the floor down.
        ps.forA.impulse = ps.forA.impulse + (flip ? -impulse : impulse);
        ps.forB.impulse = ps.forB.impulse + (flip ? impulse : -impulse);
      }
    }
    struct Event {
      int kind;  // 0 enter, 1 stay, 2 exit
      PairKey key;
      const PairState* state;  // exits only: `previous` outlives the reports
    };
    std::vector<Event> events;
    // The new set is installed before any handler is called. A handler that removes a collider
    // then erases from the current map, while exits read `previous`, which nothing else can reach.
    std::map<PairKey, PairState> previous = std::move(pairs);
    pairs = std::move(now);
    // Pairs in instance-id order: enters and stays, then exits.
    for (const auto& [key, ps] : pairs) events.push_back({previous.count(key) ? 1 : 0, key, nullptr});
    for (const auto& [key, ps] : previous)
      if (!pairs.count(key)) events.push_back({2, key, &ps});
    for (const Event& ev : events) {
      if (ev.state) {
        Deliver(ev.kind, *ev.state);
        continue;
      }
      // A report may disable a body, which drops its pairs: those get no later report this step.
      const auto it = pairs.find(ev.key);
      if (it != pairs.end()) Deliver(ev.kind, it->second);
    }
  }

  void FillCollision(Collision& c, ColliderEntry* other, const Side& otherSide, const Side& self) {
    c.collider = other->collider;
    c.rigidbody = otherSide.body ? otherSide.body->rb : nullptr;
    c.relativeVelocity = VelocityOf(self) - VelocityOf(otherSide);
    // The line above gives self minus other, and this turns it round. An object falling at (0, -5,
    // 0) onto the static floor hears (0, 5, 0).
    c.relativeVelocity = -c.relativeVelocity;
  }

  static void Deliver(int kind, const PairState& ps) {
    auto* a = static_cast<Collider*>(ps.a->object);
    auto* b = static_cast<Collider*>(ps.b->object);
    if (!a || !b) return;  // a collider destroyed by an earlier report
    // `ps` may be a node of `pairs` that the first handler erases, so nothing may be read through
    // it after the first send.
    const std::shared_ptr<ObjectAnchor> anchorA = ps.a, anchorB = ps.b;
    // The first report may disable a body and so drop the pair: what the second needs is kept here.
    const bool trigger = ps.trigger;
    const Collision forA = trigger ? Collision{} : ps.forA, forB = trigger ? Collision{} : ps.forB;
    auto send = [&](Collider* self, Collider* other, const Collision& data) {
      if (trigger) {
        DeliverReport(self->gameObject(), [&](Behaviour* beh) {
          if (kind == 0) beh->OnTriggerEnter(other);
          else if (kind == 1) beh->OnTriggerStay(other);
          else beh->OnTriggerExit(other);
        });
      } else {
        DeliverReport(self->gameObject(), [&](Behaviour* beh) {
          if (kind == 0) beh->OnCollisionEnter(data);
          else if (kind == 1) beh->OnCollisionStay(data);
          else beh->OnCollisionExit(data);
        });
      }
    };
    send(a, b, forA);
    // The first handler may have destroyed either collider, so both are checked again before the
    // other side hears.
    if (anchorA->object && anchorB->object) send(b, a, forB);
  }
};

namespace {
bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
  auto* o0 = static_cast<btCollisionObject*>(p0->m_clientObject);
  auto* o1 = static_cast<btCollisionObject*>(p1->m_clientObject);
  if (!o0 || !o1) return false;
  // Layers and ignored pairs are tested at this point; a change to either later needs
  // RefilterPairs for the pairs already cached.
  return impl->PairAllowed(impl->SideOf(o0), impl->SideOf(o1), true);
}

bool Dispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
  return impl->PairAllowed(impl->SideOf(a), impl->SideOf(b), false);
}
}  // namespace

// ---- the world ----

namespace {
// Null for an object that belongs to neither kind and for a body without colliders. The pointer
// leads into the entry or body, so it is good only for the moment of the callback.
const PhysicMaterial* MaterialOf(const btCollisionObject* o, int index) {
  if (o->getUserIndex() == static_cast<int>(ObjectKind::Collider))
    return &static_cast<const ColliderEntry*>(o->getUserPointer())->material;
  if (o->getUserIndex() != static_cast<int>(ObjectKind::Body)) return nullptr;
  const auto* b = static_cast<const BodyEntry*>(o->getUserPointer());
  if (b->materials.empty()) return nullptr;
  const bool child = b->compound && index >= 0 && static_cast<size_t>(index) < b->materials.size();
  return &b->materials[child ? static_cast<size_t>(index) : 0];
}

// Friction and bounciness of a new contact by the materials' combine modes.
bool CombineMaterials(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                      const btCollisionObjectWrapper* w1, int, int index1) {
  const PhysicMaterial* a = MaterialOf(w0->getCollisionObject(), index0);
  const PhysicMaterial* b = MaterialOf(w1->getCollisionObject(), index1);
  // Without both materials the contact keeps the values Bullet combined itself.
  if (!a || !b) return false;
  cp.m_combinedFriction = PhysicMaterial::Combine(a->dynamicFriction, a->frictionCombine, b->dynamicFriction, b->frictionCombine);
  cp.m_combinedRestitution = PhysicMaterial::Combine(a->bounciness, a->bounceCombine, b->bounciness, b->bounceCombine);
  return true;
}
}  // namespace

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {
  // This callback is a global of the library and not a member of one world. It works for several
  // worlds because CombineMaterials keeps no state.
  gContactAddedCallback = CombineMaterials;
  impl_->owner = this;
  // Each row holds 32 bits, one per layer, and starts with every layer colliding.
  for (auto& m : layerMask_) m = 0xFFFFFFFFu;
  impl_->world.setGravity(B(gravity_));
  // "a:b,c:d" of layer numbers or names.
  const std::string pairs = BuildSettings::GetString("physics.ignoreLayerCollision", "");
  size_t start = 0;
  while (start < pairs.size()) {
    size_t end = pairs.find(',', start);
    if (end == std::string::npos) end = pairs.size();
    const std::string item = pairs.substr(start, end - start);
    const size_t colon = item.find(':');
    // For "8:9" the colon is at 1, so "8" and "9" are looked up. An item without a colon gives -1
    // and is logged, and the loop goes on with the next. A trailing comma adds no item.
    const int a = colon == std::string::npos ? -1 : LayerMask::NameToLayer(item.substr(0, colon));
    const int b = colon == std::string::npos ? -1 : LayerMask::NameToLayer(item.substr(colon + 1));
    if (a < 0 || b < 0)
      Debug::LogError("physics.ignoreLayerCollision: unknown layer pair '" + item + "'");
    else
      IgnoreLayerCollision(a, b, true);
    start = end + 1;
  }
}

PhysicsWorld::~PhysicsWorld() {
  // Joints go first because their constraints refer to bodies. Components that are still alive get
  // slot -1, so a later removal call returns early and does not reach into a world that is gone.
  for (auto& j : impl_->joints)
    if (j) {
      impl_->DropJoint(*j);
      if (j->anchor->object) j->joint->slot_ = -1;
    }
  for (auto& e : impl_->entries)
    if (e && e->anchor->object) e->collider->slot_ = -1;
  for (auto& b : impl_->bodies)
    if (b && b->anchor->object) b->rb->slot_ = -1;
  // Taken out of the world while the entries still own them; destroyed first, they would leave the
  // world with dangling pointers.
  for (auto& e : impl_->entries)
    if (e && e->object) impl_->world.removeCollisionObject(e->object.get());
  for (auto& b : impl_->bodies)
    if (b) impl_->world.removeRigidBody(b->body.get());
}

PhysicsWorld& PhysicsWorld::Get() { return Runtime::Current().physics(); }

void PhysicsWorld::AddCollider(Collider* c) {
  if (c->slot_ < 0) impl_->Add(c);
}
void PhysicsWorld::RemoveCollider(Collider* c) { impl_->Remove(c); }
void PhysicsWorld::ColliderChanged(Collider* c) {
  if (c->slot_ < 0) return;
  // Removing and adding again gives a fresh shape, but also a new creation order, and it forgets
  // current contacts, so a lasting touch is reported as an enter.
  impl_->Remove(c);
  impl_->Add(c);
}
void PhysicsWorld::AddJoint(Joint* j) {
  if (j->slot_ >= 0) return;
  auto e = std::make_unique<JointEntry>();
  e->joint = j;
  e->anchor = j->Anchor();
  // The index the push_back below will use. MakeJoint may leave the joint unmade, and the entry is
  // stored all the same so that MakeJoints can find it.
  j->slot_ = static_cast<int32_t>(impl_->joints.size());
  impl_->MakeJoint(*e);
  impl_->joints.push_back(std::move(e));
}

void PhysicsWorld::RemoveJoint(Joint* j) {
  if (j->slot_ < 0) return;
  auto& slot = impl_->joints[static_cast<size_t>(j->slot_)];
  impl_->DropJoint(*slot);
  slot.reset();
  j->slot_ = -1;
  // Only empty places at the end can be dropped: moving the others would change slots that live
  // joints still hold.
  auto& v = impl_->joints;
  while (!v.empty() && !v.back()) v.pop_back();
}

float PhysicsWorld::HingeAngle(const HingeJoint& j) const {
  if (j.slot_ < 0) return 0;
  const JointEntry& e = *impl_->joints[static_cast<size_t>(j.slot_)];
  if (!e.constraint) return 0;
  // Negated for the same reason as the limits in MakeJoint, so the angle and the limits share one
  // sense. 0 is also the answer while the hinge is not made.
  return -static_cast<btHingeConstraint*>(e.constraint.get())->getHingeAngle() * 180.0f / 3.14159265f;
}

void PhysicsWorld::AddBody(Rigidbody* rb) {
  if (rb->slot_ < 0) impl_->AddBody(rb);
}
void PhysicsWorld::RemoveBody(Rigidbody* rb) { impl_->RemoveBody(rb); }
void PhysicsWorld::BodyChanged(Rigidbody* rb) {
  if (rb->slot_ < 0) return;
  BodyEntry& b = *impl_->bodies[static_cast<size_t>(rb->slot_)];
  // Rebuilds for any change, which is simple but not free; velocity is carried over unless the
  // body has become kinematic.
  impl_->RebuildBody(b);
}

// Does not check the slot. Callers must make sure that the body is in the world, or -1 becomes a
// huge index.
btRigidBody& PhysicsWorld::Impl::Native(const Rigidbody& rb) const { return *bodies[static_cast<size_t>(rb.slot_)]->body; }

Vector3 PhysicsWorld::Velocity(const Rigidbody& rb) const { return V(impl_->Native(rb).getLinearVelocity()); }
void PhysicsWorld::SetVelocity(const Rigidbody& rb, Vector3 v) {
  impl_->Native(rb).setLinearVelocity(B(v));
  // Bullet does not move a sleeping body, so without waking it the new velocity would have no
  // effect.
  impl_->Native(rb).activate(true);
}
Vector3 PhysicsWorld::AngularVelocity(const Rigidbody& rb) const { return V(impl_->Native(rb).getAngularVelocity()); }
void PhysicsWorld::SetAngularVelocity(const Rigidbody& rb, Vector3 w) {
  impl_->Native(rb).setAngularVelocity(B(w));
  impl_->Native(rb).activate(true);
}
Vector3 PhysicsWorld::BodyPosition(const Rigidbody& rb) const {
  // Picks up transform edits made since the last sync. A target set by MovePosition shows up only
  // after the next Step.
  impl_->SyncAll();
  return V(impl_->Native(rb).getWorldTransform().getOrigin());
}
Quaternion PhysicsWorld::BodyRotation(const Rigidbody& rb) const {
  impl_->SyncAll();
  return Q(impl_->Native(rb).getWorldTransform().getRotation());
}

void PhysicsWorld::AddForce(const Rigidbody& rb, Vector3 f, ForceMode mode) {
  btRigidBody& b = impl_->Native(rb);
  if (rb.isKinematic()) return;
  b.activate(true);
  const float mass = rb.mass();
  switch (mode) {
    case ForceMode::Force: b.applyCentralForce(B(f)); break;
    // Multiplying by the mass cancels it out: acceleration 3 on mass 2 becomes force 6, which
    // speeds the body up by 3 again. Forces last for the next step, impulses change the velocity
    // at once.
    case ForceMode::Acceleration: b.applyCentralForce(B(f * mass)); break;
    case ForceMode::Impulse: b.applyCentralImpulse(B(f)); break;
    case ForceMode::VelocityChange: b.applyCentralImpulse(B(f * mass)); break;
  }
}

void PhysicsWorld::AddTorque(const Rigidbody& rb, Vector3 t, ForceMode mode) {
  btRigidBody& b = impl_->Native(rb);
  if (rb.isKinematic()) return;
  b.activate(true);
  const btVector3 inertiaScaled = b.getInvInertiaDiagLocal();
  switch (mode) {
    case ForceMode::Force: b.applyTorque(B(t)); break;
    case ForceMode::Impulse: b.applyTorqueImpulse(B(t)); break;
    case ForceMode::Acceleration:
    case ForceMode::VelocityChange: {
      // Independent of the inertia: straight onto the angular velocity.
      const float dt = mode == ForceMode::Acceleration ? Time::fixedDeltaTime() : 1.0f;
      // Acceleration is turned into a single change of velocity: 10 over a step of 0.02 s adds 0.2
      // radians per second. The angular factor keeps frozen axes still, which a direct write would
      // ignore.
      b.setAngularVelocity(b.getAngularVelocity() + B(t * dt) * b.getAngularFactor());
      (void)inertiaScaled;
      break;
    }
  }
}

void PhysicsWorld::AddForceAtPosition(const Rigidbody& rb, Vector3 f, Vector3 p, ForceMode mode) {
  btRigidBody& b = impl_->Native(rb);
  if (rb.isKinematic()) return;
  b.activate(true);
  // The lever arm from the centre of mass, which makes the off-centre part of the force turn the
  // body.
  const btVector3 rel = B(p) - b.getCenterOfMassPosition();
  const float mass = rb.mass();
  switch (mode) {
    case ForceMode::Force: b.applyForce(B(f), rel); break;
    case ForceMode::Acceleration: b.applyForce(B(f * mass), rel); break;
    case ForceMode::Impulse: b.applyImpulse(B(f), rel); break;
    case ForceMode::VelocityChange: b.applyImpulse(B(f * mass), rel); break;
  }
}

void PhysicsWorld::MovePose(const Rigidbody& rb, const Vector3* position, const Quaternion* rotation) {
  BodyEntry& b = *impl_->bodies[static_cast<size_t>(rb.slot_)];
  // The first call of a step starts from the body's present pose, so setting one half keeps the
  // other. MovePosition followed by MoveRotation then combines both, and a second MovePosition
  // replaces the first.
  if (!b.hasTarget) {
    const btTransform& x = b.body->getWorldTransform();
    b.targetPos = V(x.getOrigin());
    b.targetRot = Q(x.getRotation());
  }
  if (position) b.targetPos = *position;
  if (rotation) b.targetRot = *rotation;
  b.hasTarget = true;
}

// A kinematic body is never asleep by this measure, because RebuildBody turns its deactivation
// off.
bool PhysicsWorld::IsSleeping(const Rigidbody& rb) const { return !impl_->Native(rb).isActive(); }
void PhysicsWorld::SetSleeping(const Rigidbody& rb, bool sleep) {
  btRigidBody& b = impl_->Native(rb);
  if (rb.isKinematic()) return;
  if (sleep) {
    b.setActivationState(ISLAND_SLEEPING);
    // Cleared so that the body does not resume its old motion when it is woken.
    b.setLinearVelocity({0, 0, 0});
    b.setAngularVelocity({0, 0, 0});
  } else {
    b.activate(true);
  }
}

int32_t PhysicsWorld::solverIterations() const { return impl_->world.getSolverInfo().m_numIterations; }

void PhysicsWorld::SetSolverIterations(int32_t iterations) {
  // At least one pass, since the solver would leave contacts and joints unresolved with none.
  impl_->world.getSolverInfo().m_numIterations = iterations < 1 ? 1 : iterations;
}

void PhysicsWorld::SetGravity(Vector3 g) {
  gravity_ = g;
  impl_->world.setGravity(B(g));
  for (auto& b : impl_->bodies)
    if (b) {
      // The bodies opted out of the world's gravity in ApplyBodySettings, so each one that uses it
      // is updated here. All are woken, or sleeping ones would stay put under the new pull.
      if (b->rb->useGravity() && !b->rb->isKinematic()) b->body->setGravity(B(g));
      b->body->activate(true);
    }
}

namespace {
void RefilterPairs(PhysicsWorld::Impl& impl) {
  btOverlappingPairCache* cache = impl.broadphase.getOverlappingPairCache();
  btBroadphasePairArray& arr = cache->getOverlappingPairArray();
  // Collected first and removed afterwards, because removing a pair rearranges the array being
  // walked.
  std::vector<std::pair<btBroadphaseProxy*, btBroadphaseProxy*>> gone;
  for (int i = 0; i < arr.size(); ++i)
    if (!impl.filter.needBroadphaseCollision(arr[i].m_pProxy0, arr[i].m_pProxy1))
      gone.emplace_back(arr[i].m_pProxy0, arr[i].m_pProxy1);
  for (auto& [a, b] : gone) cache->removeOverlappingPair(a, b, &impl.dispatcher);
}
}  // namespace

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a > 31 || b < 0 || b > 31) {
    Debug::LogError("IgnoreLayerCollision: layer numbers must be 0..31");
    return;
  }
  const auto ua = static_cast<uint32_t>(a), ub = static_cast<uint32_t>(b);
  if (ignore) {
    // The matrix is kept symmetric: for 8 and 9, bit 9 of row 8 and bit 8 of row 9 change
    // together, so LayersCollide may be asked in either order.
    layerMask_[ua] &= ~(1u << ub);
    layerMask_[ub] &= ~(1u << ua);
  } else {
    layerMask_[ua] |= 1u << ub;
    layerMask_[ub] |= 1u << ua;
  }
  if (impl_) RefilterPairs(*impl_);
}

void PhysicsWorld::IgnoreCollision(const Collider* a, const Collider* b, bool ignore) {
  if (!a || !b) return;
  const int32_t x = a->GetInstanceID(), y = b->GetInstanceID();
  // Sorting the ids makes the order of the arguments irrelevant; AllIgnored and Ignored build
  // their keys in the same way.
  const std::pair<int32_t, int32_t> key{std::min(x, y), std::max(x, y)};
  if (ignore) {
    impl_->ignored.insert(key);
    RefilterPairs(*impl_);
  } else {
    impl_->ignored.erase(key);
  }
}

bool PhysicsWorld::Ignored(const Collider* a, const Collider* b) const {
  if (!a || !b) return false;
  const int32_t x = a->GetInstanceID(), y = b->GetInstanceID();
  return impl_->ignored.count({std::min(x, y), std::max(x, y)}) > 0;
}


// ---- queries ----

namespace {
bool HitsTriggers(const PhysicsWorld& w, QueryTriggerInteraction q) {
  // An explicit Collide wins over the world's setting, which is consulted for UseGlobal only.
  return q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && w.queriesHitTriggers);
}

bool Admits(const ColliderEntry& e, int32_t mask, bool triggers) {
  if (e.trigger && !triggers) return false;
  // Shifts the layer's bit down to the lowest place: a mask of 5 admits layers 0 and 2. Unsigned,
  // so that a negative mask such as -1 shifts in zeros.
  return (static_cast<uint32_t>(mask) >> (static_cast<uint32_t>(e.collider->gameObject()->layer()) & 31u)) & 1u;
}

// The nearest front-facing triangle a ray meets on a triangle shape.
struct TriangleRay : btCollisionWorld::ClosestRayResultCallback {
  using ClosestRayResultCallback::ClosestRayResultCallback;
  int triangle = -1;
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    // Bullet calls this for hits nearer than the best so far, so the index kept last belongs to
    // the final hit. Shapes without triangles give -1.
    triangle = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
  }
};

void MeshUv(const ColliderEntry& e, RaycastHit& hit, const btTransform& world) {
  if (!e.mesh || e.kind != Collider::Kind::Mesh || hit.triangleIndex < 0) return;
  const auto& tris = e.mesh->triangles;
  const size_t t = static_cast<size_t>(hit.triangleIndex) * 3;
  // Guards against an index past the triangle list.
  if (t + 2 >= tris.size()) return;
  const auto i0 = static_cast<size_t>(tris[t]), i1 = static_cast<size_t>(tris[t + 1]), i2 = static_cast<size_t>(tris[t + 2]);
  auto vert = [&](size_t i) {
    // meshVertices already contain the scale, so applying the pose is enough.
    return V(world * btVector3(e.meshVertices[3 * i], e.meshVertices[3 * i + 1], e.meshVertices[3 * i + 2]));
  };
  const Vector3 a = vert(i0), b = vert(i1), c = vert(i2);
  const Vector3 v0 = b - a, v1 = c - a, v2 = hit.point - a;
  const float d00 = Vector3::Dot(v0, v0), d01 = Vector3::Dot(v0, v1), d11 = Vector3::Dot(v1, v1);
  const float d20 = Vector3::Dot(v2, v0), d21 = Vector3::Dot(v2, v1);
  const float den = d00 * d11 - d01 * d01;
  // A triangle without area has no such coordinates; the hit keeps its defaults.
  if (std::fabs(den) < 1e-20f) return;
  // Weights of the three corners, adding up to 1. At the centre each is a third, so the texture
  // coordinate is the average of the corners' coordinates.
  const float v = (d11 * d20 - d01 * d21) / den, w = (d00 * d21 - d01 * d20) / den, u = 1 - v - w;
  hit.barycentricCoordinate = {u, v, w};
  const auto& uv = e.mesh->uv;
  // Used only if there is one per vertex, since otherwise the corner indices could run past the
  // list.
  if (uv.size() == e.mesh->vertices.size()) hit.textureCoord = uv[i0] * u + uv[i1] * v + uv[i2] * w;
}
}  // namespace

namespace {
using detail::DVec3;
using detail::RoundedShape;
using detail::ShapeHit;

DVec3 ToDouble(Vector3 v) { return {v.x, v.y, v.z}; }
DVec3 ToDouble(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
Vector3 ToSingle(DVec3 v) { return {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)}; }
DVec3 DScale(DVec3 v, double s) { return {v.x * s, v.y * s, v.z * s}; }
// Normalised again in double, because a unit vector in floats is slightly off and the error grows
// with distance. The input must not be zero; callers reject that first.
DVec3 DUnit(Vector3 v) {
  const DVec3 d = ToDouble(v);
  const double l = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  return DScale(d, 1 / l);
}

// Boxes, spheres and capsules are tested exactly; meshes and terrain through the library.
bool ExactKind(Collider::Kind k) {
  return k == Collider::Kind::Box || k == Collider::Kind::Sphere || k == Collider::Kind::Capsule ||
         k == Collider::Kind::Controller;
}

// The collider as the fixed part of a shape sum.
void AddColliderShape(RoundedShape& s, const ColliderEntry& e, const btTransform& world) {
  // Describes a shape as a centre, a few half-axis vectors and a radius. A box adds three vectors,
  // a capsule one vector and a radius, a sphere the radius alone. Any kind that is neither box nor
  // sphere is read as a capsule, so callers check ExactKind first.
  s.centre = ToDouble(world.getOrigin());
  const btMatrix3x3& m = world.getBasis();
  if (e.kind == Collider::Kind::Box) {
    for (int i = 0; i < 3; ++i) s.Add(DScale(ToDouble(m.getColumn(i)), Comp(e.dims, i)));
  } else if (e.kind == Collider::Kind::Sphere) {
    s.radius = e.dims.x;
  } else {
    s.Add(DScale(ToDouble(m.getColumn(e.axis)), e.dims.y));
    s.radius = e.dims.x;
  }
  // Records which part is the collider's own, before a query adds its vectors and radius to the
  // same sum.
  s.own = s.count;
  s.ownRadius = s.radius;
}

}  // namespace

// Tests one collider at its last synced pose; Raycast syncs before coming here. The direction may
// have any length but zero, and `hit` is left as it was on a miss.
bool PhysicsWorld::RaycastOne(const Collider& c, Vector3 o, Vector3 d, float maxDistance, RaycastHit& hit) const {
  if (c.slot_ < 0) return false;
  const ColliderEntry& e = *impl_->entries[static_cast<size_t>(c.slot_)];
  if (!e.shape) return false;
  const float len = d.magnitude();
  if (len < 1e-12f) return false;
  d = d / len;
  maxDistance = std::min(maxDistance, kLongRay);
  const btTransform world = impl_->ShapeWorld(e);
  float t = 0;
  Vector3 n;
  switch (e.kind) {
    case Collider::Kind::Box:
    case Collider::Kind::Sphere:
    case Collider::Kind::Capsule:
    case Collider::Kind::Controller: {
      RoundedShape s;
      // A ray is the sweep of a bare point, so the collider's shape is used with nothing added.
      AddColliderShape(s, e, world);
      ShapeHit sh;
      const DVec3 od = ToDouble(o), dd = DUnit(d);
      if (!detail::SweepShape(s, od, dd, maxDistance, sh)) return false;
      hit = RaycastHit{};
      hit.triangleIndex = -1;
      hit.point = ToSingle({od.x + dd.x * sh.t, od.y + dd.y * sh.t, od.z + dd.z * sh.t});
      hit.normal = ToSingle(sh.normal).normalized();
      hit.distance = static_cast<float>(sh.t);
      hit.collider = e.collider;
      return true;
    }
    default: {
      const btVector3 from = B(o), to = B(o + d * maxDistance);
      TriangleRay cb(from, to);
      if (!queriesHitBackfaces) cb.m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces;
      btTransform tf = btTransform::getIdentity(), tt = btTransform::getIdentity();
      tf.setOrigin(from);
      tt.setOrigin(to);
      // Bullet wants a collision object beside the shape. A carried collider has none and lends
      // the body's, while shape and pose are passed separately.
      const btCollisionObject* obj = e.object ? e.object.get() : impl_->bodies[static_cast<size_t>(e.body)]->body.get();
      btCollisionWorld::rayTestSingle(tf, tt, const_cast<btCollisionObject*>(obj), e.shape.get(), world, cb);
      if (!cb.hasHit()) return false;
      // Bullet answers with a fraction of the segment: 0.25 of a 100 unit ray is a distance of 25.
      t = cb.m_closestHitFraction * maxDistance;
      n = V(cb.m_hitNormalWorld).normalized();
      hit = RaycastHit{};
      hit.triangleIndex = cb.triangle;
      break;
    }
  }
  hit.point = o + d * t;
  hit.normal = n;
  hit.distance = t;
  hit.collider = e.collider;
  MeshUv(e, hit, world);
  return true;
}

namespace {
// Tests the collider a broadphase proxy stands for, or each collider of the body it stands for.
template <typename TestCollider>
void TestProxyColliders(PhysicsWorld::Impl& impl, const btBroadphaseProxy* proxy, TestCollider&& test) {
  const PhysicsWorld::Impl::Side s = impl.SideOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  if (s.entry)
    test(*s.entry);
  else if (s.body)
    for (int32_t slot : s.body->colliders) test(*impl.entries[static_cast<size_t>(slot)]);
}

struct RayGather : btBroadphaseRayCallback {
  PhysicsWorld& world;
  PhysicsWorld::Impl& impl;
  Vector3 origin, dir;
  float maxDistance;
  int32_t mask;
  bool triggers;
  RaycastHit* out;
  int limit;
  bool closest;
  std::vector<RaycastHit>* all;
  int count = 0;

  RayGather(PhysicsWorld& w, PhysicsWorld::Impl& i) : world(w), impl(i) {}
  void Test(const ColliderEntry& e) {
    if (!Admits(e, mask, triggers)) return;
    RaycastHit h;
    if (!world.RaycastOne(*e.collider, origin, dir, maxDistance, h)) return;
    // Three ways to keep hits: the nearest in *out with count at most 1, all in a list, or the
    // first `limit` in a buffer. The tree does not visit by distance, so list and buffer are
    // unsorted.
    if (closest) {
      if (count == 0 || h.distance < out->distance) *out = h;
      count = 1;
    } else if (all) {
      all->push_back(h);
      ++count;
    } else if (count < limit) {
      out[count++] = h;
    }
  }
  bool process(const btBroadphaseProxy* proxy) override {
    TestProxyColliders(impl, proxy, [this](const ColliderEntry& e) { Test(e); });
    return true;
  }
};
}  // namespace

int PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int32_t mask,
                          QueryTriggerInteraction q, RaycastHit* out, int limit, bool closest,
                          std::vector<RaycastHit>* all) {
  const float len = direction.magnitude();
  // Written as !(x > 0) so that NaN is refused as well. Summing the coordinates checks them in one
  // test, because an infinity or NaN in any of them spoils the sum.
  if (len < 1e-12f || !(maxDistance > 0) || !std::isfinite(origin.x + origin.y + origin.z)) return 0;
  impl_->SyncAll();
  const Vector3 d = direction / len;
  const float dist = std::min(maxDistance, kLongRay);
  RayGather g(*this, *impl_);
  g.origin = origin;
  g.dir = d;
  g.maxDistance = dist;
  g.mask = mask;
  g.triggers = HitsTriggers(*this, q);
  g.out = out;
  g.limit = limit;
  g.closest = closest;
  g.all = all;
  const btVector3 from = B(origin), to = B(origin + d * dist);
  const btVector3 rd = B(d);
  // The broadphase reads these fields from the callback, so they must be filled before rayTest.
  // Straight down gives inverses of large, -1, large and signs 0, 1, 0; the large value replaces a
  // division by zero.
  g.m_rayDirectionInverse = {rd[0] == 0 ? BT_LARGE_FLOAT : 1 / rd[0], rd[1] == 0 ? BT_LARGE_FLOAT : 1 / rd[1],
                             rd[2] == 0 ? BT_LARGE_FLOAT : 1 / rd[2]};
  for (int i = 0; i < 3; ++i) g.m_signs[i] = g.m_rayDirectionInverse[i] < 0.0f;
  g.m_lambda_max = rd.dot(to - from);
  impl_->broadphase.rayTest(from, to, g);
  return g.count;
}

namespace {
std::unique_ptr<btConvexShape> QueryShape(PhysicsWorld::SweepShape kind, Vector3 a, Vector3 b, Vector3 half,
                                          float radius, Quaternion orientation, btTransform& pose) {
  pose.setIdentity();
  switch (kind) {
    case PhysicsWorld::SweepShape::Sphere:
      pose.setOrigin(B(a));
      return std::make_unique<btSphereShape>(radius);
    case PhysicsWorld::SweepShape::Box:
      pose.setOrigin(B(a));
      pose.setRotation(B(orientation));
      return std::make_unique<btBoxShape>(B(Abs(half)));
    case PhysicsWorld::SweepShape::Capsule: {
      const Vector3 axis = b - a;
      const float len = axis.magnitude();
      pose.setOrigin(B((a + b) * 0.5f));
      if (len > 1e-6f) {
        const btVector3 up(0, 1, 0), to = B(axis / len);
        // Bullet's capsule stands along y, so it is turned from y to the wanted axis. For x the
        // cross product is (0, 0, -1) and the angle 90 degrees. Opposite to y the cross product
        // vanishes, and half a turn about x is used.
        const btVector3 c = up.cross(to);
        const float dot = up.dot(to);
        if (c.length2() > 1e-12f)
          pose.setRotation(btQuaternion(c.normalized(), std::acos(std::clamp(dot, -1.0f, 1.0f))));
        else if (dot < 0)
          pose.setRotation(btQuaternion(btVector3(1, 0, 0), SIMD_PI));
      }
      return std::make_unique<btCapsuleShape>(radius, len);
    }
  }
  return nullptr;
}
}  // namespace

namespace {
// Whether two colliders' shapes lie within `inflate` of each other.
bool ShapesTouch(const ColliderEntry& a, const btTransform& wa, const ColliderEntry& b, const btTransform& wb,
                 double inflate) {
  // Two shapes overlap exactly when the centre of one lies in the sum of both. Spheres of radius 1
  // and 0.5 become one of 1.5, so centres 1.5 apart just touch. Valid only for the kinds ExactKind
  // accepts.
  RoundedShape sum, other;
  AddColliderShape(sum, a, wa);
  AddColliderShape(other, b, wb);
  for (int i = 0; i < other.count; ++i) sum.Add(other.gens[i]);
  sum.radius += other.radius;
  return detail::ShapeContains(sum, other.centre, inflate);
}

// The query shape: its generators and radius join the sum; `centre` is where it starts.
struct QueryForm {
  PhysicsWorld::SweepShape kind;
  Vector3 a, b, half;
  float radius;
  Quaternion orientation;
  DVec3 centre;
  DVec3 gens[3];
  int count = 0;
  double r = 0;
  Vector3 extents;  // of its box round the centre

  QueryForm(PhysicsWorld::SweepShape k, Vector3 a_, Vector3 b_, Vector3 h, float rad, Quaternion q)
      : kind(k), a(a_), b(b_), half(Abs(h)), radius(std::fabs(rad)), orientation(q) {
    if (k == PhysicsWorld::SweepShape::Box) {
      centre = ToDouble(a);
      const btMatrix3x3 m(B(q.normalized()));
      for (int i = 0; i < 3; ++i) gens[count++] = DScale(ToDouble(m.getColumn(i)), Comp(half, i));
    } else if (k == PhysicsWorld::SweepShape::Capsule) {
      centre = DScale(ToDouble(a + b), 0.5);
      // Half the segment, as the vector counts in both directions from the centre.
      gens[count++] = DScale(ToDouble(b - a), 0.5);
      r = radius;
    } else {
      centre = ToDouble(a);
      r = radius;
    }
    DVec3 ext{r, r, r};
    for (int i = 0; i < count; ++i)
      ext = {ext.x + std::fabs(gens[i].x), ext.y + std::fabs(gens[i].y), ext.z + std::fabs(gens[i].z)};
    // The extents are widened a little so that rounding cannot make the broadphase miss a collider
    // the exact test would find. A capsule from (0, -1, 0) to (0, 1, 0) with radius 0.5 gives
    // (0.5, 1.5, 0.5) plus this margin.
    extents = ToSingle(ext) + Vector3{1e-4f, 1e-4f, 1e-4f};
  }
  // Growing the collider by the query shape lets the query shrink to its centre point: a sweep
  // turns into a ray and an overlap into a point test.
  RoundedShape SumWith(const ColliderEntry& e, const btTransform& world) const {
    RoundedShape s;
    AddColliderShape(s, e, world);
    for (int i = 0; i < count; ++i) s.Add(gens[i]);
    s.radius += r;
    return s;
  }
};

// The library's own convex sweep of one shape, for meshes and terrain.
struct OneShapeSweep : btCollisionWorld::ConvexResultCallback {
  btMatrix3x3 basis;
  Vector3 dir;
  bool hit = false;
  float fraction = 1;
  Vector3 normal, point;
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    // Normals may arrive in the shape's own space and are turned to world space, so that they can
    // be compared with the sweep direction.
    const Vector3 n = V(normalInWorldSpace ? r.m_hitNormalLocal : basis * r.m_hitNormalLocal).normalized();
    // Starting in it, or moving away from its surface: not a hit. Grazing is.
    if (r.m_hitFraction <= 0 || Vector3::Dot(n, dir) > 1e-4f) return m_closestHitFraction;
    if (!hit || r.m_hitFraction < fraction) {
      hit = true;
      fraction = r.m_hitFraction;
      normal = n;
      point = V(r.m_hitPointLocal);
      m_closestHitFraction = r.m_hitFraction;
    }
    return r.m_hitFraction;
  }
};

struct AnyContact : btCollisionWorld::ContactResultCallback {
  bool found = false;
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int, const btCollisionObjectWrapper*,
                           int, int) override {
    if (cp.getDistance() <= 0) found = true;
    return 0;
  }
};

const btCollisionObject* ObjectOf(const PhysicsWorld::Impl& impl, const ColliderEntry& e);

struct SweepVisit : btBroadphaseRayCallback {
  PhysicsWorld::Impl& impl;
  const QueryForm& query;
  DVec3 dir;
  double maxT = 0;
  int32_t mask = -1;
  bool triggers = true;
  RaycastHit* closest = nullptr;  // keep the nearest here
  RaycastHit* out = nullptr;      // or fill this buffer
  int limit = 0;
  std::vector<RaycastHit>* all = nullptr;  // or this list
  const Collider* controller = nullptr;    // a controller's move: its layer's matrix, no triggers
  int count = 0;
  std::unique_ptr<btConvexShape> libraryShape;
  btTransform from, to;

  SweepVisit(PhysicsWorld::Impl& i, const QueryForm& q) : impl(i), query(q) {}
  void Keep(const RaycastHit& h) {
    if (closest) {
      if (count == 0 || h.distance < closest->distance) *closest = h;
      count = 1;
    } else if (all) {
      all->push_back(h);
      ++count;
    } else if (count < limit) {
      out[count++] = h;
    }
  }
  bool Accepts(const ColliderEntry& e) const {
    if (!controller) return Admits(e, mask, triggers);
    // A controller skips triggers and itself; its own capsule would otherwise block each move at
    // the start.
    if (e.trigger || e.collider == controller) return false;
    return impl.owner->LayersCollide(controller->gameObject()->layer(), e.collider->gameObject()->layer()) &&
           !impl.owner->Ignored(controller, e.collider);
  }
  void Test(const ColliderEntry& e) {
    if (!e.shape || !Accepts(e)) return;
    const btTransform world = impl.ShapeWorld(e);
    RaycastHit h;
    if (ExactKind(e.kind)) {
      ShapeHit sh;
      if (!detail::SweepShape(query.SumWith(e, world), query.centre, dir, maxT, sh)) return;
      h.point = ToSingle(sh.point);
      h.normal = ToSingle(sh.normal).normalized();
      h.distance = static_cast<float>(sh.t);
    } else {
      // Built when the first mesh or terrain is met and used for the rest, so a sweep that meets
      // only exact shapes never pays for it.
      if (!libraryShape) {
        btTransform pose;
        libraryShape = QueryShape(query.kind, query.a, query.b, query.half, query.radius, query.orientation, pose);
        from = pose;
        to = pose;
        to.setOrigin(pose.getOrigin() + B(ToSingle(DScale(dir, maxT))));
      }
      OneShapeSweep cb;
      cb.basis = world.getBasis();
      cb.dir = ToSingle(dir);
      btCollisionWorld::objectQuerySingle(libraryShape.get(), from, to, const_cast<btCollisionObject*>(ObjectOf(impl, e)),
                                          e.shape.get(), world, cb, 0.0f);
      if (!cb.hit) return;
      h.point = cb.point;
      h.normal = cb.normal;
      // The fraction refers to the whole sweep, so it is multiplied by maxT to get a distance.
      h.distance = cb.fraction * static_cast<float>(maxT);
    }
    h.collider = e.collider;
    Keep(h);
  }
  bool process(const btBroadphaseProxy* proxy) override {
    TestProxyColliders(impl, proxy, [this](const ColliderEntry& e) { Test(e); });
    return true;
  }
};

struct OverlapVisit : btBroadphaseAabbCallback {
  PhysicsWorld::Impl& impl;
  const QueryForm& query;
  int32_t mask = -1;
  bool triggers = true;
  bool firstOnly = false;
  Collider** out = nullptr;  // a buffer kept in creation order
  int limit = 0;
  std::vector<Collider*>* all = nullptr;  // or this list
  int count = 0;
  std::unique_ptr<btConvexShape> libraryShape;
  btTransform pose;

  OverlapVisit(PhysicsWorld::Impl& i, const QueryForm& q) : impl(i), query(q) {}
  uint64_t OrderOf(const Collider* c) const { return impl.OrderOf(c); }
  void Keep(const ColliderEntry& e) {
    if (all) {
      all->push_back(e.collider);
      ++count;
      return;
    }
    // The first `limit` by creation order.
    int at = count;
    while (at > 0 && OrderOf(out[at - 1]) > e.order) --at;
    if (at >= limit) return;
    for (int k = std::min(count, limit - 1); k > at; --k) out[k] = out[k - 1];
    out[at] = e.collider;
    count = std::min(count + 1, limit);
  }
  bool Touches(const ColliderEntry& e) {
    const btTransform world = impl.ShapeWorld(e);
    if (ExactKind(e.kind)) return detail::ShapeContains(query.SumWith(e, world), query.centre);
    if (!libraryShape)
      libraryShape = QueryShape(query.kind, query.a, query.b, query.half, query.radius, query.orientation, pose);
    // Temporary objects, marked 0 so that neither is mistaken for an entry or a body. They are
    // never added to the world.
    btCollisionObject probe, other;
    probe.setCollisionShape(libraryShape.get());
    probe.setWorldTransform(pose);
    probe.setUserIndex(0);
    other.setCollisionShape(e.shape.get());
    other.setWorldTransform(world);
    other.setUserIndex(0);
    AnyContact cb;
    impl.world.contactPairTest(&probe, &other, cb);
    return cb.found;
  }
  void Test(const ColliderEntry& e) {
    // With firstOnly, the first match in visiting order ends the work, which is not necessarily
    // the oldest collider. The cheap checks come before Touches.
    if ((firstOnly && count > 0) || !e.shape || !Admits(e, mask, triggers) || !Touches(e)) return;
    Keep(e);
  }
  bool process(const btBroadphaseProxy* proxy) override {
    TestProxyColliders(impl, proxy, [this](const ColliderEntry& e) { Test(e); });
    return true;
  }
};

const btCollisionObject* ObjectOf(const PhysicsWorld::Impl& impl, const ColliderEntry& e) {
  // Needs an entry with a shape: such an entry has an object of its own or a body that carries it.
  return e.object ? e.object.get() : impl.bodies[static_cast<size_t>(e.body)]->body.get();
}

// Visits the colliders whose boxes the query's box meets along its way.
void RunSweep(PhysicsWorld::Impl& impl, SweepVisit& v) {
  const Vector3 d = ToSingle(v.dir);
  const btVector3 from = B(ToSingle(v.query.centre)), to = B(ToSingle(v.query.centre) + d * static_cast<float>(v.maxT));
  const btVector3 rd = B(d);
  v.m_rayDirectionInverse = {rd[0] == 0 ? BT_LARGE_FLOAT : 1 / rd[0], rd[1] == 0 ? BT_LARGE_FLOAT : 1 / rd[1],
                             rd[2] == 0 ? BT_LARGE_FLOAT : 1 / rd[2]};
  for (int i = 0; i < 3; ++i) v.m_signs[i] = v.m_rayDirectionInverse[i] < 0.0f;
  v.m_lambda_max = rd.dot(to - from);
  // Casts the centre as a ray and passes the query's extents, by which the tree enlarges its
  // boxes. It may visit too many colliders; SweepVisit::Test decides.
  impl.broadphase.rayTest(from, to, v, B(-v.query.extents), B(v.query.extents));
}
}  // namespace

int PhysicsWorld::Sweep(SweepShape kind, Vector3 a, Vector3 b, Vector3 half, float radius, Quaternion orientation,
                        Vector3 direction, float maxDistance, int32_t mask, QueryTriggerInteraction q,
                        RaycastHit* closest, RaycastHit* out, int limit, std::vector<RaycastHit>* all) {
  const float len = direction.magnitude();
  if (len < 1e-12f || !(maxDistance > 0) || !std::isfinite(a.x + a.y + a.z + b.x + b.y + b.z)) return 0;
  impl_->SyncAll();
  const float dist = std::min(maxDistance, kLongRay);
  // The visitor keeps a reference to this, so it has to live until the sweep is over.
  const QueryForm query(kind, a, b, half, radius, orientation);
  SweepVisit v(*impl_, query);
  v.dir = DUnit(direction);
  v.maxT = dist;
  v.mask = mask;
  v.triggers = HitsTriggers(*this, q);
  v.closest = closest;
  v.out = out;
  v.limit = limit;
  v.all = all;
  RunSweep(*impl_, v);
  return v.count;
}

int PhysicsWorld::Overlap(SweepShape kind, Vector3 a, Vector3 b, Vector3 half, float radius, Quaternion orientation,
                          int32_t mask, QueryTriggerInteraction q, Collider** out, int limit,
                          std::vector<Collider*>* all, bool firstOnly) {
  // Cleared before the checks, so a refused query leaves an empty list and not the previous
  // answer.
  if (all) all->clear();
  if (!std::isfinite(a.x + a.y + a.z + b.x + b.y + b.z)) return 0;
  impl_->SyncAll();
  const QueryForm query(kind, a, b, half, radius, orientation);
  OverlapVisit v(*impl_, query);
  v.mask = mask;
  v.triggers = HitsTriggers(*this, q);
  v.firstOnly = firstOnly;
  v.out = out;
  v.limit = limit;
  v.all = all;
  const Vector3 c = ToSingle(query.centre);
  impl_->broadphase.aabbTest(B(c - query.extents), B(c + query.extents), v);
  // The tree's order depends on its internal shape; sorting by creation gives the same result for
  // the same scene.
  if (all)
    std::sort(all->begin(), all->end(), [&](const Collider* x, const Collider* y) { return v.OrderOf(x) < v.OrderOf(y); });
  return v.count;
}

// ---- shape geometry ----

namespace {
Bounds Ext(Vector3 centre, Vector3 extents) { return Bounds(centre, extents * 2.0f); }
}  // namespace

Bounds PhysicsWorld::BoundsOf(const Collider& c) const {
  // A collider outside the world has no shape to measure and gets an empty box at its transform.
  if (c.slot_ < 0) return Ext(c.transform()->position(), {});
  const ColliderEntry& e = *impl_->entries[static_cast<size_t>(c.slot_)];
  const btTransform world = impl_->ShapeWorld(e);
  const btMatrix3x3& m = world.getBasis();
  const Vector3 centre = V(world.getOrigin());
  auto absRotate = [&](Vector3 h) {
    // Half extents of a turned box: the absolute values of the rotation applied to its half sizes.
    // A unit cube turned 45 degrees about z gives 0.5 x 0.707 x 2 = 0.707 in x and y.
    return Vector3{std::fabs(m[0][0]) * h.x + std::fabs(m[0][1]) * h.y + std::fabs(m[0][2]) * h.z,
                   std::fabs(m[1][0]) * h.x + std::fabs(m[1][1]) * h.y + std::fabs(m[1][2]) * h.z,
                   std::fabs(m[2][0]) * h.x + std::fabs(m[2][1]) * h.y + std::fabs(m[2][2]) * h.z};
  };
  switch (e.kind) {
    case Collider::Kind::Box: return Ext(centre, absRotate(e.dims));
    case Collider::Kind::Sphere: return Ext(centre, {e.dims.x, e.dims.x, e.dims.x});
    case Collider::Kind::Capsule:
    case Collider::Kind::Controller: {
      Vector3 seg;
      (e.axis == 0 ? seg.x : e.axis == 1 ? seg.y : seg.z) = e.dims.y;
      const float r = e.dims.x;
      // Only the inner segment depends on the rotation; the round ends add the radius on each
      // axis.
      return Ext(centre, absRotate(seg) + Vector3{r, r, r});
    }
    case Collider::Kind::Terrain: {
      // Uses the heights really present, so a flat terrain gets a flat box and not one of the full
      // height range.
      float lo = 0, hi = 0;
      if (!e.heights.empty()) {
        lo = *std::min_element(e.heights.begin(), e.heights.end());
        hi = *std::max_element(e.heights.begin(), e.heights.end());
      }
      const Vector3 base = c.transform()->position();
      return Ext({base.x + e.dims.x * 0.5f, base.y + (lo + hi) * 0.5f, base.z + e.dims.z * 0.5f},
                 {e.dims.x * 0.5f, (hi - lo) * 0.5f, e.dims.z * 0.5f});
    }
    case Collider::Kind::Mesh: {
      if (!e.mesh || e.mesh->vertices.empty()) return Ext(centre, {});
      const Vector3 scale = c.transform()->lossyScale();
      Vector3 lo{kLongRay, kLongRay, kLongRay}, hi = -lo;
      // Walks every vertex at each call, which is costly for big meshes but gives a tight box.
      for (Vector3 v : e.mesh->vertices) {
        const Vector3 w = V(world * B(Vector3::Scale(v, scale)));
        lo = {std::min(lo.x, w.x), std::min(lo.y, w.y), std::min(lo.z, w.z)};
        hi = {std::max(hi.x, w.x), std::max(hi.y, w.y), std::max(hi.z, w.z)};
      }
      return Ext((lo + hi) * 0.5f, (hi - lo) * 0.5f);
    }
  }
  return Ext(centre, {});
}

Vector3 PhysicsWorld::ClosestPoint(const Collider& c, Vector3 p) const {
  if (c.slot_ < 0) return p;
  const ColliderEntry& e = *impl_->entries[static_cast<size_t>(c.slot_)];
  const btTransform world = impl_->ShapeWorld(e);
  const Vector3 lp = V(world.inverse() * B(p));
  // Starts as the point itself in the shape's space, so a point inside the collider is returned
  // unchanged.
  Vector3 q = lp;
  switch (e.kind) {
    case Collider::Kind::Box:
      q = {std::clamp(lp.x, -e.dims.x, e.dims.x), std::clamp(lp.y, -e.dims.y, e.dims.y),
           std::clamp(lp.z, -e.dims.z, e.dims.z)};
      break;
    case Collider::Kind::Sphere:
      if (lp.magnitude() > e.dims.x) q = lp.normalized() * e.dims.x;
      break;
    case Collider::Kind::Capsule:
    case Collider::Kind::Controller: {
      Vector3 ax;
      (e.axis == 0 ? ax.x : e.axis == 1 ? ax.y : ax.z) = 1;
      // First the nearest point of the inner segment, then from there outwards by the radius at
      // most.
      const Vector3 onSeg = ax * std::clamp(Vector3::Dot(lp, ax), -e.dims.y, e.dims.y);
      const Vector3 off = lp - onSeg;
      if (off.magnitude() > e.dims.x) q = onSeg + off.normalized() * e.dims.x;
      break;
    }
    default: {
      // For meshes and terrain this is the nearest point of the bounding box, not of the surface.
      const Bounds b = BoundsOf(c);
      const Vector3 mn = b.min(), mx = b.max();
      return {std::clamp(p.x, mn.x, mx.x), std::clamp(p.y, mn.y, mx.y), std::clamp(p.z, mn.z, mx.z)};
    }
  }
  return V(world * B(q));
}

// ---- the capsule controller ----

namespace {
struct ControllerHit {
  Vector3 point, normal;
  Collider* collider = nullptr;
};
}  // namespace

CollisionFlags PhysicsWorld::MoveController(CharacterController& cc, Vector3 motion) {
  if (cc.slot_ < 0) {
    Debug::LogError("CharacterController.Move called on a controller that is not active", &cc);
    return CollisionFlags::None;
  }
  impl_->SyncAll();
  ColliderEntry& e = *impl_->entries[static_cast<size_t>(cc.slot_)];
  const float skin = std::max(0.0f, cc.skinWidth());
  // Compared with the y of a surface normal: a limit of 45 degrees gives 0.707, and a flatter
  // surface has a larger y.
  const float cosLimit = std::cos(cc.slopeLimit() * 3.14159265f / 180.0f);
  const float half = e.dims.y;
  std::vector<ControllerHit> hits;

  // Nearest blocking surface along `delta` from `pos`; fraction of |delta|.
  auto sweep = [&](Vector3 pos, Vector3 delta, float& fraction, ControllerHit& hit) {
    // The fraction refers to the length passed in, skin included, so callers must multiply by that
    // same length.
    const float len = delta.magnitude();
    if (len < 1e-7f) return false;
    const Vector3 up{0, half, 0};
    const QueryForm query(SweepShape::Capsule, pos - up, pos + up, {}, e.dims.x, Quaternion::identity());
    SweepVisit v(*impl_, query);
    RaycastHit best;
    v.dir = DUnit(delta);
    v.maxT = len;
    v.closest = &best;
    // Makes Accepts use the layer matrix and the ignored pairs in place of a mask.
    v.controller = &cc;
    RunSweep(*impl_, v);
    if (v.count == 0) return false;
    fraction = best.distance / len;
    hit = {best.point, best.normal, best.collider};
    return true;
  };
  CollisionFlags flags = CollisionFlags::None;
  auto classify = [&](Vector3 centre, const ControllerHit& h) {
    // Judged by the height of the contact. With centre height 1 and half length 0.5, points under
    // 0.5 lie on the lower cap and count as Below, points over 1.5 as Above, and the straight part
    // as Sides. Flags add up over the whole move.
    if (h.point.y < centre.y - half + 1e-4f) flags = flags | CollisionFlags::Below;
    else if (h.point.y > centre.y + half - 1e-4f) flags = flags | CollisionFlags::Above;
    else flags = flags | CollisionFlags::Sides;
  };
  // Slides along surfaces; steep ones (and every one when `flat`) only stop the horizontal part.
  auto slide = [&](Vector3 pos, Vector3 delta, bool flat, std::vector<ControllerHit>& touched) {
    for (int iter = 0; iter < 4; ++iter) {
      const float len = delta.magnitude();
      if (len < 1e-6f) break;
      const Vector3 dir = delta / len;
      float f;
      ControllerHit h;
      if (!sweep(pos, dir * (len + skin), f, h)) {
        pos = pos + delta;
        break;
      }
      // Looks ahead by the skin and stops that much short. Moving 1 with skin 0.1 and a surface at
      // 0.6, the travel is 0.5. If already closer than the skin it stays and does not back off.
      const float travel = std::max(0.0f, f * (len + skin) - skin);
      pos = pos + dir * travel;
      touched.push_back(h);
      Vector3 n = h.normal;
      // Flattening the normal turns a steep slope into an upright wall, so pushing against it
      // cannot lift the capsule.
      if (flat || n.y < cosLimit) n.y = 0;
      if (n.magnitude() < 1e-5f) break;
      n = n.normalized();
      const Vector3 rest = dir * (len - travel);
      // Removes the part of the remaining motion that runs into the surface and keeps the part
      // along it. A move straight into a wall leaves nothing, and the next pass ends.
      delta = rest - n * Vector3::Dot(rest, n);
      if (flat || h.normal.y < cosLimit) delta.y = std::min(delta.y, 0.0f);
    }
    return pos;
  };
  auto horizontalLength = [](Vector3 v) { return std::sqrt(v.x * v.x + v.z * v.z); };
  // A landing is walkable on a gentle surface, or on the top of an edge (the contact normal of an
  // edge leans towards the capsule; the surface just past it tells).
  auto walkable = [&](Vector3 centre, const ControllerHit& h) {
    if (h.normal.y >= cosLimit) return true;
    if (!h.collider) return false;
    Vector3 out{h.point.x - centre.x, 0, h.point.z - centre.z};
    if (out.magnitude() < 1e-5f) return false;
    // Looks 0.02 further out than the contact, from 0.05 above it and 0.1 down, so the ray lands
    // on the tread just behind the edge of a step.
    out = out.normalized() * 0.02f;
    RaycastHit below;
    return RaycastOne(*h.collider, h.point + out + Vector3{0, 0.05f, 0}, {0, -1, 0}, 0.1f, below) &&
           below.normal.y >= cosLimit;
  };

  // Works with the centre of the capsule, which differs from the transform's position when the
  // controller has a centre offset. Only the difference is applied to the transform at the end.
  const Vector3 start = V(e.object->getWorldTransform().getOrigin());
  const Vector3 horizontal{motion.x, 0, motion.z};
  std::vector<ControllerHit> groundHits;
  Vector3 pos = slide(start, horizontal, false, groundHits);
  const float wanted = horizontalLength(horizontal);
  if (wanted > 1e-6f && horizontalLength(pos - start) < wanted - 1e-4f && cc.stepOffset() > 0) {
    // Blocked: try over it, up by the step offset, across, and back down onto walkable ground.
    float f;
    ControllerHit h;
    const float up = cc.stepOffset() + skin;
    // The rise is cut short under a ceiling, keeping the skin clear of it.
    const float rise = sweep(start, {0, up + skin, 0}, f, h) ? std::max(0.0f, f * (up + skin) - skin) : up;
    std::vector<ControllerHit> stepHits;
    Vector3 high = slide(start + Vector3{0, rise, 0}, horizontal, true, stepHits);
    const float down = rise + skin;
    // The detour is taken only if it gets farther than plain sliding; otherwise a wall would make
    // the capsule hop without gain.
    if (horizontalLength(high - start) > horizontalLength(pos - start) + 1e-4f &&
        sweep(high, {0, -(down + skin), 0}, f, h) && walkable(high, h)) {
      const float fall = std::max(0.0f, f * (down + skin) - skin);
      const Vector3 landed = high - Vector3{0, fall, 0};
      // The step is measured from the ground under the capsule.
      const float ground = start.y - half - e.dims.x - skin;
      if (landed.y - start.y <= cc.stepOffset() + skin && h.point.y - ground <= cc.stepOffset() + 1e-3f) {
        pos = landed;
        // The contacts of the blocked attempt are discarded, so the riser that was climbed is not
        // reported as a side hit.
        groundHits = std::move(stepHits);
        groundHits.push_back(h);
      }
    }
  }
  for (const auto& h : groundHits) {
    // Classified against the final position, which may be higher than the place where the contact
    // was found.
    classify(pos, h);
    hits.push_back(h);
  }
  if (std::fabs(motion.y) > 1e-7f) {
    float f;
    ControllerHit h;
    const float dy = motion.y;
    const Vector3 dir{0, dy < 0 ? -1.0f : 1.0f, 0};
    const float len = std::fabs(dy);
    // A sweep that starts touching a surface does not see it: a downward one starts from above,
    // so a capsule standing on the floor (a body placed with its bottom on the ground) stays
    // there, its skin width clear, instead of sinking through.
    const float lift = dy < 0 ? 2 * skin : 0.0f;
    if (sweep(pos - dir * lift, dir * (len + skin + lift), f, h)) {
      // Undoes the lift and may even raise the capsule. With skin 0.08 and dy -0.1 the lift is
      // 0.16: resting one skin above the floor, the hit comes at 0.24 and the travel is 0; resting
      // on the floor it comes at 0.16 and the travel is -0.08, upwards.
      const float travel = std::max(-lift, f * (len + skin + lift) - skin - lift);
      pos = pos + dir * travel;
      classify(pos, h);
      hits.push_back(h);
    } else {
      pos.y += dy;
    }
  }

  Transform* t = cc.transform();
  const Vector3 delta = pos - start;
  t->SetPosition(t->position() + delta);
  // Records the new pose as already synced, so that the next SyncAll does not repeat the work.
  e.pos = t->position();
  e.rot = t->rotation();
  e.version = t->changeVersion();
  e.object->setWorldTransform(impl_->OwnPose(e));
  impl_->world.updateSingleAabb(e.object.get());
  const float dt = Time::deltaTime();
  // Comes from the distance really covered, not from the requested motion, so walking against a
  // wall gives zero.
  cc.velocity_ = dt > 0 ? delta / dt : Vector3::zero();
  cc.flags_ = flags;
  // Tells about this call alone: a move that does not touch ground from above leaves it false,
  // even if the capsule was grounded before.
  cc.grounded_ = HasFlag(flags, CollisionFlags::Below);
  const Vector3 moveDir = motion.normalized();
  const float moveLength = motion.magnitude();
  const std::shared_ptr<ObjectAnchor> self = cc.Anchor();
  for (const auto& h : hits) {
    // A handler may destroy the controller, after which `cc` must not be used. The state above is
    // written before the first handler runs, so handlers see the finished move.
    if (!self->object || !h.collider) break;
    ControllerColliderHit info{&cc, h.collider, h.point, h.normal, moveDir, moveLength};
    DeliverReport(cc.gameObject(), [&](Behaviour* b) { b->OnControllerColliderHit(info); });
  }
  return flags;
}

void PhysicsWorld::SyncTransforms() { impl_->SyncAll(); }
void PhysicsWorld::Step(float dt) { impl_->Step(dt); }

}  // namespace Engine
