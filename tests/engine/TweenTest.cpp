/*
 * Checks easing curves and tweens that run on the frame clock. Most tests make a runtime with a
 * fixed frame step, let a Driven create tweens that read and write its own float, step whole
 * frames, then compare the float and the recorded callbacks with values worked out by hand. The
 * step is 0.0625 s, a power of two, so 16 frames make exactly one second and no rounding shifts
 * the frame on which a tween ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "support/TestRuntime.h"

namespace {

using Engine::Ease;
using Engine::Tween;
using Engine::TweenValue;

// A float driven by a tween, with the callbacks it received.
struct Driven {
  float value = 0;
  std::vector<std::string> calls;
  // The tween's functions capture this, so the Driven must stay at the same address for as long as
  // the tween can run.
  Engine::TweenPtr To(float end, float seconds) {
    auto t = Tween::To([this] { return TweenValue{{value, 0, 0, 0}}; }, [this](const TweenValue& v) { value = v.v[0]; },
                       TweenValue{{end, 0, 0, 0}}, 1, seconds);
    // Linear keeps expected values proportional to time; an Unset ease would already stand at 0.75
    // halfway.
    t->SetEase(Ease::Linear);
    t->callbacks().onComplete = [this] { calls.push_back("complete"); };
    t->callbacks().onRewind = [this] { calls.push_back("rewind"); };
    t->callbacks().onStepComplete = [this] { calls.push_back("step"); };
    return t;
  }
};

TEST(TweenTest, EasingsStartAtZeroEndAtOneAndHitTheirMidpoints) {
  // Walks the enumeration by number, so Custom is included and must run from 0 to 1 even with no
  // curve given.
  for (int e = 0; e <= static_cast<int>(Ease::Custom); ++e) {
    SCOPED_TRACE(e);
    EXPECT_NEAR(Engine::EvaluateEase(static_cast<Ease>(e), 0), 0, 1e-6);
    EXPECT_NEAR(Engine::EvaluateEase(static_cast<Ease>(e), 1), 1, 1e-6);
  }
  // The in-out eases are sampled at a quarter because symmetric ones all give 0.5 halfway.
  // InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125.
  struct Case {
    Ease ease;
    float at, expected;
  } cases[] = {
      {Ease::Linear, 0.5f, 0.5f},       {Ease::InQuad, 0.5f, 0.25f},      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InCubic, 0.5f, 0.125f},    {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.25f, 0.0625f}, {Ease::InSine, 0.5f, 0.2928932f}, {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::InBack, 0.5f, -0.0876975f}, {Ease::InExpo, 0.5f, 0.03125f},  {Ease::Unset, 0.5f, 0.75f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.ease));
    EXPECT_NEAR(Engine::EvaluateEase(c.ease, c.at), c.expected, 1e-5);
  }
}

// Inserting or reordering a name would shift the numbers behind it, and a number saved earlier
// would then select another ease or mode.
TEST(TweenTest, StoredEnumerationPositionsStayFixed) {
  EXPECT_EQ(static_cast<int>(Ease::Linear), 1);
  EXPECT_EQ(static_cast<int>(Ease::InOutQuad), 7);
  EXPECT_EQ(static_cast<int>(Ease::InOutCubic), 10);
  EXPECT_EQ(static_cast<int>(Ease::OutBounce), 30);
  EXPECT_EQ(static_cast<int>(Ease::Custom), 32);
  EXPECT_EQ(static_cast<int>(Engine::LoopType::Yoyo), 1);
  EXPECT_EQ(static_cast<int>(Engine::LoopType::Incremental), 2);
  EXPECT_EQ(static_cast<int>(Engine::RotateMode::LocalAxisAdd), 3);
}

TEST(TweenTest, RunsOnTheFrameClockAfterItsDelayAndIsKilledWhenComplete) {
  TestRuntime t(0.0625);
  Driven d;
  auto tw = d.To(10, 1);
  tw->SetDelay(0.5f);
  t.Frames(8);  // 0.5 s: the delay
  EXPECT_FLOAT_EQ(d.value, 0);
  t.Frames(8);
  EXPECT_FLOAT_EQ(d.value, 5);
  EXPECT_TRUE(tw->IsPlaying());
  t.Frames(8);
  EXPECT_FLOAT_EQ(d.value, 10);
  EXPECT_TRUE(tw->IsComplete());
  // A completed tween is killed by default, yet the handle can still be asked about its state.
  EXPECT_FALSE(tw->IsActive());
  EXPECT_EQ(d.calls, (std::vector<std::string>{"complete"}));
  EXPECT_EQ(Engine::TweenLibrary::ActiveCount(), 0);
}

TEST(TweenTest, LoopTypesRestartRunBackOrAddTheChange) {
  struct Case {
    Engine::LoopType type;
    float atOneAndQuarter, atOneAndHalf;
  } cases[] = {{Engine::LoopType::Restart, 2.5f, 5}, {Engine::LoopType::Yoyo, 7.5f, 5}, {Engine::LoopType::Incremental, 12.5f, 15}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    TestRuntime t(0.0625);
    Driven d;
    d.To(10, 1)->SetLoops(2, c.type);
    t.Frames(20);  // 1.25 s
    EXPECT_NEAR(d.value, c.atOneAndQuarter, 1e-3);
    t.Frames(4);
    EXPECT_NEAR(d.value, c.atOneAndHalf, 1e-3);
    t.Frames(16);
    // The end of the last loop reports only "complete", so two loops give a single "step".
    EXPECT_EQ(d.calls, (std::vector<std::string>{"step", "complete"}));
  }
}

TEST(TweenTest, BackwardsFromTheMiddleStopsAtTheStartAndReportsTheRewind) {
  TestRuntime t(0.0625);
  Driven d;
  auto tw = d.To(10, 1);
  tw->SetAutoKill(false);
  t.Frames(10);  // 0.625 s
  tw->PlayBackwards();
  EXPECT_TRUE(tw->IsBackwards());
  // Six frames take 0.375 s off 0.625 s, leaving 0.25 s and a value of 2.5; four more reach the
  // start.
  t.Frames(6);
  EXPECT_FLOAT_EQ(d.value, 2.5f);
  t.Frames(4);
  EXPECT_FLOAT_EQ(d.value, 0);
  EXPECT_FALSE(tw->IsPlaying());
  EXPECT_TRUE(tw->IsActive());
  EXPECT_EQ(d.calls, (std::vector<std::string>{"rewind"}));
}

TEST(TweenTest, CompletedTweenReplaysOnlyAfterARewind) {
  TestRuntime t(0.0625);
  Driven d;
  auto tw = d.To(10, 0.5f);
  // Keeps the tween alive past its end, so that it can be rewound and played again.
  tw->SetAutoKill(false);
  t.Frames(8);
  ASSERT_TRUE(tw->IsComplete());
  // Already at its end, the tween has nothing left to play forward and stays stopped.
  tw->PlayForward();
  EXPECT_FALSE(tw->IsPlaying());
  tw->Rewind();
  // Rewind writes the start value at once, without waiting for a frame.
  EXPECT_FLOAT_EQ(d.value, 0);
  tw->PlayForward();
  t.Frames(4);
  EXPECT_FLOAT_EQ(d.value, 5);
}

TEST(TweenTest, TimeScaleStopsOnlyTweensOnGameTime) {
  TestRuntime t(0.0625);
  Driven game, real;
  game.To(10, 1);
  // SetUpdate(true) takes this tween off the scaled clock, so it advances while the time scale is
  // 0.
  real.To(10, 1)->SetUpdate(true);
  Engine::Time::SetTimeScale(0);
  t.Frames(8);
  EXPECT_FLOAT_EQ(game.value, 0);
  EXPECT_FLOAT_EQ(real.value, 5);
}

TEST(TweenTest, SequenceReadsEachStartWhenItIsReached) {
  TestRuntime t(0.0625);
  Driven d;
  auto seq = Tween::Sequence();
  // Both tweens drive the same float. Had the second read its start when it was made, it would run
  // from 0 to 0 and show 0 at 1.25 s instead of 5.
  seq->Append(d.To(10, 1)).Append(d.To(0, 0.5f));
  EXPECT_FLOAT_EQ(seq->Duration(), 1.5f);
  t.Frames(20);  // 1.25 s: halfway down from 10
  EXPECT_FLOAT_EQ(d.value, 5);
  t.Frames(8);
  EXPECT_FLOAT_EQ(d.value, 0);
  EXPECT_FALSE(seq->IsActive());
}

TEST(TweenTest, FromModeJumpsToTheGivenValueAndRunsBack) {
  TestRuntime t(0.0625);
  Driven d;
  d.value = 2;
  // The current 2 becomes the end and 10 the start, which is applied before any frame runs.
  d.To(10, 1)->From();
  EXPECT_FLOAT_EQ(d.value, 10);
  t.Frames(16);
  EXPECT_FLOAT_EQ(d.value, 2);
}

TEST(TweenTest, IdsCompareTextByValueAndKeepKindsApart) {
  TestRuntime t;
  Driven d;
  // Put together at run time so that its characters sit at another address than the literal looked
  // up below; only a comparison by text can match.
  std::string built = "open";
  built += "Tween";
  d.To(1, 1)->SetId(Engine::TweenId(built));
  d.To(1, 1)->SetId(Engine::TweenId(7));
  auto* go = Engine::GameObject::Create("owner");
  d.To(1, 1)->SetId(Engine::TweenId(go));
  EXPECT_EQ(Engine::TweenLibrary::TweensById(Engine::TweenId("openTween")).size(), 1u);
  EXPECT_EQ(Engine::TweenLibrary::TweensById(Engine::TweenId(7)).size(), 1u);
  EXPECT_EQ(Engine::TweenLibrary::TweensById(Engine::TweenId("7")).size(), 0u);
  EXPECT_EQ(Engine::TweenLibrary::TweensById(Engine::TweenId(go)).size(), 1u);
  EXPECT_EQ(Engine::TweenLibrary::Kill(Engine::TweenId(7)), 1);
  EXPECT_TRUE(Engine::TweenLibrary::TweensById(Engine::TweenId(7)).empty());
}

TEST(TweenTest, ACallbackThatMakesAndKillsTweensLeavesTheFrameSound) {
  TestRuntime t(0.0625);
  Driven a, b;
  // Lasts exactly one frame, so its callback adds a tween and kills its own while that frame's
  // update is under way.
  auto first = a.To(1, 0.0625f);
  Engine::TweenPtr made;
  first->callbacks().onComplete = [&] {
    made = b.To(4, 0.125f);
    first->Kill();
  };
  t.Frames(1);
  ASSERT_TRUE(made);
  EXPECT_FLOAT_EQ(b.value, 0);  // joins from the next frame
  t.Frames(1);
  // One frame is half of 0.125 s, hence half of 4.
  EXPECT_FLOAT_EQ(b.value, 2);
}

// Tweens come from a pool: many made and released across its slabs, with curves and sequences
// among them, keep their own values.
TEST(TweenTest, PooledTweensMadeAndReleasedInBulkKeepTheirOwnValues) {
  TestRuntime t(0.0625);
  // Sized up front, because growing the vector would move the Driven objects that the tweens point
  // to.
  std::vector<Driven> driven(600);
  std::vector<Engine::TweenPtr> tweens;
  for (size_t i = 0; i < driven.size(); ++i) tweens.push_back(driven[i].To(static_cast<float>(i), 0.25f));
  // Every other tween goes (its handle too), and new ones take their places.
  for (size_t i = 0; i < tweens.size(); i += 2) {
    // Killed before any frame has run, so the even values must still be 0 at the end.
    tweens[i]->Kill();
    tweens[i].reset();
  }
  t.Frames(1);
  std::vector<Driven> later(300);
  Engine::AnimationCurve half;
  half.AddKey(0, 0);
  half.AddKey(1, 0.5f);
  for (size_t i = 0; i < later.size(); ++i) {
    auto tw = later[i].To(8, 0.25f);
    // This curve ends at 0.5 rather than 1, so every third tween finishes at 8 * 0.5 = 4. A reused
    // tween that kept an earlier one's curve or target would show a wrong value here.
    if (i % 3 == 0) tw->SetEase(half);
  }
  t.Frames(4);
  for (size_t i = 1; i < driven.size(); i += 2) ASSERT_FLOAT_EQ(driven[i].value, static_cast<float>(i)) << i;
  for (size_t i = 0; i < driven.size(); i += 2) ASSERT_FLOAT_EQ(driven[i].value, 0) << i;
  for (size_t i = 0; i < later.size(); ++i) ASSERT_FLOAT_EQ(later[i].value, i % 3 == 0 ? 4.0f : 8.0f) << i;
}

}  // namespace
