// The kids and video networks over the engine's ad SDK stand-ins, driven through the manager.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "AdsManagerTestHost.h"
#include "engine/AdSdks.h"
#include "engine/Time.h"
#include "ui/stores/ads/KidsAdNetwork.h"
#include "ui/stores/ads/OstrovaneAdNetwork.h"
#include "ui/stores/ads/VideoAdNetwork.h"

namespace {

using Result = std::pair<bool, AdPlacementType>;

class AdNetworksTest : public adstest::AdsHost {
 protected:
  void SetUp() override {
    AdsHost::SetUp();
    AdsManager::networkMaker = nullptr;  // the built-in networks
    // The SDKs live for the run: no ad left over from an earlier test.
    KidsAdNetwork::Sdk().Fire("closed");
    KidsAdNetwork::Sdk().ClearCalls();
    const std::string placement = "24682";
    VideoAdNetwork::Sdk().Fire("empty", std::span<const std::string>(&placement, 1));
    VideoAdNetwork::Sdk().ClearCalls();
  }
  // The manager with only the network `name` switched on.
  AdsManager* OnlyNetwork(const char* name) {
    // The flags are set before the manager is made, and the check on the names confirms that it
    // built just the one network.
    Global("56345")->boolValue = std::string(name) == "SA";
    Global("59071")->boolValue = std::string(name) == "KI";
    Global("56346")->boolValue = std::string(name) == "OV";
    AdsManager* ads = LoggedInManager();
    EXPECT_EQ(ads->NetworkNames(), std::vector<std::string>{name});
    return ads;
  }
  // The kids SDK reports itself ready once per run; a later network finds it so.
  static void InitKidsSdk() {
    if (!KidsAdNetwork::Sdk().IsInitialized()) {
      // A failed ASSERT leaves only this helper, not the test that called it.
      ASSERT_TRUE(KidsAdNetwork::Sdk().Fire("init_success"));
    }
  }
  static void FireVideo(const char* event) {
    const std::string placement = "24682";
    ASSERT_TRUE(VideoAdNetwork::Sdk().Fire(event, std::span<const std::string>(&placement, 1)));
  }
  // Compares whole lines, arguments included, so "Play 24682" does not match a call for another
  // placement.
  static size_t CallCount(const Engine::ScriptedLayer& sdk, const std::string& line) {
    size_t n = 0;
    for (const auto& call : sdk.calls()) n += call == line ? 1u : 0u;
    return n;
  }
  // "finished"/"clicked" of each "ad_watched", in order.
  std::vector<std::pair<bool, bool>> Watched() {
    std::vector<std::pair<bool, bool>> out;
    // The two flags are read by position, as the fourth and fifth field of the event, so a change
    // in the order of the event's fields has to be followed here.
    for (const auto& e : t().analytics().events)
      if (e.name == "ad_watched") out.emplace_back(std::get<bool>(e.fields[3].second), std::get<bool>(e.fields[4].second));
    return out;
  }
  // Asks for an ad each frame until a network starts a load; the engine seconds that took.
  float SecondsUntilLoadStarts(AdsManager* ads) {
    // Returns 0 when the very first request starts a load, and -1 when none starts within 3200
    // frames, which is 200 s at 16 frames a second. Time moves in steps of 0.0625 s, so the tests
    // allow 0.2 s, about three frames, above each delay.
    const float start = Engine::Time::time();
    for (int frame = 0; frame < 16 * 200; ++frame) {
      const size_t before = made();
      ads->RequestAd(AdPlacementType::MysteryChest, nullptr);
      if (made() > before) return Engine::Time::time() - start;
      t().Frames(1);
    }
    return -1;
  }
  // Adds up the load calls of both SDKs. Only one network is switched on in a test, so a rise
  // comes from that one.
  size_t made() const { return CallCount(KidsAdNetwork::Sdk(), "LoadRewardedAd") + CallCount(VideoAdNetwork::Sdk(), "Load 24682"); }
};

// The first load has to wait 1 s after initialisation. The second measurement begins at that load,
// to which the SDK gives no answer here, and the next attempt comes after 30 s.
TEST_F(AdNetworksTest, KidsNetworkHoldsOffAfterInitAndAfterEachLoad) {
  AdsManager* ads = OnlyNetwork("KI");
  InitKidsSdk();
  EXPECT_TRUE(KidsAdNetwork::Sdk().paused);
  const float afterInit = SecondsUntilLoadStarts(ads);
  EXPECT_GE(afterInit, 1.0f);
  EXPECT_LT(afterInit, 1.2f);
  const float afterLoad = SecondsUntilLoadStarts(ads);
  EXPECT_GE(afterLoad, 30.0f) << "the retry delay";
  EXPECT_LT(afterLoad, 30.2f);
}

// The same ad is shown twice, first without and then with the reward event. The result is reported
// on closing, and it is true only if the reward came before.
TEST_F(AdNetworksTest, KidsAdCountsAsWatchedOnlyAfterItsReward) {
  AdsManager* ads = OnlyNetwork("KI");
  InitKidsSdk();
  std::vector<Result> results;
  auto record = [&](bool ok, AdPlacementType p) { results.emplace_back(ok, p); };
  for (const bool rewarded : {false, true}) {
    SCOPED_TRACE(rewarded ? "rewarded" : "closed early");
    results.clear();
    ASSERT_TRUE(KidsAdNetwork::Sdk().Fire("loaded"));
    ASSERT_TRUE(ads->IsAdAvailable(AdPlacementType::MysteryChest));
    ads->ShowAd(AdPlacementType::MysteryChest, record);
    // The SDK's call record is not cleared between the turns, so the second show makes the count
    // 2, whereas results starts afresh each time.
    EXPECT_EQ(CallCount(KidsAdNetwork::Sdk(), "ShowRewardedAd"), rewarded ? 2u : 1u);
    KidsAdNetwork::Sdk().Fire("shown");
    if (rewarded) KidsAdNetwork::Sdk().Fire("reward");
    KidsAdNetwork::Sdk().Fire("closed");
    EXPECT_EQ(results, (std::vector<Result>{{rewarded, AdPlacementType::MysteryChest}}));
  }
  EXPECT_EQ(Watched(), (std::vector<std::pair<bool, bool>>{{false, false}, {true, false}}));
  EXPECT_EQ(t().analytics().events.size(), 5u) << "ad_enabled, two ad_replied and two ad_watched: no start";
}

TEST_F(AdNetworksTest, VideoNetworkThrottlesAndReportsAClickAtOnce) {
  AdsManager* ads = OnlyNetwork("SA");
  EXPECT_EQ(CallCount(VideoAdNetwork::Sdk(), "Initialize debug=false"), 1u);
  EXPECT_EQ(CallCount(VideoAdNetwork::Sdk(), "SetSmallClickButton false"), 1u);
  EXPECT_EQ(CallCount(VideoAdNetwork::Sdk(), "SetBumperName Tarrowind - Brightmoss!"), 1u);
  const float afterInit = SecondsUntilLoadStarts(ads);
  EXPECT_GE(afterInit, 5.0f);
  EXPECT_LT(afterInit, 5.2f);
  // Answers the load that the measurement above has just started; the failure makes the wait 10 s
  // instead of 5.
  FireVideo("load_failed");
  const float afterFailure = SecondsUntilLoadStarts(ads);
  EXPECT_GE(afterFailure, 10.0f);
  EXPECT_LT(afterFailure, 10.2f);

  FireVideo("loaded");
  std::vector<Result> results;
  ads->ShowAd(AdPlacementType::DiggingGame, [&](bool ok, AdPlacementType p) { results.emplace_back(ok, p); });
  EXPECT_EQ(CallCount(VideoAdNetwork::Sdk(), "Play 24682"), 1u);
  // A click alone completes the ad as finished and clicked, without waiting for the close.
  FireVideo("clicked");
  FireVideo("closed");
  EXPECT_EQ(Watched(), (std::vector<std::pair<bool, bool>>{{true, true}, {false, false}}))
      << "the click ends the ad; the close after it reports nothing watched";
  // Only the first answer matters here: it belongs to the click and carries the placement that was
  // asked for.
  EXPECT_EQ(results.front(), (Result{true, AdPlacementType::DiggingGame}));
  EXPECT_EQ(SecondsUntilLoadStarts(ads), 0.0f) << "no delay after an ad";
}

// The network believes it has an ad while the SDK has none left. Showing it then plays nothing,
// answers false, and the network stops offering the ad.
TEST_F(AdNetworksTest, VideoShowWithoutAnAdIsAFailedShow) {
  AdsManager* ads = OnlyNetwork("SA");
  FireVideo("loaded");
  FireVideo("shown");  // the SDK no longer holds the ad the network counts on
  std::vector<Result> results;
  ads->ShowAd(AdPlacementType::ReRollPrize, [&](bool ok, AdPlacementType p) { results.emplace_back(ok, p); });
  EXPECT_EQ(CallCount(VideoAdNetwork::Sdk(), "Play 24682"), 0u);
  EXPECT_EQ(results, (std::vector<Result>{{false, AdPlacementType::ReRollPrize}}));
  EXPECT_FALSE(ads->IsAdAvailable(AdPlacementType::ReRollPrize));
}

// No maximum is configured here. The request is answered with false before any frame passes, so a
// caller need not wait for it.
TEST_F(AdNetworksTest, HouseNetworkWithoutAMaximumNeverHasAnAd) {
  AdsManager* ads = OnlyNetwork("OV");
  std::vector<bool> answers;
  ads->RequestAd(AdPlacementType::MysteryChest, [&](bool ok) { answers.push_back(ok); });
  EXPECT_EQ(answers, std::vector<bool>{false}) << "it never loads";
  EXPECT_FALSE(ads->IsAdAvailable(AdPlacementType::MysteryChest));
}

}  // namespace
