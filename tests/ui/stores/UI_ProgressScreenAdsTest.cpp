// The loading screen's adverts: preloaded on show, offered or played on hide.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "AdsManagerTestHost.h"
#include "ui/framework/UI_ProgressScreen.h"
#include "ui/stores/StoreWindowHooks.h"
#include "util/InvariantNumber.h"
#include "util/SharedUtils.h"

namespace {

using adstest::ScriptedAdNetwork;

// Runs one loading screen through Show and Hide against scripted ad networks. The log keeps
// growing, so Mark() notes how often each window text already stands in it and Logged() asks
// whether the count has risen since. A text that was not marked gets a baseline of 0 from the
// map's operator[], so a new window text belongs in Mark()'s list too.
class UI_ProgressScreenAdsTest : public adstest::AdsHost {
 protected:
  void SetUp() override {
    AdsHost::SetUp();
    InstallStoreWindowHooks();
    screen = Engine::GameObject::Instantiate(*UI_ProgressScreen::BuildTemplate(1, 1));
    t().Frames(1);
    SetLevels(ELevelType::WORLD, ELevelType::DEN);
    Mark();
  }
  // AccountEnv() hands out shared state by reference, so it is put back to its default value for
  // the next test. The screen is destroyed before the base tears down, and the pointer is cleared
  // because the object behind it is gone.
  void TearDown() override {
    SharedUtils::AccountEnv() = {};
    if (screen) Engine::Object::DestroyImmediate(screen->gameObject());
    screen = nullptr;
    AdsHost::TearDown();
  }
  // Logged since the fixture was set up.
  bool Logged(const std::string& text) { return t().log().Count(text) > marks_[text]; }
  // These two texts are the only sign the tests have that the offer or the forced notice opened.
  void Mark() {
    for (const char* text : {"Opening window UI_Window_Ads_Offer", "Opening window UI_Window_Ads_Forced_Notification"})
      marks_[text] = t().log().Count(text);
  }
  std::map<std::string, size_t> marks_;

  UI_ProgressScreen* screen = nullptr;
};

// The kind of player picks the placement: a forced player's screen asks for LoadingScreen, a
// rewarded player's for MysteryChest. A logged-out player, or one with rewarded ads switched off,
// causes no question and no load request.
TEST_F(UI_ProgressScreenAdsTest, ShowPreloadsTheAdvertOfTheEligiblePlayer) {
  struct Case {
    const char* name;
    bool loggedIn;
    bool forcedPlayer;
    bool switchedOff;
    std::optional<AdPlacementType> requested;
  };
  // The logged-out row uses a forced player, who would get an advert if logged in, so the missing
  // login alone explains the empty result.
  const Case cases[] = {
      {"forced player", true, true, false, AdPlacementType::LoadingScreen},
      {"rewarded player", true, false, false, AdPlacementType::MysteryChest},
      {"rewarded ads switched off", true, false, true, std::nullopt},
      {"logged out", false, true, false, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    if (c.forcedPlayer) GateRewardedAds(false);
    // The variable is written in every case, 0 included, and before the screen shows, because
    // Show() is where the preload is decided.
    Me::User()->SetUserVarLocal("84743", c.switchedOff ? 1 : 0);
    LoggedInManager();
    net_.SetOnline(true, c.loggedIn);
    screen->Show();
    ASSERT_EQ(made_.size(), 3u);
    // The first network is asked about the placement, then to load.
    const auto& asked = made_[0]->asked;
    // An empty list of questions is turned into nullopt so that "nothing asked" compares directly
    // with the case's expectation. front() must not be called on an empty list.
    EXPECT_EQ(asked.empty() ? std::nullopt : std::optional<AdPlacementType>(asked.front()), c.requested);
    EXPECT_EQ(made_[0]->requests, c.requested ? 1 : 0);
    // The case ends with the screen hidden and the player logged in again, so the next one does
    // not start from a half-shown screen.
    screen->Hide();
    t().Frames(10);
    net_.SetOnline(true, true);
  }
}

// Each refusing row changes one condition of a row that would otherwise give an advert, so a
// failure points at that condition.
TEST_F(UI_ProgressScreenAdsTest, HideOffersOrPlaysTheAdvertTheRulesAllow) {
  enum class Seen { Offer, Forced, Nothing };
  struct Case {
    const char* name;
    bool loggedIn;
    bool offline;
    bool counterReset;  // the counter back at 0 before the hide
    bool forcedPlayer;
    bool adAvailable;
    int32_t minLoadScreens;  // "67188"
    Seen seen;
  };
  const Case cases[] = {
      {"rewarded player gets the offer", true, false, false, false, true, 0, Seen::Offer},
      {"forced player gets the advert", true, false, false, true, true, 0, Seen::Forced},
      {"logged out", false, false, false, true, true, 0, Seen::Nothing},
      {"offline", true, true, false, true, true, 0, Seen::Nothing},
      {"no loading screen counted", true, false, true, true, true, 0, Seen::Nothing},
      {"no advert available", true, false, false, true, false, 0, Seen::Nothing},
      {"the rules refuse", true, false, false, false, true, 2, Seen::Nothing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    if (c.forcedPlayer) GateRewardedAds(false);
    Global("56330")->intValue = 1;  // one chest offer a day
    // Show() counts one loading screen. A minimum of 2 therefore refuses the advert in the last
    // row, while 0 lets it through.
    Global("67188")->intValue = c.minLoadScreens;
    LoggedInManager();
    for (ScriptedAdNetwork* n : made_) n->hasAd = c.adAvailable;
    screen->Show();
    // The reset has to come after Show(), which raises the counter to 1. Hide() then finds 0 and
    // plays nothing.
    if (c.counterReset) screen->ResetInterstialAdCounter();
    // Zeroing the time and clearing the sent lines just before the hide means that whatever is
    // found afterwards was written by Hide() itself.
    Me::lastAdViewedTime = 0;
    net_.Sent().clear();
    net_.SetOnline(true, c.loggedIn);
    if (c.offline) net_.network().SetServerMode(ServerMode::FakeServer);
    screen->Hide();

    EXPECT_EQ(Logged("Opening window UI_Window_Ads_Offer"), c.seen == Seen::Offer);
    EXPECT_EQ(made_[0]->shown, c.seen == Seen::Forced ? std::vector<AdPlacementType>{AdPlacementType::LoadingScreen}
                                                      : std::vector<AdPlacementType>{});
    // Only the forced advert is reported to the server at this point; the offer sends nothing when
    // it opens.
    EXPECT_EQ(net_.SentLines(), c.seen == Seen::Forced ? std::vector<std::string>{"ads 4"} : std::vector<std::string>{});
    const bool watched = c.seen != Seen::Nothing;
    // The condition reads (watched or reset) ? 0 : 1. An offer or advert sets the counter back to
    // 0, while a refused hide keeps the 1 from Show(), so refused screens go on counting towards
    // the minimum.
    EXPECT_EQ(screen->loadScreenCounter(), watched || c.counterReset ? 0 : 1);
    EXPECT_EQ(Me::lastAdViewedTime, watched ? now_.Ticks() : 0);
    t().Frames(10);
    EXPECT_FALSE(screen->IsVisibleOrFading()) << "the screen hides as usual";
    // The server mode is restored only after the frames have run, so the whole fade of the offline
    // case happens offline.
    if (c.offline) net_.network().SetServerMode(ServerMode::RealServer);
    net_.SetOnline(true, true);
  }
}

TEST_F(UI_ProgressScreenAdsTest, ForcedAdvertNoticeOnTheFirstAndEveryNth) {
  struct Case {
    int32_t forcedSoFar;  // user variable "84747"
    int32_t every;        // "84748"
    bool notice;
  };
  // The stored count is the one before this advert. With 0 the notice comes whatever the interval;
  // an interval of 0 never repeats it. Otherwise the count must divide evenly: 4 by 2 leaves 0 and
  // shows it, 3 by 2 leaves 1 and does not, and 3 by -1 leaves 0 and does.
  const Case cases[] = {{0, 0, true}, {3, 0, false}, {3, -1, true}, {4, 2, true}, {3, 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(Invariant::ToString(c.forcedSoFar) + " every " + Invariant::ToString(c.every));
    Fresh();
    GateRewardedAds(false);
    Global("84748")->intValue = c.every;
    Me::User()->SetUserVarLocal("84747", c.forcedSoFar);
    LoggedInManager();
    for (ScriptedAdNetwork* n : made_) n->hasAd = true;
    screen->Show();
    screen->Hide();
    ASSERT_EQ(made_[0]->shown.size(), 1u);
    EXPECT_FALSE(Logged("Opening window UI_Window_Ads_Forced_Notification")) << "not before the advert reports back";
    // The same text is checked on both sides of this call, which shows that the notice hangs on
    // the advert's result and not on the hide.
    made_[0]->Finish(true);
    EXPECT_EQ(Logged("Opening window UI_Window_Ads_Forced_Notification"), c.notice);
    t().Frames(10);
  }
}

}  // namespace
