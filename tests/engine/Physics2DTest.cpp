/*
 * Checks 2D physics through contacts, queries, shapes and joints whose results can be worked out
 * by hand. Colliders are placed by a small template helper; bodies are added only where something
 * has to move. Contact and trigger callbacks are written as strings to a log owned by the test, so
 * one comparison covers both their kind and their order. Queries run without stepping the world
 * first, whereas the dynamic tests advance it either by frames or by direct calls to Simulate.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/Transform.h"
#include "support/TestRuntime.h"

using namespace Engine;

namespace {

// The log is borrowed, not owned, and must outlive the component. The tests ensure this by
// declaring the vector before the TestRuntime, so it is destroyed after it.
class ContactLog2D : public Behaviour {
  KVRT_TYPE(ContactLog2D, Behaviour, "Tests.ContactLog2D")

 public:
  explicit ContactLog2D(std::vector<std::string>* out) : out_(out) {}
  // The collisions are stored by value so that contacts and velocities can be examined after the
  // callback has returned.
  std::vector<Collision2D> enters;

 protected:
  void OnCollisionEnter2D(const Collision2D& c) override {
    out_->push_back("enter:" + c.collider->gameObject()->name());
    enters.push_back(c);
  }
  void OnCollisionExit2D(const Collision2D& c) override { out_->push_back("exit:" + c.collider->gameObject()->name()); }
  void OnTriggerEnter2D(Collider2D* other) override { out_->push_back("trigger-enter:" + other->gameObject()->name()); }
  void OnTriggerExit2D(Collider2D* other) override { out_->push_back("trigger-exit:" + other->gameObject()->name()); }

 private:
  std::vector<std::string>* out_;
};

// Matches the fixed step to the 1/60 s frame used by the same tests, so a number of frames can be
// read as about that many physics steps.
RuntimeOptions SixtyHertz() {
  RuntimeOptions o;
  o.fixedDeltaTime = 1.0f / 60.0f;
  return o;
}

// Returns the added component, not the object; callers reach the object through gameObject() to
// add bodies, joints or a log. The 2D position is placed at z = 0.
template <class T>
T* Make(const char* name, Vector2 at) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetPosition({at.x, at.y, 0});
  return go->AddComponent<T>();
}

TEST(Physics2DTest, CircleDroppedOnAnEdgeComesToRest) {
  std::vector<std::string> log;
  TestRuntime t(1.0 / 60.0, SixtyHertz());
  Physics2D::SetVelocityIterations(16);
  Make<EdgeCollider2D>("ground", {0, 0})->SetPoints({{-10, 0}, {10, 0}});
  auto* ball = Make<CircleCollider2D>("ball", {0, 3});
  ball->SetRadius(0.5f);
  ball->gameObject()->AddComponent<Rigidbody2D>();
  auto* cl = ball->gameObject()->AddComponent<ContactLog2D>(&log);
  // 240 frames are 4 s, enough for the drop and for settling. The ball rests with its centre one
  // radius, 0.5, above the edge.
  t.Frames(240);
  EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.02f);
  // A single entry also rules out a bounce that leaves the ground, which would add an exit and
  // another enter.
  EXPECT_EQ(log, (std::vector<std::string>{"enter:ground"}));
  ASSERT_EQ(cl->enters.size(), 1u);
  ASSERT_FALSE(cl->enters[0].contacts.empty());
  EXPECT_NEAR(cl->enters[0].contacts[0].normal.y, 1.0f, 1e-4f) << "from the ground towards the ball";
  EXPECT_GT(cl->enters[0].relativeVelocity.y, 5.0f);
  // The ground has a collider but no body, so the collision carries a null rigidbody.
  EXPECT_EQ(cl->enters[0].rigidbody, nullptr);
}

TEST(Physics2DTest, RaysAndOverlaps) {
  TestRuntime t;
  auto* box = Make<BoxCollider2D>("box", {0, 0});
  auto* far = Make<CircleCollider2D>("far", {5, 0});
  RaycastHit2D hit = Physics2D::Raycast({-5, 0}, {1, 0});
  ASSERT_TRUE(hit);
  // The default box has sides of 1, so its near face is at x = −0.5, which is 4.5 from the origin
  // of the ray.
  EXPECT_EQ(hit.collider, box);
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
  EXPECT_NEAR(hit.point.x, -0.5f, 1e-3f);

  // The hits come nearest first. The circle's near point is at x = 4.5, hence 9.5 from the start
  // at −5.
  const auto all = Physics2D::RaycastAll({-5, 0}, {1, 0});
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].collider, box);
  EXPECT_EQ(all[1].collider, far);
  EXPECT_NEAR(all[1].distance, 9.5f, 1e-3f);
  EXPECT_FALSE(Physics2D::Raycast({-5, 0}, {1, 0}, 4.0f)) << "too short";

  hit = Physics2D::Raycast({0, 0}, {1, 0});
  EXPECT_EQ(hit.collider, box) << "starting inside";
  EXPECT_EQ(hit.distance, 0.0f);
  // This is a global query setting, so it is put back two lines later for the queries that follow.
  Physics2D::SetQueriesStartInColliders(false);
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}).collider, far);
  Physics2D::SetQueriesStartInColliders(true);

  box->gameObject()->SetLayer(8);
  // The mask has every bit set but that of layer 8, where the box was just moved, so the ray
  // passes through it to the circle.
  EXPECT_EQ(Physics2D::Raycast({-5, 0}, {1, 0}, 100, ~(1 << 8)).collider, far);
  EXPECT_EQ(Physics2D::OverlapPoint({0.4f, 0.4f}, -1), box);
  EXPECT_EQ(Physics2D::OverlapPoint({0.6f, 0.4f}, -1), nullptr);
  // The circle spans x from 0.3 to 4.7 and so reaches the box, which ends at 0.5, and the far
  // circle, which begins at 4.5. A radius of 1 spans only 1.5 to 3.5 and touches neither.
  EXPECT_EQ(Physics2D::OverlapCircleAll({2.5f, 0}, 2.2f, -1).size(), 2u);
  EXPECT_EQ(Physics2D::OverlapCircle({2.5f, 0}, 1.0f, -1), nullptr);

  // Transforms moved since the last step are seen.
  far->transform()->SetPosition({20, 0, 0});
  // The moved circle now begins 24.5 from the start, beyond the limit of 15. At its old place it
  // would have been counted as a second hit.
  EXPECT_EQ(Physics2D::RaycastAll({-5, 0}, {1, 0}, 15, -1).size(), 1u);
  // The ray runs along z and crosses the plane z = 0 inside the box, so the distance is the depth
  // travelled, 10.
  const RaycastHit2D through = Physics2D::GetRayIntersection(Ray({0.2f, 0.1f, -10}, {0, 0, 1}), 100, -1);
  EXPECT_EQ(through.collider, box);
  EXPECT_NEAR(through.distance, 10.0f, 1e-4f);
}

TEST(Physics2DTest, CapsuleIsTwoCirclesAndABox) {
  TestRuntime t;
  auto* cap = Make<CapsuleCollider2D>("cap", {0, 0});
  // A width of 1 gives circles of radius 0.5 centred at y = ±1, with a box between them. At x =
  // 0.4 the upper circle rises by √(0.25 − 0.16) = 0.3 above its centre, so its surface is at 1.3.
  cap->SetSize({1, 3});
  EXPECT_NEAR(Physics2D::Raycast({-5, 0}, {1, 0}).distance, 4.5f, 1e-3f) << "side of the box";
  EXPECT_NEAR(Physics2D::Raycast({0, 5}, {0, -1}).distance, 3.5f, 1e-3f) << "top of the upper circle";
  EXPECT_NEAR(Physics2D::Raycast({0.4f, 5}, {0, -1}).distance, 5.0f - (1.0f + 0.3f), 1e-3f) << "on the round";
  const Bounds b = cap->bounds();
  EXPECT_NEAR(b.min().y, -1.5f, 1e-3f);
  EXPECT_NEAR(b.max().x, 0.5f, 1e-3f);
}

TEST(Physics2DTest, SensorsReportTriggersAndBadShapesAreRefused) {
  std::vector<std::string> log;
  TestRuntime t(1.0 / 60.0, SixtyHertz());
  auto* gate = Make<BoxCollider2D>("gate", {0, 0});
  gate->SetIsTrigger(true);
  gate->gameObject()->AddComponent<ContactLog2D>(&log);
  auto* ball = Make<CircleCollider2D>("ball", {-3, 0});
  auto* rb = ball->gameObject()->AddComponent<Rigidbody2D>();
  rb->SetGravityScale(0);
  rb->SetVelocity({6, 0});
  // 70 frames at 6 units per second cover about 7 units, from x = −3 to about 4. That is past the
  // gate, so both the enter and the exit have happened.
  t.Frames(70);
  EXPECT_EQ(log, (std::vector<std::string>{"trigger-enter:ball", "trigger-exit:ball"}));
  EXPECT_GT(ball->transform()->position().x, 3.0f) << "sensors do not stop bodies";

  auto* poly = Make<PolygonCollider2D>("poly", {10, 10});
  struct Case {
    const char* what;
    std::vector<Vector2> points;
  };
  const Case cases[] = {{"two points", {{0, 0}, {1, 0}}},
                        {"collinear", {{0, 0}, {1, 0}, {2, 0}}},
                        {"repeated", {{0, 0}, {0, 0}, {1, 1}}},
                        {"nine points", std::vector<Vector2>(9, Vector2{0, 0})},
                        {"not finite", {{0, 0}, {1, std::nanf("")}, {1, 1}}}};
  // All cases use the same collider, so the check after the loop shows that none of the refused
  // lists replaced the four points it began with.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(poly->SetPoints(c.points));
  }
  EXPECT_TRUE(t.log().Contains("points refused"));
  EXPECT_EQ(poly->points().size(), 4u) << "kept";
  EXPECT_FALSE(Make<EdgeCollider2D>("edge", {0, 20})->SetPoints({{0, 0}}));
}

TEST(Physics2DTest, JointsHoldTheirBodies) {
  TestRuntime t;
  // A pendulum hinged to the world at (0, 0), the bob 2 units to the right.
  auto* bob = Make<CircleCollider2D>("bob", {2, 0});
  bob->SetRadius(0.2f);
  bob->gameObject()->AddComponent<Rigidbody2D>();
  auto* hinge = bob->gameObject()->AddComponent<HingeJoint2D>();
  // The anchor is in the bob's own space: from (2, 0) it falls on the world origin. With no
  // connected body the hinge holds to the world, and the bob must stay 2 units from that point.
  hinge->SetAnchor({-2, 0});
  // A weight on a rope of at most 3 units below (10, 0).
  auto* weight = Make<CircleCollider2D>("weight", {10, -1});
  weight->SetRadius(0.2f);
  weight->gameObject()->AddComponent<Rigidbody2D>();
  auto* rope = weight->gameObject()->AddComponent<DistanceJoint2D>();
  rope->SetAnchor({0, 0});
  rope->SetConnectedAnchor({10, 0});
  rope->SetDistance(3);
  // With only the maximum enforced, the weight starts 1 unit below the anchor and falls freely
  // until the distance reaches 3.
  rope->SetMaxDistanceOnly(true);
  // Two boxes welded side by side.
  auto* left = Make<BoxCollider2D>("left", {-10, 0});
  auto* leftBody = left->gameObject()->AddComponent<Rigidbody2D>();
  auto* right = Make<BoxCollider2D>("right", {-9, 0});
  right->gameObject()->AddComponent<Rigidbody2D>();
  right->gameObject()->AddComponent<FixedJoint2D>()->SetConnectedBody(leftBody);

  float lowest = 0;
  // The lowest point is tracked after every step, since the bob may be anywhere on its swing when
  // the 200 steps (about 3.3 s) end.
  for (int i = 0; i < 200; ++i) {
    Physics2D::Simulate(1.0f / 60.0f);
    lowest = std::min(lowest, bob->transform()->position().y);
  }
  const Vector3 b = bob->transform()->position();
  EXPECT_NEAR(std::hypot(b.x, b.y), 2.0f, 0.02f);
  EXPECT_NEAR(lowest, -2.0f, 0.05f) << "it swung through the bottom";
  const Vector3 w = weight->transform()->position();
  EXPECT_NEAR(std::hypot(w.x - 10, w.y), 3.0f, 0.02f) << "fell until the rope went tight";
  const Vector3 l = left->transform()->position(), r = right->transform()->position();
  // Both boxes fall, so the weld is judged by their relative position, which should keep the
  // starting offset of (1, 0).
  EXPECT_NEAR(r.x - l.x, 1.0f, 0.02f);
  EXPECT_NEAR(r.y - l.y, 0.0f, 0.02f);
  EXPECT_LT(l.y, -10.0f) << "falling together";
}

}  // namespace
