// Pack, party, contest and world event defs; hot spots, surfaces, feedback and the small
// interface defs, on the sample charts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "CatalogueSession.h"
#include "data/ChartRows.h"
#include "data/charts/AdCountryEntryChartData.h"
#include "data/charts/AdNetworkChartData.h"
#include "data/charts/ConditionalEventChartData.h"
#include "data/charts/ContestsChartData.h"
#include "data/charts/DenAccessoryChartData.h"
#include "data/charts/FeedbackChartData.h"
#include "data/charts/FeedbackPollChartData.h"
#include "data/charts/HotSpotGroupChartData.h"
#include "data/charts/HotSpotLocationChartData.h"
#include "data/charts/PackStatusChartData.h"
#include "data/charts/PartyChartData.h"
#include "data/charts/TreasureHuntChartData.h"
#include "data/charts/WorldSurfaceChartData.h"
#include "data/features/ConditionalEventData.h"
#include "data/features/FeatureNeighbours.h"
#include "engine/GameObject.h"
#include "support/FrameWaits.h"

namespace {

// Each test starts at noon on 15 June 2024 with an empty FeatureNeighbours environment. Tests may
// move the clock or install hooks without restoring them, because both are set again around the
// next test.
class EventAndWorldDefsTest : public charttest::CatalogueSession {
 protected:
  // Assigning {} replaces the whole environment, so no hook of an earlier test is left when the
  // base session starts. The clock is set last, after the base set-up has run.
  void SetUp() override {
    FeatureNeighbours::Env() = {};
    charttest::CatalogueSession::SetUp();
    SetNow(DateTime(2024, 6, 15, 12, 0, 0));
  }
  // The reverse order of SetUp: the base session ends while the test's hooks are still installed,
  // and only then are they dropped.
  void TearDown() override {
    charttest::CatalogueSession::TearDown();
    FeatureNeighbours::Env() = {};
  }
};

// The purchase count picks one of three prices, so 0, 1 and 2 give 100, 200 and 300. A count
// outside that range, past the end or negative, gives -1 rather than a clamped price, so callers
// must treat -1 as "no price".
TEST_F(EventAndWorldDefsTest, MembershipCostFollowsEarlierSapphirePurchases) {
  const auto month = PackStatusChartData::GetDefWithDefID("41301");
  ASSERT_NE(month, nullptr);
  EXPECT_EQ(month->days, 30);
  struct Case {
    int32_t purchases;
    int32_t cost;
  };
  const Case cases[] = {{0, 100}, {1, 200}, {2, 300}, {3, -1}, {-1, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.purchases);
    // The hook captures the case by value and so stays valid after the loop variable is gone. The
    // same def answers differently for each row, so GetCost has to ask the hook on each call and
    // must not keep an earlier answer.
    FeatureNeighbours::Env().sapphireMembershipPurchases = [c] { return c.purchases; };
    EXPECT_EQ(month->GetCost(), c.cost);
  }
}

// IsAvailable takes true for today and false for tomorrow. For 41403, today is 15 June at noon and
// the range ends on 16 June at 00:00, so the party is open today and closed tomorrow. A calendar
// id without a def counts as no limit, the same as having no calendar.
TEST_F(EventAndWorldDefsTest, PartiesByCalendarKind) {
  struct Case {
    const char* id;
    bool today, tomorrow;
  };
  const Case cases[] = {
      {"41401", false, false},  // a weekday calendar is never a party's
      {"41402", true, true},    // no calendar
      {"41403", true, false},   // the range ends tomorrow at 00:00
      {"41404", true, true},    // the calendar id names no def
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const auto party = PartyChartData::GetDefWithDefID(c.id);
    ASSERT_NE(party, nullptr);
    EXPECT_EQ(party->IsAvailable(true), c.today);
    EXPECT_EQ(party->IsAvailable(false), c.tomorrow);
  }
  // The defaults point in opposite directions: a level that lists no pets admits any pet, while a
  // party whose level has no def admits no avatar.
  const auto always = PartyChartData::GetDefWithDefID("41402");
  EXPECT_TRUE(always->IsAvatarAllowed("101")) << "asked of level 90701";
  EXPECT_FALSE(always->IsAvatarAllowed("999"));
  EXPECT_TRUE(always->IsPetAllowed("999")) << "the level names no pets";
  EXPECT_FALSE(PartyChartData::GetDefWithDefID("41404")->IsAvatarAllowed("101")) << "no level def";
}

// The clock moves as this test goes on, so the order of the blocks matters: the open contest is
// checked at the fixture's time, before the jump to 2025.
TEST_F(EventAndWorldDefsTest, ContestsEventsAndTreasureHunts) {
  ASSERT_NE(ContestsChartData::CurrentContestDef(), nullptr);
  EXPECT_EQ(ContestsChartData::CurrentContestDef()->defID, "41502") << "the first open row";
  EXPECT_EQ(ContestsChartData::GetContestTitle(*ContestsChartData::CurrentContestDef()), "New!");
  // With no open row the current contest is null, not the last one that was open, so callers have
  // to check before they dereference it.
  SetNow(DateTime(2025, 1, 1, 0, 0, 0));
  EXPECT_EQ(ContestsChartData::CurrentContestDef(), nullptr);

  const auto tip = ConditionalEventChartData::GetDefWithDefID("41601");
  ASSERT_NE(tip, nullptr);
  EXPECT_TRUE(tip->IsOnboarding());
  EXPECT_EQ(tip->userVarBit, 3);
  // The record is parsed from the def's text column here; malformed text would throw and fail the
  // test at this line. The optional conditionals stay without a value when the text does not
  // supply them.
  const auto record = nlohmann::json::parse(tip->jsonString).get<ConditionalEventJsonData>();
  EXPECT_TRUE(record.ShowTip());
  EXPECT_EQ(record.GetLocalizationDefID(), "123");
  EXPECT_FALSE(record.conditionals.has_value());
  // A default record answers the same questions without throwing: no tip and an empty id.
  const ConditionalEventJsonData none;
  EXPECT_FALSE(none.ShowTip());
  EXPECT_EQ(none.GetLocalizationDefID(), "");

  struct Case {
    const char* id;
    DateTime now;
    bool available;
  };
  // The end of a hunt is exclusive: 41703 is open at 23:00 on 15 June and closed one hour later,
  // at 00:00 on 16 June. Each row sets its own clock, so the rows do not depend on their order.
  const Case hunts[] = {
      {"41701", DateTime(2024, 6, 15, 0, 0, 0), false},  // only a past remove date
      {"41702", DateTime(1999, 1, 1, 0, 0, 0), true},    // no dates
      {"41703", DateTime(2024, 5, 31, 23, 0, 0), false}, {"41703", DateTime(2024, 6, 15, 23, 0, 0), true},
      {"41703", DateTime(2024, 6, 16, 0, 0, 0), false},
  };
  for (const Case& c : hunts) {
    SCOPED_TRACE(c.id);
    SetNow(c.now);
    EXPECT_EQ(TreasureHuntChartData::GetDefWithDefID(c.id)->IsAvailable(), c.available);
  }
  const auto ended = TreasureHuntChartData::GetDefWithDefID("41701");
  EXPECT_EQ(ended->animationPathBundleIDs, (std::vector<std::string>{"Paths/A", "Paths/B"}));
  EXPECT_FLOAT_EQ(ended->mapPosition.z, 3.0f);
}

// Adding the component makes it the current instance at once, and a newer one takes over from an
// older one.
TEST_F(EventAndWorldDefsTest, ConditionalEventDataIsTheLatestLiveInstance) {
  auto* first = Engine::GameObject::Create("Events1")->AddComponent<ConditionalEventData>();
  EXPECT_EQ(ConditionalEventData::instance.get(), first);
  auto* second = Engine::GameObject::Create("Events2")->AddComponent<ConditionalEventData>();
  EXPECT_EQ(ConditionalEventData::instance.get(), second);
  // Destruction has to be immediate, as the next line reads the instance with no frame in between.
  // The older component may clear the instance only if it is still the current one; clearing it
  // unconditionally would lose the second.
  Engine::Object::DestroyImmediate(first->gameObject());
  EXPECT_EQ(ConditionalEventData::instance.get(), second) << "an older one leaves the newer in place";
  Engine::Object::DestroyImmediate(second->gameObject());
  EXPECT_EQ(ConditionalEventData::instance.get(), nullptr);
}

TEST_F(EventAndWorldDefsTest, HotSpotLocationsAdmitTheItemsOfTheirGroups) {
  const auto corner = HotSpotLocationChartData::GetDefWithDefID("42201");
  ASSERT_NE(corner, nullptr);
  struct Case {
    const char* item;
    bool valid;
  };
  // These rows are asked before this test calls either resolve step below. An item that is in none
  // of the location's groups is refused, and so is the empty id.
  const Case cases[] = {{"1001", true}, {"1002", true}, {"1003", true}, {"49999", true}, {"1004", false}, {"", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    EXPECT_EQ(corner->IsValidHotspotItem(c.item), c.valid);
  }
  HotSpotGroupChartData::ResolveGroups();
  HotSpotLocationChartData::ResolveLocations();
  EXPECT_EQ(Ids(corner->hotSpotGroupDefs), (std::vector<std::string>{"42101", "42102"})) << "42199 has no def";
  const auto beds = HotSpotGroupChartData::GetDefWithDefID("42101");
  EXPECT_EQ(Ids(beds->denAccessoryDefs), (std::vector<std::string>{"1001", "1002"}));
  // A second resolve must not append to the first result, which would give 1001, 1002, 1001, 1002.
  HotSpotGroupChartData::ResolveGroups();
  EXPECT_EQ(Ids(beds->denAccessoryDefs), (std::vector<std::string>{"1001", "1002"})) << "each def once";
}

TEST_F(EventAndWorldDefsTest, FeedbackQuestionsAndPolls) {
  EXPECT_EQ(FeedbackChartData::GetFeedbackDefWithFeedbackType(15)->defID, "82740");
  EXPECT_EQ(FeedbackChartData::GetFeedbackDefWithFeedbackType(2)->defID, "82740");
  struct TypeCase {
    int32_t type;
    const char* id;
  };
  // Types 3, 10, 16 and 19 have questions of their own; 1 and 20 fall back to the general 82740,
  // as 2 and 15 do above.
  const TypeCase types[] = {{3, "82728"}, {10, "82741"}, {16, "82739"}, {19, "83285"}, {1, "82740"}, {20, "82740"}};
  for (const TypeCase& c : types) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(FeedbackChartData::FeedbackDefIDOfType(c.type), c.id);
  }
  const auto general = FeedbackChartData::GetDefWithDefID("82740");
  // The two lists are read side by side, so their order and length must match. On 15 June 2024 the
  // second pair is the first open one, which gives 41802; with none open the def falls back to its
  // own question, 41800.
  EXPECT_EQ(general->OverrideCalendarRef, (std::vector<std::string>{"40006", "40004", "40005"}));
  EXPECT_EQ(general->OverrideLocalizationRef, (std::vector<std::string>{"41801", "41802", "41803"}));
  EXPECT_EQ(general->FeedbackQuestionDefID(), "41802") << "the first open override";
  SetNow(DateTime(2025, 6, 1, 0, 0, 0));
  EXPECT_EQ(general->FeedbackQuestionDefID(), "41800");

  struct PollCase {
    const char* id;
    DateTime now;
    bool active;
  };
  // The end is exclusive to the second: 41901 is active at 23:59:59 on 28 February 2025 and over
  // at 00:00 on 1 March.
  const PollCase polls[] = {
      {"41901", DateTime(2025, 2, 28, 23, 59, 59), true}, {"41901", DateTime(2025, 3, 1, 0, 0, 0), false},
      {"41902", DateTime(2024, 6, 1, 0, 0, 0), false},    {"41903", DateTime(2023, 12, 31, 0, 0, 0), false},
      {"41903", DateTime(2030, 1, 1, 0, 0, 0), true},
  };
  for (const PollCase& c : polls) {
    SCOPED_TRACE(c.id);
    SetNow(c.now);
    EXPECT_EQ(FeedbackPollChartData::GetDefWithDefID(c.id)->IsActive(), c.active);
  }
  const auto march = FeedbackPollChartData::GetDefWithDefID("41901");
  EXPECT_EQ(march->PollOptionDefIds(), (std::vector<std::string>{"41951", "41952"}));
  // 2025 is not a leap year, so midnight on 28 February is exactly one day before the end on 1
  // March.
  SetNow(DateTime(2025, 2, 28, 0, 0, 0));
  EXPECT_EQ(march->GetTimeLeftTimeSpan().Ticks(), TimeSpan::TicksPerDay);
  ASSERT_NE(march->FeedbackOverride(), nullptr);
  EXPECT_EQ(march->FeedbackOverride()->defID, "82740");
  EXPECT_EQ(FeedbackPollChartData::GetDefWithDefID("41902")->FeedbackOverride(), nullptr);
}

TEST_F(EventAndWorldDefsTest, SurfaceMultipliersFollowTheEventCalendar) {
  // Bound by reference, not copied, because the check below compares addresses to show that the
  // dictionary is built once.
  const auto& surfaces = WorldSurfaceChartData::SurfaceDict();
  ASSERT_EQ(surfaces.size(), 3u);
  const auto grass = surfaces.at("grass");
  EXPECT_EQ(surfaces.at("mud_puddle")->surfaceType, WorldSurfaceType::Mud);
  EXPECT_EQ(&WorldSurfaceChartData::SurfaceDict(), &surfaces);
  EXPECT_FLOAT_EQ(grass->moveSpeedMultiplier(), 1.0f);
  EXPECT_FLOAT_EQ(grass->animationSpeedMultiplier(), 1.0f);
  // With the calendar open the multipliers are drawn at random, so only their bounds can be
  // tested. Closed, they are exactly 1.
  SetNow(DateTime(2024, 10, 15, 0, 0, 0));  // "99176" is open
  EXPECT_GE(grass->moveSpeedMultiplier(), 0.3f);
  EXPECT_LE(grass->moveSpeedMultiplier(), 9.0f);
  EXPECT_GE(grass->animationSpeedMultiplier(), 0.03f);
  EXPECT_LE(grass->animationSpeedMultiplier(), 12.0f);
  EXPECT_FLOAT_EQ(grass->moveSpeedMultiplier(), grass->moveSpeedMultiplier()) << "drawn once at load";
}

TEST_F(EventAndWorldDefsTest, SmallDefsReadTheirColumns) {
  const auto us = AdCountryEntryChartData::GetDefWithDefID("42501");
  ASSERT_NE(us, nullptr);
  // The networks keep the order of the entry, 42402 before 42401; sorting them by id would change
  // the result.
  EXPECT_EQ(Ids(us->FetchNetworkDefs()), (std::vector<std::string>{"42402", "42401"}));
  EXPECT_TRUE(AdCountryEntryChartData::GetDefWithDefID("42502")->FetchNetworkDefs().empty());

  // Three different volumes: the cell's value when there is one, -1 when a loaded row has no
  // Volume column, and 1 for a def that was never loaded. Loading therefore overwrites the initial
  // value even when the column is absent.
  AudioMusicDef withVolume, withoutVolume;
  ChartRows::LoadParsedDef(withVolume, {{"DefID", "1"}, {"BundleID", "Theme"}, {"Volume", "0.5"}}, "AudioMusicChart", "1");
  ChartRows::LoadParsedDef(withoutVolume, {{"DefID", "2"}, {"BundleID", "Theme"}}, "AudioMusicChart", "2");
  EXPECT_FLOAT_EQ(withVolume.volume, 0.5f);
  EXPECT_FLOAT_EQ(withoutVolume.volume, -1.0f);
  EXPECT_FLOAT_EQ(AudioMusicDef().volume, 1.0f);

  // Both name columns are filled on purpose: LocalizedName first supplies "1", and LocalizationRef
  // then has to win with "17599".
  UserVarDef var;
  ChartRows::LoadParsedDef(var, {{"DefID", "3"}, {"Type", "2"}, {"LocalizedName", "1"}, {"LocalizationRef", "17599"}},
                           "UserVarsChart", "3");
  EXPECT_EQ(var.type, UserVarDef::EVarType::BIT_FIELD);
  EXPECT_EQ(var.LocalizationDefID(), "17599");
  EXPECT_EQ(var.localizedNameID, "17599") << "replaces the purchasable's name id";
}

}  // namespace
