// The small core charts on the sample content: lists, addresses per tier, images and their
// seasonal variants, debug switches and player-card items.
#include <gtest/gtest.h>

#include "ChartSession.h"
#include "data/charts/BuddyCardItemsChartData.h"
#include "data/charts/DebugChartData.h"
#include "data/charts/GlobalChartData.h"
#include "data/charts/ImageChartData.h"
#include "data/charts/ListChartData.h"
#include "data/charts/URLChartData.h"
#include "data/defs/ListDef.h"
#include "engine/GameObject.h"
#include "util/core/CoreDateUtils.h"

namespace {

using Strings = std::vector<std::string>;

TEST(ListDefTest, RefsTakeTheirChartFromTheFirstElement) {
  // The first element becomes the chart name and the rest the refs. A cell of "-1" and an absent
  // column both give the chart "-1" with no refs, whereas a lone name gives that name with no
  // refs.
  struct Case {
    ParsableDefBase::RowMap row;
    const char* chart;
    Strings refs;
  } cases[] = {
      {{{"Refs", "AvatarChart&101&102"}}, "AvatarChart", {"101", "102"}},
      {{{"Refs", "-1"}}, "-1", {}},
      {{{"Refs", "OnlyChart"}}, "OnlyChart", {}},
      {{}, "-1", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chart);
    ListDef def;
    // The row must be in place before LoadEntry, which reads its columns from it.
    def.headerNameToDataDict = c.row;
    def.LoadEntry();
    EXPECT_EQ(def.refsChart, c.chart);
    EXPECT_EQ(def.refs, c.refs);
    EXPECT_FALSE(def.strings.has_value()) << "no \"Strings\" column";
  }
}

TEST(BuddyCardItemsDefTest, ARowWithoutATypeIsABackground) {
  BuddyCardItemsDef def;
  // The type column is left out, and "-1" as the second colour counts as having none.
  def.headerNameToDataDict = {{"DefID", "5"}, {"CustomizationColor2", "-1"}};
  def.LoadEntry();
  EXPECT_EQ(def.CustomizationType(), BuddyCardCustomizationType::Background);
  EXPECT_FALSE(def.HasColor2());
  // An absent icon id reads as an empty string here and not as "Missing".
  EXPECT_EQ(def.CustomizationIconDefId(), "");
}

class SmallChartsTest : public charttest::ChartSession {
 protected:
  void TearDown() override {
    // The world clock is set globally, so it is put back before the session ends; otherwise the
    // fixed date would reach later tests.
    CoreDateUtils::SetWorldClock(nullptr);
    ChartSession::TearDown();
  }
};

TEST_F(SmallChartsTest, Lists) {
  // One def can hold two separate lists: refs to other defs and plain strings. Def 33099 has
  // strings only, and its refs chart is "-1".
  EXPECT_EQ(ListChartData::GetListWithDefID("90300"), (Strings{"101", "102"}));
  EXPECT_EQ(ListChartData::GetStringListWithDefID("90300"), (Strings{"one", "two"}));
  EXPECT_EQ(ListChartData::GetStringListWithDefID("33099"), (Strings{"/audio/", "/images/crests/"}));
  EXPECT_EQ(ListChartData::GetDefWithDefID("33099")->refsChart, "-1");
  EXPECT_EQ(ListChartData::GetListWithDefID("35050"), Strings{});  // "-1": an empty list
  // An unknown list is nullopt, unlike the empty list above.
  EXPECT_FALSE(ListChartData::GetListWithDefID("424242").has_value());
  EXPECT_EQ(ListChartData::GetLocalizedStringsFromListWithDefID("90301"),
            (Strings{"New!", "Leave the game?"}));
  // The localized form has no such distinction: an unknown list simply gives an empty result.
  EXPECT_TRUE(ListChartData::GetLocalizedStringsFromListWithDefID("424242").empty());
}

TEST_F(SmallChartsTest, GenericListLeavesOutAndLogsMissingDefs) {
  // The lookup is passed in, so the list can be resolved against whichever chart the caller picks.
  // Missing defs are left out of the result instead of appearing as null.
  const auto defs = ListChartData::GetGenericListWithDefID(
      [](const std::string& id) -> std::shared_ptr<BaseDef> { return GlobalChartData::GetDefWithDefID(id, false); },
      "90302");
  ASSERT_EQ(defs.size(), 2u);
  EXPECT_EQ(defs[0]->defID, "17398");
  EXPECT_EQ(defs[1]->defID, "20352");
  EXPECT_EQ(Logged("Passed in Dictionary does not contain Def with ID: 999 for generic list with ID: 90302"), 1u);
  // Counts the message without its ids, which proves that 999 was the only id reported.
  EXPECT_EQ(Logged("Passed in Dictionary does not contain Def with ID"), 1u);
}

TEST_F(SmallChartsTest, AddressForTheServerTier) {
  // LOCAL shares the address of DEV; the other two tiers have their own.
  struct Case {
    const char* tier;
    const char* url;
  } cases[] = {{"DEV", "http://127.0.0.1/dev/help"},
               {"LOCAL", "http://127.0.0.1/dev/help"},
               {"STAGE", "http://127.0.0.1/stage/help"},
               {"PROD", "http://127.0.0.1/prod/help"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tier);
    // The tier is fixed when a runtime starts, so each case builds a new one. The runtime goes
    // before the host it loads from, and the shared state is cleared before either is created
    // again.
    t_.reset();
    host_.reset();
    charttest::FreshState();
    host_ = std::make_unique<TestSupport::ChartHost>(TestSupport::SampleChartsPath("scrambled"));
    Engine::RuntimeOptions options = charttest::OptionsFor(host_->BaseUrl(), c.tier);
    // Points the production and local base settings at the test host as well, so that every tier
    // loads the sample charts from it.
    options.settings["ProdBaseURL"] = host_->BaseUrl();
    options.settings["LocalBaseURL"] = host_->BaseUrl();
    t_ = std::make_unique<TestRuntime>(1.0 / 60.0, options);
    charttest::StartSplash(*t_);
    // Stops here with the log if the charts did not load, since the lookup below would then say
    // nothing about the tier.
    ASSERT_TRUE(SplashCore::Loaded()) << t_->log().Dump();
    EXPECT_EQ(URLChartData::GetUrlForCurrTierWithDefID("59109"), c.url);
  }
  // Runs in the session left by the last case; an unknown id gives an empty address.
  EXPECT_EQ(URLChartData::GetUrlForCurrTierWithDefID("424242"), "");
}

TEST_F(SmallChartsTest, ImagesFollowTheirCalendars) {
  // Fixes the date, because the choice of image variant depends on which calendars are active.
  CoreDateUtils::SetWorldClock([] { return DateTime(2024, 6, 10); });
  auto banner = ImageChartData::GetDefWithDefID("90500");
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->bundleSubId, "banner");
  EXPECT_TRUE(banner->isAvailable());
  // The future calendar is not available; the every-day one gives the second variant.
  EXPECT_EQ(banner->GetImagePath(true), "Images/Banner_Daily/en/LQ");
  // The flag selects only the last path element, LQ or HQ; the variant stays the same.
  EXPECT_EQ(banner->GetImagePath(false), "Images/Banner_Daily/en/HQ");
  auto onlyFuture = ImageChartData::GetDefWithDefID("90501");
  ASSERT_NE(onlyFuture, nullptr);
  EXPECT_FALSE(onlyFuture->isAvailable()) << "all calendars inactive and no own bundle id";
  // An image that is not available gives an empty path, so callers must handle that before
  // loading.
  EXPECT_EQ(onlyFuture->GetImagePath(true), "");
}

TEST_F(SmallChartsTest, DebugSwitchesKeepTheirReleaseValues) {
  // With no debug chart loaded, each getter returns the release value it was given.
  EXPECT_EQ(DebugChartData::GetIntWithDefID("1", 4), 4);
  EXPECT_EQ(DebugChartData::GetStringWithDefID("1", "r"), "r");
  EXPECT_FALSE(DebugChartData::GetBoolWithDefID("1", false));
  Engine::GameObject* owner = Engine::GameObject::Create("Owner");
  auto* enabling = owner->AddComponent<DebugChartEnabling>();
  enabling->enableID = "1";
  enabling->valueInReleaseMode = false;
  // Called by hand, so the result can be checked at once without running a frame.
  enabling->MStart();
  EXPECT_FALSE(owner->activeSelf());
  EXPECT_GE(Logged("Failed to find disabler def Owner"), 1u) << "the sample has no debug chart";
  // Flips the result: the same release value of false now leaves the owner active. Calling MStart
  // again applies the changed setting.
  enabling->inverse = true;
  enabling->MStart();
  EXPECT_TRUE(owner->activeSelf());
}

TEST_F(SmallChartsTest, CardItems) {
  auto frame = BuddyCardItemsChartData::GetDefWithDefID("90600");
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->CustomizationType(), BuddyCardCustomizationType::Frame);
  EXPECT_TRUE(frame->AvailableByDefault());
  // The customization icon and the display icon are separate images, 90501 and 90500.
  EXPECT_EQ(frame->CustomizationIconDefId(), "90501");
  ASSERT_NE(frame->CustomizationIcon(), nullptr);
  EXPECT_EQ(frame->CustomizationIcon()->defID, "90501");
  EXPECT_EQ(frame->DisplayIconDef()->defID, "90500");
  EXPECT_FALSE(frame->HasColor2());
  auto plain = BuddyCardItemsChartData::GetDefWithDefID("90601");
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->CustomizationType(), BuddyCardCustomizationType::Font);
  // This tells whether a second colour is named, not whether it exists: the colour def it names is
  // missing, as the colour test shows.
  EXPECT_TRUE(plain->HasColor2());
  EXPECT_EQ(plain->CustomizationIconDefId(), "");
  const auto frames = BuddyCardItemsChartData::GetAllDefsOfType(BuddyCardCustomizationType::Frame);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0]->defID, "90600");
  // A type without items gives an empty list.
  EXPECT_TRUE(BuddyCardItemsChartData::GetAllDefsOfType(BuddyCardCustomizationType::Style).empty());
}

TEST_F(SmallChartsTest, CardItemColours) {
  auto frame = BuddyCardItemsChartData::GetDefWithDefID("90600");
  auto plain = BuddyCardItemsChartData::GetDefWithDefID("90601");
  auto buttons = BuddyCardItemsChartData::GetDefWithDefID("90602");
  ASSERT_TRUE(frame && plain && buttons);
  const Engine::Color white = Engine::Color::white();
  EXPECT_EQ(frame->CustomizationColor(), white) << "-1";
  EXPECT_EQ(frame->CustomizationColor2(), white) << "-1";
  // The hex pair 80 is 128, so blue is 128 / 255.
  EXPECT_EQ(buttons->CustomizationColor(), Engine::Color(0, 1, 128 / 255.0f, 1)) << "colour 2966, 00FF80";
  // Read twice to show that a failed lookup is remembered: both reads fall back to white, but the
  // message counts below stay at one for each item.
  for (int read = 0; read < 2; ++read) {
    SCOPED_TRACE(read);
    EXPECT_EQ(plain->CustomizationColor2(), white) << "no colour def 7";
    EXPECT_EQ(buttons->CustomizationColor2(), white) << "no colour def 9999";
  }
  EXPECT_EQ(Logged("cColorDef2 is null for: Card_Plain"), 1u) << "looked up once";
  EXPECT_EQ(Logged("cColorDef2 is null for: Card_Buttons"), 1u);
  // A first colour of "-1" means none was chosen, so its white fallback is not reported as a
  // missing def.
  EXPECT_EQ(Logged("cColorDef is null for: "), 0u);
}

}  // namespace
