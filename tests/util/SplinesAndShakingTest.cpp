// Scene components that move objects: Bezier splines sampled by distance, walkers in their three
// modes, billboards choosing their camera, the object shaker and the timed self-destruction.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "support/TestRuntime.h"
#include "util/scene/BezierSpline.h"
#include "util/scene/BezierSplineWalker.h"
#include "util/scene/Billboard.h"
#include "util/scene/KillOverTime.h"
#include "util/scene/ObjectShaker.h"

namespace {

using Engine::GameObject;
using Engine::Vector3;

// The tolerance applies to each axis on its own, not to the length of the difference.
void ExpectNear(Vector3 got, Vector3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(got.x, expected.x, tolerance);
  EXPECT_NEAR(got.y, expected.y, tolerance);
  EXPECT_NEAR(got.z, expected.z, tolerance);
}

// Control points evenly spaced on a line make the curve's parameter proportional to distance.
BezierSpline* StraightSpline(int curves, float unitsPerCurve, Vector3 at) {
  GameObject* go = GameObject::Create("spline");
  go->transform()->SetPosition(at);
  auto* s = go->AddComponent<BezierSpline>();
  // Neighbouring curves share an end point, so n curves take 3n + 1 points: one curve of 3 units
  // gets x = 0, 1, 2, 3. They are local to the object, so placing it at x = 10 gives 10 to 13.
  for (int i = 0; i <= curves * 3; ++i) s->points.emplace_back(static_cast<float>(i) * unitsPerCurve / 3, 0, 0);
  // Samples are taken from the points as they stand, so this has to follow the loop; without
  // samples a distance query answers zero.
  s->UpdateSamplePoints();
  return s;
}

class BezierSplineTest : public ::testing::Test {
 protected:
  TestRuntime t_;
};

TEST_F(BezierSplineTest, SamplesPointsAndDistances) {
  BezierSpline* one = StraightSpline(1, 3, Vector3(10, 0, 0));
  // One curve gives 50 samples at t = 0, 1/50 and so on to 49/50. On 3 units they lie 0.06 apart,
  // so the last is at 49 × 0.06 = 2.94, short of the curve's end.
  ASSERT_EQ(one->samplePoints.size(), 50u);
  EXPECT_NEAR(one->GetTotalDistance(), 2.94f, 1e-4) << "the last fiftieth is not sampled";
  // The fourth component holds the distance to the next sample, and the last sample has none.
  EXPECT_EQ(one->samplePoints.back().w, 0);
  ExpectNear(one->GetPoint(1), Vector3(13, 0, 0));
  ExpectNear(one->GetPoint(7), Vector3(13, 0, 0));
  ExpectNear(one->GetPoint(-1), Vector3(10, 0, 0));
  ExpectNear(one->GetDirection(0.3f), Vector3(1, 0, 0));
  ExpectNear(one->GetPointAtDistance(0), Vector3(10, 0, 0));
  ExpectNear(one->GetPointAtDistance(1.5f), Vector3(11.5f, 0, 0));
  // A distance past the total starts another lap: 2.94 + 1 leaves 1, which is x = 11.
  ExpectNear(one->GetPointAtDistance(one->GetTotalDistance() + 1), Vector3(11, 0, 0));
  // A negative distance is not wrapped; it runs backwards along the first piece, to 10 - 0.5.
  ExpectNear(one->GetPointAtDistance(-0.5f), Vector3(9.5f, 0, 0));
  // The end of the path: the direction of the last piece takes the stored distances as a fourth
  // component (0.06 then 0), so a point advances cos 45° of its distance and falls short of the last sample,
  // 2.88 + 0.06 × cos 45°. Whole laps end there too.
  ExpectNear(one->GetPointAtDistance(one->GetTotalDistance()), Vector3(12.922427f, 0, 0));
  ExpectNear(one->GetPointAtDistance(2 * one->GetTotalDistance()), Vector3(12.922427f, 0, 0));

  BezierSpline* two = StraightSpline(2, 3, Vector3(0, 0, 0));
  // Point 3 ends the first curve and starts the second, so it is t = 0.5 of two curves. GetPoint
  // evaluates the control points, so no new sampling is needed.
  two->points[3] = Vector3(3, 2, 0);  // a bent junction
  EXPECT_EQ(two->CurveCount(), 2);
  ExpectNear(two->GetPoint(0.5f), Vector3(3, 2, 0));
  ExpectNear(two->GetPoint(1), Vector3(6, 0, 0));
}

TEST_F(BezierSplineTest, DegeneratePathsAnswerWithoutWalkingForEver) {
  GameObject* go = GameObject::Create("dot");
  auto* s = go->AddComponent<BezierSpline>();
  EXPECT_EQ(s->GetPointAtDistance(3), Vector3::zero()) << "no samples";
  s->points.assign(4, Vector3(1, 1, 1));
  s->UpdateSamplePoints();
  // Four equal points give a total distance of 0, and taking off laps of length 0 would never
  // bring 5 into range; the answer is the point itself.
  ExpectNear(s->GetPointAtDistance(5), Vector3(1, 1, 1));
  BezierSpline* line = StraightSpline(1, 3, Vector3::zero());
  // Infinity stays infinite however many laps are taken off, so wrapping alone could not end.
  ExpectNear(line->GetPointAtDistance(std::numeric_limits<float>::infinity()), Vector3::zero());
}

class BezierSplineWalkerTest : public ::testing::Test {
 protected:
  BezierSplineWalker* Walker(BezierSplineWalkerMode mode) {
    auto* w = GameObject::Create("walker")->AddComponent<BezierSplineWalker>();
    w->spline = StraightSpline(4, 3, Vector3::zero());  // samples reach 11.94
    w->mode = mode;
    // A total set beforehand is kept, while 0 would be replaced by the spline's own. Ten stays
    // clear of the last sample, where points fall short of their distance, so x equals
    // targetDistance.
    w->totalDistance = 10;
    w->useLocalPosition = false;
    return w;
  }
  TestRuntime t_{0.5};
};

TEST_F(BezierSplineWalkerTest, StepsReflectWrapAndStop) {
  BezierSplineWalker* ping = Walker(BezierSplineWalkerMode::PingPong);
  ping->speed = 2;
  ping->targetDistance = 9.5f;
  // Half a second at speed 2 adds 1: 9.5 becomes 10.5, reflected at 10 to 20 - 10.5 = 9.5. The
  // flipped direction shows that a step was made.
  ping->Step(0.5f);
  EXPECT_FLOAT_EQ(ping->targetDistance, 9.5f);
  EXPECT_EQ(ping->direction, -1);
  ping->targetDistance = 0.5f;
  ping->Step(0.5f);
  EXPECT_FLOAT_EQ(ping->targetDistance, 0.5f) << "below 0 is reflected too";
  EXPECT_EQ(ping->direction, 1);

  BezierSplineWalker* loop = Walker(BezierSplineWalkerMode::Loop);
  loop->speed = 2;
  loop->targetDistance = 9.5f;
  // 10.5 wraps by taking off the total, which keeps the overshoot of 0.5.
  loop->Step(0.5f);
  EXPECT_FLOAT_EQ(loop->targetDistance, 0.5f);
  ExpectNear(loop->transform()->position(), Vector3(0.5f, 0, 0));

  BezierSplineWalker* once = Walker(BezierSplineWalkerMode::Once);
  once->speed = 2;
  once->targetDistance = 9.5f;
  // 10.5 is cut to the total and the direction set to 0, so later steps add nothing.
  once->Step(0.5f);
  EXPECT_FLOAT_EQ(once->targetDistance, 10);
  EXPECT_EQ(once->direction, 0);
  once->Step(0.5f);
  EXPECT_FLOAT_EQ(once->targetDistance, 10) << "stopped for good";
  once->Restart();
  once->Step(0.5f);
  EXPECT_FLOAT_EQ(once->targetDistance, 0) << "Restart moves back but does not start it again";
}

TEST_F(BezierSplineWalkerTest, GoToDistanceBeyondTheEndByMode) {
  struct Case {
    BezierSplineWalkerMode mode;
    float distance, expected;
    int direction;
  };
  // Distance 20 is exactly two laps and stays at the end, 10, rather than going to 0. PingPong
  // folds round trips of 20: 25 is 5 on the way out, 15 is 5 on the way back. Once stops when it
  // is clamped.
  const std::vector<Case> cases{
      {BezierSplineWalkerMode::Loop, 25, 5, 1},
      {BezierSplineWalkerMode::Loop, 20, 10, 1},
      {BezierSplineWalkerMode::PingPong, 25, 5, 1},
      {BezierSplineWalkerMode::PingPong, 15, 5, -1},
      {BezierSplineWalkerMode::Once, 25, 10, 0},
      {BezierSplineWalkerMode::Once, 4, 4, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode) * 1000 + static_cast<int>(c.distance));
    BezierSplineWalker* w = Walker(c.mode);
    w->GoToDistance(c.distance);
    EXPECT_FLOAT_EQ(w->targetDistance, c.expected);
    EXPECT_EQ(w->direction, c.direction);
    ExpectNear(w->transform()->position(), Vector3(c.expected, 0, 0));
  }
}

TEST_F(BezierSplineWalkerTest, FirstTimeDelayHoldsTheWalkerAndTheTotalIsReadOnce) {
  BezierSplineWalker* w = Walker(BezierSplineWalkerMode::Loop);
  w->totalDistance = 0;
  w->speed = 1;
  w->firstTimeDelay = 2;
  // Four steps of 0.5 s use up the delay of 2 s exactly; the fifth is the first to move.
  for (int i = 0; i < 4; ++i) w->Step(0.5f);
  EXPECT_FLOAT_EQ(w->targetDistance, 0);
  EXPECT_NEAR(w->totalDistance, 11.94f, 1e-3) << "read from the spline on the first step";
  w->Step(0.5f);
  EXPECT_FLOAT_EQ(w->targetDistance, 0.5f);
  ExpectNear(w->transform()->position(), Vector3(0.5f, 0, 0));
  t_.Frames(4);
  EXPECT_GT(w->targetDistance, 0.5f) << "the frame's update steps it";
}

TEST(BezierSplineWalkerShrinkTest, ShrinksBeforeTheLoopPointAndGrowsAfterIt) {
  TestRuntime t(0.05);
  auto* w = GameObject::Create("walker")->AddComponent<BezierSplineWalker>();
  w->spline = StraightSpline(4, 3, Vector3::zero());
  w->mode = BezierSplineWalkerMode::Loop;
  w->totalDistance = 10;
  w->speed = 1;
  w->shrinkInAndOutOnLoop = true;
  // At 0.05 units a frame the loop point is about six frames away. The loop below ends once the
  // distance has wrapped; its limit of 40 frames keeps a stuck walker from hanging the test.
  w->targetDistance = 9.7f;
  float smallest = 1;
  for (int i = 0; i < 40 && w->targetDistance > 1; ++i) {
    t.Frames(1);
    smallest = std::min(smallest, w->transform()->localScale().x);
  }
  ASSERT_LT(w->targetDistance, 1) << "looped";
  EXPECT_LT(smallest, 0.01f) << "shrunk to nothing before the loop point";
  t.Frames(8);
  EXPECT_FLOAT_EQ(w->transform()->localScale().x, 1) << "back to full size after it";
}

class BillboardTest : public ::testing::Test {
 protected:
  // The hooks are static and capture objects of this test, so they are cleared while the runtime
  // still exists; left set, they would hand dead objects to a later test.
  void TearDown() override { Billboard::Env() = {}; }
  static Engine::Camera* CameraAt(Vector3 at, bool main) {
    GameObject* go = GameObject::Create("cam");
    if (main) go->SetTag("MainCamera");
    go->transform()->SetPosition(at);
    return go->AddComponent<Engine::Camera>();
  }
  TestRuntime t_;
};

TEST_F(BillboardTest, FacesTheMainCameraOrItsContextsCamera) {
  CameraAt(Vector3(0, 0, 10), true);
  Engine::Camera* login = CameraAt(Vector3(10, 0, 0), false);
  GameObject* loginRoot = GameObject::Create("login");
  GameObject* sign = GameObject::Create("sign");
  auto* plain = sign->AddComponent<Billboard>();
  t_.Frames(1);
  ExpectNear(sign->transform()->forward(), Vector3(0, 0, 1));

  Billboard::Env().loginWindow = [loginRoot] { return loginRoot->transform(); };
  Billboard::Env().loginCamera = [login] { return login; };
  GameObject* inside = GameObject::Create("inside");
  inside->transform()->SetParent(loginRoot->transform(), false);
  auto* b = inside->AddComponent<Billboard>();
  b->useLoginViewerCameraIfAvailable = true;
  t_.Frames(1);
  ExpectNear(inside->transform()->forward(), Vector3(1, 0, 0));
  ExpectNear(sign->transform()->forward(), Vector3(0, 0, 1));  // outside the window: main camera
  EXPECT_EQ(plain->ChooseCamera(), Engine::Camera::main());
  // The login camera hook is still set, but without the window it is not used.
  Billboard::Env().loginWindow = nullptr;
  EXPECT_EQ(b->ChooseCamera(), Engine::Camera::main()) << "the window is gone";
}

class ObjectShakerTest : public ::testing::Test {
 protected:
  TestRuntime t_{0.1};
};

TEST_F(ObjectShakerTest, ShakeRestartsFromTheUnshakenPoseAndEndsThere) {
  GameObject* go = GameObject::Create("cam");
  go->transform()->SetPosition(Vector3(1, 2, 3));
  ObjectShaker* s = ObjectShaker::Shake(go, 0.5f, 0, Vector3(1, 1, 1));
  EXPECT_TRUE(s->IsShaking());
  t_.Frames(2);
  EXPECT_NE(go->transform()->position(), Vector3(1, 2, 3));
  // The second call puts the object back before it starts. Otherwise the offset left by the first
  // shake would become part of the resting pose and the object would end up displaced.
  EXPECT_EQ(ObjectShaker::Shake(go, 0.5f, 0, Vector3(1, 1, 1)), s) << "the shaker is reused";
  ExpectNear(go->transform()->position(), Vector3(1, 2, 3));
  t_.Frames(7);
  EXPECT_FALSE(s->IsShaking());
  ExpectNear(go->transform()->position(), Vector3(1, 2, 3));
  EXPECT_EQ(s->shakeOffset(), Vector3::zero());
  EXPECT_ANY_THROW(ObjectShaker::Shake(nullptr, 1, 0, Vector3(1, 1, 1)));
}

TEST_F(ObjectShakerTest, CurveScalesTheAmplitude) {
  GameObject* go = GameObject::Create("cam");
  const Engine::AnimationCurve silent({Engine::Keyframe(0, 0), Engine::Keyframe(1, 0)});
  ObjectShaker::Shake(go, 1, 5, Vector3(2, 2, 2), &silent);
  // After 0.3 s the 1 s shake is still running, so the zero offset comes from the curve, which is
  // 0 from end to end.
  t_.Frames(3);
  EXPECT_EQ(go->transform()->position(), Vector3::zero());
}

TEST_F(ObjectShakerTest, StopShakeAfterTheEndKeepsThePoseAndRemovesTheShaker) {
  GameObject* go = GameObject::Create("cam");
  go->transform()->SetPosition(Vector3(4, 0, 0));
  ObjectShaker::Shake(go, 0.2f, 0, Vector3(1, 1, 1));
  t_.Frames(4);
  ExpectNear(go->transform()->position(), Vector3(4, 0, 0));
  // The shake ended before this and the pose is already restored; stopping must not take an offset
  // off a second time.
  ObjectShaker::StopShake(go);
  t_.Frames(1);
  EXPECT_EQ(go->GetComponent<ObjectShaker>(), nullptr);
  ExpectNear(go->transform()->position(), Vector3(4, 0, 0));
  ObjectShaker::StopShake(go);  // none left: nothing
  ObjectShaker::StopShake(nullptr);
}

TEST(KillOverTimeTest, RemovesItsObjectThreeSecondsAfterStart) {
  TestRuntime t(0.25);
  // The Ref turns false when the object is destroyed, where a plain pointer would dangle.
  Engine::Ref<GameObject> go = GameObject::Create("fx");
  go->AddComponent<KillOverTime>();
  t.Frames(12);  // start in the first frame, then 2.75 s
  EXPECT_TRUE(go);
  t.Frames(2);
  EXPECT_FALSE(go);
}

}  // namespace
