// The shared day/night clock: the phase and blend for server minutes since 2015-01-01 (expected
// values worked out by hand from the chart rule), the chart overrides of the two lengths, and
// which frames post the blend and the phase.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/messaging/CoreMessageManager.h"
#include "data/charts/GlobalChartData.h"
#include "engine/GameObject.h"
#include "support/GlobalFloats.h"
#include "support/client/NetHarness.h"
#include "util/DateTime.h"
#include "util/core/CoreDateUtils.h"
#include "world/DayNightCycleManager.h"

namespace {

// Time stands still unless a test moves it with At(), and frames are single MUpdate calls, so each
// post can be tied to one minute value.
class DayNightCycleManagerTest : public ::testing::Test {
 protected:
  DayNightCycleManagerTest() {
    // The clock reads now_ at every call, so assigning now_ is enough to move the time.
    CoreDateUtils::SetWorldClock([this] { return now_; });
    CoreMessageManager::AddListener<DayNightCycleUpdateMessage>(
        MessageCallback<DayNightCycleUpdateMessage>([this](DayNightCycleUpdateMessage& m) { blends_.push_back(m.DayNightBlend); }));
    CoreMessageManager::AddListener<DayNightChangedMessage>(
        MessageCallback<DayNightChangedMessage>([this](DayNightChangedMessage& m) { phases_.push_back(m.DayOrNight); }));
  }
  ~DayNightCycleManagerTest() override {
    // Null in the test that runs without a manager.
    if (manager_) manager_->DeinitInternal();
  }
  DayNightCycleManager& Manager() {
    manager_ = Engine::GameObject::Create("DayNightCycleManager")->AddComponent<DayNightCycleManager>();
    manager_->InitInternal();
    return *manager_;
  }
  // A tick is 100 ns, so a minute has 600,000,000 of them; 95.75 minutes become 57,450,000,000
  // ticks.
  void At(double minutes) { now_ = DateTime(2015, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc).AddTicks(static_cast<int64_t>(minutes * 600'000'000.0)); }
  // 66036 is the length of a phase and 66037 the minute within it at which the transition starts.
  // The tests set both before creating the manager.
  void Globals(float duration, float start) {
    GlobalChartData* chart = nullptr;  // a fresh chart each time
    TestSupport::SetGlobalFloat(chart, "66036", duration);
    TestSupport::SetGlobalFloat(chart, "66037", start);
  }

  TestSupport::NetHarness net_{true, 0.1};
  DateTime now_;
  DayNightCycleManager* manager_ = nullptr;
  std::vector<float> blends_;
  std::vector<DayNightCycle> phases_;
};

TEST_F(DayNightCycleManagerTest, PhaseAndBlendFollowTheServerMinutes) {
  DayNightCycleManager& m = Manager();
  struct Case {
    double minutes;
    bool day;
    float blend;
  };
  // By default a phase lasts 96 minutes and its transition fills the last half minute. Minute
  // 287.8 is 95.8 into the second day: 0.3 / 0.5 = 0.6. Minute 383.9 is 95.9 into the second
  // night: progress 0.8, so the blend is 1 - 0.8 = 0.2.
  for (const Case& c : {Case{0, true, 0}, Case{95.5, true, 0}, Case{95.75, true, 0.5f}, Case{96, false, 1},
                        Case{191.75, false, 0.5f}, Case{192, true, 0}, Case{287.8, true, 0.6f},
                        Case{383.9, false, 0.2f}}) {
    At(c.minutes);
    EXPECT_EQ(DayNightCycleManager::IsDaytime(), c.day) << c.minutes;
    EXPECT_NEAR(DayNightCycleManager::GetDayNightBlendAmount(), c.blend, 1e-3) << c.minutes;
  }
  At(287.8);
  // This value is signed: progress counts up from 0 by day and is negative at night, where adding
  // 1 gives the blend (-0.8 becomes 0.2).
  EXPECT_NEAR(m.CalculateDayNightTransitionAmount(m.GetDayNightTotalMinutes()), 0.6f, 1e-3);
  At(383.9);
  EXPECT_NEAR(m.CalculateDayNightTransitionAmount(m.GetDayNightTotalMinutes()), -0.8f, 1e-3);
}

TEST_F(DayNightCycleManagerTest, TheChartsLengthsReplaceTheDefaults) {
  Globals(60, 50);
  Manager();
  // 55 minutes into the night, halfway from 50 to 60. The default lengths would also say night
  // here, but with a blend of 1, so the blend is what proves the override.
  At(115);
  EXPECT_EQ(DayNightCycleManager::CurrentCycle(), DayNightCycle::Night);
  EXPECT_NEAR(DayNightCycleManager::GetDayNightBlendAmount(), 0.5f, 1e-4);

}

TEST_F(DayNightCycleManagerTest, ATransitionStartAtThePhasesEndJumpsBetweenTheTwo) {
  // The transition has zero length, so progress cannot be found by dividing by it. The results
  // must be exactly 0 and 1.
  Globals(40, 40);
  Manager();
  At(39.99);
  EXPECT_EQ(DayNightCycleManager::GetDayNightBlendAmount(), 0);
  At(40);
  EXPECT_EQ(DayNightCycleManager::GetDayNightBlendAmount(), 1);
}

TEST_F(DayNightCycleManagerTest, WithoutAManagerItIsDayAndTheBlendIsZero) {
  At(100);  // night by the clock
  EXPECT_TRUE(DayNightCycleManager::IsDaytime());
  EXPECT_EQ(DayNightCycleManager::GetDayNightBlendAmount(), 0);
}

TEST_F(DayNightCycleManagerTest, FramesPostOnlyWhenTheBlendOrThePhaseChanges) {
  DayNightCycleManager& m = Manager();
  At(10);
  for (int i = 0; i < 5; ++i) m.MUpdate();
  EXPECT_EQ(blends_, (std::vector<float>{0})) << "the first frame posts, the still day does not";
  EXPECT_TRUE(phases_.empty()) << "a day start is not announced";
  At(95.75);
  m.MUpdate();
  At(96.2);
  m.MUpdate();
  m.MUpdate();
  // The posts are 0, 0.5 and 1; the second frame at 96.2 adds none.
  ASSERT_EQ(blends_.size(), 3u);
  EXPECT_NEAR(blends_[1], 0.5f, 1e-3);
  EXPECT_EQ(blends_[2], 1);
  EXPECT_EQ(phases_, (std::vector<DayNightCycle>{DayNightCycle::Night}));
  EXPECT_EQ(m.dayOrNight, DayNightCycle::Night);
  // Minutes since the phase began: 96.2 - 96.
  EXPECT_NEAR(m.timeInCycle, 0.2f, 1e-3);
}

TEST_F(DayNightCycleManagerTest, AFirstFrameAtNightAnnouncesTheNight) {
  DayNightCycleManager& m = Manager();
  At(100);
  // Unlike a first frame by day, which stays silent, this one counts as a change of phase.
  m.MUpdate();
  EXPECT_EQ(phases_, (std::vector<DayNightCycle>{DayNightCycle::Night}));
}

TEST_F(DayNightCycleManagerTest, TheOverridePostsEveryFrameAndAnnouncesItsPhaseOnce) {
  DayNightCycleManager& m = Manager();
  m.overrideBlendToggle = true;
  m.overrideBlendAmount = 1;
  At(10);  // day by the clock
  for (int i = 0; i < 3; ++i) m.MUpdate();
  // The blend never changes, yet all three frames post it, which a clock-driven blend would not
  // do.
  EXPECT_EQ(blends_, (std::vector<float>{1, 1, 1}));
  EXPECT_EQ(phases_, (std::vector<DayNightCycle>{DayNightCycle::Night}));
  EXPECT_FALSE(DayNightCycleManager::IsDaytime());
}

}  // namespace
