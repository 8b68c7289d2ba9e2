/*
 * Checks the maths types against values worked out by hand: colours, scalar helpers, vectors,
 * quaternions and matrices. Most tests call pure functions and need no setup; only the damping
 * test that takes its step from the frame time creates a TestRuntime. Exact comparison is kept for
 * integers, bytes and values with tolerant equality, while other floats are compared within a
 * tolerance. Angles are in degrees, except for the turn limit of Vector3::RotateTowards, which is
 * given in radians.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/Color.h"
#include "engine/Math.h"
#include "engine/Matrix4x4.h"
#include "support/TestRuntime.h"

using namespace Engine;

namespace {
// Compares each component on its own. Callers that check Euler angles pass a looser tolerance, as
// the values are larger.
void ExpectNear3(Vector3 actual, Vector3 expected, float tol = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tol);
  EXPECT_NEAR(actual.y, expected.y, tol);
  EXPECT_NEAR(actual.z, expected.z, tol);
}
}  // namespace

TEST(ColorTest, FloatToBytesClampsAndRoundsTiesToEvenInSinglePrecision) {
  struct Case {
    float in;
    int out;
  };
  // 0.5 × 255 = 127.5 is a tie and goes to the even 128. 0.3f × 255 rounds to exactly 76.5 in
  // single precision and goes to the even 76; computed in double it would lie just above the tie
  // and give 77. Values outside 0 to 1 are clamped, and NaN gives 0.
  const Case cases[] = {{0.5f, 128}, {0.3f, 76}, {1.2f, 255}, {-0.1f, 0}, {1.0f, 255}, {0.0f, 0},
                        {std::numeric_limits<float>::quiet_NaN(), 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(Color32::ToByte(c.in), c.out);
  }
  // The conversion between the two colour types is implicit and uses the same rounding for each
  // channel.
  const Color32 c32 = Color{0.5f, 0.3f, 1.2f, -0.1f};
  EXPECT_EQ(c32, (Color32{128, 76, 255, 0}));
}

TEST(ColorTest, BytesToFloatDivideBy255) {
  const Color c = Color32{128, 0, 255, 51};
  EXPECT_FLOAT_EQ(c.r, 0.5019608f);
  EXPECT_FLOAT_EQ(c.g, 0.0f);
  EXPECT_FLOAT_EQ(c.b, 1.0f);
  // 51 / 255 = 0.2.
  EXPECT_FLOAT_EQ(c.a, 0.2f);
}

TEST(ColorTest, GammaConversionsAndTolerantEquality) {
  EXPECT_NEAR(Color(0.5f, 0.0f, 1.0f, 0.5f).linear().r, 0.2140411f, 1e-6f);
  EXPECT_FLOAT_EQ(Color(0.5f, 0.0f, 1.0f, 0.5f).linear().a, 0.5f);  // alpha stays
  EXPECT_NEAR(Color(0.2140411f, 0, 0, 1).gamma().r, 0.5f, 1e-5f);
  // Small values use the straight part of the sRGB curve: 0.002 × 12.92 = 0.02584. The power
  // formula would give a different result.
  EXPECT_NEAR(Color(0.002f, 0, 0, 1).gamma().r, 0.02584f, 1e-6f);  // linear segment
  // A difference of about 1e-6 counts as equal and one of 1e-4 does not.
  EXPECT_TRUE((Color{0.5f, 0.5f, 0.5f, 1} == Color{0.500001f, 0.5f, 0.5f, 1}));
  EXPECT_FALSE((Color{0.5f, 0.5f, 0.5f, 1} == Color{0.5001f, 0.5f, 0.5f, 1}));
  EXPECT_FLOAT_EQ(Color::white().grayscale(), 1.0f);
}

TEST(MathfTest, SmoothDampFollowsTheCriticallyDampedStep) {
  float velocity = 0;
  // With omega = 2 / 0.3 and x = omega × 0.02 = 0.1333, the decay factor is about 0.87533. The
  // result is 10 - (10 + 1.3333) × 0.87533 = 0.07957.
  float v = Mathf::SmoothDamp(0.0f, 10.0f, velocity, 0.3f, Mathf::Infinity, 0.02f);
  EXPECT_NEAR(v, 0.0795717f, 1e-6f);
  EXPECT_NEAR(velocity, 7.78073f, 1e-4f);
  // Starts at 1 because the first step was taken above: 50 steps of 0.02 s make one second. The
  // velocity must be passed on from step to step.
  for (int i = 1; i < 50; ++i) v = Mathf::SmoothDamp(v, 10.0f, velocity, 0.3f, Mathf::Infinity, 0.02f);
  EXPECT_NEAR(v, 9.90154f, 1e-4f);
}

TEST(MathfTest, SmoothDampNeverOvershootsAndHonoursTheSpeedLimit) {
  float velocity = 50;  // far too fast: would pass the target in one step
  EXPECT_FLOAT_EQ(Mathf::SmoothDamp(9.9f, 10.0f, velocity, 0.3f, Mathf::Infinity, 0.1f), 10.0f);
  // The velocity is cleared on arrival; otherwise the next step would carry the value past the
  // target.
  EXPECT_FLOAT_EQ(velocity, 0.0f);
  velocity = 0;
  float v = 0;
  for (int i = 0; i < 100; ++i) {
    const float before = v;
    v = Mathf::SmoothDamp(v, 1000.0f, velocity, 0.3f, 5.0f, 0.02f);
    // At speed 5 a step of 0.02 s may cover 0.1 at most; the small extra allows for rounding.
    EXPECT_LE(v - before, 5.0f * 0.02f + 1e-4f);
  }
}

TEST(MathfTest, SmoothDampAngleGoesTheShortWay) {
  float velocity = 0;
  // The result is not wrapped back below 360, so it can be compared with the start directly.
  const float a = Mathf::SmoothDampAngle(350.0f, 10.0f, velocity, 0.3f, Mathf::Infinity, 0.02f);
  EXPECT_GT(a, 350.0f);  // towards 370, not down through 180
  EXPECT_GT(velocity, 0.0f);
  Vector3 vel;
  // Motion along a single axis must match the scalar result for the same numbers.
  const Vector3 p = Vector3::SmoothDamp({0, 0, 0}, {10, 0, 0}, vel, 0.3f, Mathf::Infinity, 0.02f);
  EXPECT_NEAR(p.x, 0.0795717f, 1e-6f);
  EXPECT_NEAR(vel.x, 7.78073f, 1e-4f);
}

TEST(MathfTest, SmoothDampWithoutAStepTakesTheFrameTime) {
  TestRuntime t(0.02);
  // One frame has to run so that the frame time is 0.02 s, which makes the first result equal to
  // the one with an explicit step.
  t.Frames(1);
  float velocity = 0;
  EXPECT_NEAR(Mathf::SmoothDamp(0.0f, 10.0f, velocity, 0.3f), 0.0795717f, 1e-6f);
  // The call above changed the velocity, so it is cleared. With the distance capped at 0.3 the
  // step gives 0.3 - (0.3 + 0.04) × 0.87533 = 0.002387.
  velocity = 0;
  // A speed limit of 1 caps the change at 1 × 0.3 before the step.
  EXPECT_NEAR(Mathf::SmoothDamp(0.0f, 10.0f, velocity, 0.3f, 1.0f), 0.0023871f, 1e-6f);
}

TEST(MathfTest, ScalarFunctions) {
  struct Case {
    const char* what;
    float actual, expected;
  };
  // Edge cases sit next to plain ones. InverseLerp with equal ends gives 0 instead of dividing by
  // zero. SmoothStep at 0.25 is 0.0625 × 2.5 = 0.15625 of the range. A half turn is reported as
  // +180, not -180. LerpAngle may return 360 unwrapped, whereas MoveTowardsAngle returns the
  // target as given, 10, once it is within reach.
  const Case cases[] = {
      {"Repeat(7, 3)", Mathf::Repeat(7, 3), 1},
      {"Repeat(-1, 3)", Mathf::Repeat(-1, 3), 2},
      {"PingPong(4, 3)", Mathf::PingPong(4, 3), 2},
      {"PingPong(1.25, 1)", Mathf::PingPong(1.25f, 1), 0.75f},
      {"InverseLerp(10, 20, 15)", Mathf::InverseLerp(10, 20, 15), 0.5f},
      {"InverseLerp(10, 20, 30)", Mathf::InverseLerp(10, 20, 30), 1},
      {"InverseLerp(5, 5, 7)", Mathf::InverseLerp(5, 5, 7), 0},
      {"SmoothStep(0, 10, 0.25)", Mathf::SmoothStep(0, 10, 0.25f), 1.5625f},
      {"SmoothStep(0, 10, 2)", Mathf::SmoothStep(0, 10, 2), 10},
      {"DeltaAngle(350, 10)", Mathf::DeltaAngle(350, 10), 20},
      {"DeltaAngle(10, 350)", Mathf::DeltaAngle(10, 350), -20},
      {"DeltaAngle(0, 180)", Mathf::DeltaAngle(0, 180), 180},
      {"DeltaAngle(0, 540)", Mathf::DeltaAngle(0, 540), 180},
      {"LerpAngle(350, 10, 0.5)", Mathf::LerpAngle(350, 10, 0.5f), 360},
      {"MoveTowardsAngle(350, 10, 5)", Mathf::MoveTowardsAngle(350, 10, 5), 355},
      {"MoveTowardsAngle(350, 10, 50)", Mathf::MoveTowardsAngle(350, 10, 50), 10},
      {"MoveTowards(0, -10, 3)", Mathf::MoveTowards(0, -10, 3), -3},
      {"Lerp(0, 10, 1.5)", Mathf::Lerp(0, 10, 1.5f), 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FLOAT_EQ(c.actual, c.expected);
  }
  EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
  // 1e-45 is the smallest float above zero. A tolerance relative to the values alone would vanish
  // here, so an absolute one is needed too.
  EXPECT_TRUE(Mathf::Approximately(0.0f, 1e-45f));
  // Ties go to the even neighbour: 2.5 gives 2 but 3.5 gives 4.
  EXPECT_EQ(Mathf::RoundToInt(2.5f), 2);
  EXPECT_EQ(Mathf::RoundToInt(3.5f), 4);
  EXPECT_EQ(Mathf::RoundToInt(-2.5f), -2);
  EXPECT_EQ(Mathf::NextPowerOfTwo(33), 64);
  // 33 is 1 away from 32 and 31 away from 64.
  EXPECT_EQ(Mathf::ClosestPowerOfTwo(33), 32);
}

TEST(VectorTest, AnglesProjectionsAndSteps) {
  EXPECT_FLOAT_EQ(Vector2::SignedAngle({1, 0}, {0, 1}), 90);
  EXPECT_FLOAT_EQ(Vector2::SignedAngle({1, 0}, {0, -1}), -90);
  // A vector of length zero has no direction; the angle is defined as 0 rather than NaN.
  EXPECT_FLOAT_EQ(Vector2::Angle({1, 0}, {0, 0}), 0);
  EXPECT_FLOAT_EQ(Vector3::Angle({1, 0, 0}, {1, 1, 0}), 45);
  // Turning +x towards +z is clockwise seen from above (left-handed, y up).
  EXPECT_FLOAT_EQ(Vector3::SignedAngle({1, 0, 0}, {0, 0, 1}, Vector3::up()), -90);
  ExpectNear3(Vector3::Project({1, 1, 0}, {2, 0, 0}), {1, 0, 0});
  // Projecting onto a zero vector gives zero instead of dividing by its squared length.
  ExpectNear3(Vector3::Project({1, 1, 0}, {0, 0, 0}), {0, 0, 0});
  ExpectNear3(Vector3::ProjectOnPlane({1, 1, 0}, {0, 1, 0}), {1, 0, 0});
  ExpectNear3(Vector3::Reflect({1, -1, 0}, {0, 1, 0}), {1, 1, 0});
  // The length 5 is halved to 2.5, so each component is halved.
  ExpectNear3(Vector3::ClampMagnitude({3, 4, 0}, 2.5f), {1.5f, 2, 0});
  ExpectNear3(Vector3::ClampMagnitude({3, 4, 0}, 10), {3, 4, 0});
  ExpectNear3(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 3), {3, 0, 0});
  ExpectNear3(Vector3::MoveTowards({0, 0, 0}, {1, 0, 0}, 3), {1, 0, 0});
  // Direction and length move separately: a turn of 45 degrees, and a length from 1 towards 2 by
  // at most 0.5. That is 1.5 × 0.70711 = 1.06066 in x and y, which the halfway Slerp below also
  // reaches.
  ExpectNear3(Vector3::RotateTowards({1, 0, 0}, {0, 2, 0}, Mathf::PI / 4, 0.5f), {1.06066f, 1.06066f, 0});
  ExpectNear3(Vector3::Slerp({1, 0, 0}, {0, 2, 0}, 0.5f), {1.06066f, 1.06066f, 0});
  // Opposite directions turn about some perpendicular axis, keeping the length.
  EXPECT_FLOAT_EQ(Vector3::Slerp({1, 0, 0}, {-1, 0, 0}, 0.5f).magnitude(), 1.0f);
  EXPECT_FLOAT_EQ(Vector2::ClampMagnitude({3, 4}, 1).magnitude(), 1.0f);
  EXPECT_EQ(Vector2::Reflect({1, -1}, {0, 1}), Vector2(1, 1));
  EXPECT_EQ(Vector2::Perpendicular({1, 0}), Vector2(0, 1));
  EXPECT_FLOAT_EQ(Vector4(1, 2, 2, 4).magnitude(), 5.0f);
  EXPECT_TRUE((Vector4{1, 2, 3, 4} == Vector4{1, 2, 3, 4.000001f}));
}

TEST(QuaternionTest, LookAndFromToRotations) {
  ExpectNear3(Quaternion::LookRotation({1, 0, 0}) * Vector3::forward(), {1, 0, 0});
  ExpectNear3(Quaternion::LookRotation({1, 0, 0}).eulerAngles(), {0, 90, 0}, 1e-3f);
  EXPECT_TRUE(Quaternion::LookRotation({0, 0, 1}) == Quaternion::identity());
  // No direction to look in gives no rotation.
  EXPECT_TRUE(Quaternion::LookRotation({0, 0, 0}) == Quaternion::identity());
  // Looking straight up: the forward still lands on the direction.
  ExpectNear3(Quaternion::LookRotation({0, 5, 0}) * Vector3::forward(), {0, 1, 0});
  // The up hint is already perpendicular to the forward direction, so the rotated up must match it
  // exactly once normalized.
  const Quaternion tilted = Quaternion::LookRotation({0, 0, 1}, {1, 1, 0});
  ExpectNear3(tilted * Vector3::up(), Vector3{1, 1, 0}.normalized());
  // Only the directions count: the target has length 3, yet the rotated vector keeps its own
  // length of 2.
  ExpectNear3(Quaternion::FromToRotation({1, 0, 0}, {0, 3, 0}) * Vector3{2, 0, 0}, {0, 2, 0});
  // Opposite vectors have a zero cross product, so the axis has to be picked another way.
  ExpectNear3(Quaternion::FromToRotation({1, 0, 0}, {-1, 0, 0}) * Vector3{1, 0, 0}, {-1, 0, 0});
}

TEST(QuaternionTest, InterpolationAndAngleAxis) {
  const Quaternion q90 = Quaternion::Euler(0, 90, 0);
  EXPECT_TRUE(Quaternion::Slerp(Quaternion::identity(), q90, 0.5f) == Quaternion::Euler(0, 45, 0));
  // The factor 2 is clamped to 1.
  EXPECT_TRUE(Quaternion::Lerp(Quaternion::identity(), q90, 2.0f) == q90);
  EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::RotateTowards(Quaternion::identity(), q90, 30)),
              30.0f, 1e-3f);
  // The limit of 120 exceeds the 90 degrees left, so the turn stops at the target.
  EXPECT_TRUE(Quaternion::RotateTowards(Quaternion::identity(), q90, 120) == q90);
  float angle = 0;
  Vector3 axis;
  // The axis is given with length 2 and must come back with length 1.
  Quaternion::AngleAxis(30, {0, 2, 0}).ToAngleAxis(angle, axis);
  EXPECT_NEAR(angle, 30.0f, 1e-4f);
  ExpectNear3(axis, {0, 1, 0});
  // Without rotation an axis cannot be derived, so x is the agreed answer.
  Quaternion::identity().ToAngleAxis(angle, axis);
  EXPECT_FLOAT_EQ(angle, 0.0f);
  ExpectNear3(axis, {1, 0, 0});
  // The Euler order z, x, y holds both ways.
  const Quaternion e = Quaternion::Euler(30, 40, 50);
  ExpectNear3(e.eulerAngles(), {30, 40, 50}, 1e-3f);
  // The rightmost factor acts first: 50 about z, then 30 about x, then 40 about y.
  EXPECT_TRUE(e == Quaternion::AngleAxis(40, Vector3::up()) * Quaternion::AngleAxis(30, Vector3::right()) *
                       Quaternion::AngleAxis(50, Vector3::forward()));
}

TEST(Matrix4x4Test, TrsInverseAndPointTransforms) {
  const Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 90, 0), {2, 2, 2});
  // The point is scaled to (2, 0, 0), turned to (0, 0, -2) and moved by (1, 2, 3) to (1, 2, 1).
  // MultiplyVector below leaves the move out.
  ExpectNear3(m.MultiplyPoint({1, 0, 0}), {1, 2, 1});
  ExpectNear3(m.MultiplyPoint3x4({1, 0, 0}), {1, 2, 1});
  ExpectNear3(m.MultiplyVector({1, 0, 0}), {0, 0, -2});
  ExpectNear3(m.inverse().MultiplyPoint({1, 2, 1}), {1, 0, 0});
  const Matrix4x4 product = m * m.inverse();
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(product(r, c), r == c ? 1.0f : 0.0f, 1e-5f);
  ExpectNear3(m.lossyScale(), {2, 2, 2});
  EXPECT_TRUE(m.rotation() == Quaternion::Euler(0, 90, 0));
  EXPECT_FLOAT_EQ(Matrix4x4::Scale({2, 3, 4}).determinant(), 24.0f);
  // A zero scale on y cannot be undone; the zero matrix is returned instead of infinities.
  EXPECT_TRUE(Matrix4x4::Scale({1, 0, 1}).inverse() == Matrix4x4::zero());  // singular
  // The translation lies in column 3, and therefore in row 3 after transposing.
  EXPECT_FLOAT_EQ(m.GetColumn(3).y, 2.0f);
  EXPECT_FLOAT_EQ(m.transpose().GetRow(3).z, 3.0f);
}

TEST(Matrix4x4Test, ProjectionsAndLookAt) {
  const Matrix4x4 p = Matrix4x4::Perspective(60, 16.0f / 9.0f, 0.3f, 1000);
  // 1 / tan(30°) = 1.7320508, half the field of view. The x factor is this divided by the aspect
  // ratio.
  EXPECT_FLOAT_EQ(p.m11, 1.7320508f);
  EXPECT_FLOAT_EQ(p.m00, 1.7320508f * 9.0f / 16.0f);
  // View space looks down -z: the near plane maps to -1 and the far plane to 1. Clip w is the
  // distance in front, 10 for z = -10.
  EXPECT_NEAR(p.MultiplyPoint({0, 0, -0.3f}).z, -1.0f, 1e-5f);
  EXPECT_NEAR(p.MultiplyPoint({0, 0, -1000}).z, 1.0f, 1e-4f);
  const Vector4 clip = p * Vector4{0, 0, -10, 1};
  EXPECT_FLOAT_EQ(clip.w, 10.0f);
  const Matrix4x4 o = Matrix4x4::Ortho(-2, 2, -1, 1, 0.1f, 10);
  // The range in x is 4 wide and centred, so 1 maps to 1 / 2 = 0.5; z = -0.1 is the near plane.
  ExpectNear3(o.MultiplyPoint({1, 0.5f, -0.1f}), {0.5f, 0.5f, -1});
  ExpectNear3(o.MultiplyPoint({-2, -1, -10}), {-1, -1, 1});
  const Matrix4x4 look = Matrix4x4::LookAt({1, 0, 0}, {1, 0, 5}, Vector3::up());
  // The matrix places an object rather than a view: a point 2 units ahead in local space lands 2
  // units from the eye towards the target.
  ExpectNear3(look.MultiplyPoint({0, 0, 2}), {1, 0, 2});
  ExpectNear3(Matrix4x4::LookAt({0, 0, 0}, {3, 0, 0}, Vector3::up()).MultiplyVector(Vector3::forward()), {1, 0, 0});
}
