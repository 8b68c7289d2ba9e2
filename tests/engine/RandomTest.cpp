/*
 * Pins down the random generator: its exact sequence for a seed, the number of raw steps each kind
 * of draw uses, and the bounds of the results. The generator is one shared state behind static
 * calls, so each test seeds it first and the order of draws within a test matters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "engine/Random.h"

using namespace Engine;

namespace {
// How many raw steps a draw took: replays steps from the same state until they match.
int StepsTaken(const std::function<void()>& draw) {
  // On a match the generator is left where the draw left it, so cases can follow one another. The
  // state is compared before each step, which lets a draw that uses none give 0; more than 8 steps
  // gives -1.
  const RandomState before = Random::state();
  draw();
  const RandomState after = Random::state();
  Random::SetState(before);
  for (int n = 0; n <= 8; ++n) {
    if (Random::state() == after) return n;
    Random::NextUInt();
  }
  return -1;
}
}  // namespace

TEST(RandomTest, SeededBlockLeavesTheStateAsItWas) {
  Random::InitState(7);
  // Moves off the fresh seed, so the saved state is one from the middle of a sequence.
  Random::value();
  const RandomState saved = Random::state();
  // Peeks at the next value and puts the state back, leaving the draw to be repeated after the
  // seeded block.
  const float expectedNext = [&] {
    const float v = Random::value();
    Random::SetState(saved);
    return v;
  }();
  Random::InitState(42);
  const Vector3 p = Random::onUnitSphere();
  EXPECT_NEAR(p.magnitude(), 1.0f, 1e-5f);
  Random::SetState(saved);
  EXPECT_EQ(Random::value(), expectedNext);
  // The same seed gives the same draws.
  Random::InitState(42);
  EXPECT_EQ(Random::onUnitSphere(), p);
}

// The algorithm is part of the format: every client must draw the same numbers from a seed.
// Values from an independent implementation of the documented steps.
TEST(RandomTest, SeedFortyTwoGivesTheDocumentedSequence) {
  Random::InitState(42);
  EXPECT_EQ(Random::state(), (RandomState{42u, 3107752595u, 1895908407u, 3900362577u}));
  EXPECT_EQ(Random::NextUInt(), 3900408612u);
  EXPECT_EQ(Random::NextUInt(), 3041846442u);
  Random::InitState(42);
  // The expected value is the low 23 bits of the raw draw over 8388607: 3900408612 mod 8388608 =
  // 8094500, and 8094500 / 8388607 ≈ 0.96494. The two values use up the first two steps, so the
  // ranges below take the third and fourth.
  EXPECT_FLOAT_EQ(Random::value(), 0.96493971f);
  EXPECT_FLOAT_EQ(Random::value(), 0.61635333f);
  EXPECT_EQ(Random::Range(0, 10), 8);  // 3457494728 mod 10
  EXPECT_EQ(Random::Range(5, 15), 13);  // 4029378588 mod 10 = 8
}

// A changed step count would shift every later draw from the same seed, even if the single result
// still looked right.
TEST(RandomTest, EachDrawTakesItsDocumentedNumberOfSteps) {
  Random::InitState(1);
  struct Case {
    const char* what;
    std::function<void()> draw;
    int steps;
  };
  const Case cases[] = {
      {"value", [] { Random::value(); }, 1},
      {"Range float", [] { Random::Range(2.0f, 3.0f); }, 1},
      {"Range int", [] { Random::Range(0, 10); }, 1},
      {"Range int equal", [] { Random::Range(4, 4); }, 0},
      {"insideUnitCircle", [] { Random::insideUnitCircle(); }, 2},
      {"onUnitSphere", [] { Random::onUnitSphere(); }, 2},
      {"insideUnitSphere", [] { Random::insideUnitSphere(); }, 3},
      {"rotation", [] { Random::rotation(); }, 3},
      {"ColorHSV", [] { Random::ColorHSV(); }, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(StepsTaken(c.draw), c.steps);
  }
}

TEST(RandomTest, RangesAndShapes) {
  Random::InitState(123);
  bool sawLow = false;
  for (int i = 0; i < 2000; ++i) {
    const int r = Random::Range(1, 3);
    ASSERT_TRUE(r == 1 || r == 2);
    sawLow |= r == 1;
    // With the bounds reversed the first one is still included and the second left out, so the
    // results are 3, 4 and 5.
    const int rev = Random::Range(5, 2);  // (2, 5]
    ASSERT_TRUE(rev > 2 && rev <= 5);
    const float f = Random::Range(-1.0f, 1.0f);
    ASSERT_TRUE(f >= -1.0f && f <= 1.0f);
    ASSERT_LE(Random::insideUnitCircle().magnitude(), 1.0f + 1e-6f);
    ASSERT_LE(Random::insideUnitSphere().magnitude(), 1.0f + 1e-6f);
    const Quaternion q = Random::rotation();
    ASSERT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
    // Saturation and value are fixed at 1 and only the hue varies, so the largest component has to
    // be 1.
    const Color c = Random::ColorHSV(0, 1, 1, 1, 1, 1);
    ASSERT_FLOAT_EQ(c.maxColorComponent(), 1.0f);
  }
  EXPECT_TRUE(sawLow);
  EXPECT_EQ(Random::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::min()),
            std::numeric_limits<int>::min());
  // The span, 4294967295, does not fit in an int, so this covers the width calculation as well as
  // the excluded upper bound.
  const int wide = Random::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  EXPECT_LT(wide, std::numeric_limits<int>::max());
  Random::SetState({0, 0, 0, 0});
  EXPECT_GE(Random::value(), 0.0f);  // a zero state is re-seeded, never stuck
  EXPECT_NE(Random::state(), (RandomState{0, 0, 0, 0}));
}
