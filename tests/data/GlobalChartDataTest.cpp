// Global settings on the sample charts: typed getters and their defaults, the parsed tables and
// word sets, and the enabling behaviour.
#include "data/charts/GlobalChartData.h"

#include <gtest/gtest.h>

#include "ChartSession.h"
#include "data/ChartRows.h"
#include "engine/GameObject.h"

namespace {

// Adds nothing to the session fixture; it only gives the suite its own name, so each test below
// starts from the session that ChartSession prepares.
class GlobalChartDataTest : public charttest::ChartSession {};

// A default stands in only where the chart has no row for the id. A row that exists gives its own
// cell, even when that cell is 0 or an empty string.
TEST_F(GlobalChartDataTest, TypedGettersGiveTheDefaultOnlyWithoutADef) {
  EXPECT_EQ(GlobalChartData::GetIntWithDefID("17398", 5), 200);
  EXPECT_EQ(GlobalChartData::GetIntWithDefID("12345", 5), 5);
  EXPECT_EQ(Logged("Unable to find DefID: 12345 on GlobalChart"), 0u) << "a first miss is silent";
  // The log counts add up over the test, so the order of reads matters: after the first miss the
  // count is 0, and this second miss of the same id brings it to 1.
  EXPECT_EQ(GlobalChartData::GetIntWithDefID("12345", 6), 6);
  EXPECT_EQ(Logged("Unable to find DefID: 12345 on GlobalChart"), 1u);
  EXPECT_FLOAT_EQ(GlobalChartData::GetFloatWithDefID("12345", 2.5f), 2.5f);
  EXPECT_EQ(GlobalChartData::GetStringWithDefID("12345", "fallback"), "fallback");
  EXPECT_TRUE(GlobalChartData::GetBoolWithDefID("12345", true));
  // A def's own values, whatever the caller's default.
  EXPECT_EQ(GlobalChartData::GetIntWithDefID("51352", 5), 0);
  // The row exists, with 200 as its integer, but its string cell is empty, so the answer is the
  // empty string and not "x".
  EXPECT_EQ(GlobalChartData::GetStringWithDefID("17398", "x"), "");
  EXPECT_FLOAT_EQ(GlobalChartData::GetFloatWithDefID("90004"), 2.5f);
  EXPECT_EQ(GlobalChartData::GetStringWithDefID("90004"), "on");
  EXPECT_TRUE(GlobalChartData::GetBoolWithDefID("90004"));
  EXPECT_EQ(GlobalChartData::GetIntWithDefName("Flag_On"), 7);
  EXPECT_EQ(GlobalChartData::GetStringWithDefName("Flag_On"), "on");
  // This miss by name logs nothing; the next read of the same name, with true as its third
  // argument, leaves one entry.
  EXPECT_EQ(GlobalChartData::GetIntWithDefName("No_Such_Setting", 3), 3);
  EXPECT_EQ(Logged("Unable to find DefName: No_Such_Setting"), 0u);
  EXPECT_FALSE(GlobalChartData::GetBoolWithDefName("No_Such_Setting", false, true));
  EXPECT_EQ(Logged("Unable to find DefName: No_Such_Setting on GlobalChart"), 1u);
}

// A malformed row of the chart's own form: the load stops at the empty integer cell.
TEST_F(GlobalChartDataTest, AnEmptyIntegerCellStopsTheLoadAtThatColumn) {
  // The header fixes the order of reading. DefID and DefName come before the empty Int cell and
  // are filled, while Float, String and Bool come after it and keep their defaults, although the
  // row holds 1.5, "unread" and 1.
  const std::vector<std::string> header{"DefID", "DefName", "Int", "Float", "String", "Bool", "Description"};
  std::vector<std::string> tokens;
  const std::string line = "90003,Empty_Int,,1.5,unread,1,An empty integer cell stops the load";
  GlobalDef def;
  ChartRows::LoadParsedDef(def, ChartRows::ParseRow(line, header, tokens), "GlobalChart", line);
  EXPECT_EQ(def.defName, "Empty_Int");
  EXPECT_EQ(def.intValue, 0);
  EXPECT_EQ(def.stringValue, "") << "later columns stay unread";
  EXPECT_FALSE(def.boolValue);
  EXPECT_EQ(Logged("Above exception occured when parsing line 90003"), 1u);
}

// The sample chart is clean: every global reads without an error.
TEST_F(GlobalChartDataTest, EveryGlobalOfTheSampleChartReads) {
  const std::vector<std::string> ids = GlobalChartData::GetDefIDs();
  // Pins the number of rows, so a global added to or taken from the sample chart needs this count
  // changed too.
  ASSERT_EQ(ids.size(), 80u);
  for (const std::string& id : ids) EXPECT_NE(GlobalChartData::GetDefWithDefID(id), nullptr) << id;
  EXPECT_EQ(t_->log().Count("", Engine::LogLevel::Exception), 0u) << t_->log().Dump();
  EXPECT_EQ(Logged("Above exception occured"), 0u) << t_->log().Dump();
}

TEST_F(GlobalChartDataTest, PetTables) {
  // Indexed by level: 1 to 3 give 10, 20 and 30, while level 0 and the levels from 4 on give 0.
  const int xp[] = {0, 10, 20, 30, 0, 0};
  for (int level = 0; level < 6; ++level) {
    SCOPED_TRACE(level);
    EXPECT_EQ(GlobalChartData::GetPetXpToNextLevel(level), xp[level]);
  }
  // Negative levels must answer 0 as well and not be used as an index.
  EXPECT_EQ(GlobalChartData::GetPetXpToNextLevel(-1), 0);
  EXPECT_EQ(GlobalChartData::GetPetXpToNextLevel(-100), 0);
  // Costs already begin at level 0, unlike the xp values: 5, then 6, then 0 from level 2.
  EXPECT_EQ(GlobalChartData::GetPetCostToNextLevel(0), 5);
  EXPECT_EQ(GlobalChartData::GetPetCostToNextLevel(1), 6);
  EXPECT_EQ(GlobalChartData::GetPetCostToNextLevel(2), 0);
  EXPECT_EQ(GlobalChartData::GetPetCostToNextLevel(-1), 0);
  EXPECT_EQ(GlobalChartData::GetMaxFitCheckItemsPerAvatar(), 12);
}

TEST_F(GlobalChartDataTest, PetTablesAreKeptAcrossAReload) {
  EXPECT_EQ(GlobalChartData::GetPetXpToNextLevel(1), 10);
  GlobalChartData::instance()->ClearParsedDefs();
  GlobalChartData::instance()->SetIsReloaded(false);
  // Level 3 was not read before the parsed defs were cleared, so the 30 shows that the whole table
  // is still there and not just the one answer given earlier.
  EXPECT_EQ(GlobalChartData::GetPetXpToNextLevel(3), 30);
}

TEST_F(GlobalChartDataTest, WordSets) {
  GlobalChartData* chart = GlobalChartData::instance();
  EXPECT_EQ(chart->DoNotAutoCorrectWords(), (std::set<std::string>{"brb", "lol", "omg"}));
  EXPECT_EQ(chart->CustomKeyboardLanguageList(), (std::set<std::string>{"fr", "ru"}));
}

TEST_F(GlobalChartDataTest, EnablingShowsExactlyWhenTheFlagDiffersFromInverse) {
  struct Case {
    const char* id;
    bool inverse;
    // The expected state is flag != inverse. 90004 has its flag on, so inverse hides the target;
    // 17398 has it off, so inverse shows it. 55555 has no def and counts as a flag that is off.
    bool active;
  } cases[] = {{"90004", false, true}, {"90004", true, false}, {"17398", false, false}, {"17398", true, true},
               {"55555", false, false}, {"55555", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.id) + (c.inverse ? " inverse" : ""));
    Engine::GameObject* owner = Engine::GameObject::Create("Owner");
    Engine::GameObject* target = Engine::GameObject::Create("Target");
    // Starts the target in the opposite state, so a case passes only if MStart really switches it.
    target->SetActive(!c.active);
    auto* enabling = owner->AddComponent<GlobalChartEnabling>();
    enabling->enableID = c.id;
    enabling->inverse = c.inverse;
    enabling->gameObjectReference = target;
    enabling->MStart();
    EXPECT_EQ(target->activeSelf(), c.active);
    // With a reference set, only the target is switched and the component's own object stays
    // active.
    EXPECT_TRUE(owner->activeSelf());
  }
  // The two 55555 cases each miss their def, and both owners are named "Owner", which gives at
  // least two entries.
  EXPECT_GE(Logged("Failed to find disabler def Owner"), 2u);
}

TEST_F(GlobalChartDataTest, EnablingWithoutAReferenceSwitchesItsOwnObject) {
  Engine::GameObject* owner = Engine::GameObject::Create("Owner");
  auto* enabling = owner->AddComponent<GlobalChartEnabling>();
  enabling->enableID = "90004";
  // The flag of 90004 is on and equals inverse, so the result is hidden. With no reference set,
  // that falls on the component's own object.
  enabling->inverse = true;
  enabling->MStart();
  EXPECT_FALSE(owner->activeSelf());
}

}  // namespace
