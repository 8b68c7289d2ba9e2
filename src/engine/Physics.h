#pragma once
// Queries and settings of the 3D physics world, layers and their collision matrix.
//
// Queries see current transforms: colliders whose transform moved since the last sync are synced
// before the query runs (as the step does). Triggers are hit unless the query says otherwise or
// `queriesHitTriggers` is off. Layer masks are bit sets of layer numbers (0..31).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Math.h"

namespace Engine {

class Collider;
class Rigidbody;
class Transform;

enum class QueryTriggerInteraction { UseGlobal = 0, Ignore = 1, Collide = 2 };
enum class ForceMode { Force = 0, Impulse = 1, VelocityChange = 2, Acceleration = 5 };

struct RaycastHit {
  Vector3 point;
  Vector3 normal;
  float distance = 0;
  Collider* collider = nullptr;
  int triangleIndex = -1;     // mesh and terrain colliders; -1 otherwise
  Vector2 textureCoord;       // mesh colliders with uvs
  Vector3 barycentricCoordinate;
  Rigidbody* rigidbody() const;
  Transform* transform() const;
};

// Layer names: the built-in ones and "layer.<n>" build settings (n 0..31).
class LayerMask {
 public:
  static int NameToLayer(std::string_view name);  // -1 when unknown
  static std::string LayerToName(int layer);      // "" when unnamed
  // Mask of the named layers; unknown names add nothing.
  static int32_t GetMask(std::initializer_list<std::string_view> names);
};

class Physics {
 public:
  static constexpr int32_t kDefaultRaycastLayers = ~(1 << 2);  // all but "Ignore Raycast"
  static constexpr int32_t kAllLayers = -1;
  static constexpr float kInfinity = 3.402823466e+38f;

  static Vector3 gravity();
  static void SetGravity(Vector3 g);
  // The solver iteration count of every step (6 by default).
  static int32_t defaultSolverIterations();
  static void SetDefaultSolverIterations(int32_t iterations);
  static bool queriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);
  static bool queriesHitBackfaces();
  static void SetQueriesHitBackfaces(bool hit);

  // The matrix starts from the "physics.ignoreLayerCollision" build setting: pairs "a:b" of
  // layer numbers or names, separated by commas.
  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);
  static void IgnoreCollision(Collider* a, Collider* b, bool ignore = true);
  static bool GetIgnoreCollision(const Collider* a, const Collider* b);

  static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = kInfinity,
                      int32_t layerMask = kDefaultRaycastLayers,
                      QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                      int32_t layerMask = kDefaultRaycastLayers,
                      QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                      int32_t layerMask = kDefaultRaycastLayers,
                      QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, q);
  }
  // Every collider the ray meets, one hit each, in no particular order.
  static std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = kInfinity,
                                            int32_t layerMask = kDefaultRaycastLayers,
                                            QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  // As RaycastAll into `results` (its size is the capacity); returns the number written.
  static int RaycastNonAlloc(Vector3 origin, Vector3 direction, std::vector<RaycastHit>& results,
                             float maxDistance = kInfinity, int32_t layerMask = kDefaultRaycastLayers,
                             QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static bool Linecast(Vector3 start, Vector3 end, RaycastHit& hit, int32_t layerMask = kDefaultRaycastLayers,
                       QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);

  // Sweeps: `distance` of a hit is how far the shape travelled. Boxes, spheres and capsules are
  // met exactly (no collision margin); a sweep that only grazes a collider hits it. The All forms
  // give one hit per collider in no particular order; the NonAlloc forms write into `results`
  // (its size is the capacity), return the number written and allocate nothing.
  static bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                         float maxDistance = kInfinity, int32_t layerMask = kDefaultRaycastLayers,
                         QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static std::vector<RaycastHit> SphereCastAll(Vector3 origin, float radius, Vector3 direction,
                                               float maxDistance = kInfinity,
                                               int32_t layerMask = kDefaultRaycastLayers,
                                               QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static int SphereCastNonAlloc(Vector3 origin, float radius, Vector3 direction, std::vector<RaycastHit>& results,
                                float maxDistance = kInfinity, int32_t layerMask = kDefaultRaycastLayers,
                                QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static bool CapsuleCast(Vector3 point1, Vector3 point2, float radius, Vector3 direction, RaycastHit& hit,
                          float maxDistance = kInfinity, int32_t layerMask = kDefaultRaycastLayers,
                          QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static std::vector<RaycastHit> CapsuleCastAll(Vector3 point1, Vector3 point2, float radius, Vector3 direction,
                                                float maxDistance = kInfinity,
                                                int32_t layerMask = kDefaultRaycastLayers,
                                                QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static int CapsuleCastNonAlloc(Vector3 point1, Vector3 point2, float radius, Vector3 direction,
                                 std::vector<RaycastHit>& results, float maxDistance = kInfinity,
                                 int32_t layerMask = kDefaultRaycastLayers,
                                 QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static bool BoxCast(Vector3 center, Vector3 halfExtents, Vector3 direction, RaycastHit& hit,
                      Quaternion orientation = Quaternion::identity(), float maxDistance = kInfinity,
                      int32_t layerMask = kDefaultRaycastLayers,
                      QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static std::vector<RaycastHit> BoxCastAll(Vector3 center, Vector3 halfExtents, Vector3 direction,
                                            Quaternion orientation = Quaternion::identity(),
                                            float maxDistance = kInfinity, int32_t layerMask = kDefaultRaycastLayers,
                                            QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static int BoxCastNonAlloc(Vector3 center, Vector3 halfExtents, Vector3 direction, std::vector<RaycastHit>& results,
                             Quaternion orientation = Quaternion::identity(), float maxDistance = kInfinity,
                             int32_t layerMask = kDefaultRaycastLayers,
                             QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);

  // Overlaps, in creation order of the colliders; touching counts. The NonAlloc forms keep the
  // earliest colliders that fit in `results` and allocate nothing; the Check forms answer
  // whether any collider overlaps.
  static std::vector<Collider*> OverlapSphere(Vector3 position, float radius, int32_t layerMask = kAllLayers,
                                              QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static int OverlapSphereNonAlloc(Vector3 position, float radius, std::vector<Collider*>& results,
                                   int32_t layerMask = kAllLayers,
                                   QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static std::vector<Collider*> OverlapBox(Vector3 center, Vector3 halfExtents,
                                           Quaternion orientation = Quaternion::identity(),
                                           int32_t layerMask = kAllLayers,
                                           QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static int OverlapBoxNonAlloc(Vector3 center, Vector3 halfExtents, std::vector<Collider*>& results,
                                Quaternion orientation = Quaternion::identity(), int32_t layerMask = kAllLayers,
                                QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  // The capsule from point0 to point1 (the centres of its end spheres).
  static std::vector<Collider*> OverlapCapsule(Vector3 point0, Vector3 point1, float radius,
                                               int32_t layerMask = kAllLayers,
                                               QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static int OverlapCapsuleNonAlloc(Vector3 point0, Vector3 point1, float radius, std::vector<Collider*>& results,
                                    int32_t layerMask = kAllLayers,
                                    QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static bool CheckSphere(Vector3 position, float radius, int32_t layerMask = kDefaultRaycastLayers,
                          QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static bool CheckBox(Vector3 center, Vector3 halfExtents, Quaternion orientation = Quaternion::identity(),
                       int32_t layerMask = kDefaultRaycastLayers,
                       QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static bool CheckCapsule(Vector3 start, Vector3 end, float radius, int32_t layerMask = kDefaultRaycastLayers,
                           QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);

  // Brings the world up to date with every transform now (queries and steps do it themselves).
  static void SyncTransforms();
  // Runs one step of the world by `dt` (the frame loop calls it after FixedUpdate).
  static void Simulate(float dt);
};

}  // namespace Engine
