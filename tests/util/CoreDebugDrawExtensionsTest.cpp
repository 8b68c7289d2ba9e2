// Wire shapes over the engine's debug drawing: arc steps and ends, the drawing matrix kept,
// the no-rotation default, capsule proportions and refused arc steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/DebugDraw.h"
#include "engine/Matrix4x4.h"
#include "support/TestRuntime.h"
#include "util/CoreDebugDrawExtensions.h"

namespace {

using Draw = CoreDebugDrawExtensions;
using Engine::DebugDraw;
using Engine::Matrix4x4;
using Engine::Quaternion;
using Engine::Vector3;

// The tolerance absorbs the float error of the sine and cosine work behind the points.
void ExpectNear(Vector3 got, Vector3 expected) {
  EXPECT_NEAR(got.x, expected.x, 1e-4);
  EXPECT_NEAR(got.y, expected.y, 1e-4);
  EXPECT_NEAR(got.z, expected.z, 1e-4);
}

// Copies the line shapes out of the shared recording, so the result stays usable after a later
// Clear. Other kinds, such as wire cubes, are left out.
std::vector<DebugDraw::Shape> Lines() {
  std::vector<DebugDraw::Shape> out;
  for (const auto& s : DebugDraw::recorded())
    if (s.kind == DebugDraw::Kind::Line) out.push_back(s);
  return out;
}

// The recording is static and shared by the tests, so it is cleared on both sides of each one; t_
// supplies the log that the refusal test reads.
class CoreDebugDrawExtensionsTest : public ::testing::Test {
 protected:
  void SetUp() override { DebugDraw::Clear(); }
  void TearDown() override { DebugDraw::Clear(); }
  TestRuntime t_;
};

// The step is angle / segments rounded to a whole degree. For 90 in 4 segments, 22.5 rounds to the
// even 22, so lines end at 0, 22, 44, 66 and 88: five lines, the last short of 90. For 100 in 30,
// 3.33 becomes 3, giving 34 lines from 0 to 99. For -10 in 20, -0.5 rounds to zero and nothing is
// drawn.
TEST_F(CoreDebugDrawExtensionsTest, ArcStepsInWholeDegreesHalvesToEven) {
  struct Case {
    float angle;
    int segments;
    size_t lines;
    float lastDegrees;
  };
  const std::vector<Case> cases{
      {360, 20, 21, 360}, {180, 20, 21, 180}, {90, 4, 5, 88}, {100, 30, 34, 99}, {0, 20, 0, 0},  // step 0: refused
      {-10, 20, 0, 0},
  };
  for (const Case& c : cases) {
    // Packs both inputs into one number for the failure message: 360 degrees in 20 segments shows
    // as 36020.
    SCOPED_TRACE(c.angle * 100 + static_cast<float>(c.segments));
    DebugDraw::Clear();
    Draw::DrawWireArc(Vector3::zero(), 2, c.angle, c.segments);
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), c.lines);
    if (lines.empty()) continue;
    ExpectNear(lines[0].from, lines[0].to);  // the first line has zero length
    // Zero degrees lies on +z and the angle grows towards +x, which is why sine goes to x and
    // cosine to z below.
    ExpectNear(lines[0].from, Vector3(0, 0, 2));
    const float rad = c.lastDegrees * 0.017453292f;
    ExpectNear(lines.back().to, Vector3(std::sin(rad) * 2, 0, std::cos(rad) * 2));
  }
  // The last case recorded nothing after its Clear, so index 1 below belongs to this arc.
  Draw::DrawWireArc(Vector3::zero(), 1, 90, 4);
  const auto lines = Lines();
  ExpectNear(lines[1].to, Vector3(std::sin(22 * 0.017453292f), 0, std::cos(22 * 0.017453292f)));
}

// 10 / 30 rounds to 0 and 10 / -4 rounds from -2.5 to -2; neither moves forward, so both are
// refused with an error in the log.
TEST_F(CoreDebugDrawExtensionsTest, StepsThatRoundToNothingAreRefusedWithAnError) {
  for (int segments : {30, 0, -4}) {
    SCOPED_TRACE(segments);
    DebugDraw::Clear();
    Draw::DrawWireArc(Vector3::zero(), 1, 10, segments);
    // This case does draw, so it is left out here and counted on its own below.
    if (segments == 0) continue;  // 10 / 0 is an endless step: one zero-length line
    EXPECT_TRUE(Lines().empty());
  }
  EXPECT_TRUE(t_.log().Contains("DrawWireArc: an angle of 10 in 30 segments gives no step"));
  EXPECT_TRUE(t_.log().Contains("DrawWireArc: an angle of 10 in -4 segments gives no step"));
  DebugDraw::Clear();
  Draw::DrawWireArc(Vector3::zero(), 1, 10, 0);
  EXPECT_EQ(Lines().size(), 1u);
}

TEST_F(CoreDebugDrawExtensionsTest, EveryShapeLeavesTheDrawingMatrixAsItWas) {
  // The starting matrix moves, turns and scales, so a helper that put back the identity would be
  // noticed.
  const Matrix4x4 before = Matrix4x4::TRS(Vector3(3, 4, 5), Quaternion::Euler(10, 20, 30), Vector3(2, 2, 2));
  DebugDraw::SetMatrix(before);
  const Quaternion turn = Quaternion::Euler(0, 45, 0);
  Draw::DrawWireCube(Vector3(1, 0, 0), Vector3(1, 2, 3), turn);
  Draw::DrawWireSphere(Vector3(1, 0, 0), 2, turn);
  Draw::DrawWireArc(Vector3(1, 0, 0), 1, 90, 4, turn);
  Draw::DrawWireArc(Vector3(1, 0, 0), 1, 90, 4, turn, Vector3::zero());
  Draw::DrawWireArc(Matrix4x4::Translate(Vector3(9, 9, 9)), 1, 90, 4);
  Draw::DrawWireArc(Vector3::zero(), 1, 10, 30);  // refused
  Draw::DrawWireCircle(Vector3::zero(), 1);
  Draw::DrawWireCylinder(Vector3::zero(), 1, 2, turn);
  Draw::DrawWireCapsule(Vector3::zero(), 1, 4, turn);
  Draw::DrawArrow(Vector3::zero(), Vector3(0, 0, 1));
  const Matrix4x4 after = DebugDraw::matrix();
  // Compared exactly: a matrix worked back through an inverse could differ by rounding, a saved
  // one cannot.
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_EQ(after(r, c), before(r, c));
}

TEST_F(CoreDebugDrawExtensionsTest, AllZeroRotationDrawsAsTheIdentity) {
  // A quaternion of four zeros is no valid rotation and must act as "none given". The negative
  // zeros check that the comparison goes by value and not by bits.
  Draw::DrawWireCube(Vector3(1, 2, 3), Vector3(2, 2, 2), Quaternion(-0.0f, 0, -0.0f, 0));
  Draw::DrawWireCube(Vector3(1, 2, 3), Vector3(2, 2, 2), Quaternion::identity());
  const auto& shapes = DebugDraw::recorded();
  ASSERT_EQ(shapes.size(), 2u);
  const Matrix4x4 expected = Matrix4x4::TRS(Vector3(1, 2, 3), Quaternion::identity(), Vector3(2, 2, 2));
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      EXPECT_EQ(shapes[0].matrix(r, c), expected(r, c));
      EXPECT_EQ(shapes[1].matrix(r, c), expected(r, c));
    }
  EXPECT_EQ(shapes[0].kind, DebugDraw::Kind::WireCube);
  // The cube itself is a unit cube; its real size sits in the scale of the matrix.
  EXPECT_EQ(shapes[0].size, Vector3::one());
}

// Height 4 with radius 1 leaves 4 - 2 * 1 = 2 for the straight part. Around y = 10 it runs from 9
// to 11, and the caps add 1 on each side, reaching 8 and 12.
TEST_F(CoreDebugDrawExtensionsTest, CapsuleCapsMeetTheStraightPartAndReachTheEnds) {
  Draw::DrawWireCapsule(Vector3(0, 10, 0), 1, 4);
  const auto lines = Lines();
  ASSERT_GE(lines.size(), 4u);
  // Relies on the four side lines being recorded before the caps and rings.
  for (size_t i = 0; i < 4; ++i) {  // the straight part: length 2
    SCOPED_TRACE(i);
    EXPECT_NEAR(lines[i].from.y, 9, 1e-5);
    EXPECT_NEAR(lines[i].to.y, 11, 1e-5);
  }
  float top = -1e9f, bottom = 1e9f;
  for (const auto& l : lines) {
    top = std::max({top, l.from.y, l.to.y});
    bottom = std::min({bottom, l.from.y, l.to.y});
    // The capsule stands on the y axis, so x and z alone give the distance from it, which may not
    // exceed the radius.
    const float horizontal = std::hypot(l.to.x, l.to.z);
    EXPECT_LE(horizontal, 1 + 1e-4);
  }
  EXPECT_NEAR(top, 12, 1e-4);
  EXPECT_NEAR(bottom, 8, 1e-4);
}

TEST_F(CoreDebugDrawExtensionsTest, ArrowHeadFoldsBackFromTheTip) {
  // With 1 and 90 passed for the head, its two strokes run one unit straight sideways from the tip
  // at z = 2. The shaft is recorded first.
  Draw::DrawArrow(Vector3::zero(), Vector3(0, 0, 2), 1, 90);
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 3u);
  ExpectNear(lines[0].to, Vector3(0, 0, 2));
  ExpectNear(lines[1].to, Vector3(-1, 0, 2));
  ExpectNear(lines[2].to, Vector3(1, 0, 2));
}

}  // namespace
