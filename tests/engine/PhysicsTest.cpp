/*
 * Checks the engine's 3D physics, and the pointer casting built on it, by setting up small scenes,
 * advancing them and comparing the outcome with numbers worked out from geometry and mechanics. A
 * test creates its TestRuntime before its objects, then moves time on with Physics::Simulate,
 * which takes one step of the given length, or with Frames, which runs whole frames and the fixed
 * steps that fall in them. Contact reports and pointer events are gathered as strings by small
 * behaviours, so a whole sequence is compared at once and its order counts as much as its content.
 * The controller tests share a scene struct and the pointer tests a fixture, and both hold the
 * runtime as a member built ahead of the objects.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/CharacterController.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Joint.h"
#include "engine/Physics.h"
#include "engine/Rigidbody.h"
#include "engine/Terrain.h"
#include "engine/Transform.h"
#include "support/TestRuntime.h"

using namespace Engine;

namespace {

// Makes a collider with no Rigidbody, so the box stays where it is put. With the default size its
// faces lie 0.5 from the position, which is where most of the expected distances in the tests come
// from.
BoxCollider* MakeBox(const char* name, Vector3 position, Vector3 size = Vector3::one()) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetPosition(position);
  auto* box = go->AddComponent<BoxCollider>();
  box->SetSize(size);
  return box;
}

// Writes every physics report it receives, "<kind>:<other object>".
class ContactLog : public Behaviour {
  KVRT_TYPE(ContactLog, Behaviour, "Tests.ContactLog")

 public:
  // The vector is borrowed, not owned, and must live as long as reports can still arrive. Several
  // tests therefore declare it before their TestRuntime, so that it is destroyed after it.
  explicit ContactLog(std::vector<std::string>* out) : out_(out) {}
  // Copies of the enter reports, kept so that a test can look at contacts, impulse and relative
  // velocity once the step is over.
  std::vector<Collision> collisions;

 protected:
  void OnTriggerEnter(Collider* other) override { Add("trigger-enter", other); }
  void OnTriggerStay(Collider* other) override { Add("trigger-stay", other); }
  void OnTriggerExit(Collider* other) override { Add("trigger-exit", other); }
  // Collision stays are not overridden here, so a body resting on a floor for many steps leaves a
  // single enter in the log.
  void OnCollisionEnter(const Collision& c) override {
    Add("collision-enter", c.collider);
    collisions.push_back(c);
  }
  void OnCollisionExit(const Collision& c) override { Add("collision-exit", c.collider); }

 private:
  // The name is copied into the string when the report arrives, so an entry stays readable after
  // the other object is gone.
  void Add(const char* kind, Collider* other) { out_->push_back(std::string(kind) + ":" + other->gameObject()->name()); }
  std::vector<std::string>* out_;
};

TEST(PhysicsTest, RayAndSphereCastAgainstAUnitBox) {
  TestRuntime t;
  BoxCollider* box = MakeBox("box", {0, 1, 0});

  RaycastHit hit;
  // The box spans z from -0.5 to 0.5, so a ray from z = -5 meets its near face after 4.5 units,
  // with the normal pointing back at the origin of the ray.
  ASSERT_TRUE(Physics::Raycast({0, 1, -5}, {0, 0, 1}, hit));
  EXPECT_FLOAT_EQ(hit.distance, 4.5f);
  EXPECT_EQ(hit.point, Vector3(0, 1, -0.5f));
  EXPECT_EQ(hit.normal, Vector3(0, 0, -1));
  EXPECT_EQ(hit.collider, box);
  EXPECT_EQ(hit.transform(), box->transform());
  EXPECT_EQ(hit.rigidbody(), nullptr);

  RaycastHit sweep;
  // The distance of a sweep is how far the sphere's centre travels: it stops at z = -1, one radius
  // of 0.5 short of the face at -0.5, which is 4.0 from the start.
  ASSERT_TRUE(Physics::SphereCast({0, 1, -5}, 0.5f, {0, 0, 1}, sweep));
  EXPECT_NEAR(sweep.distance, 4.0f, 1e-3f);
  EXPECT_NEAR(sweep.normal.z, -1.0f, 1e-3f);
  EXPECT_EQ(sweep.collider, box);

  EXPECT_FALSE(Physics::Raycast({0, 1, -5}, {0, 0, 1}, 4.4f)) << "shorter than the distance";
  // A query does not report a collider that its origin is already inside, even though the ray
  // would leave through the far face.
  EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {0, 0, 1})) << "starting inside";
  EXPECT_FALSE(Physics::Raycast({0, 1, -5}, {0, 0, -1})) << "pointing away";

  // The mask has one bit per layer: ~(1 << 8) leaves out just the layer the box has moved to, and
  // 1 << 8 keeps nothing else. The ray is the same in both calls, so only the mask can change the
  // result.
  box->gameObject()->SetLayer(8);
  EXPECT_FALSE(Physics::Raycast({0, 1, -5}, {0, 0, 1}, Physics::kInfinity, ~(1 << 8))) << "masked layer";
  EXPECT_TRUE(Physics::Raycast({0, 1, -5}, {0, 0, 1}, Physics::kInfinity, 1 << 8));
}

TEST(PhysicsTest, MeshTrianglesAreOneSidedAndGiveTriangleAndUv) {
  TestRuntime t;
  // A quad in the plane z = 0 facing -z.
  auto mesh = std::make_shared<CollisionMesh>();
  // The order of the corners sets the front. For the first triangle the cross product of its
  // edges, (0, 2, 0) × (2, 2, 0), is (0, 0, -4), so it faces -z. Reversing the indices would turn
  // the expected hit below into a miss.
  mesh->vertices = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}};
  mesh->triangles = {0, 1, 2, 0, 2, 3};
  mesh->uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  GameObject* go = GameObject::Create("quad");
  auto* mc = go->AddComponent<MeshCollider>();
  ASSERT_TRUE(mc->SetSharedMesh(mesh));

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0.5f, -0.5f, -3}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 3.0f, 1e-4f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
  // The two triangles share the diagonal y = x. The point (0.5, -0.5) lies below it, in the second
  // triangle, which has index 1. The uv runs from 0 to 1 across the quad, so it is ((0.5 + 1) / 2,
  // (-0.5 + 1) / 2) = (0.75, 0.25).
  EXPECT_EQ(hit.triangleIndex, 1);
  EXPECT_NEAR(hit.textureCoord.x, 0.75f, 1e-4f);
  EXPECT_NEAR(hit.textureCoord.y, 0.25f, 1e-4f);
  EXPECT_FALSE(Physics::Raycast({0.5f, -0.5f, 3}, {0, 0, -1})) << "back face";
  // Switched on only after the miss above has been checked, because the setting applies to the
  // queries that follow, not to one collider.
  Physics::SetQueriesHitBackfaces(true);
  EXPECT_TRUE(Physics::Raycast({0.5f, -0.5f, 3}, {0, 0, -1}));
}

TEST(PhysicsTest, BadMeshesAreRefusedWithALoggedError) {
  TestRuntime t;
  // One collider is reused for the cases. As none of the meshes is accepted, sharedMesh() has to
  // be null after each of them.
  auto* mc = GameObject::Create("m")->AddComponent<MeshCollider>();
  struct Case {
    const char* what;
    std::vector<Vector3> vertices;
    std::vector<int32_t> triangles;
  };
  const float nan = std::nanf("");
  // With three vertices the valid indices are 0 to 2, so 3 is the first one out of range. The last
  // case has two indices, which do not make up a whole triangle.
  const Case cases[] = {
      {"index out of range", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 3}},
      {"negative index", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, -1, 2}},
      {"not finite", {{0, 0, 0}, {nan, 0, 0}, {0, 1, 0}}, {0, 1, 2}},
      {"no triangles", {{0, 0, 0}}, {}},
      {"partial triangle", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto mesh = std::make_shared<CollisionMesh>();
    mesh->vertices = c.vertices;
    mesh->triangles = c.triangles;
    // Cleared for each case, or the message of an earlier refusal would satisfy the check of a
    // later one.
    t.log().Clear();
    EXPECT_FALSE(mc->SetSharedMesh(mesh));
    EXPECT_TRUE(t.log().Contains("mesh refused"));
    EXPECT_EQ(mc->sharedMesh(), nullptr);
  }
  // This ray passes through the vertex at the origin that the refused meshes share, so a hit would
  // mean that one of them had left a shape in the scene.
  EXPECT_FALSE(Physics::Raycast({0, 0, -3}, {0, 0, 1}));
}

TEST(PhysicsTest, NonAllocFillsItsBufferAndAllGivesEveryCollider) {
  TestRuntime t;
  // Box i has its near face at z = 2i - 0.5, which is 4.5 + 2i from the ray's origin at z = -5.
  // The fourth face, at 10.5, is the first beyond the 10-unit limit used below.
  for (int i = 0; i < 60; ++i) MakeBox("b", {0, 0, 2.0f * static_cast<float>(i)});
  std::vector<RaycastHit> buffer(50);
  // The return value is the number of hits written and is capped by the buffer: 60 boxes lie on
  // the ray, but there are 50 slots. The test does not say which 50 are kept.
  EXPECT_EQ(Physics::RaycastNonAlloc({0, 0, -5}, {0, 0, 1}, buffer), 50);
  for (const RaycastHit& h : buffer) EXPECT_NE(h.collider, nullptr);
  EXPECT_EQ(Physics::RaycastAll({0, 0, -5}, {0, 0, 1}).size(), 60u);
  EXPECT_EQ(Physics::RaycastAll({0, 0, -5}, {0, 0, 1}, 10.0f).size(), 3u) << "boxes faces at 4.5, 6.5, 8.5";
}

TEST(PhysicsTest, QueriesSeeTransformsMovedSinceTheLastStep) {
  TestRuntime t;
  BoxCollider* box = MakeBox("box", {0, 0, 0});
  EXPECT_TRUE(Physics::Raycast({0, 0, -5}, {0, 0, 1}));
  // No step runs between the move and the queries, so they have to pick up the changed transform
  // themselves. The old place must be empty and the new one filled at once.
  box->transform()->SetPosition({10, 0, 0});
  EXPECT_FALSE(Physics::Raycast({0, 0, -5}, {0, 0, 1}));
  RaycastHit hit;
  EXPECT_TRUE(Physics::Raycast({10, 0, -5}, {0, 0, 1}, hit));
  EXPECT_FLOAT_EQ(hit.distance, 4.5f);

  // Scale: box size × |scale|, sphere radius × the largest axis.
  box->transform()->SetLocalScale({2, -3, 4});
  const Bounds b = box->bounds();
  // Extents are half sizes, and a mirrored axis counts by its absolute value: a unit box scaled
  // (2, -3, 4) gives (1, 1.5, 2).
  EXPECT_EQ(b.extents, Vector3(1, 1.5f, 2));
  auto* sphere = GameObject::Create("s")->AddComponent<SphereCollider>();
  sphere->transform()->SetPosition({0, 20, 0});
  sphere->transform()->SetLocalScale({1, 3, 2});
  // A sphere stays round under an uneven scale: its radius 0.5 grows by the largest axis, 3, to
  // 1.5 in each direction. The top is then at y = 20 + 1.5 = 21.5, the closest point expected
  // next, while a point already inside comes back unchanged.
  EXPECT_EQ(sphere->bounds().extents, Vector3(1.5f, 1.5f, 1.5f));
  EXPECT_EQ(sphere->ClosestPoint({0, 30, 0}), Vector3(0, 21.5f, 0));
  EXPECT_EQ(sphere->ClosestPoint({0, 20.5f, 0}), Vector3(0, 20.5f, 0)) << "inside";
}

TEST(PhysicsTest, TriggersHitByDefaultAndOverlapsFindColliders) {
  TestRuntime t;
  BoxCollider* trigger = MakeBox("trigger", {0, 0, 0});
  trigger->SetIsTrigger(true);
  BoxCollider* solid = MakeBox("solid", {0, 0, 3});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, -5}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider, trigger);
  ASSERT_TRUE(Physics::Raycast({0, 0, -5}, {0, 0, 1}, hit, Physics::kInfinity, Physics::kDefaultRaycastLayers,
                               QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.collider, solid);

  // The sphere covers z from 0.4 to 2.0 and so reaches the trigger's face at 0.5, but not the
  // solid box, which begins at 2.5. The next one covers 1.1 to 1.9 and fits between the two.
  EXPECT_TRUE(Physics::CheckSphere({0, 0, 1.2f}, 0.8f));
  EXPECT_FALSE(Physics::CheckSphere({0, 0, 1.5f}, 0.4f));
  // Covers z from 0.3 to 2.7 and so touches both boxes. Their faces are equally far from its
  // centre, 1.0 each, so distance cannot account for the order expected below: the trigger, made
  // first, comes first.
  const auto found = Physics::OverlapSphere({0, 0, 1.5f}, 1.2f);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0], trigger);
  EXPECT_EQ(found[1], solid);
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 1.5f}, 1.2f, -1, QueryTriggerInteraction::Ignore).size(), 1u);

  RaycastHit line;
  // The length of a linecast is set by its end point. This one stops at z = -1, before the face at
  // -0.5, and the next one ends inside the box.
  EXPECT_FALSE(Physics::Linecast({0, 0, -5}, {0, 0, -1}, line));
  EXPECT_TRUE(Physics::Linecast({0, 0, -5}, {0, 0, 0}, line));
}

TEST(PhysicsTest, KinematicSphereThroughATriggerBox) {
  std::vector<std::string> log;
  TestRuntime t(0.04);  // two fixed steps a frame
  BoxCollider* trigger = MakeBox("trigger", {0, 0, 0});
  trigger->SetIsTrigger(true);
  trigger->gameObject()->AddComponent<ContactLog>(&log);
  GameObject* ball = GameObject::Create("ball");
  ball->transform()->SetPosition({-3, 0, 0});
  ball->AddComponent<SphereCollider>()->SetRadius(0.25f);
  ball->AddComponent<Rigidbody>()->SetIsKinematic(true);
  std::vector<std::string> ballLog;
  ball->AddComponent<ContactLog>(&ballLog);

  t.Frames(1);
  EXPECT_TRUE(log.empty());
  ball->transform()->SetPosition({0, 0, 0});
  t.Frames(1);
  // The enter takes the place of the stay in the first step of contact. A frame holds two steps,
  // so it gives one enter and one stay, and the next frame adds two more stays.
  EXPECT_EQ(log, (std::vector<std::string>{"trigger-enter:ball", "trigger-stay:ball"}));
  t.Frames(1);
  EXPECT_EQ(log.size(), 4u) << "a stay each step inside";
  ball->transform()->SetPosition({3, 0, 0});
  // These two frames are four steps, yet just one entry is added: the exit comes in the first step
  // apart, with no stay in that step and nothing afterwards.
  t.Frames(2);
  EXPECT_EQ(log, (std::vector<std::string>{"trigger-enter:ball", "trigger-stay:ball", "trigger-stay:ball",
                                           "trigger-stay:ball", "trigger-exit:ball"}));
  EXPECT_EQ(ballLog.front(), "trigger-enter:trigger") << "both sides hear it";
  EXPECT_EQ(ballLog.back(), "trigger-exit:trigger");
}

TEST(PhysicsTest, TriggerReportsNeedABodyAndHonourIgnoreCollision) {
  struct Case {
    const char* what;
    bool body;
    bool ignore;
    bool disableInside;
    std::vector<std::string> expected;
  };
  // The third case expects an enter and no stay. With a frame time of 0.02 each frame holds one
  // step, and the collider is disabled straight after the step in which it entered.
  const Case cases[] = {
      {"no body on either side", false, false, false, {}},
      {"ignored pair", true, true, false, {}},
      {"disabled inside: no exit", true, false, true, {"trigger-enter:ball"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> log;
    TestRuntime t(0.02);
    BoxCollider* trigger = MakeBox("trigger", {0, 0, 0});
    trigger->SetIsTrigger(true);
    trigger->gameObject()->AddComponent<ContactLog>(&log);
    GameObject* ball = GameObject::Create("ball");
    ball->transform()->SetPosition({-3, 0, 0});
    auto* sphere = ball->AddComponent<SphereCollider>();
    if (c.body) ball->AddComponent<Rigidbody>()->SetIsKinematic(true);
    // Set before the first step, so the pair is already ignored when the ball is moved into the
    // trigger.
    if (c.ignore) Physics::IgnoreCollision(trigger, sphere);
    t.Frames(1);
    ball->transform()->SetPosition({0, 0, 0});
    t.Frames(1);
    // Disabling the collider drops its pair without a report, so moving the ball away afterwards
    // gives no exit. A behaviour that counts objects inside a trigger cannot rely on each enter
    // being followed by an exit.
    if (c.disableInside) sphere->SetEnabled(false);
    ball->transform()->SetPosition({3, 0, 0});
    t.Frames(2);
    EXPECT_EQ(log, c.expected);
  }
}

TEST(PhysicsTest, LayerCollisionMatrixFromBuildSettings) {
  RuntimeOptions options;
  options.settings["layer.8"] = "Players";
  // Each entry is a pair of layers, given by name or by number: 9 has no name here and is used as
  // an index. The unknown name in the second entry is logged, and the first entry still takes
  // effect. The options have to be filled in before the runtime is built from them.
  options.settings["physics.ignoreLayerCollision"] = "Players:9,bogus:1";
  TestRuntime t(1.0 / 60.0, options);
  EXPECT_EQ(LayerMask::NameToLayer("Players"), 8);
  EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
  // An unknown name adds no bit to the mask, so the result is bit 8 for "Players" and bit 0 for
  // "Default", which is 257.
  EXPECT_EQ(LayerMask::GetMask({"Players", "Default", "missing"}), (1 << 8) | 1);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(8, 9));
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 8));
  EXPECT_TRUE(t.log().Contains("bogus:1"));

  // A body on layer 8 falls through a floor on layer 9.
  BoxCollider* floor = MakeBox("floor", {0, 0, 0}, {10, 1, 10});
  floor->gameObject()->SetLayer(9);
  GameObject* ball = GameObject::Create("ball");
  ball->SetLayer(8);
  ball->transform()->SetPosition({0, 2, 0});
  ball->AddComponent<SphereCollider>();
  ball->AddComponent<Rigidbody>();
  // A hundred steps of 0.02 are two seconds, in which a free fall covers nearly 20 units. Ending
  // below -2 is therefore well clear of the floor, whose top is at 0.5.
  for (int i = 0; i < 100; ++i) Physics::Simulate(0.02f);
  EXPECT_LT(ball->transform()->position().y, -2.0f);
  Physics::IgnoreLayerCollision(8, 9, false);
  ball->transform()->SetPosition({0, 2, 0});
  // The speed gained in the first fall has to be cleared, or the ball would hit the floor far
  // faster than a drop from y = 2 allows. It now comes to rest at 1.0, the floor's top at 0.5 plus
  // its radius of 0.5.
  ball->GetComponent<Rigidbody>()->SetVelocity({});
  for (int i = 0; i < 100; ++i) Physics::Simulate(0.02f);
  EXPECT_NEAR(ball->transform()->position().y, 1.0f, 0.05f);
}

TEST(PhysicsTest, ForceModesOverOneStep) {
  struct Case {
    ForceMode mode;
    float expected;
  };
  // With mass 2, a force of 10 and a step of 0.02: an impulse gives 10 / 2 = 5, a force 10 × 0.02
  // / 2 = 0.1, an acceleration 10 × 0.02 = 0.2, and a velocity change the full 10. Only the first
  // two depend on the mass.
  const Case cases[] = {{ForceMode::Impulse, 5}, {ForceMode::Force, 0.1f}, {ForceMode::Acceleration, 0.2f},
                        {ForceMode::VelocityChange, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    TestRuntime t;
    GameObject* go = GameObject::Create("body");
    go->AddComponent<SphereCollider>();
    auto* rb = go->AddComponent<Rigidbody>();
    rb->SetMass(2);
    rb->SetUseGravity(false);
    rb->AddForce({0, 0, 10}, c.mode);
    Physics::Simulate(0.02f);
    EXPECT_NEAR(rb->velocity().z, c.expected, 1e-5f);
    EXPECT_NEAR(rb->velocity().x, 0, 1e-6f);
    // The pose moves by the new velocity, not the one before the step: an impulse that gives 5
    // moves the body by 5 × 0.02 = 0.1 in the same step.
    EXPECT_NEAR(go->transform()->position().z, c.expected * 0.02f, 1e-5f) << "written back";
  }
}

TEST(PhysicsTest, TorqueModesOverOneStep) {
  // A sphere of mass 2 and radius 0.5: inertia 2/5 × m × r² = 0.2 about every axis. The angular
  // drag of 0.05 takes 0.1 % of the turn rate in a step of 0.02.
  struct Case {
    ForceMode mode;
    float expected;
  };
  // For a torque of 1: force 1 × 0.02 / 0.2 = 0.1, impulse 1 / 0.2 = 5, acceleration 1 × 0.02 =
  // 0.02, velocity change 1. Each is then reduced by the angular drag.
  const Case cases[] = {{ForceMode::Force, 0.1f * 0.999f},
                        {ForceMode::Impulse, 5 * 0.999f},
                        {ForceMode::Acceleration, 0.02f * 0.999f},
                        {ForceMode::VelocityChange, 1 * 0.999f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    TestRuntime t;
    GameObject* go = GameObject::Create("wheel");
    go->AddComponent<SphereCollider>();
    auto* rb = go->AddComponent<Rigidbody>();
    rb->SetMass(2);
    rb->SetUseGravity(false);
    rb->AddTorque({0, 0, 1}, c.mode);
    Physics::Simulate(0.02f);
    EXPECT_NEAR(rb->angularVelocity().z, c.expected, 1e-5f);
    EXPECT_NEAR(rb->angularVelocity().x, 0, 1e-6f);
    const float angle = go->transform()->eulerAngles().z * 3.14159265f / 180.0f;
    // Dividing by 0.999 takes the drag out again, because the step turns the pose by the undamped
    // rate. For the impulse that is 5 × 0.02 = 0.1 radians, about 5.7 degrees.
    EXPECT_NEAR(angle, c.expected / 0.999f * 0.02f, 1e-4f) << "turned by the step's rate";
  }
  TestRuntime t;
  GameObject* go = GameObject::Create("still");
  go->AddComponent<SphereCollider>();
  auto* rb = go->AddComponent<Rigidbody>();
  rb->SetIsKinematic(true);
  rb->AddTorque({0, 0, 1}, ForceMode::Impulse);
  Physics::Simulate(0.02f);
  EXPECT_EQ(go->transform()->rotation(), Quaternion::identity()) << "kinematic bodies take no torque";
}

TEST(PhysicsTest, MovePositionReachesThePoseInTheNextStepAndPushes) {
  TestRuntime t;
  GameObject* pusher = GameObject::Create("pusher");
  pusher->AddComponent<BoxCollider>();
  auto* rb = pusher->AddComponent<Rigidbody>();
  rb->SetIsKinematic(true);
  GameObject* crate = GameObject::Create("crate");
  // The gap to the pusher is 0.05, so the crate is untouched at first. The move to x = 0.2 puts
  // the pusher's face at 0.7, which is 0.15 into the crate's near side at 0.55.
  crate->transform()->SetPosition({1.05f, 0, 0});
  crate->AddComponent<BoxCollider>();
  crate->AddComponent<Rigidbody>()->SetUseGravity(false);
  Physics::Simulate(0.02f);

  // This only sets a target. The transform keeps the old pose until a step has carried the body
  // there, so code that reads the position right after the call still sees the old one.
  rb->MovePosition({0.2f, 0, 0});
  EXPECT_EQ(pusher->transform()->position(), Vector3(0, 0, 0)) << "not before the step";
  Physics::Simulate(0.02f);
  EXPECT_EQ(pusher->transform()->position(), Vector3(0.2f, 0, 0));
  EXPECT_EQ(rb->position(), Vector3(0.2f, 0, 0));
  // The overlap need not be gone within one step, so the crate gets ten more to move away, and the
  // check accepts anything past 1.1 rather than an exact place.
  for (int i = 0; i < 10; ++i) Physics::Simulate(0.02f);
  EXPECT_GT(crate->transform()->position().x, 1.1f) << "pushed out of the way";

  rb->MoveRotation(Quaternion::Euler(0, 90, 0));
  Physics::Simulate(0.02f);
  EXPECT_NEAR(pusher->transform()->eulerAngles().y, 90.0f, 1e-3f);
  EXPECT_EQ(pusher->transform()->position(), Vector3(0.2f, 0, 0)) << "the position kept";
}

TEST(PhysicsTest, DragFrozenAxesAndExplosion) {
  TestRuntime t;
  GameObject* go = GameObject::Create("body");
  go->AddComponent<SphereCollider>();
  auto* rb = go->AddComponent<Rigidbody>();
  rb->SetUseGravity(false);
  rb->SetDrag(5);
  rb->SetVelocity({10, 0, 0});
  Physics::Simulate(0.02f);
  EXPECT_NEAR(rb->velocity().x, 9.0f, 1e-4f) << "v × (1 − drag × dt)";
  // Drag is turned off so that the 100 expected along z below is not reduced. The frozen x axis
  // drops its share of the same push and leaves z alone.
  rb->SetDrag(0);
  rb->SetConstraints(RigidbodyConstraints::FreezePositionX);
  rb->SetVelocity({0, 0, 0});
  rb->AddForce({100, 0, 100}, ForceMode::VelocityChange);
  Physics::Simulate(0.02f);
  EXPECT_NEAR(rb->velocity().x, 0, 1e-6f);
  EXPECT_NEAR(rb->velocity().z, 100, 1e-3f);

  rb->SetConstraints(RigidbodyConstraints::None);
  rb->SetVelocity({0, 0, 0});
  // 3 units from the explosion of radius 4: force × 0.25, along +x.
  go->transform()->SetPosition({3, 0, 0});
  // The new velocity can be read without a step in between. The fall-off uses the distance to the
  // body's centre, 1 - 3 / 4 = 0.25, so 8 becomes 2; the distance to the sphere's surface, 2.5,
  // would have given 3.
  rb->AddExplosionForce(8, {0, 0, 0}, 4, 0, ForceMode::VelocityChange);
  EXPECT_NEAR(rb->velocity().x, 2.0f, 1e-4f);
  rb->SetVelocity({0, 0, 0});
  // The centre of the explosion is now 5 units away and the radius is 4, so nothing is added. The
  // velocity was set to zero first so that the earlier push cannot be mistaken for this one.
  rb->AddExplosionForce(8, {-2, 0, 0}, 4, 0, ForceMode::VelocityChange);
  EXPECT_NEAR(rb->velocity().x, 0, 1e-6f) << "beyond the radius";
}

TEST(PhysicsTest, CollisionReportsOnABodyLandingOnTheFloor) {
  std::vector<std::string> log;
  TestRuntime t(0.02);
  MakeBox("floor", {0, -0.5f, 0}, {10, 1, 10});
  GameObject* ball = GameObject::Create("ball");
  ball->transform()->SetPosition({0, 1, 0});
  ball->AddComponent<SphereCollider>();
  ball->AddComponent<Rigidbody>();
  auto* cl = ball->AddComponent<ContactLog>(&log);
  t.Frames(100);
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.front(), "collision-enter:floor");
  ASSERT_EQ(cl->collisions.size(), 1u);
  const Collision& c = cl->collisions[0];
  ASSERT_FALSE(c.contacts.empty());
  EXPECT_NEAR(c.contacts[0].normal.y, 1.0f, 1e-3f) << "from the floor towards the ball";
  EXPECT_NEAR(c.contacts[0].point.y, 0.0f, 0.05f);
  EXPECT_GT(c.impulse.y, 0.0f);
  // The ball falls 0.5 before it touches, which gives about √(2 × 9.81 × 0.5) = 3.13 downwards.
  // The relative velocity is the other object's minus its own, hence positive.
  EXPECT_GT(c.relativeVelocity.y, 3.0f) << "the floor relative to the falling ball";
  EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.02f);
}

// Builds the same pile of 24 tilted bodies in a runtime of its own and runs it for 600 steps, so
// that two calls start from equal states. The result holds seven floats per body in the order of
// creation: position x, y, z, then rotation x, y, z, w.
std::vector<float> FallingPoses() {
  TestRuntime t;
  MakeBox("floor", {0, -0.5f, 0}, {20, 1, 20});
  std::vector<Rigidbody*> bodies;
  for (int i = 0; i < 24; ++i) {
    GameObject* go = GameObject::Create("b");
    go->transform()->SetPosition({0.3f * static_cast<float>(i % 3), 1.0f + 1.1f * static_cast<float>(i), 0.2f * static_cast<float>(i % 2)});
    go->transform()->SetRotation(Quaternion::Euler(10.0f * static_cast<float>(i), 0, 5));
    if (i % 2)
      go->AddComponent<BoxCollider>();
    else
      go->AddComponent<SphereCollider>();
    bodies.push_back(go->AddComponent<Rigidbody>());
  }
  for (int i = 0; i < 600; ++i) Physics::Simulate(0.02f);
  std::vector<float> out;
  for (Rigidbody* rb : bodies) {
    const Vector3 p = rb->transform()->position();
    const Quaternion q = rb->transform()->rotation();
    out.insert(out.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
  }
  return out;
}

TEST(PhysicsTest, TwoRunsOfFallingBodiesAreBitIdentical) {
  const std::vector<float> a = FallingPoses();
  const std::vector<float> b = FallingPoses();
  ASSERT_EQ(a.size(), b.size());
  // Compares bytes, not values: == would accept 0.0 against -0.0, and a tolerance would hide the
  // small differences that grow over many steps.
  EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0);
  EXPECT_LT(a[1], 30.0f) << "they fell";
}

// ---- the capsule controller ----

struct ControllerScene {
  // Declared first so that it exists before the constructor body makes the floor and the player,
  // and so that it is the last member destroyed. With height 2 and no centre offset the player's
  // bottom is 1 below its position, and the floor's top is at y = 0.
  TestRuntime t;
  CharacterController* cc = nullptr;
  explicit ControllerScene(Vector3 start) {
    MakeBox("floor", {0, -0.5f, 0}, {40, 1, 40});
    GameObject* go = GameObject::Create("player");
    go->transform()->SetPosition(start);
    cc = go->AddComponent<CharacterController>();
    cc->SetHeight(2);
    cc->SetRadius(0.5f);
  }
  Vector3 pos() const { return cc->transform()->position(); }
  // Adds a push of 0.1 downwards to each move so that the controller keeps contact with the ground
  // while it walks. The flags returned are those of the last move alone; what earlier moves
  // touched is not accumulated.
  CollisionFlags Walk(Vector3 step, int moves) {
    CollisionFlags f = CollisionFlags::None;
    for (int i = 0; i < moves; ++i) f = cc->Move(step + Vector3{0, -0.1f, 0});
    return f;
  }
};

TEST(PhysicsTest, ControllerLandsGrounded) {
  ControllerScene s({0, 3, 0});
  EXPECT_EQ(s.cc->Move({0, -0.5f, 0}), CollisionFlags::None);
  EXPECT_FALSE(s.cc->isGrounded());
  CollisionFlags f = CollisionFlags::None;
  // Ten moves ask for 5 units down with less than 2 left, so the later ones begin at rest on the
  // floor. They still have to report Below, and not only the move that landed.
  for (int i = 0; i < 10; ++i) f = s.cc->Move({0, -0.5f, 0});
  EXPECT_EQ(f, CollisionFlags::Below);
  EXPECT_TRUE(s.cc->isGrounded());
  EXPECT_GE(s.pos().y, 1.0f);
  EXPECT_LE(s.pos().y, 1.1f);
  // Grounded describes the latest move and is not remembered from before: one move upwards is
  // enough to clear it.
  s.cc->Move({0, 0.5f, 0});
  EXPECT_FALSE(s.cc->isGrounded()) << "from the last move";
}

// A controller placed with its bottom on the floor (as a spawned body stands) and pushed down, as
// gravity does each frame, stays on the floor, grounded.
TEST(PhysicsTest, ControllerStandingOnTheFloorStaysThereWhenPushedDown) {
  struct Case {
    Vector3 centre;
    float height, radius, y, rest;
  };
  // Placed with the bottom on the floor or the skin width (0.08) clear of it; at rest the skin
  // width clear.
  for (const Case& c : {Case{{0, 0, 0}, 2, 0.5f, 1.0f, 1.08f}, Case{{0, 0.4f, 0}, 0.8f, 0.25f, 0.0f, 0.08f},
                        Case{{0, 0.4f, 0}, 0.8f, 0.25f, 0.08f, 0.08f}}) {
    // The bottom is at y + centre.y - height / 2. For the second case that is 0 + 0.4 - 0.4 = 0,
    // right on the floor, so the controller has to be lifted by 0.08 although it is being pushed
    // down.
    ControllerScene s({0, c.y, 0});
    s.cc->SetCenter(c.centre);
    s.cc->SetHeight(c.height);
    s.cc->SetRadius(c.radius);
    // The moves add up to 1.2 units down and 1.2 sideways, so even a small sink per move would add
    // up to far more than the tolerance of 1e-4.
    for (int i = 0; i < 120; ++i) s.cc->Move({0.01f, -0.01f, 0});
    EXPECT_TRUE(s.cc->isGrounded()) << c.y;
    EXPECT_NEAR(s.pos().y, c.rest, 1e-4f) << c.y;
  }
}

TEST(PhysicsTest, SimpleMoveWalksAtItsSpeedAndFallsWithGravity) {
  ControllerScene s({0, 1.08f, 0});
  // SimpleMove takes a speed and scales it by the frame's delta time, so a frame must have run
  // before the first call. Sixty calls at 3 units per second then cover 60 × 3 / 60 = 3 units.
  s.t.Frames(1);  // a frame's delta time: 1/60
  for (int i = 0; i < 60; ++i) EXPECT_TRUE(s.cc->SimpleMove({3, 7, 0})) << i;
  EXPECT_NEAR(s.pos().x, 3.0f, 1e-3f) << "a second at 3 units per second";
  EXPECT_NEAR(s.pos().y, 1.08f, 1e-3f) << "on the floor (skin width 0.08), y of the speed ignored";
  EXPECT_NEAR(s.cc->velocity().x, 3.0f, 1e-2f);

  s.cc->transform()->SetPosition({0, 6, 0});
  // Each call adds one frame of gravity to the fall speed before it moves, hence the sum from 1 to
  // 10, which is 55, and a drop of about 0.15. The formula holds only if no fall speed is left
  // over from the sixty calls on the floor.
  for (int i = 0; i < 10; ++i) EXPECT_FALSE(s.cc->SimpleMove({0, 0, 0}));
  // Falling from rest: 9.81 × (1/60)² × (1 + 2 + … + 10).
  EXPECT_NEAR(s.pos().y, 6 - 9.81f / 3600 * 55, 1e-4f);
  // Counts the calls until the controller reports ground. The limit of 200 ends the loop if it
  // never lands; the remaining fall of nearly 5 units takes about fifty.
  int frames = 0;
  while (!s.cc->SimpleMove({0, 0, 0}) && frames < 200) ++frames;
  EXPECT_LT(frames, 200);
  EXPECT_NEAR(s.pos().y, 1.08f, 1e-3f) << "landed, the skin width clear";
}

TEST(PhysicsTest, ControllerStopsItsSkinShortOfABoxEdgeExactly) {
  ControllerScene s({0, 1.08f, 0});
  MakeBox("crate", {3, 1, 3}, {2, 2, 2});  // a vertical edge at (2, y, 2)
  CollisionFlags f = CollisionFlags::None;
  // Equal steps in x and z aim the axis straight at the edge, so there is no side to slide
  // towards. Thirty of them would carry it to x = 3, well past the place where it has to stop.
  for (int i = 0; i < 30; ++i) f = s.cc->Move({0.1f, -0.1f, 0.1f});
  EXPECT_TRUE(HasFlag(f, CollisionFlags::Sides));
  // The axis stops 0.5 from the edge, less the skin width (0.08) along the way: 2 − (0.5 + 0.08) / √2.
  EXPECT_NEAR(s.pos().x, 1.589878f, 1e-4f);
  EXPECT_NEAR(s.pos().z, 1.589878f, 1e-4f);
}

TEST(PhysicsTest, ControllerClimbsStepsUpToItsOffset) {
  struct Case {
    float stepHeight;
    bool climbs;
  };
  // The first step is exactly as high as the offset of 0.3, so the limit itself can still be
  // climbed.
  for (const Case& c : {Case{0.3f, true}, Case{0.5f, false}}) {
    SCOPED_TRACE(c.stepHeight);
    ControllerScene s({0, 1.1f, 0});
    s.cc->SetStepOffset(0.3f);
    MakeBox("step", {4, c.stepHeight * 0.5f, 0}, {4, c.stepHeight, 4});  // from x = 2
    // Forty moves cover 4 units on free ground. The climber must get past x = 3.5 and stand higher
    // by the height of the step; the blocked one halts near 2 - 0.5 - 0.08 = 1.42, still at floor
    // level.
    s.Walk({0.1f, 0, 0}, 40);
    if (c.climbs) {
      EXPECT_GT(s.pos().x, 3.5f);
      EXPECT_NEAR(s.pos().y, 1.0f + c.stepHeight, 0.1f);
    } else {
      EXPECT_LT(s.pos().x, 1.6f);
      EXPECT_NEAR(s.pos().y, 1.0f, 0.1f);
    }
  }
}

TEST(PhysicsTest, ControllerStopsOnASteepSlopeAndSlidesOnWalls) {
  {
  // The inner braces end this scene, its runtime included, before the wall scene below builds
  // another.
  ControllerScene s({0, 1.1f, 0});
  // A 50° ramp rising along +x from x = 1, facing the controller.
  const float rise = 5.0f * std::tan(50.0f * 3.14159265f / 180.0f);
  auto mesh = std::make_shared<CollisionMesh>();
  mesh->vertices = {{1, 0, -5}, {1, 0, 5}, {6, rise, 5}, {6, rise, -5}};
  // The winding gives the normal (-10 × rise, 50, 0), which points up and back towards the
  // controller. The triangles are one-sided, so the opposite order would show it their backs.
  mesh->triangles = {0, 1, 2, 0, 2, 3};
  GameObject::Create("ramp")->AddComponent<MeshCollider>()->SetSharedMesh(mesh);
  s.Walk({0.1f, 0, 0}, 40);
  EXPECT_LT(s.pos().x, 1.3f);
  EXPECT_LT(s.pos().y, 1.4f);
  }

  ControllerScene w({0, 1.1f, 0});
  MakeBox("wall", {2, 1, 0}, {1, 2, 20});  // face at x = 1.5
  // The move is diagonal: the wall takes away the x part and leaves z, so 30 moves can reach z =
  // 3. The radius of 0.5 keeps the axis at or before x = 1.0. The last move has to report the wall
  // and the floor together.
  const CollisionFlags f = w.Walk({0.1f, 0, 0.1f}, 30);
  EXPECT_TRUE(HasFlag(f, CollisionFlags::Sides));
  EXPECT_TRUE(HasFlag(f, CollisionFlags::Below));
  EXPECT_LT(w.pos().x, 1.01f);
  EXPECT_GT(w.pos().z, 2.5f) << "slides along";
}

// ---- terrain ----

TEST(PhysicsTest, TerrainSamplesAndRaysAgree) {
  TestRuntime t;
  auto data = std::make_shared<TerrainData>();
  ASSERT_TRUE(data->SetHeightmapResolution(33));
  data->SetSize({32, 10, 32});
  std::vector<float> heights(33 * 33);
  // Samples are stored row by row with x running fastest. There are 33 of them across 32 units, so
  // they lie one unit apart, and the height rises evenly along x from 0 to 1, which the size's y
  // of 10 scales to world units.
  for (int z = 0; z < 33; ++z)
    for (int x = 0; x < 33; ++x) heights[static_cast<size_t>(z * 33 + x)] = static_cast<float>(x) / 32.0f;
  ASSERT_TRUE(data->SetHeights(heights));
  GameObject* go = GameObject::Create("terrain");
  go->AddComponent<Terrain>()->SetTerrainData(data);
  auto* tc = go->AddComponent<TerrainCollider>();
  tc->SetTerrainData(data);

  ASSERT_EQ(Terrain::activeTerrain(), go->GetComponent<Terrain>());
  EXPECT_FLOAT_EQ(Terrain::activeTerrain()->SampleHeight({16, 0, 16}), 5.0f);
  // Lies between samples, so it has to be interpolated: 8.25 / 32 × 10 = 2.578125, whatever z is.
  // The downward rays must find the same heights, or what stands on the collider would not match
  // what SampleHeight tells.
  EXPECT_NEAR(Terrain::activeTerrain()->SampleHeight({8.25f, 0, 3.6f}), 2.578125f, 1e-4f);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({16, 20, 16}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.point.y, 5.0f, 1e-4f);
  EXPECT_EQ(hit.collider, tc);
  ASSERT_TRUE(Physics::Raycast({8.25f, 20, 3.6f}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.point.y, 2.578125f, 1e-4f);
  const Vector3 n = data->GetInterpolatedNormal(0.5f, 0.5f);
  // The slope is 10 / 32 = 0.3125, so the normal is (-0.3125, 1, 0) divided by its length 1.04769,
  // and the steepness is atan(0.3125) = 17.354 degrees.
  EXPECT_NEAR(n.x, -0.298275f, 1e-5f);
  EXPECT_NEAR(data->GetSteepness(0.5f, 0.5f), 17.354f, 1e-3f);

  const Bounds b = tc->bounds();
  EXPECT_EQ(b.min(), Vector3(0, 0, 0));
  EXPECT_EQ(b.max(), Vector3(32, 10, 32));

  t.log().Clear();
  // Values that are not finite, a wrong number of samples and a resolution that is too large are
  // each refused as a whole, so the heights set before stay readable.
  EXPECT_FALSE(data->SetHeights(std::vector<float>(33 * 33, std::nanf(""))));
  EXPECT_FALSE(data->SetHeights(std::vector<float>(5, 0.0f)));
  EXPECT_FALSE(data->SetHeightmapResolution(100000));
  EXPECT_EQ(data->GetHeight(16, 0), 5.0f) << "kept";
}

}  // namespace

namespace {

// Places the object before it adds the body, and the callers add the joint after that. A joint
// thus finds its body at the starting pose, from which the checks measure.
Rigidbody* JointBody(const char* name, Vector3 at) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetPosition(at);
  go->AddComponent<BoxCollider>()->SetSize({0.2f, 0.2f, 0.2f});
  return go->AddComponent<Rigidbody>();
}

TEST(JointTest, HingesTurnAboutTheirAxisWithinLimitsAndUnderMotor) {
  TestRuntime t;
  // A bob hinged to the world at the origin, swinging in the x-y plane.
  Rigidbody* bob = JointBody("bob", {1, 0, 0});
  auto* hinge = bob->gameObject()->AddComponent<HingeJoint>();
  // The anchor is in the body's own space, so (-1, 0, 0) from a bob at x = 1 is the world origin.
  // With no connected body set, the hinge holds to the world, and the bob has to stay 1 unit from
  // that point in each step.
  hinge->SetAnchor({-1, 0, 0});
  hinge->SetAxis({0, 0, 1});
  // A second one limited to ±30°.
  Rigidbody* limited = JointBody("limited", {11, 0, 0});
  auto* lh = limited->gameObject()->AddComponent<HingeJoint>();
  lh->SetAnchor({-1, 0, 0});
  lh->SetAxis({0, 0, 1});
  lh->SetLimits({-30, 30});
  lh->SetUseLimits(true);
  float lowest = 0, mostLimited = 0;
  for (int i = 0; i < 150; ++i) {
    Physics::Simulate(0.02f);
    const Vector3 p = bob->transform()->position();
    EXPECT_NEAR(std::sqrt(p.x * p.x + p.y * p.y), 1.0f, 0.02f);
    EXPECT_NEAR(p.z, 0.0f, 1e-3f);
    lowest = std::min(lowest, p.y);
    // The largest angle in either direction. It has to come near the limit of 30 to show that the
    // body swung that far, and may go past it by less than one degree.
    mostLimited = std::max(mostLimited, std::fabs(lh->angle()));
  }
  EXPECT_LT(lowest, -0.95f) << "swung through the bottom";
  EXPECT_LT(mostLimited, 31.0f);
  EXPECT_GT(mostLimited, 28.0f);

  // A motor turns a weightless wheel at its target speed.
  Physics::SetGravity({0, 0, 0});
  Rigidbody* wheel = JointBody("wheel", {20, 0, 0});
  auto* motor = wheel->gameObject()->AddComponent<HingeJoint>();
  motor->SetAxis({0, 1, 0});
  // The first number is the target speed in degrees per second, while angularVelocity is in
  // radians, so 90 is compared with about 1.571.
  motor->SetMotor({90, 100});
  motor->SetUseMotor(true);
  for (int i = 0; i < 50; ++i) Physics::Simulate(0.02f);
  EXPECT_NEAR(wheel->angularVelocity().y, 90.0f * 3.14159265f / 180.0f, 0.05f);
  EXPECT_NEAR(wheel->transform()->position().x, 20.0f, 1e-3f) << "turns in place";
}

TEST(JointTest, FixedSpringAndConfigurableJoints) {
  TestRuntime t;
  Rigidbody* a = JointBody("a", {0, 10, 0});
  Rigidbody* b = JointBody("b", {1, 10, 0});
  b->gameObject()->AddComponent<FixedJoint>()->SetConnectedBody(a);
  // Hung on a spring from the world point it starts at: it settles m g / k below.
  Rigidbody* hung = JointBody("hung", {10, 10, 0});
  auto* spring = hung->gameObject()->AddComponent<SpringJoint>();
  // With mass 1 and a stiffness of 100 the spring settles at 9.81 / 100 = 0.0981 below its start.
  // The damper is needed for the swinging to die out within the four seconds that are simulated.
  spring->SetSpring(100);
  spring->SetDamper(5);
  // A slider: only linear y is free.
  Rigidbody* slider = JointBody("slider", {20, 10, 0});
  auto* cj = slider->gameObject()->AddComponent<ConfigurableJoint>();
  cj->motion[0] = cj->motion[2] = ConfigurableJointMotion::Locked;
  cj->motion[3] = cj->motion[4] = cj->motion[5] = ConfigurableJointMotion::Locked;
  cj->motion[1] = ConfigurableJointMotion::Free;
  // Called once the motion entries are filled in; entry 1 is the linear y that stays free.
  cj->Apply();
  cj->SetAxis({1, 0, 0});
  // Pushes along two locked axes. Without the locks the body would drift 50 × 4 = 200 units in
  // each during the run, and the checks allow 0.01.
  slider->AddForce({50, 0, 50}, ForceMode::VelocityChange);
  for (int i = 0; i < 200; ++i) Physics::Simulate(0.02f);
  const Vector3 pa = a->transform()->position(), pb = b->transform()->position();
  EXPECT_NEAR(pb.x - pa.x, 1.0f, 0.01f);
  EXPECT_NEAR(pb.y - pa.y, 0.0f, 0.01f);
  EXPECT_LT(pa.y, -20.0f) << "falling together";
  EXPECT_NEAR(hung->transform()->position().y, 10.0f - 0.0981f, 0.01f);
  const Vector3 ps = slider->transform()->position();
  EXPECT_NEAR(ps.x, 20.0f, 0.01f);
  EXPECT_NEAR(ps.z, 0.0f, 0.01f);
  EXPECT_LT(ps.y, -20.0f) << "free along y";
}

}  // namespace

#include "engine/Camera.h"
#include "engine/Physics2D.h"
#include "engine/PhysicsRaycaster.h"

namespace {

TEST(PhysicsRaycasterTest, ScreenPointsFindObjectsNearestFirst) {
  TestRuntime t;
  GameObject* eye = GameObject::Create("eye");
  eye->transform()->SetPosition({0, 0, -10});
  eye->AddComponent<Camera>();
  auto* caster = eye->AddComponent<PhysicsRaycaster>();
  auto* caster2D = eye->AddComponent<Physics2DRaycaster>();
  MakeBox("far", {0, 0, 5});
  MakeBox("near", {0, 0, 0});
  GameObject* flat = GameObject::Create("flat");
  flat->transform()->SetPosition({0, 0, 2});
  flat->AddComponent<BoxCollider2D>();

  std::vector<RaycastResult> results;
  ASSERT_TRUE(caster->Raycast({960, 540}, results));
  // The 2D box between the two others is missing from the 3D caster's results, and the 2D caster
  // below finds nothing but that box. Each caster looks only at its own kind of collider.
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[0].gameObject->name(), "near");
  // The near face is 9.5 from the camera, and the distance is counted from the near plane, 0.3 in
  // front of it. The flat box at z = 2 gives 12 - 0.3 = 11.7 in the same way.
  EXPECT_NEAR(results[0].distance, 9.2f, 1e-3f) << "from the near plane";
  EXPECT_EQ(results[1].gameObject->name(), "far");
  results.clear();
  ASSERT_TRUE(caster2D->Raycast({960, 540}, results));
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].gameObject, flat);
  EXPECT_NEAR(results[0].distance, 11.7f, 1e-3f);
  results.clear();
  caster->eventMask = 0;
  caster->Raycast({960, 540}, results);
  EXPECT_TRUE(results.empty()) << "event mask";
  results.clear();
  // The return value does not tell whether something was hit: it is true here with an empty list,
  // so callers have to look at the results.
  EXPECT_TRUE(caster->Raycast({0, 0}, results));
  EXPECT_TRUE(results.empty()) << "the corner misses";
}

}  // namespace

namespace {

TEST(PhysicsTest, MaterialsCombineByTheirModes) {
  struct Case {
    const char* what;
    float bounciness;
    PhysicMaterialCombine combine;
    float expectedBounce;  // of the impact speed
  };
  // The floor keeps its default material with no bounce, so the pair 1 and 0 combines to 1 as a
  // maximum, 0.5 as an average and 0 as a product.
  const Case cases[] = {{"maximum", 1.0f, PhysicMaterialCombine::Maximum, 1.0f},
                        {"average", 1.0f, PhysicMaterialCombine::Average, 0.5f},
                        {"multiply", 1.0f, PhysicMaterialCombine::Multiply, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestRuntime t;
    MakeBox("floor", {0, -0.5f, 0}, {10, 1, 10});
    GameObject* ball = GameObject::Create("ball");
    ball->transform()->SetPosition({0, 2, 0});
    PhysicMaterial m;
    m.bounciness = c.bounciness;
    m.bounceCombine = c.combine;
    ball->AddComponent<SphereCollider>()->SetMaterial(m);
    auto* rb = ball->AddComponent<Rigidbody>();
    float fastestDown = 0, fastestUp = 0;
    for (int i = 0; i < 60; ++i) {
      Physics::Simulate(0.01f);
      fastestDown = std::min(fastestDown, rb->velocity().y);
      // Upward speed counts only once the ball has been falling faster than 1, so that nothing
      // before the drop is taken for a rebound. The run of 0.6 s ends shortly after the impact at
      // about 0.55 s.
      if (fastestDown < -1) fastestUp = std::max(fastestUp, rb->velocity().y);
    }
    EXPECT_NEAR(fastestUp / -fastestDown, c.expectedBounce, 0.1f);
  }
  // When the two sides name different modes, one of them decides for the pair: minimum wins over
  // average and gives 0.2, and maximum wins over minimum and gives 0.8.
  EXPECT_EQ(PhysicMaterial::Combine(0.2f, PhysicMaterialCombine::Minimum, 0.8f, PhysicMaterialCombine::Average), 0.2f);
  EXPECT_EQ(PhysicMaterial::Combine(0.2f, PhysicMaterialCombine::Minimum, 0.8f, PhysicMaterialCombine::Maximum), 0.8f);
}

}  // namespace

// The world pointer: the mouse and the first finger through the camera's ray to the collider's
// object, with hover, press, drag and release events in their order, drag-overs of another
// object, the object under the pointer, and targets that are disabled or destroyed meanwhile.
#include "engine/Input.h"
#include "engine/PointerCaster.h"

namespace {

using namespace Engine;

// One log shared by the recorders, so the order of events between different objects is kept. It
// outlives a single test, which is why SetUp clears it.
std::vector<std::string>& PointerLog() {
  static std::vector<std::string> log;
  return log;
}

// Writes "<object>:<event>" for every pointer event it hears; can destroy its object on Over.
class PointerRecorder : public Behaviour, public IPointerTarget {
  KVRT_TYPE(PointerRecorder, Behaviour, "Tests.PointerRecorder")

 public:
  bool destroyOnOver = false;
  void OnMouseEnter() override { Note("Enter"); }
  void OnMouseOver() override {
    Note("Over");
    // Must stay the last statement: the note above still needs the object's name, and after this
    // call neither the object nor this behaviour may be touched.
    if (destroyOnOver) Object::DestroyImmediate(gameObject());
  }
  void OnMouseExit() override { Note("Exit"); }
  void OnMouseDown() override { Note("Down"); }
  void OnMouseDrag() override { Note("Drag"); }
  void OnMouseUp() override { Note("Up"); }
  void OnMouseUpAsButton() override { Note("UpAsButton"); }
  void OnPointerDragOver(GameObject* pressed) override { Note("DragOver " + pressed->name()); }
  void OnPointerDragOut(GameObject* pressed) override { Note("DragOut " + pressed->name()); }

 private:
  void Note(const std::string& what) { PointerLog().push_back(gameObject()->name() + ":" + what); }
};

// The camera 10 units in front of the origin looking along +z (1920 × 1080, 60° high): the box
// "a" at the origin lies under the screen's centre, "b" at x 3 under (1240, 540); the corner
// (0, 0) meets nothing.
class PointerCasterTest : public ::testing::Test {
 protected:
  static constexpr Vector2 kA{960, 540}, kB{1240, 540}, kNothing{0, 0};

  void SetUp() override {
    // Entries left by the test before would otherwise still be here.
    PointerLog().clear();
    GameObject* eye = GameObject::Create("eye");
    eye->transform()->SetPosition({0, 0, -10});
    eye->AddComponent<Camera>();
    caster_ = eye->AddComponent<PointerCaster>();
    a_ = Box("a", {0, 0, 0});
    b_ = Box("b", {3, 0, 0});
  }
  static PointerRecorder* Box(const char* name, Vector3 at) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    go->AddComponent<BoxCollider>();
    // The recorder sits on the same object as the collider, which is the one the caster finds, and
    // it gives the tests access to that object.
    return go->AddComponent<PointerRecorder>();
  }
  // The events of the next frame.
  std::vector<std::string> Frame() {
    // Cleared before the frame runs, so the returned copy holds the events of that one frame and
    // each expectation can list them completely.
    PointerLog().clear();
    t_.Frames(1);
    return PointerLog();
  }
  using Events = std::vector<std::string>;

  TestRuntime t_;
  PointerCaster* caster_ = nullptr;
  PointerRecorder* a_ = nullptr;
  PointerRecorder* b_ = nullptr;
};

TEST_F(PointerCasterTest, TheMouseHoversPressesDragsAndReleasesAsAButton) {
  Input::SetMousePresent(true);
  Input::SetMousePosition(kA);
  EXPECT_EQ(Frame(), (Events{"a:Enter", "a:Over"}));
  EXPECT_EQ(PointerCaster::ObjectUnderPointer(), a_->gameObject());
  EXPECT_EQ(Frame(), (Events{"a:Over"}));
  Input::SetMouseButton(0, true);
  // Over comes in each frame of hovering, and Down follows it in the frame of the press. Drag
  // begins with the frame after that, and the frame of the release has Up in its place.
  EXPECT_EQ(Frame(), (Events{"a:Over", "a:Down"}));
  EXPECT_EQ(Frame(), (Events{"a:Over", "a:Drag"}));
  Input::SetMouseButton(0, false);
  EXPECT_EQ(Frame(), (Events{"a:Over", "a:Up", "a:UpAsButton"}));
  Input::SetMousePosition(kNothing);
  EXPECT_EQ(Frame(), (Events{"a:Exit"}));
  EXPECT_EQ(PointerCaster::ObjectUnderPointer(), nullptr);
  EXPECT_TRUE(Frame().empty());
}

TEST_F(PointerCasterTest, APressDraggedOntoAnotherObjectEndsThereWithoutAButtonRelease) {
  Input::SetMousePresent(true);
  Input::SetMousePosition(kA);
  Input::SetMouseButton(0, true);
  EXPECT_EQ(Frame(), (Events{"a:Enter", "a:Over", "a:Down"}));
  Input::SetMousePosition(kB);
  // The old object is left before the new one is entered. The held object goes on hearing Drag
  // although the pointer is no longer over it, and the new one is told which object is being
  // dragged.
  EXPECT_EQ(Frame(), (Events{"a:Exit", "b:Enter", "b:DragOver a", "b:Over", "a:Drag"}));
  Input::SetMousePosition(kNothing);
  EXPECT_EQ(Frame(), (Events{"b:Exit", "b:DragOut a", "a:Drag"}));
  Input::SetMouseButton(0, false);
  // The pressed object hears Up wherever the release happens. UpAsButton needs the pointer to be
  // over that object at the time, so it is missing here.
  EXPECT_EQ(Frame(), (Events{"a:Up"}));
  // A press that begins over nothing presses nothing, wherever it ends.
  Input::SetMouseButton(0, true);
  // The button goes down while the pointer is over nothing, and that decides the whole press:
  // reaching "a" later gives hover events only, without Down, Drag, DragOver or Up.
  Frame();
  Input::SetMousePosition(kA);
  EXPECT_EQ(Frame(), (Events{"a:Enter", "a:Over"}));
  Input::SetMouseButton(0, false);
  EXPECT_EQ(Frame(), (Events{"a:Over"}));
}

TEST_F(PointerCasterTest, TheFirstFingerPressesAndLeavesWhenLifted) {
  Input::SetMousePresent(false);
  Input::BeginTouch(3, kB);
  EXPECT_EQ(Frame(), (Events{"b:Enter", "b:Over", "b:Down"}));
  Input::BeginTouch(4, kA);  // a second finger is not the pointer
  EXPECT_EQ(Frame(), (Events{"b:Over", "b:Drag"}));
  Input::EndTouch(3);
  // A lifted finger leaves nothing hovering, so Exit comes at once and even before Up. The release
  // still counts as a button release because the finger was over "b" when it was lifted.
  EXPECT_EQ(Frame(), (Events{"b:Exit", "b:Up", "b:UpAsButton"}));
  EXPECT_EQ(Frame(), (Events{"a:Enter", "a:Over"})) << "the second finger, already down, presses nothing";
  Input::EndTouch(4);
  EXPECT_EQ(Frame(), (Events{"a:Exit"}));
  // A tap fed between two frames: down and up at once.
  Input::BeginTouch(5, kA);
  Input::EndTouch(5);
  // Both changes were made before the frame ran, and the press must not be lost. It is delivered
  // in full within one frame, without the hover events, as the finger has already gone.
  EXPECT_EQ(Frame(), (Events{"a:Down", "a:Up", "a:UpAsButton"}));
  EXPECT_TRUE(Frame().empty());
}

// A collider on a child object is cast at where its parents put it: under a parent 5 units in
// front of "a", placed before or after the collider, under a scaled parent, after the parent
// moved, and (once active) under a parent that was inactive, whose child nothing meets.
TEST_F(PointerCasterTest, ChildCollidersAreMetWhereTheirParentsPutThem) {
  enum class Way { ParentFirst, ColliderFirst, ScaledParent, MovedParent, ActivatedParent };
  const struct {
    const char* name;
    Way way;
  } cases[] = {{"parented, then the collider", Way::ParentFirst},
               {"the collider, then parented", Way::ColliderFirst},
               {"a parent scaled 2", Way::ScaledParent},
               {"the parent moved after a frame", Way::MovedParent},
               {"a parent made active", Way::ActivatedParent}};
  Input::SetMousePresent(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* parent = GameObject::Create("parent");
    // At z = -5 the child stands between the camera and "a", so it is the nearest hit. The moved
    // parent starts at z = 20, where "a" hides its child, and only the later move brings it to the
    // front.
    parent->transform()->SetPosition({0, 0, c.way == Way::MovedParent ? 20.0f : -5.0f});
    if (c.way == Way::ScaledParent) parent->transform()->SetLocalScale({2, 2, 2});
    if (c.way == Way::ActivatedParent) parent->SetActive(false);
    GameObject* child = GameObject::Create("child");
    child->transform()->SetPosition({0, 0.2f, 0});
    // The false argument keeps the child's local pose, so its place in the world becomes the
    // parent's plus (0, 0.2, 0). Its box still covers the central ray at y = 0, also when scaled
    // by 2, where it spans -0.6 to 1.4.
    if (c.way != Way::ColliderFirst) child->transform()->SetParent(parent->transform(), false);
    child->AddComponent<BoxCollider>();
    child->AddComponent<PointerRecorder>();
    if (c.way == Way::ColliderFirst) child->transform()->SetParent(parent->transform(), false);
    Input::SetMousePosition(kA);
    if (c.way == Way::ActivatedParent) {
      EXPECT_EQ((Frame()), (Events{"a:Enter", "a:Over"})) << "the inactive parent's child is not there";
      parent->SetActive(true);
    }
    if (c.way == Way::MovedParent) {
      EXPECT_EQ((Frame()), (Events{"a:Enter", "a:Over"})) << "behind \"a\"";
      parent->transform()->SetPosition({0, 0, -5});
    }
    Frame();
    EXPECT_EQ(PointerCaster::ObjectUnderPointer(), child);
    Object::DestroyImmediate(parent);
    // The pointer has to rest on nothing for one frame before the next case: two of the cases
    // expect "a:Enter", which comes only if "a" was not already hovered.
    Input::SetMousePosition(kNothing);
    Frame();
  }
}

TEST_F(PointerCasterTest, DisabledTargetsHearNothingAndADestroyedObjectIsLeftQuietly) {
  Input::SetMousePresent(true);
  Input::SetMousePosition(kA);
  a_->SetEnabled(false);
  EXPECT_TRUE(Frame().empty());
  a_->SetEnabled(true);
  // Disabling the behaviour silences its events but leaves the collider, so the object remained
  // hovered all along. Enabling it again therefore brings Over and no second Enter.
  EXPECT_EQ(Frame(), (Events{"a:Over"})) << "the object stayed under the pointer";
  a_->destroyOnOver = true;
  // The object destroys itself inside this Over. The next frame must neither call it again nor
  // send it an Exit, and the caster has to forget it.
  EXPECT_EQ(Frame(), (Events{"a:Over"}));
  EXPECT_TRUE(Frame().empty());
  EXPECT_EQ(caster_->hovered(), nullptr);
  // Without a live caster nothing is under the pointer.
  Input::SetMousePosition(kB);
  Frame();
  EXPECT_EQ(PointerCaster::ObjectUnderPointer(), b_->gameObject());
  caster_->SetEnabled(false);
  // Takes effect without a frame in between, and the frame after it sends no Exit to "b". Code
  // that waits for an Exit will not get one when the caster is switched off.
  EXPECT_EQ(PointerCaster::ObjectUnderPointer(), nullptr);
  EXPECT_TRUE(Frame().empty());
}

}  // namespace
