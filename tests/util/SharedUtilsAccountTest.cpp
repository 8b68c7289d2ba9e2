// The new-day watch on the world clock, the rewarded ad with and without an ad, whether requests
// may be shown, and buddies and nearby players through the managers' stand-ins.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/CoreLoadingManager.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/routines/GCR.h"
#include "data/defs/LevelDef.h"
#include "engine/GameObject.h"
#include "model/UserInfo.h"
#include "social/BuddyInfo.h"
#include "support/client/NetHarness.h"
#include "util/DateTime.h"
#include "util/SharedUtils.h"
#include "util/core/CoreDateUtils.h"
#include "world/RoomManager.h"

namespace {

class SharedUtilsAccountTest : public ::testing::Test {
 protected:
  // These are statics that outlive the test. The clock and the account hooks may hold references
  // to a test's local variables, and a level left behind would change the answer about requests in
  // a later test.
  void TearDown() override {
    CoreDateUtils::SetWorldClock({});
    SharedUtils::AccountEnv() = {};
    RoomManager::currentLevelDef.reset();
  }
  // One look of the new-day watch every 600 frames of 1/60 s.
  TestSupport::NetHarness net_;
};

TEST_F(SharedUtilsAccountTest, NewDayOnceWhenTheDayOfTheMonthChanges) {
  DateTime now(2027, 1, 5, 23, 59, 55);
  // The clock captures the variable by reference, so assigning to it moves the world time between
  // looks.
  CoreDateUtils::SetWorldClock([&now] { return now; });
  int newDays = 0;
  MessageCallback<Message> onNewDay([&newDays](Message&) { ++newDays; });
  CoreMessageManager::AddListener("NewDay", onNewDay);
  GCR::instance()->StartCoroutine(SharedUtils::CheckNewDay());

  // The extra 30 frames place the test half a second past a look. Each later block of 600 frames
  // then contains exactly one look, well away from its edge.
  net_.t().Frames(630);  // first look: the starting time only
  EXPECT_EQ(newDays, 0);
  struct Step {
    const char* what;
    DateTime next;
    int newDays;
    TimeSpan diff;
  };
  // The counts are running totals. One month on, the day of the month is again 6, so no new day is
  // reported and diffTime stays at ten seconds instead of 31 days. That look still becomes the new
  // starting point: the last step measures from 6 February 00:00:15 to 9 February 00:00:25, which
  // is three days and ten seconds.
  const Step steps[] = {
      {"across midnight", DateTime(2027, 1, 6, 0, 0, 5), 1, TimeSpan::FromSeconds(10)},
      {"same day", DateTime(2027, 1, 6, 0, 0, 15), 1, TimeSpan::FromSeconds(10)},
      {"exactly one month", DateTime(2027, 2, 6, 0, 0, 15), 1, TimeSpan::FromSeconds(10)},
      {"three days away", DateTime(2027, 2, 9, 0, 0, 25), 2, TimeSpan(3, 0, 0, 10)},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    now = step.next;
    net_.t().Frames(600);
    EXPECT_EQ(newDays, step.newDays);
    EXPECT_EQ(SharedUtils::diffTime.Ticks(), step.diff.Ticks());
  }
  // The callback object is local, so it has to leave the listener list before it goes out of
  // scope.
  CoreMessageManager::RemoveListener("NewDay", onNewDay);
}

TEST_F(SharedUtilsAccountTest, NoAdCallsBackOnceWithFalse) {
  std::vector<std::pair<bool, AdPlacementType>> calls;
  SharedUtils::AccountEnv().isAdAvailable = [](AdPlacementType) { return false; };
  // Fails the test if it is reached: without an available ad the flow must answer by itself. The
  // loading indicator passed below is null, which this path has to accept.
  SharedUtils::AccountEnv().showAd = [](AdPlacementType, std::function<void(bool)>) { FAIL() << "no ad to show"; };
  SharedUtils::WatchAd(AdPlacementType::TreasureHunt, [&](bool ok, AdPlacementType p) { calls.emplace_back(ok, p); },
                       nullptr);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_FALSE(calls[0].first);
  EXPECT_EQ(calls[0].second, AdPlacementType::TreasureHunt);
  EXPECT_EQ(net_.t().log().Count("AD Not Available"), 1u);
}

TEST_F(SharedUtilsAccountTest, AnAdShowsTheIndicatorAndReportsItsEndOnce) {
  Engine::GameObject* loading = Engine::GameObject::Create("loading");
  loading->SetActive(false);
  std::function<void(bool)> finish;
  int closes = 0;
  SharedUtils::AccountEnv().isAdAvailable = [](AdPlacementType p) { return p == AdPlacementType::Settings; };
  // Keeps the completion callback without calling it, so the test can look at the state while the
  // ad is still running and then decide how it ends.
  SharedUtils::AccountEnv().showAd = [&finish](AdPlacementType, std::function<void(bool)> done) {
    finish = std::move(done);
  };
  SharedUtils::AccountEnv().closeIncentivizedAdUpsell = [&closes] { ++closes; };
  std::vector<std::pair<bool, AdPlacementType>> calls;
  SharedUtils::WatchAd(AdPlacementType::Settings, [&](bool ok, AdPlacementType p) { calls.emplace_back(ok, p); },
                       loading);
  EXPECT_TRUE(loading->activeSelf());
  ASSERT_TRUE(finish);
  EXPECT_TRUE(calls.empty());
  // The first result decides. The later false must not reach the caller, and it must not close the
  // upsell a second time.
  finish(true);
  finish(false);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_TRUE(calls[0].first);
  EXPECT_EQ(calls[0].second, AdPlacementType::Settings);
  EXPECT_FALSE(loading->activeSelf());
  EXPECT_EQ(closes, 1);
}

TEST_F(SharedUtilsAccountTest, RequestsWaitForLoadsAndMiniGames) {
  EXPECT_FALSE(SharedUtils::CanReceiveRequests()) << "no loading manager counts as loading";
  auto* loading = Engine::GameObject::Create("LoadingManager")->AddComponent<CoreLoadingManager>();
  loading->InitInternal();
  struct Case {
    bool loadingNow;
    int levelType;  // -1: no current level
    bool allowed;
  };
  // A load in progress blocks requests whatever the level type. Otherwise only level type 1 blocks
  // them, and having no current level at all allows them.
  const Case cases[] = {
      {false, -1, true}, {false, 0, true}, {false, 2, true}, {false, 1, false}, {true, 0, false}, {true, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.loadingNow << " " << c.levelType);
    loading->SetLoadingForTesting(c.loadingNow);
    // Cleared for each case, so that -1 really means no level and not the one from the case
    // before.
    RoomManager::currentLevelDef.reset();
    if (c.levelType >= 0) {
      RoomManager::currentLevelDef = std::make_shared<LevelDef>();
      RoomManager::currentLevelDef->levelType = static_cast<ELevelType>(c.levelType);
    }
    EXPECT_EQ(SharedUtils::CanReceiveRequests(), c.allowed);
  }
  loading->DeinitInternal();
}

// Without the hooks both questions answer false. With them, a plain user counts as nearby when an
// avatar exists under that name, while a buddy must be online as well, since an avatar may remain
// after the buddy has left.
TEST_F(SharedUtilsAccountTest, BuddiesAndNearbyPlayers) {
  const UserInfo pal("pal"), stranger("stranger");
  EXPECT_FALSE(SharedUtils::IsBuddy(&pal)) << "no buddy manager";
  EXPECT_FALSE(SharedUtils::IsPlayerNearby(&pal)) << "no avatar manager";
  auto buddy = std::make_shared<BuddyInfo>();
  buddy->userName = "pal";
  SharedUtils::AccountEnv().getBuddyByUserName = [buddy](const std::string& name) {
    return name == "pal" ? buddy : nullptr;
  };
  SharedUtils::AccountEnv().hasAvatarForUserName = [](const std::string& name) { return name == "pal"; };
  EXPECT_TRUE(SharedUtils::IsBuddy(&pal));
  EXPECT_TRUE(SharedUtils::IsBuddy("pal"));
  EXPECT_FALSE(SharedUtils::IsBuddy(&stranger));
  // The cast chooses the overload for a user; a bare nullptr would not say which one is meant. A
  // null user is simply no buddy.
  EXPECT_FALSE(SharedUtils::IsBuddy(static_cast<const UserInfo*>(nullptr)));
  EXPECT_TRUE(SharedUtils::IsPlayerNearby(&pal));
  EXPECT_FALSE(SharedUtils::IsPlayerNearby(buddy.get())) << "an offline buddy with a stale avatar";
  buddy->onlineStatus = OnlineStatus::ONLINE;
  EXPECT_TRUE(SharedUtils::IsPlayerNearby(buddy.get()));
}

}  // namespace
