/*
 * Checks the values that animation curves and colour gradients give at a time, and how their key
 * lists are edited and validated. The curve tests cover interpolation between keys, wrapping
 * outside them, weighted tangents, and edits that keep the keys sorted with one key per time. The
 * gradient test covers blended and fixed lookup and the limit on keys. NaN gets its own checks,
 * because comparisons with it are false and would slip through a plain range test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/AnimationCurve.h"
#include "engine/Gradient.h"

using namespace Engine;

namespace {
// Both tangents are 0, so the curve is 3t² - 2t³: at 0.25 that is 0.1875 - 0.03125 = 0.15625, the
// value the tests expect.
AnimationCurve UnitCurve() { return AnimationCurve({Keyframe(0, 0), Keyframe(1, 1)}); }
}  // namespace

TEST(AnimationCurveTest, HermiteSegmentsAndWrapModes) {
  AnimationCurve c = UnitCurve();
  EXPECT_FLOAT_EQ(c.Evaluate(0.25f), 0.15625f);
  EXPECT_FLOAT_EQ(c.Evaluate(1.25f), 1.0f);  // clamped by default
  EXPECT_FLOAT_EQ(c.Evaluate(-3.0f), 0.0f);
  c.postWrapMode = WrapMode::Loop;
  // Looping maps 1.25 to 0.25. Ping-pong runs backwards in the second round, so 1.25 becomes 0.75
  // and gives 0.84375; before the first key, looping maps -0.75 to 0.25.
  EXPECT_FLOAT_EQ(c.Evaluate(1.25f), 0.15625f);
  c.postWrapMode = WrapMode::PingPong;
  EXPECT_FLOAT_EQ(c.Evaluate(1.25f), 0.84375f);
  c.preWrapMode = WrapMode::Loop;
  EXPECT_FLOAT_EQ(c.Evaluate(-0.75f), 0.15625f);
  // Tangents enter: a linear curve stays linear.
  const AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 4);
  EXPECT_FLOAT_EQ(line.Evaluate(0.5f), 1.0f);
  // An infinite tangent is a step.
  const AnimationCurve step({Keyframe(0, 1, 0, INFINITY), Keyframe(1, 5)});
  EXPECT_FLOAT_EQ(step.Evaluate(0.99f), 1.0f);
  EXPECT_FLOAT_EQ(step.Evaluate(1.0f), 5.0f);
}

// With weights of 1/3 the handles sit a third of the way along the segment, where time runs evenly
// with the curve's parameter, so the weighted form equals the plain cubic. At weight 0.9 the out
// handle of the 2 s segment reaches time 1.8 and, at slope 2, value 3.6, which lifts the early
// part.
TEST(AnimationCurveTest, WeightsOfOneThirdGiveTheUnweightedValues) {
  const AnimationCurve plain({Keyframe(0, 0, 0, 2), Keyframe(2, 1, -1, 0)});
  const AnimationCurve weighted({Keyframe(0, 0, 0, 2, 1.0f / 3, 1.0f / 3), Keyframe(2, 1, -1, 0, 1.0f / 3, 1.0f / 3)});
  for (float t : {0.1f, 0.5f, 1.0f, 1.7f}) {
    SCOPED_TRACE(t);
    EXPECT_NEAR(weighted.Evaluate(t), plain.Evaluate(t), 1e-5f);
  }
  EXPECT_FLOAT_EQ(UnitCurve().Evaluate(0.25f), 0.15625f);
  // Heavier weights change the shape: a long out handle with a steep tangent overshoots sooner.
  const AnimationCurve heavy({Keyframe(0, 0, 0, 2, 1.0f / 3, 0.9f), Keyframe(2, 1, -1, 0, 1.0f / 3, 1.0f / 3)});
  EXPECT_GT(heavy.Evaluate(0.5f), plain.Evaluate(0.5f) + 0.05f);
}

TEST(AnimationCurveTest, KeyCountsAndEditing) {
  EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
  EXPECT_FLOAT_EQ(AnimationCurve({Keyframe(3, 7)}).Evaluate(-10), 7.0f);
  EXPECT_FLOAT_EQ(AnimationCurve({Keyframe(3, 7)}).Evaluate(10), 7.0f);
  AnimationCurve c({Keyframe(1, 1), Keyframe(0, 0)});  // sorted on the way in
  EXPECT_FLOAT_EQ(c[0].time, 0.0f);
  EXPECT_EQ(c.AddKey(0.5f, 2), 1);
  EXPECT_EQ(c.AddKey(0.5f, 3), -1);  // time taken
  // Keys are at 0, 0.5 and 1; moving the middle one to time 2 puts it last, so its new index is 2.
  EXPECT_EQ(c.MoveKey(1, Keyframe(2, 2)), 2);
  EXPECT_FLOAT_EQ(c[2].time, 2.0f);
  EXPECT_EQ(c.MoveKey(2, Keyframe(0, 9)), -1);  // taken: the key stays where it was
  EXPECT_FLOAT_EQ(c[2].value, 2.0f);
  c.RemoveKey(0);
  EXPECT_EQ(c.length(), 2);
  c.RemoveKey(7);  // out of range: ignored
  AnimationCurve s({Keyframe(0, 0), Keyframe(1, 1), Keyframe(2, 5)});
  // The slopes beside key 1 are 1 on the left and 4 on the right. Weight 0 averages them to 2.5,
  // and weight 1 takes the left slope alone.
  s.SmoothTangents(1, 0);
  EXPECT_FLOAT_EQ(s[1].inTangent, 2.5f);
  EXPECT_FLOAT_EQ(s[1].outTangent, 2.5f);
  s.SmoothTangents(1, 1);
  EXPECT_FLOAT_EQ(s[1].outTangent, 1.0f);
}

// ValidateKeys sorts the caller's vector in place. It refuses a NaN value with an error naming the
// key's index, and accepts an empty list.
TEST(AnimationCurveTest, ContentKeysAreSortedAndNaNIsRefused) {
  std::vector<Keyframe> keys{Keyframe(2, 1), Keyframe(0, 0), Keyframe(1, 3)};
  std::string error;
  ASSERT_TRUE(AnimationCurve::ValidateKeys(keys, error));
  EXPECT_FLOAT_EQ(keys[0].time, 0.0f);
  EXPECT_FLOAT_EQ(keys[2].time, 2.0f);
  std::vector<Keyframe> bad{Keyframe(0, 0), Keyframe(1, std::numeric_limits<float>::quiet_NaN())};
  EXPECT_FALSE(AnimationCurve::ValidateKeys(bad, error));
  EXPECT_EQ(error, "key 1: value is NaN");
  std::vector<Keyframe> none;
  EXPECT_TRUE(AnimationCurve::ValidateKeys(none, error));
  // A NaN time asked of a good curve answers a key's value, not NaN.
  EXPECT_FALSE(std::isnan(UnitCurve().Evaluate(std::numeric_limits<float>::quiet_NaN())));
}

TEST(GradientTest, BlendAndFixedModes) {
  Gradient g;
  EXPECT_TRUE(g.Evaluate(0.3f) == Color::white());
  // The colour keys are given out of order and must be sorted. At 0.25 the colour is three
  // quarters red and one quarter blue; alpha is 0 up to time 0.5 and then rises to 1, so at 0.75
  // it is 0.5.
  g.SetKeys({{Color::blue(), 1}, {Color::red(), 0}}, {{0, 0.5f}, {1, 1}});
  EXPECT_TRUE(g.Evaluate(0.25f) == Color(0.75f, 0, 0.25f, 0));
  EXPECT_TRUE(g.Evaluate(0.75f) == Color(0.25f, 0, 0.75f, 0.5f));
  EXPECT_TRUE(g.Evaluate(-1) == Color(1, 0, 0, 0));
  g.mode = GradientMode::Fixed;
  // Fixed mode takes the next key at or after the time, without blending: 0.25 already gives blue,
  // while exactly 0 still gives red.
  EXPECT_TRUE(g.Evaluate(0.25f) == Color(0, 0, 1, 0));
  EXPECT_TRUE(g.Evaluate(0.0f) == Color(1, 0, 0, 0));
  EXPECT_TRUE(g.Evaluate(std::numeric_limits<float>::quiet_NaN()) == Color(1, 0, 0, 0));  // as time 0
  g.SetKeys({}, {});
  EXPECT_TRUE(g.Evaluate(0.5f) == Color::white());
  std::vector<GradientColorKey> many(10, {Color::black(), 0.5f});
  // Ten keys go in and only eight are kept.
  g.SetKeys(many, {});
  EXPECT_EQ(g.colorKeys().size(), 8u);
}
