// The arc solver: the polynomial root finders with their output order and NaN padding, and the
// firing solutions for a fixed speed and for a fixed horizontal speed.
#include "util/BallisticTrajectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using BT = BallisticTrajectory;
using Engine::Vector3;

void ExpectArc(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(BallisticTrajectoryTest, IsZeroIsStrictAndTheCubeRootKeepsItsSign) {
  EXPECT_TRUE(BT::IsZero(0));
  EXPECT_TRUE(BT::IsZero(9e-10));
  EXPECT_FALSE(BT::IsZero(1e-9));
  EXPECT_FALSE(BT::IsZero(-1e-9));
  EXPECT_NEAR(BT::GetCubicRoot(27), 3, 1e-12);
  EXPECT_NEAR(BT::GetCubicRoot(-8), -2, 1e-12);
  EXPECT_EQ(BT::GetCubicRoot(0), 0);
}

TEST(BallisticTrajectoryTest, QuadricRootsComeInTheirOrderAndUnusedOutputsStayNaN) {
  struct Case {
    double c0, c1, c2;
    int count;
    double s0, s1;  // NAN where no root
  };
  const std::vector<Case> cases = {
      {1, -5, 6, 2, 3, 2},  {1, -3, 2, 2, 2, 1},  {1, 4, 4, 1, -2, NAN},
      {1, 2, 1, 1, -1, NAN}, {1, 0, 4, 0, NAN, NAN}, {1, 0, 1, 0, NAN, NAN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.c0 << ", " << c.c1 << ", " << c.c2);
    double s0 = 7, s1 = 7;
    ASSERT_EQ(BT::SolveQuadric(c.c0, c.c1, c.c2, s0, s1), c.count);
    if (std::isnan(c.s0)) EXPECT_TRUE(std::isnan(s0)); else EXPECT_NEAR(s0, c.s0, 1e-9);
    if (std::isnan(c.s1)) EXPECT_TRUE(std::isnan(s1)); else EXPECT_NEAR(s1, c.s1, 1e-9);
  }
}

// Roots sorted ascending (the finders promise no order for three or four real roots).
std::vector<double> SortedRoots(std::vector<double> roots) {
  std::sort(roots.begin(), roots.end());
  return roots;
}

void ExpectSortedRoots(const std::vector<double>& actual, const std::vector<double>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  const std::vector<double> sorted = SortedRoots(actual);
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(sorted[i], expected[i], 1e-6) << i;
}

TEST(BallisticTrajectoryTest, CubicRootsOfEachDiscriminantCase) {
  struct Case {
    double c0, c1, c2, c3;
    std::vector<double> roots;  // ascending
  };
  const std::vector<Case> cases = {
      {1, -9, 26, -24, {2, 3, 4}},  // three real roots: the trigonometric form
      {1, -6, 11, -6, {1, 2, 3}},
      {2, -12, 22, -12, {1, 2, 3}},  // not in normal form
      {1, 0, 0, -8, {2}},           // one real root
      {1, -4, 5, -2, {1, 2}},       // a double root: (x - 1)² (x - 2)
      {1, -3, 3, -1, {1}},          // a triple root
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.c0 << ", " << c.c1 << ", " << c.c2 << ", " << c.c3);
    double s[3] = {7, 7, 7};
    const int n = BT::SolveCubic(c.c0, c.c1, c.c2, c.c3, s[0], s[1], s[2]);
    ExpectSortedRoots(std::vector<double>(s, s + n), c.roots);
    for (int i = n; i < 3; ++i) EXPECT_TRUE(std::isnan(s[i])) << i;
  }
  double s0 = 0, s1 = 0, s2 = 0;
  ASSERT_EQ(BT::SolveCubic(1, -4, 5, -2, s0, s1, s2), 2);
  EXPECT_NEAR(s0, 2, 1e-6) << "the single root first, then the double one";
  EXPECT_NEAR(s1, 1, 1e-6);
}

TEST(BallisticTrajectoryTest, QuarticRoots) {
  struct Case {
    double c0, c1, c2, c3, c4;
    std::vector<double> roots;  // ascending
  };
  const std::vector<Case> cases = {
      {1, -11, 41, -61, 30, {1, 2, 3, 5}},  // (x-1)(x-2)(x-3)(x-5)
      {1, -10, 35, -50, 24, {1, 2, 3, 4}},
      {1, 0, -7, 6, 0, {-3, 1, 2}},         // x·(x³ - 7x + 6): the root 0 is left out
      {1, 0, 0, 0, 1, {}},                  // x⁴ + 1: no real root
      {1, 0, -5, 0, 4, {-2, -1, 1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.c1 << ", " << c.c2 << ", " << c.c3 << ", " << c.c4);
    double s[4] = {7, 7, 7, 7};
    const int n = BT::SolveQuartic(c.c0, c.c1, c.c2, c.c3, c.c4, s[0], s[1], s[2], s[3]);
    ExpectSortedRoots(std::vector<double>(s, s + n), c.roots);
    for (int i = n; i < 4; ++i) EXPECT_TRUE(std::isnan(s[i])) << i;
  }
}

TEST(BallisticTrajectoryTest, RangeOfAFortyFiveDegreeShot) {
  EXPECT_NEAR(BT::ballistic_range(10, 10, 0), 10, 1e-4);
  // From 7.5 up: 0.70710677·(7.0710677 + √(50 + 150)) = 15.
  EXPECT_NEAR(BT::ballistic_range(10, 10, 7.5f), 15, 1e-3);
}

TEST(BallisticTrajectoryTest, FixedSpeedArcsAtAStandingTarget) {
  Vector3 s0, s1;
  // Within reach: the 15° and the 75° arc.
  ASSERT_EQ(BT::solve_ballistic_arc({0, 0, 0}, 10, {5, 0, 0}, 10, s0, s1), 2);
  ExpectArc(s0, {9.65926f, 2.58819f, 0});
  ExpectArc(s1, {2.58819f, 9.65926f, 0});
  // At the edge of reach one 45° arc.
  ASSERT_EQ(BT::solve_ballistic_arc({1, 2, 3}, 10, {1, 2, 13}, 10, s0, s1), 1);
  ExpectArc(s0, {0, 7.07107f, 7.07107f});
  ExpectArc(s1, {0, 0, 0});
  // Out of reach.
  EXPECT_EQ(BT::solve_ballistic_arc({0, 0, 0}, 10, {20, 0, 0}, 10, s0, s1), 0);
  ExpectArc(s0, {0, 0, 0});
  ExpectArc(s1, {0, 0, 0});
}

TEST(BallisticTrajectoryTest, FixedSpeedArcsAtAMovingTarget) {
  Vector3 s0, s1;
  // A target that stands still gives the standing arcs, the earlier hit (the low arc) first.
  ASSERT_EQ(BT::solve_ballistic_arc({0, 0, 0}, 10, {5, 0, 0}, {0, 0, 0}, 10, s0, s1), 2);
  ExpectArc(s0, {9.65926f, 2.58819f, 0});
  ExpectArc(s1, {2.58819f, 9.65926f, 0});
  // A target running away faster than the shot can follow.
  EXPECT_EQ(BT::solve_ballistic_arc({0, 0, 0}, 10, {5, 0, 0}, {20, 0, 0}, 10, s0, s1), 0);
  ExpectArc(s0, {0, 0, 0});
}

TEST(BallisticTrajectoryTest, FixedLateralSpeedAtAStandingTarget) {
  Vector3 v;
  float g = 0;
  // 10 units away at 5 per second: 2 s, peak 5 at 1 s: gravity 10, climb 10.
  ASSERT_TRUE(BT::solve_ballistic_arc_lateral({0, 0, 0}, 5, {10, 0, 0}, 5, v, g));
  ExpectArc(v, {5, 10, 0});
  EXPECT_NEAR(g, 10, 1e-4);
  // Peak height equal to both ends: a flat shot without gravity.
  ASSERT_TRUE(BT::solve_ballistic_arc_lateral({0, 2, 0}, 4, {0, 2, 8}, 2, v, g));
  ExpectArc(v, {0, 0, 4});
  EXPECT_EQ(g, 0);
  // Straight above the launch point.
  EXPECT_FALSE(BT::solve_ballistic_arc_lateral({3, 0, 3}, 5, {3, 9, 3}, 12, v, g));
  ExpectArc(v, {0, 0, 0});
  EXPECT_TRUE(std::isnan(g));
}

TEST(BallisticTrajectoryTest, FixedLateralSpeedAtAMovingTarget) {
  Vector3 v, impact;
  float g = 0;
  // The target at (10, 0, 0) walks +z at 3: caught after 2.5 s at (10, 0, 7.5).
  ASSERT_TRUE(BT::solve_ballistic_arc_lateral({0, 0, 0}, 5, {10, 0, 0}, {0, 0, 3}, 5, v, g, impact));
  ExpectArc(impact, {10, 0, 7.5f});
  ExpectArc(v, {4, 8, 3});
  EXPECT_NEAR(g, 6.4f, 1e-4);
  // Faster sideways than the shot: no time works.
  EXPECT_FALSE(BT::solve_ballistic_arc_lateral({0, 0, 0}, 5, {10, 0, 0}, {0, 0, 10}, 5, v, g, impact));
  ExpectArc(v, {0, 0, 0});
  ExpectArc(impact, {0, 0, 0});
  EXPECT_EQ(g, 0);
}

}  // namespace
