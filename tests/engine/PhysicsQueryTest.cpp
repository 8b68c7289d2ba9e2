/*
 * Compares 3D casts and overlap checks with distances, points and normals computed separately in
 * double precision. The helpers narrow a case's inputs to float for the query and widen those same
 * floats again for the reference, so rounding of the inputs does not count as an error. Boxes,
 * spheres and capsules are held to tight tolerances, and many cases sit just inside, just outside
 * or exactly on a surface. Mesh colliders get looser tolerances. Queries that fill a caller's
 * buffer are also checked for what they return when it is too small or empty.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Transform.h"
#include "support/TestRuntime.h"

using namespace Engine;

namespace {

// Double-precision reference geometry, independent of the world's.
struct R3 {
  // Double rounding is far below the tolerances used here, so a mismatch comes from the query and
  // not from the reference.
  double x, y, z;
};
R3 Sub(R3 a, R3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
R3 Add(R3 a, R3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
R3 Mul(R3 a, double s) { return {a.x * s, a.y * s, a.z * s}; }
double Dot(R3 a, R3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// The input must not be zero: the division by its length would give non-finite components.
R3 Unit(R3 a) { return Mul(a, 1 / std::sqrt(Dot(a, a))); }
R3 Of(Vector3 v) { return {v.x, v.y, v.z}; }
Vector3 Down(R3 v) { return {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)}; }

// Where a ray first meets a sphere (the sphere cast's centre meeting a corner).
double RayBall(R3 o, R3 d, R3 c, double r) {
  const R3 oc = Sub(o, c);
  // The quadratic has no leading coefficient here because d must have unit length; b is half the
  // linear term.
  const double b = Dot(oc, d), cc = Dot(oc, oc) - r * r;
  // The smaller root is the entry point. A ray that misses the ball makes the root's argument
  // negative and the result NaN, so callers pass only rays that hit.
  return -b - std::sqrt(b * b - cc);
}
// Where a ray first meets a cylinder round the line through c along y (an edge of the cube).
double RayRodY(R3 o, R3 d, R3 c, double r) {
  const double ox = o.x - c.x, oz = o.z - c.z;
  // With y left out, the direction is no longer of unit length, so a is needed as a divisor. A ray
  // parallel to y would make it 0.
  const double a = d.x * d.x + d.z * d.z, b = ox * d.x + oz * d.z, cc = ox * ox + oz * oz - r * r;
  return (-b - std::sqrt(b * b - a * cc)) / a;
}

// The default box has sides of 1 and is centred on the origin, so without a turn its faces lie at
// ±0.5, the values that the expected results rely on.
BoxCollider* UnitCube(Quaternion turn = Quaternion::identity()) {
  GameObject* go = GameObject::Create("cube");
  go->transform()->SetRotation(turn);
  return go->AddComponent<BoxCollider>();
}

// The tolerance applies to each axis separately, not to the distance between the two points.
void ExpectNear(Vector3 got, R3 want, double tolerance, const char* what) {
  EXPECT_NEAR(got.x, want.x, tolerance) << what;
  EXPECT_NEAR(got.y, want.y, tolerance) << what;
  EXPECT_NEAR(got.z, want.z, tolerance) << what;
}

TEST(PhysicsQueryTest, SphereCastsMeetFacesEdgesAndCornersExactly) {
  TestRuntime t;
  UnitCube();
  const double r = 0.5;
  struct Case {
    const char* what;
    R3 origin, direction;
    int feature;  // 0 face (z = −0.5), 1 edge (x = 0.5, z = −0.5), 2 corner (−0.5, −0.5, −0.5)
  };
  const Case cases[] = {
      {"face", {0.1, 0.2, -3}, {0, 0, 1}, 0},
      {"edge", {3, 0.1, -2.5}, {-1, 0.05, 0.8}, 1},
      {"corner", {-3, -2.6, -2.8}, {2.45, 2.2, 2.3}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The float inputs the query gets are the reference's inputs too.
    const Vector3 o = Down(c.origin), dirF = Down(Unit(c.direction));
    // A unit vector rounded to float is slightly off length 1, so it is normalised again in
    // double, as RayBall requires.
    const R3 od = Of(o), d = Unit(Of(dirF));
    double want = 0;
    R3 point{}, normal{};
    if (c.feature == 0) {
      // The sphere stops when its centre is one radius in front of the face: from z = −3 to z = −1
      // is a distance of 2.
      want = (-0.5 - r - od.z) / d.z;
      point = Add(od, Mul(d, want));
      point.z = -0.5;
      normal = {0, 0, -1};
    } else if (c.feature == 1) {
      want = RayRodY(od, d, {0.5, 0, -0.5}, r);
      const R3 centre = Add(od, Mul(d, want));
      // The nearest point on an edge along y shares the centre's y, so the normal has no y
      // component.
      point = {0.5, centre.y, -0.5};
      normal = Unit(Sub(centre, point));
      // These assertions check the case itself: the centre must lie outside both adjoining faces,
      // or the sphere would have met a face before the edge.
      ASSERT_GT(centre.x, 0.5);
      ASSERT_LT(centre.z, -0.5);
    } else {
      point = {-0.5, -0.5, -0.5};
      want = RayBall(od, d, point, r);
      const R3 centre = Add(od, Mul(d, want));
      normal = Unit(Sub(centre, point));
      // All three coordinates must be below −0.5, which holds when the largest one is. Otherwise
      // an edge or a face would be nearer than the corner.
      ASSERT_LT(std::max(centre.x, std::max(centre.y, centre.z)), -0.5) << "the corner's region";
    }
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast(o, 0.5f, dirF, hit));
    EXPECT_NEAR(hit.distance, want, 2e-6);
    ExpectNear(hit.point, point, 2e-6, "point");
    ExpectNear(hit.normal, normal, 2e-6, "normal");
  }
}

TEST(PhysicsQueryTest, BoxCastsMeetFacesVerticesAndEdgesExactly) {
  const double s2 = std::sqrt(2.0);
  {
    TestRuntime t;
    UnitCube();
    RaycastHit hit;
    ASSERT_TRUE(Physics::BoxCast({0.2f, 0.1f, -3}, {0.25f, 0.25f, 0.25f}, {0, 0, 1}, hit));
    // From z = −3, less 0.5 for the cube and 0.25 for the box, leaves 2.25.
    EXPECT_NEAR(hit.distance, 2.25, 1e-6) << "face on face";
    ExpectNear(hit.point, {0.2, 0.1, -0.5}, 1e-6, "the middle of the touching faces");
    ExpectNear(hit.normal, {0, 0, -1}, 1e-6, "normal");

    // A box turned so that one vertex leads meets the face with it.
    const Quaternion turn = Quaternion::Euler(30, 40, 10);
    ASSERT_TRUE(Physics::BoxCast({0.1f, -0.1f, -3}, {0.25f, 0.25f, 0.25f}, {0, 0, 1}, hit, turn));
    double reach = 0;
    R3 lead{0, 0, 0};
    for (Vector3 local : {Vector3{0.25f, 0, 0}, Vector3{0, 0.25f, 0}, Vector3{0, 0, 0.25f}}) {
      const R3 g = Of(turn * local);
      // The sum of the absolute z parts of the turned half axes is how far the box extends along
      // the cast, whichever vertex leads.
      reach += std::fabs(g.z);
      // Axes that point backwards are flipped, so the sum ends at the leading vertex and its z
      // equals reach.
      lead = Add(lead, Mul(g, g.z > 0 ? 1 : -1));
    }
    EXPECT_NEAR(hit.distance, 3 - 0.5 - reach, 2e-6) << "vertex on face";
    // At contact the box centre is at z = −0.5 − reach. Adding the vertex offset brings z back to
    // −0.5, on the face.
    ExpectNear(hit.point, Add({0.1, -0.1, -0.5 - reach}, {lead.x, lead.y, reach}), 2e-6, "the leading vertex");
  }
  {
    // Edge on edge: the cube turned about y leads with an edge along y, the box turned about z
    // with an edge along z; they cross.
    TestRuntime t;
    UnitCube(Quaternion::Euler(0, 45, 0));
    RaycastHit hit;
    ASSERT_TRUE(Physics::BoxCast({-3, 0.1f, 0}, {0.25f, 0.25f, 0.25f}, {1, 0, 0}, hit, Quaternion::Euler(0, 0, 45)));
    // Turned by 45°, the cube reaches 0.5·√2 towards the box and the box 0.25·√2 towards the cube,
    // together 0.75·√2. The distance is therefore about 1.939.
    EXPECT_NEAR(hit.distance, 3 - 0.75 * s2, 2e-6);
    ExpectNear(hit.point, {-0.5 * s2, 0.1, 0}, 2e-6, "the crossing");
    ExpectNear(hit.normal, {-1, 0, 0}, 2e-6, "normal");
  }
}

TEST(PhysicsQueryTest, OverlapsGrazingAnEdgeAndGrazingSweeps) {
  TestRuntime t;
  BoxCollider* cube = UnitCube();
  const double s2 = std::sqrt(2.0);
  struct Case {
    const char* what;
    double gap;  // of the query's surface from the edge; negative: penetrating
    bool overlaps;
  };
  const Case cases[] = {{"in by 0.004", -0.004, true}, {"in by 0.0005", -0.0005, true}, {"out by 0.004", 0.004, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A sphere off the edge (0.5, y, 0.5) along the diagonal between its faces.
    const double away = (0.5 + c.gap) / s2;
    // Equal steps of (0.5 + gap) / √2 in x and z put the centre exactly 0.5 + gap from the edge.
    // For a gap of −0.004 each step is about 0.3507.
    const Vector3 centre = Down({0.5 + away, 0.2, 0.5 + away});
    EXPECT_EQ(Physics::CheckSphere(centre, 0.5f), c.overlaps);
    EXPECT_EQ(Physics::OverlapSphere(centre, 0.5f).size(), c.overlaps ? 1u : 0u);
    // A box turned about y leads with an edge along y onto the face x = 0.5.
    const Vector3 boxCentre = Down({0.5 + 0.25 * s2 + c.gap, 0.1, 0.2});
    const Quaternion turn = Quaternion::Euler(0, 45, 0);
    EXPECT_EQ(Physics::CheckBox(boxCentre, {0.25f, 0.25f, 0.25f}, turn), c.overlaps);
    EXPECT_EQ(Physics::OverlapBox(boxCentre, {0.25f, 0.25f, 0.25f}, turn).size(), c.overlaps ? 1u : 0u);
  }

  // Sweeps that only graze the cube hit it where they first touch.
  RaycastHit hit;
  // The centre runs along z = 1, so the sphere of radius 0.5 just touches the face z = 0.5. First
  // contact comes when the centre is level with the cube's edge at x = −0.5, after 4.5, and the
  // normal is that of the side face.
  ASSERT_TRUE(Physics::SphereCast({-5, 0, 1}, 0.5f, {1, 0, 0}, hit));
  EXPECT_FLOAT_EQ(hit.distance, 4.5f);
  EXPECT_EQ(hit.normal, Vector3(0, 0, 1));
  EXPECT_EQ(hit.point, Vector3(-0.5f, 0, 0.5f));
  EXPECT_EQ(hit.collider, cube);
  ASSERT_TRUE(Physics::BoxCast({-5, 0, 0.75f}, {0.25f, 0.25f, 0.25f}, {1, 0, 0}, hit));
  // The box's front starts at x = −4.75 and reaches −0.5 after 4.25, while its side slides level
  // with z = 0.5.
  EXPECT_FLOAT_EQ(hit.distance, 4.25f);
  EXPECT_FALSE(Physics::SphereCast({-5, 0, 1.001f}, 0.5f, {1, 0, 0}, hit)) << "passing clear";
  // A sweep that begins in contact and moves along the face is not reported as a hit, unlike the
  // one above that arrives at it.
  EXPECT_FALSE(Physics::SphereCast({0, 0, 1}, 0.5f, {1, 0, 0}, hit)) << "touching at the start";
}

TEST(PhysicsQueryTest, RayAgainstASphereFarFromTheOrigin) {
  TestRuntime t;
  GameObject* go = GameObject::Create("ball");
  const Vector3 centre{30, 2, 40};
  go->transform()->SetPosition(centre);
  go->AddComponent<SphereCollider>()->SetRadius(0.75f);
  // The offset is how far the ray passes from the centre of a ball of radius 0.75. At 0.7499 it is
  // almost a tangent, where small errors in the squared terms shift the hit distance the most.
  for (float offset : {0.0f, 0.5f, 0.7f, 0.745f, 0.7499f}) {
    SCOPED_TRACE(offset);
    const Vector3 origin{-1, 2 + offset, -2};
    // The target is at the same height as the origin, so the direction is level and the ray passes
    // straight above the centre by the offset.
    const Vector3 dir = (Vector3{30, 2 + offset, 40} - origin).normalized();
    const R3 d = Unit(Of(dir));
    const double want = RayBall(Of(origin), d, Of(centre), 0.75);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(origin, dir, hit));
    EXPECT_NEAR(hit.distance, want, 1e-5);
    ExpectNear(hit.point, Add(Of(origin), Mul(d, want)), 1e-5, "point");
  }
}

TEST(PhysicsQueryTest, CapsuleOverlapsBoxChecksAndBuffers) {
  TestRuntime t;
  std::vector<BoxCollider*> boxes;
  for (int i = 0; i < 6; ++i) {
    GameObject* go = GameObject::Create("b");
    // Box i stands at x = 10 − 2i, so boxes[0] is at 10 and boxes[5] at 0. Creation order thus
    // runs against x, and a result sorted by position would fail the checks.
    go->transform()->SetPosition({2.0f * static_cast<float>(5 - i), 0, 0});  // made from the far end
    boxes.push_back(go->AddComponent<BoxCollider>());
  }
  // The capsule from x = 1 to 7 (radius 0.6) reaches the boxes at 0, 2, 4, 6 and 8.
  const std::vector<Collider*> found = Physics::OverlapCapsule({1, 0, 0}, {7, 0, 0}, 0.6f);
  EXPECT_EQ(found, (std::vector<Collider*>{boxes[1], boxes[2], boxes[3], boxes[4], boxes[5]})) << "creation order";
  EXPECT_TRUE(Physics::OverlapCapsule({1, 1.2f, 0}, {7, 1.2f, 0}, 0.6f).empty()) << "above them";
  // The lower end reaches y = 1.05 − 0.6 = 0.45, below the box's top at 0.5. Starting at 1.15 it
  // stops at 0.55 and clears it.
  EXPECT_TRUE(Physics::CheckCapsule({2, 1.05f, 0}, {2, 3, 0}, 0.6f));
  EXPECT_FALSE(Physics::CheckCapsule({2, 1.15f, 0}, {2, 3, 0}, 0.6f));

  // The bottom lies at 0.9 − 0.4 = 0.5, level with the tops of the boxes at 2 and 4, and such
  // touching counts as an overlap. A half height of 0.39 leaves a gap of 0.01.
  EXPECT_TRUE(Physics::CheckBox({3, 0.9f, 0}, {0.5f, 0.4f, 0.5f}));
  EXPECT_FALSE(Physics::CheckBox({3, 0.9f, 0}, {0.5f, 0.39f, 0.5f}));
  EXPECT_FALSE(Physics::CheckBox({1, 0, 0}, {0.49f, 0.49f, 0.49f})) << "between two boxes";

  std::vector<Collider*> three(3);
  // Five boxes overlap, but the buffer's size limits the result to three, and the return value is
  // the number written.
  EXPECT_EQ(Physics::OverlapCapsuleNonAlloc({1, 0, 0}, {7, 0, 0}, 0.6f, three), 3);
  EXPECT_EQ(three, (std::vector<Collider*>{boxes[1], boxes[2], boxes[3]})) << "the earliest made";
  EXPECT_EQ(Physics::OverlapSphereNonAlloc({4, 0, 0}, 1.6f, three), 3);
  EXPECT_EQ(three, (std::vector<Collider*>{boxes[2], boxes[3], boxes[4]}));
  // Only one box is found, so only the first entry belongs to this query.
  EXPECT_EQ(Physics::OverlapBoxNonAlloc({10, 0, 0}, {0.6f, 0.6f, 0.6f}, three), 1);
  EXPECT_EQ(three[0], boxes[0]);

  std::vector<RaycastHit> hits(4);
  EXPECT_EQ(Physics::SphereCastNonAlloc({-3, 0, 0}, 0.25f, {1, 0, 0}, hits), 4);
  // Six boxes lie on the path and four fit. The test asks only that the slots are filled, not
  // which four hits they hold.
  for (const RaycastHit& h : hits) EXPECT_NE(h.collider, nullptr);
  // The capsule's front starts at x = −2.75 and meets faces at −0.5 and 1.5, after 2.25 and 4.25.
  // The next face would need 6.25, beyond the limit of 4.5.
  EXPECT_EQ(Physics::CapsuleCastNonAlloc({-3, -0.2f, 0}, {-3, 0.2f, 0}, 0.25f, {1, 0, 0}, hits, 4.5f), 2)
      << "faces at 2.25 and 4.25";
  EXPECT_EQ(Physics::BoxCastNonAlloc({-3, 0, 0}, {0.25f, 0.25f, 0.25f}, {1, 0, 0}, hits), 4);
  EXPECT_EQ(Physics::CapsuleCastAll({-3, -0.2f, 0}, {-3, 0.2f, 0}, 0.25f, {1, 0, 0}).size(), 6u);
  EXPECT_EQ(Physics::BoxCastAll({-3, 0, 0}, {0.25f, 0.25f, 0.25f}, {1, 0, 0}, Quaternion::identity(), 4.5f).size(), 2u);
  std::vector<RaycastHit> none;
  EXPECT_EQ(Physics::SphereCastNonAlloc({-3, 0, 0}, 0.25f, {1, 0, 0}, none), 0);
}

}  // namespace

namespace {

TEST(PhysicsQueryTest, MeshesKeepTheLibrarysSweepsAndOverlaps) {
  TestRuntime t;
  // A quad in the plane z = 0, and a convex hull (a unit cube's corners) at x = 5.
  auto quad = std::make_shared<CollisionMesh>();
  quad->vertices = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}};
  // The two triangles share the diagonal from vertex 0 to vertex 2 and together cover the quad.
  quad->triangles = {0, 1, 2, 0, 2, 3};
  MeshCollider* plate = GameObject::Create("quad")->AddComponent<MeshCollider>();
  ASSERT_TRUE(plate->SetSharedMesh(quad));
  auto cube = std::make_shared<CollisionMesh>();
  for (float x : {-0.5f, 0.5f})
    for (float y : {-0.5f, 0.5f})
      for (float z : {-0.5f, 0.5f}) cube->vertices.push_back({x, y, z});
  // These triangles cover only the face x = −0.5, yet the sphere cast below meets the hull from
  // the z side, so the convex shape is not limited to the listed triangles.
  cube->triangles = {0, 1, 2, 1, 3, 2};
  GameObject* hullObject = GameObject::Create("hull");
  hullObject->transform()->SetPosition({5, 0, 0});
  MeshCollider* hull = hullObject->AddComponent<MeshCollider>();
  hull->SetConvex(true);
  ASSERT_TRUE(hull->SetSharedMesh(cube));

  RaycastHit hit;
  ASSERT_TRUE(Physics::SphereCast({0.2f, 0.1f, -3}, 0.5f, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider, plate);
  // The plate has no thickness, so the sphere travels 3 − 0.5 = 2.5. For the hull, its half depth
  // of 0.5 comes off as well, leaving 2.
  EXPECT_NEAR(hit.distance, 2.5f, 0.01f);
  ASSERT_TRUE(Physics::SphereCast({5, 0, -3}, 0.5f, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider, hull);
  EXPECT_NEAR(hit.distance, 2.0f, 0.05f) << "the library's margin shows on hulls";

  // At z = 0.3 the sphere of radius 0.5 crosses the plate; at 0.6 it stays 0.1 away.
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 0.3f}, 0.5f), std::vector<Collider*>{plate});
  EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0.6f}, 0.5f).empty());
  // The box's bottom at y = 0.4 is below the hull's top at 0.5. At 1.2 the bottom is at 0.7, a gap
  // of 0.2 that leaves room for the hull's margin.
  EXPECT_EQ(Physics::OverlapBox({5, 0.9f, 0}, {0.5f, 0.5f, 0.5f}), std::vector<Collider*>{hull});
  EXPECT_FALSE(Physics::CheckBox({5, 1.2f, 0}, {0.5f, 0.5f, 0.5f}));
}

}  // namespace
