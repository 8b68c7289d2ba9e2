/*
 * Checks how an ads manager decides who may see an ad, which networks it makes and asks, and what
 * it counts, reports and hands back. Settings and user state live outside the manager, so a test
 * usually sets them first and then makes the manager, either bare or taken through log-in. The
 * scripted networks land in made_ in the order they are made, and tests flip their flags or
 * complete an ad by hand to drive the callbacks. Tables whose rows would disturb each other call
 * Fresh() before applying a row's settings.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "AdsManagerTestHost.h"
#include "core/messaging/CoreMessageManager.h"
#include "net/replies/NetworkEventID.h"

namespace {

using adstest::ScriptedAdNetwork;
using Fields = Engine::AnalyticsFields;

// Events() keeps the sending order and whole field sets, so comparing its result with a
// one-element list also fails on a repeated event or an extra field, not just on a wrong value.
class AdsManagerTest : public adstest::AdsHost {
 protected:
  // The events named `name`, fields and all.
  std::vector<Fields> Events(const std::string& name) {
    std::vector<Fields> out;
    for (const auto& e : t().analytics().events)
      if (e.name == name) out.push_back(e.fields);
    return out;
  }
};

// The last two columns are the expected answers. A debug flag adds its own kind of ad without
// taking the other away: debug forced turns {false, true} into {true, true}, and so does debug
// rewarded for a player who would otherwise get {true, false}.
TEST_F(AdsManagerTest, EligibilityForForcedAndRewardedAds) {
  struct Case {
    const char* name;
    bool gated;  // global "84744"
    bool eligibleAccount;
    bool debugForced, debugRewarded;
    bool forced, rewarded;
  };
  const Case cases[] = {
      {"forced ads not in use", false, false, false, false, false, true},
      {"gated, eligible account", true, true, false, false, false, true},
      {"gated, account after the cut-off", true, false, false, false, true, false},
      {"debug forced without the gate", false, true, true, false, true, true},
      {"debug rewarded for a forced player", true, false, false, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Settings and the account date from the row before would otherwise carry over: once a row has
    // set the cut-off, an "eligible" row after it would be judged against that date too.
    Fresh();
    if (c.gated) GateRewardedAds(c.eligibleAccount);
    AdsManager* ads = MakeManager();
    ads->_debugPlayerAds_forced = c.debugForced;
    ads->_debugPlayerAds_incentivized = c.debugRewarded;
    EXPECT_EQ(ads->PlayerEligibility_ForcedAds(), c.forced);
    EXPECT_EQ(ads->PlayerEligibility_IncentivizedAds(), c.rewarded);
  }
}

// User variable "84743" is compared with exactly 1 and not read as a truth value, so 2 leaves
// rewarded ads on. One manager serves all three rows, which also shows that the variable is read
// at each call and not kept from the start. Opt-in is the plain opposite of the switch.
TEST_F(AdsManagerTest, RewardedAdsSwitchedOffOnlyByTheValueOne) {
  AdsManager* ads = MakeManager();
  const std::pair<int32_t, bool> cases[] = {{0, false}, {1, true}, {2, false}};
  for (const auto& [value, disabled] : cases) {
    SCOPED_TRACE(value);
    Me::User()->SetUserVarLocal("84743", value);
    EXPECT_EQ(ads->PlayerDisabledIncentivizedAds(), disabled);
    EXPECT_EQ(ads->IsOptedInForAds(), !disabled);
  }
}

TEST_F(AdsManagerTest, AvailabilityFirstMatchWins) {
  struct Case {
    const char* name;
    bool offline;
    int32_t flags;
    bool platform;
    bool logIn;
    bool networkHasAd;
    AdAvailability expected;
  };
  // The flags are bits: 7 has all three, 6 lacks bit 1 (enabled), 5 lacks bit 2 (region) and 3
  // lacks bit 4 (parent). Most refusal rows leave the other conditions favourable, so the answer
  // can be put down to the one that fails. The offline row does the reverse: everything else is
  // against it and the answer is still Available.
  const Case cases[] = {
      {"offline answers available whatever else", true, 0, false, false, false, AdAvailability::Available},
      {"not enabled on the server", false, 6, true, true, true, AdAvailability::NotAvailable_Generic},
      {"platform off", false, 7, false, true, true, AdAvailability::NotAvailable_Platform},
      {"region missing", false, 5, true, true, true, AdAvailability::NotAvailable_Region},
      {"no parent bit: no networks, generic", false, 3, true, true, true, AdAvailability::NotAvailable_Generic},
      {"before log-in", false, 7, true, false, true, AdAvailability::NotAvailable_Generic},
      {"no network has an ad", false, 7, true, true, false, AdAvailability::NotAvailable_Generic},
      {"a network has an ad", false, 7, true, true, true, AdAvailability::Available},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    if (c.offline) net_.network().SetServerMode(ServerMode::FakeServer);
    // Flags and the platform setting must follow Fresh(), whose SetUp() puts both back to allowed,
    // and must come before the manager logs in, because that is when networks are made or
    // withheld.
    Me::AdsAvailabilityFlags = c.flags;
    Global("56139")->boolValue = c.platform;
    AdsManager* ads = c.logIn ? LoggedInManager() : MakeManager();
    // In the row with flags 3 no networks were made, so this loop has nothing to change and the
    // row's networkHasAd has no effect.
    for (ScriptedAdNetwork* n : made_) n->hasAd = c.networkHasAd;
    EXPECT_EQ(ads->GetAdAvailability(AdPlacementType::MysteryChest), c.expected);
    EXPECT_EQ(ads->IsAdAvailable(AdPlacementType::MysteryChest), c.expected == AdAvailability::Available);
    // Fresh() does not rebuild net_, so without this the fake server mode would stay on for the
    // following rows and they would all answer Available.
    if (c.offline) net_.network().SetServerMode(ServerMode::RealServer);
  }
}

TEST_F(AdsManagerTest, FirstUserVariableReplyInitsOnceAndMakesTheEnabledNetworks) {
  Global("59071")->boolValue = false;  // no kids network
  std::vector<std::string> asked;
  // Replaces the host's maker to record the names asked for. The networks made here do not reach
  // made_, so this test must not index it. TearDown() removes the lambda, which refers to a local.
  AdsManager::networkMaker = [&](const std::string& name) {
    asked.push_back(name);
    return std::make_unique<ScriptedAdNetwork>();
  };
  AdsManager* ads = MakeManager();
  EXPECT_FALSE(ads->initedFromLogin());
  // The same message twice stands for a later user variable reply. Only the first may start the
  // manager: a second start would show up as a logged complaint, which is counted as 0 below.
  CoreMessageManager::SendMessage(NetworkEventID::OnUserVarGet);
  CoreMessageManager::SendMessage(NetworkEventID::OnUserVarGet);
  EXPECT_TRUE(ads->initedFromLogin());
  EXPECT_TRUE(ads->networksInitialized());
  // With "59071" off, KI is left out of the default list SA, KI, OV and the order of the rest is
  // unchanged.
  EXPECT_EQ(asked, (std::vector<std::string>{"SA", "OV"}));
  EXPECT_EQ(t().log().Count("InitFromLogin called when already intialized"), 0u) << "the listener went with the first reply";
  EXPECT_EQ(Events("ad_enabled"), (std::vector<Fields>{{{"enabled", true}, {"optedIn", true}, {"isoCountryCode", std::string("US")}}}));

  // Called directly, both steps refuse to run again and log it, so a caller that repeats them does
  // not get a second set of networks.
  ads->InitFromLogin("FR");
  EXPECT_TRUE(t().log().Contains("BM.Ads.AdsManager.InitFromLogin called when already intialized from login"));
  ads->InitNetworks();
  EXPECT_TRUE(t().log().Contains("BM.Ads.AdsManager.InitNetworks called when networks already initialized"));
}

// Log-in still reports ad_enabled, with enabled false, when the server flags forbid ads; optedIn
// is a separate field and stays true. The later direct call logs the "not allowed" refusal and not
// "already initialized", since the first attempt left the networks marked as not made.
TEST_F(AdsManagerTest, NetworksAreNotMadeWhileAdsAreNotGloballyAllowed) {
  Me::AdsAvailabilityFlags = 3;  // enabled and region, no parent
  AdsManager* ads = LoggedInManager();
  EXPECT_TRUE(made_.empty());
  EXPECT_FALSE(ads->networksInitialized());
  EXPECT_EQ(Events("ad_enabled"), (std::vector<Fields>{{{"enabled", false}, {"optedIn", true}, {"isoCountryCode", std::string("US")}}}));
  ads->InitNetworks();
  EXPECT_TRUE(t().log().Contains("BM.Ads.AdsManager.InitNetworks not initing networks because ads aren't allowed (from server)"));
  EXPECT_TRUE(made_.empty());
}

TEST_F(AdsManagerTest, CountryEntryFirstThenDefaultAndUnlistedNetworksDropped) {
  struct Case {
    const char* country;
    bool videoOn;
    std::vector<std::string> order;
  };
  // The country's own list comes first and the default list is added without repeats: KI, SA
  // followed by SA, OV gives KI, SA, OV. Turning "56345" off then takes SA out of the merged list,
  // leaving KI, OV.
  const Case cases[] = {
      {"US", true, {"KI", "SA", "OV"}},
      {"FR", true, {"SA", "OV"}},  // no entry: the kids network is in neither list
      {"US", false, {"KI", "OV"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.country) + (c.videoOn ? " with video" : " without video"));
    Fresh();
    // SetUp() already filled a country chart whose default lists all three networks. A new chart
    // is needed here, or KI would have a place in the default list and the FR row would prove
    // nothing.
    NewCountryChart();
    Country("42501", "US", "42402&42401");
    Country("42500", "Default", "42401&42403");
    Me::IsoCountryCode = c.country;
    Global("56345")->boolValue = c.videoOn;
    AdsManager* ads = LoggedInManager();
    EXPECT_EQ(ads->NetworkNames(), c.order);
  }
}

TEST_F(AdsManagerTest, RequestAdWalksTheNetworksUntilOneLoads) {
  Global("82846")->intValue = 1;  // one second for each network
  AdsManager* ads = LoggedInManager();
  ASSERT_EQ(made_.size(), 3u);
  made_[0]->holdsOff = true;  // inside its retry delay
  std::vector<bool> answers;
  // The first network answers false from RequestAd(), so the walk goes on within this same call:
  // both request counts are already 1 before any frame has run. The second network accepts and the
  // walk waits on it.
  ads->RequestAd(AdPlacementType::MysteryChest, [&](bool ok) { answers.push_back(ok); });
  EXPECT_EQ(made_[0]->requests, 1);
  EXPECT_EQ(made_[1]->requests, 1) << "a network holding off is passed at once";
  EXPECT_EQ(made_[2]->requests, 0);
  // The harness is built with 1.0 / 16, so 8 frames are half a second, well inside the one second
  // allowed. The wait is then ended by the network's availability, noticed on the next frame,
  // without any callback from the network.
  t().Frames(8);
  EXPECT_TRUE(answers.empty());
  made_[1]->hasAd = true;
  t().Frames(1);
  EXPECT_EQ(answers, (std::vector<bool>{true}));
  EXPECT_EQ(made_[2]->requests, 0) << "the walk stops at an ad";

  // An ad that is already there answers before RequestAd() returns and no network is asked again,
  // so a caller's callback may run while it is still inside the call.
  ads->RequestAd(AdPlacementType::MysteryChest, [&](bool ok) { answers.push_back(ok); });
  EXPECT_EQ(answers, (std::vector<bool>{true, true})) << "already available: at once";
  EXPECT_EQ(made_[1]->requests, 1);
}

TEST_F(AdsManagerTest, RequestAdGivesUpOnEachNetworkAtItsDeadline) {
  Global("82846")->intValue = 1;
  AdsManager* ads = LoggedInManager();
  std::vector<bool> answers;
  ads->RequestAd(AdPlacementType::LoadingScreen, [&](bool ok) { answers.push_back(ok); });
  // 18 frames are 18 / 16 = 1.125 seconds, so the first network has timed out and the second has
  // been asked, but its own second is not over.
  t().Frames(18);  // past the first deadline
  EXPECT_EQ(made_[1]->requests, 1);
  EXPECT_EQ(made_[2]->requests, 0);
  // 58 frames in total are about 3.6 seconds, past the three deadlines of one second each. The
  // callback comes once, with false, after the last network and not once for each network that
  // fails.
  t().Frames(40);
  EXPECT_EQ(made_[2]->requests, 1);
  EXPECT_EQ(answers, (std::vector<bool>{false}));
}

// The two calls refuse differently. RequestAd() answers false through its callback, while ShowAd()
// drops the callback, so code that waits for ShowAd() to finish must make sure log-in has happened
// first.
TEST_F(AdsManagerTest, CallsBeforeLogInAreRefused) {
  AdsManager* ads = MakeManager();
  std::vector<bool> requests;
  int shows = 0;
  ads->RequestAd(AdPlacementType::MysteryChest, [&](bool ok) { requests.push_back(ok); });
  ads->ShowAd(AdPlacementType::MysteryChest, [&](bool, AdPlacementType) { ++shows; });
  EXPECT_EQ(requests, (std::vector<bool>{false}));
  EXPECT_EQ(shows, 0) << "ShowAd before log-in never calls back";
  EXPECT_TRUE(t().log().Contains("RequestAd called while not inited from login!"));
  EXPECT_TRUE(t().log().Contains("ShowAd called while not inited from login!"));
}

TEST_F(AdsManagerTest, ShownAdIsCountedReportedAndHandedBack) {
  AdsManager* ads = LoggedInManager();
  std::vector<std::pair<bool, AdPlacementType>> results;
  auto record = [&](bool ok, AdPlacementType p) { results.emplace_back(ok, p); };
  ads->ShowAd(AdPlacementType::ReRollPrize, record);
  EXPECT_EQ(results, (std::vector<std::pair<bool, AdPlacementType>>{{false, AdPlacementType::ReRollPrize}}))
      << "no ad: false at once";
  EXPECT_TRUE(net_.SentLines().empty());

  // Two networks have an ad, so the test can tell "the first with an ad" from "every one with an
  // ad". The first network still has none and must be skipped.
  made_[1]->hasAd = made_[2]->hasAd = true;
  results.clear();
  Me::adsViewedToday[AdPlacementType::ReRollPrize] = 2;
  ads->ShowAd(AdPlacementType::ReRollPrize, record);
  // The server line goes out when the ad is shown, not when it is finished. The callback, the
  // daily count and the ad_watched event wait for Finish().
  EXPECT_EQ(net_.SentLines(), (std::vector<std::string>{"ads 5"}));
  EXPECT_TRUE(made_[0]->shown.empty());
  EXPECT_EQ(made_[1]->shown, (std::vector<AdPlacementType>{AdPlacementType::ReRollPrize}));
  EXPECT_TRUE(made_[2]->shown.empty()) << "only the first network with an ad shows it";
  EXPECT_EQ(ads->currentPlacement(), AdPlacementType::ReRollPrize);

  // Plays the network's part by reporting completion to the manager. That raises the day's count
  // from 2 to 3, runs the stored callback once and puts the current placement back to Unknown,
  // ready for another ad.
  made_[1]->Finish(true, true);
  EXPECT_EQ(results, (std::vector<std::pair<bool, AdPlacementType>>{{true, AdPlacementType::ReRollPrize}}));
  EXPECT_EQ(Me::adsViewedToday[AdPlacementType::ReRollPrize], 3);
  EXPECT_EQ(ads->currentPlacement(), AdPlacementType::Unknown);
  EXPECT_EQ(Events("ad_watched"), (std::vector<Fields>{{{"placementType", std::string("ReRollPrize")},
                                                       {"network", std::string("KI")},
                                                       {"isoCountryCode", std::string("US")},
                                                       {"finished", true},
                                                       {"clicked", true}}}));
}

// Offline, availability is reported as Available even when no network holds an ad, so ShowAd()
// cannot rely on that answer alone. It must still call back with false and leave no placement
// pending.
TEST_F(AdsManagerTest, OfflineShowWithoutAnyNetworkAdReportsFailure) {
  net_.network().SetServerMode(ServerMode::FakeServer);
  AdsManager* ads = LoggedInManager();
  std::vector<std::pair<bool, AdPlacementType>> results;
  ads->ShowAd(AdPlacementType::DiggingGame, [&](bool ok, AdPlacementType p) { results.emplace_back(ok, p); });
  EXPECT_EQ(results, (std::vector<std::pair<bool, AdPlacementType>>{{false, AdPlacementType::DiggingGame}}));
  EXPECT_EQ(ads->currentPlacement(), AdPlacementType::Unknown);
  net_.network().SetServerMode(ServerMode::RealServer);
}

// Calls the manager's report methods directly, with no ad requested or shown. Reply and start
// events name the network that reported; an offer has no network field.
TEST_F(AdsManagerTest, NetworkReportsAndOffersSendTheirEvents) {
  AdsManager* ads = LoggedInManager();
  ads->OnAdNetworkReplied(*made_[0], false);
  ads->OnAdStarted(*made_[1], AdPlacementType::MysteryChest);
  ads->OnAdOffered(AdPlacementType::Settings);
  EXPECT_EQ(Events("ad_replied"), (std::vector<Fields>{{{"filled", false}, {"isoCountryCode", std::string("US")}, {"network", std::string("SA")}}}));
  EXPECT_EQ(Events("ad_started"), (std::vector<Fields>{{{"placementType", std::string("MysteryChest")},
                                                       {"network", std::string("KI")},
                                                       {"isoCountryCode", std::string("US")}}}));
  EXPECT_EQ(Events("ad_offered"), (std::vector<Fields>{{{"placementType", std::string("Settings")}, {"isoCountryCode", std::string("US")}}}));
}

TEST_F(AdsManagerTest, OptInBeforeTheNetworksExistMakesThem) {
  Me::AdsAvailabilityFlags = 3;
  AdsManager* ads = LoggedInManager();
  // Changing the flags does not by itself stand for a new attempt; the opt-in call below is what
  // makes the manager try its networks again, after log-in was refused them.
  Me::AdsAvailabilityFlags = 7;  // the parent has allowed ads since
  ads->SetAdsOptIn(true, AdPlacementType::CreateAccount);
  EXPECT_TRUE(ads->networksInitialized());
  EXPECT_EQ(made_.size(), 3u);
  EXPECT_EQ(Events("ad_optedIn"), (std::vector<Fields>{{{"optedIn", true},
                                                       {"isoCountryCode", std::string("US")},
                                                       {"placementType", std::string("CreateAccount")}}}));
}

// Remaining is the maximum less the views, 3 - 1 = 2, and the limit counts as reached when they
// are equal. A placement with no maximum has 0 against 0 views, so it is already at its limit.
// None of this needs log-in.
TEST_F(AdsManagerTest, DailyCountsAgainstTheMaximum) {
  AdsManager* ads = MakeManager();
  Me::dailyAdMaxes[AdPlacementType::MysteryChest] = 3;
  Me::adsViewedToday[AdPlacementType::MysteryChest] = 1;
  EXPECT_EQ(ads->GetRemainingAdCount(AdPlacementType::MysteryChest), 2);
  EXPECT_FALSE(ads->HasUserReachedMaxAdsViewedToday(AdPlacementType::MysteryChest));
  Me::adsViewedToday[AdPlacementType::MysteryChest] = 3;
  EXPECT_TRUE(ads->HasUserReachedMaxAdsViewedToday(AdPlacementType::MysteryChest));
  EXPECT_TRUE(ads->HasUserReachedMaxAdsViewedToday(AdPlacementType::DiggingGame)) << "no maximum reads as 0";
  EXPECT_EQ(ads->GetRemainingAdCount(AdPlacementType::DiggingGame), 0);
}

TEST_F(AdsManagerTest, InterstitialRulesAfterALoadingScreen) {
  struct Case {
    const char* name;
    AdPlacementType placement;
    bool forcedPlayer;
    std::optional<int32_t> chestMax;  // "56330"
    int32_t chestViewed;
    bool switchedOff;
    ELevelType before;
    int32_t logins;             // "85110" is 3
    int64_t minutesSinceLastAd; // "84746" is 15; -1: no ad yet
    int32_t loadCount;          // "67188" is 2
    bool allowed;
  };
  using P = AdPlacementType;
  using L = ELevelType;
  // The thresholds are inclusive: 3 log-ins, 2 loading screens and, with no ad yet, the minimum of
  // 15 minutes itself all pass. Starting from 3, 20 and 2, a row for one of these limits lowers
  // just that value, to 2, 10 or 1, so the refusal has a single cause.
  const Case cases[] = {
      {"forced ad after a world level", P::LoadingScreen, true, std::nullopt, 0, false, L::WORLD, 3, 20, 2, true},
      {"forced ad for a rewarded player", P::LoadingScreen, false, std::nullopt, 0, false, L::WORLD, 3, 20, 2, false},
      {"chest offer without a maximum", P::MysteryChest, false, std::nullopt, 0, false, L::DEN, 3, 20, 2, false},
      {"chest offer under the maximum", P::MysteryChest, false, 2, 1, false, L::DEN, 3, 20, 2, true},
      {"chest offer at the maximum", P::MysteryChest, false, 2, 2, false, L::DEN, 3, 20, 2, false},
      {"chest offer switched off", P::MysteryChest, false, 2, 0, true, L::DEN, 3, 20, 2, false},
      {"chest offer to a forced player", P::MysteryChest, true, 2, 0, false, L::DEN, 3, 20, 2, false},
      {"after a mini-game", P::LoadingScreen, true, std::nullopt, 0, false, L::MINIGAME, 3, 20, 2, false},
      {"after a hideout", P::LoadingScreen, true, std::nullopt, 0, false, L::HIDEOUT, 3, 20, 2, true},
      {"too few log-ins", P::LoadingScreen, true, std::nullopt, 0, false, L::PARTY, 2, 20, 2, false},
      {"last ad too recent", P::LoadingScreen, true, std::nullopt, 0, false, L::WORLD, 3, 10, 2, false},
      {"no ad yet reads the minimum", P::LoadingScreen, true, std::nullopt, 0, false, L::WORLD, 3, -1, 2, true},
      {"too few loading screens", P::LoadingScreen, true, std::nullopt, 0, false, L::WORLD, 3, 20, 1, false},
      {"another placement has no test of its own", P::DiggingGame, false, std::nullopt, 0, false, L::WORLD, 3, 20, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    Global("85110")->intValue = 3;
    Global("84746")->floatValue = 15;
    Global("67188")->intValue = 2;
    // The setting is made only for rows that have a maximum. Global() would create it on first
    // use, so touching it in the other rows would turn "no setting" into a setting with a default
    // value.
    if (c.chestMax) Global("56330")->intValue = *c.chestMax;
    if (c.forcedPlayer) GateRewardedAds(false);
    Me::adsViewedToday[AdPlacementType::MysteryChest] = c.chestViewed;
    Me::User()->SetUserVarLocal("84743", c.switchedOff ? 1 : 0);
    Me::NumLogins = c.logins;
    // A stored time of 0 means that no ad has been seen. Otherwise the time is counted back from
    // the fixed now_, which the host also installs as the world clock, so the minutes come out
    // exact.
    Me::lastAdViewedTime = c.minutesSinceLastAd < 0 ? 0 : now_.Ticks() - c.minutesSinceLastAd * TimeSpan::TicksPerMinute;
    // The level being entered is always WORLD, so differences between rows come from the level
    // that was left.
    SetLevels(c.before, ELevelType::WORLD);
    AdsManager* ads = MakeManager();
    EXPECT_EQ(ads->ShowInterstialAd(c.placement, c.loadCount), c.allowed);
  }
}

TEST_F(AdsManagerTest, MinutesSinceLastAdAndTheLevelRule) {
  AdsManager* ads = MakeManager();
  // Must come before the first SetLevels(), which creates the level manager and keeps it for the
  // rest of the test.
  EXPECT_FALSE(AdsManager::CanShowAdForCurrentLevel()) << "no level manager";
  Global("84746")->floatValue = 15;
  EXPECT_FLOAT_EQ(ads->MinutesSinceLastAd(), 15);
  // 90 / 2 puts the last ad 45 minutes in the future, as after a clock change. The result is 45
  // and not -45, which would have failed a minimum wait.
  Me::lastAdViewedTime = now_.Ticks() + 90 * TimeSpan::TicksPerMinute / 2;
  EXPECT_FLOAT_EQ(ads->MinutesSinceLastAd(), 45) << "the distance either way";
  // Entering a QUEST refuses although the level left, WORLD, is one that allows ads, so the level
  // being entered is judged as well.
  SetLevels(ELevelType::WORLD, ELevelType::QUEST);
  EXPECT_FALSE(AdsManager::CanShowAdForCurrentLevel());
  SetLevels(ELevelType::DEN, ELevelType::PARTY);
  EXPECT_TRUE(AdsManager::CanShowAdForCurrentLevel());
}

}  // namespace
