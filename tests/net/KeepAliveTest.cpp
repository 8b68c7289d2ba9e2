// The keep-alive: "ka" once per send interval in which a touch was counted, the idle warning once
// per period, the mini-game interval, and the first second of a period that counts no touch.
#include "net/connection/KeepAlive.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "data/defs/LevelDef.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "support/client/NetHarness.h"
#include "world/RoomManager.h"

namespace {

// Drives a KeepAlive by hand on the harness's clock, starting in a world level. The component
// belongs to its game object, so keepAlive_ is a plain pointer that owns nothing.
class KeepAliveTest : public ::testing::Test {
 protected:
  KeepAliveTest() : net_(true, 0.25) {
    world_->defID = "100";
    world_->levelType = ELevelType::WORLD;
    minigame_->defID = "700";
    minigame_->levelType = ELevelType::MINIGAME;
    RoomManager::SetCurrentLevel(world_);
    keepAlive_ = Engine::GameObject::Create("KeepAlive")->AddComponent<KeepAlive>();
    keepAlive_->MStart();
  }
  // Level and touch count are static; a finger left down here would count as a touch in the next
  // test.
  ~KeepAliveTest() override {
    RoomManager::SetCurrentLevel(nullptr);
    Engine::Input::SetTouchCount(0);
  }

  // Times count from the start of the RunFor call, not from the start of the keep-alive period.
  struct Run {
    std::vector<double> sent;      // seconds at which "ka" went
    std::vector<double> warnings;  // seconds at which the warning was shown
  };
  // Runs frames of 0.25 s up to `seconds`; `touching(now)` says whether a finger is down.
  Run RunFor(double seconds, const std::function<bool(double)>& touching) {
    Run run;
    // Steps of 0.25 are exact in binary, so the sum gathers no rounding error and the tests may
    // compare times with ==.
    for (double now = 0.25; now <= seconds; now += 0.25) {
      net_.t().Frames(1);
      // The touch is set after the frame has advanced and before MUpdate, so the component sees
      // the state that belongs to `now`.
      Engine::Input::SetTouchCount(touching(now) ? 1 : 0);
      // Taking the request count and the warning flag before the update lets the loop record only
      // what this step added: new requests, and a flag that went from false to true.
      const size_t before = net_.Sent().size();
      const bool warned = keepAlive_->warningSent();
      keepAlive_->MUpdate();
      for (size_t i = before; i < net_.Sent().size(); ++i)
        if (net_.Sent()[i].command == "ka") run.sent.push_back(now);
      if (!warned && keepAlive_->warningSent()) run.warnings.push_back(now);
    }
    return run;
  }

  TestSupport::NetHarness net_;
  std::shared_ptr<LevelDef> world_ = std::make_shared<LevelDef>();
  std::shared_ptr<LevelDef> minigame_ = std::make_shared<LevelDef>();
  KeepAlive* keepAlive_ = nullptr;
};

// In 400 s the 180 s interval ends twice, at 180 and 360; the third end, at 540, is out of reach.
// Constant touching also keeps the warning away.
TEST_F(KeepAliveTest, ATouchingPlayerSendsOncePerInterval) {
  const Run world = RunFor(400, [](double) { return true; });
  EXPECT_EQ(world.sent, (std::vector<double>{180, 360}));
  EXPECT_TRUE(world.warnings.empty());
  ASSERT_FALSE(net_.Sent().empty());
  const SentRequest& ka = net_.Sent().front();
  EXPECT_TRUE(ka.parameters.empty());
  EXPECT_TRUE(ka.toWorldExtension);
  EXPECT_FALSE(ka.toSubRoom);
  EXPECT_FALSE(ka.restartKeepAlive);
}

// The same constant touch in a mini-game level is sent every 10 s, so 35 s hold three sends.
TEST_F(KeepAliveTest, InAMinigameLevelTheIntervalIsTenSeconds) {
  RoomManager::SetCurrentLevel(minigame_);
  const Run run = RunFor(35, [](double) { return true; });
  EXPECT_EQ(run.sent, (std::vector<double>{10, 20, 30}));
}

TEST_F(KeepAliveTest, AnIdlePlayerIsWarnedOnceAndALateTouchSendsAtOnce) {
  // The run stops one step short of 300 s. The warning comes at 240 s, and the passing of 180 s
  // without a touch sends nothing.
  const Run idle = RunFor(299.75, [](double) { return false; });
  EXPECT_TRUE(idle.sent.empty());
  EXPECT_EQ(idle.warnings, (std::vector<double>{240}));
  // A single step, 299.75 + 0.25 = 300 s into the period, though the run reports it as 0.25. The
  // interval is long over, so the touch is sent in the same update and the period starts again
  // from 0.
  const Run touched = RunFor(0.25, [](double) { return true; });
  EXPECT_EQ(touched.sent, (std::vector<double>{0.25})) << "the touch at 300 s";
  EXPECT_FALSE(keepAlive_->warningSent()) << "a new period";
  EXPECT_EQ(keepAlive_->elapsedTime(), 0.0f);
}

TEST_F(KeepAliveTest, TheFirstSecondOfAPeriodCountsNoTouch) {
  struct Case {
    // A touch at 0.5 s is ignored, so nothing is due at 180 s. One at exactly 1.0 s counts, which
    // puts the limit itself on the counting side.
    double touchAt;
    std::vector<double> sent;
  } cases[] = {{0.5, {}}, {1.0, {180}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.touchAt);
    // Both rows share one component, so the period and the list of sent requests start afresh for
    // each.
    keepAlive_->RestartKeepAlive();
    net_.Sent().clear();
    const Run run = RunFor(200, [&](double now) { return now == c.touchAt; });
    EXPECT_EQ(run.sent, c.sent);
  }
}

TEST_F(KeepAliveTest, NothingRunsOutsideALevelOrLoggedOut) {
  RoomManager::SetCurrentLevel(nullptr);
  RunFor(10, [](double) { return true; });
  // Without a level the clock does not advance at all, so time spent there brings neither a send
  // nor a warning closer.
  EXPECT_EQ(keepAlive_->elapsedTime(), 0.0f);
  RoomManager::SetCurrentLevel(world_);
  net_.SetOnline(true, false);
  // For a logged-in player 300 s of touching would have brought a send at 180 s.
  const Run run = RunFor(300, [](double) { return true; });
  EXPECT_TRUE(run.sent.empty());
  EXPECT_TRUE(run.warnings.empty());
}

}  // namespace
