/*
 * Answers ray, sweep and overlap queries, forwards settings and steps to the one PhysicsWorld, and
 * turns layer names into numbers and masks. A sphere, capsule or box query is reduced to a shape
 * kind, two points, half extents, a radius and an orientation, then goes through local helpers
 * that differ in where the results land: a single hit, a new vector or the caller's buffer.
 * Settings and colliders live in the world. The only state kept here is the table of layer names,
 * which is filled on first use under a runtime and marked stale when that runtime ends.
 */
#include "engine/Physics.h"

#include <array>

#include "engine/BuildSettings.h"
#include "engine/Collider.h"
#include "engine/PhysicsWorld.h"
#include "engine/Rigidbody.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"

namespace Engine {

namespace {
// Asks for the world on each call, so no reference to it is held between queries.
PhysicsWorld& W() { return PhysicsWorld::Get(); }

// Layers without a built-in name, such as 3 and everything from 6 up, give an empty string rather
// than null, so callers can build a string from the result without a check.
const char* BuiltInLayer(int layer) {
  switch (layer) {
    case 0: return "Default";
    case 1: return "TransparentFX";
    case 2: return "Ignore Raycast";
    case 4: return "Water";
    case 5: return "UI";
    default: return "";
  }
}
}  // namespace

// A hit that was never filled has a null collider, so asking it for its body or transform gives
// null.
Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }

namespace {
// The running runtime's 32 layer names: its settings ("layer.N"), else the built-in names. A
// runtime's settings never change, so they are read once; its end forgets them.
struct LayerNameTable final : FrameService {
  // Indexed by layer number; meaningful only after RuntimeLayerNames has filled it. An empty entry
  // is a layer without a name.
  std::array<std::string, 32> names;
  // True while names holds the current runtime's settings. It also means the table is already
  // registered with that runtime, which keeps it from being added twice.
  bool read = false;
  // Nothing to do per frame: the table is a frame service only to hear of the runtime's end.
  void OnFrame() override {}
  // The old strings stay in place, but with the flag cleared the next lookup reads the settings
  // again and registers with the runtime of that time.
  void OnRuntimeDestroyed() override { read = false; }
};

// Returns 32 names in layer order, or null when no runtime exists, which tells callers to fall
// back on BuiltInLayer. The pointer leads into the shared table, so a later re-read changes the
// strings behind it: use it at once, as the two lookups below do.
const std::string* RuntimeLayerNames() {
  static LayerNameTable& table = *new LayerNameTable;  // never destroyed: runtimes end after statics
  if (!Runtime::Exists()) return nullptr;
  Runtime& rt = Runtime::Current();
  // While the runtime is being destroyed the flag is left false, so each lookup in that phase
  // reads the settings afresh.
  if (!table.read || rt.IsDestroying()) {
    for (int layer = 0; layer < 32; ++layer) {
      auto named = BuildSettings::Get("layer." + std::to_string(layer));
      // A setting wins over the built-in name, so "layer.4" can rename Water.
      table.names[static_cast<size_t>(layer)] = named ? *named : BuiltInLayer(layer);
    }
    // A runtime being destroyed has handed its services their end already: nothing is kept.
    table.read = !rt.IsDestroying();
    // Registered only when the names are kept, because only then is there something to forget at
    // the runtime's end. The pointer stays valid since the table is never freed.
    if (table.read) rt.AddFrameService(&table);
  }
  return table.names.data();
}
}  // namespace

std::string LayerMask::LayerToName(int layer) {
  // Must come before the lookup: the table has 32 entries and is indexed below without another
  // check.
  if (layer < 0 || layer > 31) return "";
  const std::string* names = RuntimeLayerNames();
  return names ? names[layer] : BuiltInLayer(layer);
}

// Tries names first and digits second, so a layer that is itself named "7" is found by that name
// before the text is read as a number. If two layers share a name, the lower number wins.
int LayerMask::NameToLayer(std::string_view name) {
  // Unnamed layers are stored as empty strings, so an empty name would otherwise match the first
  // of them, layer 3 with the built-in names.
  if (name.empty()) return -1;
  const std::string* names = RuntimeLayerNames();
  for (int i = 0; i < 32; ++i)
    if ((names ? std::string_view(names[i]) : std::string_view(BuiltInLayer(i))) == name) return i;
  // Numbers name themselves.
  int n = 0;
  // "12" makes n 1, then 12, and gives 12 even if that layer has no name; "40" ends at 40 and
  // fails the last check. Testing n > 31 before each further digit keeps long input from
  // overflowing: n never exceeds 31 * 10 + 9 = 319. Signs and spaces are refused.
  for (char c : name) {
    if (c < '0' || c > '9' || n > 31) return -1;
    n = n * 10 + (c - '0');
  }
  return n <= 31 ? n : -1;
}

// Since NameToLayer also takes digits, names and numbers can be mixed: with the built-in names,
// "Default", "Water" and "5" give 1 + 16 + 32 = 49. A repeated name sets the same bit again, and
// an empty list gives 0.
int32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  uint32_t mask = 0;
  for (auto n : names) {
    const int layer = NameToLayer(n);
    // Shifted as unsigned because layer 31 lands on the sign bit of an int32_t; a mask holding
    // that layer comes out negative.
    if (layer >= 0) mask |= 1u << static_cast<uint32_t>(layer);
  }
  return static_cast<int32_t>(mask);
}

Vector3 Physics::gravity() { return W().gravity(); }
void Physics::SetGravity(Vector3 g) { W().SetGravity(g); }
int32_t Physics::defaultSolverIterations() { return W().solverIterations(); }
void Physics::SetDefaultSolverIterations(int32_t iterations) { W().SetSolverIterations(iterations); }
bool Physics::queriesHitTriggers() { return W().queriesHitTriggers; }
void Physics::SetQueriesHitTriggers(bool hit) { W().queriesHitTriggers = hit; }
bool Physics::queriesHitBackfaces() { return W().queriesHitBackfaces; }
void Physics::SetQueriesHitBackfaces(bool hit) { W().queriesHitBackfaces = hit; }

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) { W().IgnoreLayerCollision(a, b, ignore); }
// The world answers whether two layers collide, so its answer is negated. The range test runs
// first, so a pair such as 0 and 32 gives false without reaching the world.
bool Physics::GetIgnoreLayerCollision(int a, int b) {
  return a >= 0 && a < 32 && b >= 0 && b < 32 && !W().LayersCollide(a, b);
}
void Physics::IgnoreCollision(Collider* a, Collider* b, bool ignore) { W().IgnoreCollision(a, b, ignore); }
bool Physics::GetIgnoreCollision(const Collider* a, const Collider* b) { return W().Ignored(a, b); }

// The world still gets a one-hit buffer here; the hit is dropped and only the count decides the
// answer.
bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int32_t mask, QueryTriggerInteraction q) {
  RaycastHit hit;
  return W().Raycast(origin, direction, maxDistance, mask, q, &hit, 1, true, nullptr) > 0;
}
bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int32_t mask,
                      QueryTriggerInteraction q) {
  return W().Raycast(origin, direction, maxDistance, mask, q, &hit, 1, true, nullptr) > 0;
}
// With a null buffer of capacity 0, the hits are collected through the vector pointer instead, so
// their number is not bounded by the caller.
std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int32_t mask,
                                            QueryTriggerInteraction q) {
  std::vector<RaycastHit> all;
  W().Raycast(origin, direction, maxDistance, mask, q, nullptr, 0, false, &all);
  return all;
}
int Physics::RaycastNonAlloc(Vector3 origin, Vector3 direction, std::vector<RaycastHit>& results, float maxDistance,
                             int32_t mask, QueryTriggerInteraction q) {
  // An empty vector has room for nothing, so the world is not asked at all. The vector is never
  // resized, so callers must go by the returned count and not by results.size().
  if (results.empty()) return 0;
  return W().Raycast(origin, direction, maxDistance, mask, q, results.data(), static_cast<int>(results.size()), false,
                     nullptr);
}
// Casts a ray limited to the length of the segment. From (0,0,0) to (0,3,4) the direction is
// (0,3,4), handed on without normalizing, and the maximum distance is 5.
bool Physics::Linecast(Vector3 start, Vector3 end, RaycastHit& hit, int32_t mask, QueryTriggerInteraction q) {
  const Vector3 d = end - start;
  return W().Raycast(start, d, d.magnitude(), mask, q, &hit, 1, true, nullptr) > 0;
}

namespace {
using Shape = PhysicsWorld::SweepShape;

// Shared by the single-hit casts. Sweep has three outputs, one hit, a buffer with its capacity,
// and a vector; each helper fills in one and passes null for the others. Points a and b are the
// ends of a capsule, and the same centre twice for spheres and boxes.
bool CastOne(Shape kind, Vector3 a, Vector3 b, Vector3 half, float radius, Quaternion orientation, Vector3 direction,
             RaycastHit& hit, float maxDistance, int32_t mask, QueryTriggerInteraction q) {
  return W().Sweep(kind, a, b, half, radius, orientation, direction, maxDistance, mask, q, &hit, nullptr, 0, nullptr) > 0;
}
std::vector<RaycastHit> CastAll(Shape kind, Vector3 a, Vector3 b, Vector3 half, float radius, Quaternion orientation,
                                Vector3 direction, float maxDistance, int32_t mask, QueryTriggerInteraction q) {
  std::vector<RaycastHit> all;
  W().Sweep(kind, a, b, half, radius, orientation, direction, maxDistance, mask, q, nullptr, nullptr, 0, &all);
  return all;
}
// Writes into the caller's existing elements, so a vector of 8 offers room for 8 hits. Zero-sized
// vectors return early, as in RaycastNonAlloc.
int CastInto(Shape kind, Vector3 a, Vector3 b, Vector3 half, float radius, Quaternion orientation, Vector3 direction,
             std::vector<RaycastHit>& results, float maxDistance, int32_t mask, QueryTriggerInteraction q) {
  if (results.empty()) return 0;
  return W().Sweep(kind, a, b, half, radius, orientation, direction, maxDistance, mask, q, nullptr, results.data(),
                   static_cast<int>(results.size()), nullptr);
}
std::vector<Collider*> OverlapAll(Shape kind, Vector3 a, Vector3 b, Vector3 half, float radius, Quaternion orientation,
                                  int32_t mask, QueryTriggerInteraction q) {
  std::vector<Collider*> all;
  W().Overlap(kind, a, b, half, radius, orientation, mask, q, nullptr, 0, &all, false);
  return all;
}
// The vector's size, not its capacity(), is the room offered; a vector that was only reserved
// counts as empty and gives 0.
int OverlapInto(Shape kind, Vector3 a, Vector3 b, Vector3 half, float radius, Quaternion orientation,
                std::vector<Collider*>& results, int32_t mask, QueryTriggerInteraction q) {
  if (results.empty()) return 0;
  return W().Overlap(kind, a, b, half, radius, orientation, mask, q, results.data(), static_cast<int>(results.size()),
                     nullptr, false);
}
// One slot is enough for a yes or no, and the collider put there is discarded. This is the only
// helper that passes true as the last argument of Overlap.
bool OverlapAny(Shape kind, Vector3 a, Vector3 b, Vector3 half, float radius, Quaternion orientation, int32_t mask,
                QueryTriggerInteraction q) {
  Collider* first = nullptr;
  return W().Overlap(kind, a, b, half, radius, orientation, mask, q, &first, 1, nullptr, true) > 0;
}
// Orientation for spheres and capsules, whose placement is already given in full by their points
// and radius.
const Quaternion kNoTurn = Quaternion::identity();
}  // namespace

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit, float maxDistance,
                         int32_t mask, QueryTriggerInteraction q) {
  return CastOne(Shape::Sphere, origin, origin, {}, radius, kNoTurn, direction, hit, maxDistance, mask, q);
}
std::vector<RaycastHit> Physics::SphereCastAll(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                                               int32_t mask, QueryTriggerInteraction q) {
  return CastAll(Shape::Sphere, origin, origin, {}, radius, kNoTurn, direction, maxDistance, mask, q);
}
int Physics::SphereCastNonAlloc(Vector3 origin, float radius, Vector3 direction, std::vector<RaycastHit>& results,
                                float maxDistance, int32_t mask, QueryTriggerInteraction q) {
  return CastInto(Shape::Sphere, origin, origin, {}, radius, kNoTurn, direction, results, maxDistance, mask, q);
}
// The two points give both position and axis of the capsule, so unlike a box it takes no
// orientation. The half extents stay zero.
bool Physics::CapsuleCast(Vector3 p1, Vector3 p2, float radius, Vector3 direction, RaycastHit& hit, float maxDistance,
                          int32_t mask, QueryTriggerInteraction q) {
  return CastOne(Shape::Capsule, p1, p2, {}, radius, kNoTurn, direction, hit, maxDistance, mask, q);
}
std::vector<RaycastHit> Physics::CapsuleCastAll(Vector3 p1, Vector3 p2, float radius, Vector3 direction,
                                                float maxDistance, int32_t mask, QueryTriggerInteraction q) {
  return CastAll(Shape::Capsule, p1, p2, {}, radius, kNoTurn, direction, maxDistance, mask, q);
}
int Physics::CapsuleCastNonAlloc(Vector3 p1, Vector3 p2, float radius, Vector3 direction,
                                 std::vector<RaycastHit>& results, float maxDistance, int32_t mask,
                                 QueryTriggerInteraction q) {
  return CastInto(Shape::Capsule, p1, p2, {}, radius, kNoTurn, direction, results, maxDistance, mask, q);
}
// A box uses the half extents and orientation and passes radius 0. The extents are measured from
// the centre, so (1,1,1) is a cube with sides of 2.
bool Physics::BoxCast(Vector3 center, Vector3 halfExtents, Vector3 direction, RaycastHit& hit, Quaternion orientation,
                      float maxDistance, int32_t mask, QueryTriggerInteraction q) {
  return CastOne(Shape::Box, center, center, halfExtents, 0, orientation, direction, hit, maxDistance, mask, q);
}
std::vector<RaycastHit> Physics::BoxCastAll(Vector3 center, Vector3 halfExtents, Vector3 direction,
                                            Quaternion orientation, float maxDistance, int32_t mask,
                                            QueryTriggerInteraction q) {
  return CastAll(Shape::Box, center, center, halfExtents, 0, orientation, direction, maxDistance, mask, q);
}
int Physics::BoxCastNonAlloc(Vector3 center, Vector3 halfExtents, Vector3 direction, std::vector<RaycastHit>& results,
                             Quaternion orientation, float maxDistance, int32_t mask, QueryTriggerInteraction q) {
  return CastInto(Shape::Box, center, center, halfExtents, 0, orientation, direction, results, maxDistance, mask, q);
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 position, float radius, int32_t mask, QueryTriggerInteraction q) {
  return OverlapAll(Shape::Sphere, position, position, {}, radius, kNoTurn, mask, q);
}
int Physics::OverlapSphereNonAlloc(Vector3 position, float radius, std::vector<Collider*>& results, int32_t mask,
                                   QueryTriggerInteraction q) {
  return OverlapInto(Shape::Sphere, position, position, {}, radius, kNoTurn, results, mask, q);
}
std::vector<Collider*> Physics::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation, int32_t mask,
                                           QueryTriggerInteraction q) {
  return OverlapAll(Shape::Box, center, center, halfExtents, 0, orientation, mask, q);
}
int Physics::OverlapBoxNonAlloc(Vector3 center, Vector3 halfExtents, std::vector<Collider*>& results,
                                Quaternion orientation, int32_t mask, QueryTriggerInteraction q) {
  return OverlapInto(Shape::Box, center, center, halfExtents, 0, orientation, results, mask, q);
}
std::vector<Collider*> Physics::OverlapCapsule(Vector3 p0, Vector3 p1, float radius, int32_t mask,
                                               QueryTriggerInteraction q) {
  return OverlapAll(Shape::Capsule, p0, p1, {}, radius, kNoTurn, mask, q);
}
int Physics::OverlapCapsuleNonAlloc(Vector3 p0, Vector3 p1, float radius, std::vector<Collider*>& results,
                                    int32_t mask, QueryTriggerInteraction q) {
  return OverlapInto(Shape::Capsule, p0, p1, {}, radius, kNoTurn, results, mask, q);
}
// The Check forms share OverlapAny and build no result vector, which makes them the better choice
// when the colliders themselves are not needed.
bool Physics::CheckSphere(Vector3 position, float radius, int32_t mask, QueryTriggerInteraction q) {
  return OverlapAny(Shape::Sphere, position, position, {}, radius, kNoTurn, mask, q);
}
bool Physics::CheckBox(Vector3 center, Vector3 halfExtents, Quaternion orientation, int32_t mask,
                       QueryTriggerInteraction q) {
  return OverlapAny(Shape::Box, center, center, halfExtents, 0, orientation, mask, q);
}
bool Physics::CheckCapsule(Vector3 start, Vector3 end, float radius, int32_t mask, QueryTriggerInteraction q) {
  return OverlapAny(Shape::Capsule, start, end, {}, radius, kNoTurn, mask, q);
}

void Physics::SyncTransforms() { W().SyncTransforms(); }
void Physics::Simulate(float dt) { W().Step(dt); }

}  // namespace Engine
