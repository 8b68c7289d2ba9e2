// Levels on the sample content: the scene and bundle of a load from the overrides available now,
// the additive lists, entry rules, the look-up by scene name and the enabling behaviour.
#include "data/charts/LevelChartData.h"

#include <gtest/gtest.h>

#include "ChartSession.h"
#include "data/defs/BundledDef.h"
#include "data/defs/LevelOverrideDef.h"
#include "engine/GameObject.h"
#include "util/core/CoreDateUtils.h"

namespace {

using Strings = std::vector<std::string>;

class LevelChartDataTest : public charttest::ChartSession {
 protected:
  void SetUp() override {
    ChartSession::SetUp();
    // Fixes today at 10 June 2024, so which overrides and calendars are current does not depend on
    // the day the tests run.
    CoreDateUtils::SetWorldClock([] { return DateTime(2024, 6, 10); });
  }
  void TearDown() override {
    // The clock is set through a static function and would otherwise stay fixed for the tests that
    // run afterwards.
    CoreDateUtils::SetWorldClock(nullptr);
    ChartSession::TearDown();
  }
  static std::shared_ptr<LevelDef> Level(const char* id) {
    auto def = LevelChartData::GetDefWithDefID(id);
    // ASSERT macros work only in functions that return void, so this can only record the failure;
    // callers check for null themselves before using the def.
    EXPECT_NE(def, nullptr) << id;
    return def;
  }
};

TEST_F(LevelChartDataTest, HighestPriorityOverrideGivesTheScene) {
  auto forest = Level("90700");
  ASSERT_NE(forest, nullptr);
  EXPECT_EQ(forest->EngineLevelName(), "Forest_Winter");
  EXPECT_EQ(forest->BundleID(), "Forest_Winter");
  // The row's own scene name stays readable beside the override's: Forest here, Forest_Winter from
  // EngineLevelName.
  EXPECT_EQ(forest->OwnEngineLevelName(), "Forest");
  EXPECT_TRUE(forest->AdditiveEngineLevelNames().empty());
  ASSERT_EQ(forest->CurrentOverrideDefs().size(), 2u);
  EXPECT_EQ(forest->CurrentOverrideDefs()[0]->defID, "90710");
  EXPECT_EQ(forest->shadowLightRotation.y, 20);
  EXPECT_TRUE(forest->isSharded);
  EXPECT_TRUE(forest->IsAvailable());
}

TEST_F(LevelChartDataTest, SceneAndBundleMayComeFromDifferentOverrides) {
  auto split = Level("90701");
  ASSERT_NE(split, nullptr);
  // Scene and bundle are chosen separately, so the bundle ID need not match the scene name:
  // Forest_Spring loads from Split_B5.
  EXPECT_EQ(split->EngineLevelName(), "Forest_Spring");
  EXPECT_EQ(split->BundleID(), "Split_B5");
}

TEST_F(LevelChartDataTest, AdditiveOverridesNeedABundle) {
  auto snowy = Level("90703");
  ASSERT_NE(snowy, nullptr);
  EXPECT_EQ(snowy->AdditiveEngineLevelNames(), (Strings{"Snow_Props"}));
  EXPECT_EQ(snowy->AdditiveBundleIDs(), (Strings{"Snow_Props"}));
  // Additive overrides only add to the lists; the level's main scene and bundle stay its own.
  EXPECT_EQ(snowy->EngineLevelName(), "Snowy");
  EXPECT_EQ(snowy->BundleID(), "Snowy");
  EXPECT_FALSE(snowy->IsAvailable()) << "its calendar starts in 2100";
  EXPECT_TRUE(snowy->ForcePlayAsPet());
}

TEST_F(LevelChartDataTest, WithoutOverridesTheLevelsOwnValues) {
  auto plain = Level("90704");
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->EngineLevelName(), "Plain");
  EXPECT_EQ(plain->BundleID(), "Plain");
  EXPECT_TRUE(plain->AdditiveBundleIDs().empty());
  EXPECT_TRUE(plain->IsAvailable()) << "a missing calendar leaves the level available";
  plain->SetEngineLevelName("Renamed");
  // No override comes before the level's own name here, so the new name is answered at once.
  EXPECT_EQ(plain->EngineLevelName(), "Renamed");
}

TEST_F(LevelChartDataTest, EntryRules) {
  auto party = Level("90702");
  auto split = Level("90701");
  ASSERT_TRUE(party && split);
  EXPECT_TRUE(party->ForcePlayAsPet()) << "a pet party forces pet play whatever its cell";
  EXPECT_FALSE(split->ForcePlayAsPet());
  // Avatars and pets are checked apart: the party lets avatar 999 in but refuses pet 8, while
  // split takes avatar 101 and refuses 103.
  EXPECT_TRUE(party->IsAvatarAllowed("999"));
  EXPECT_TRUE(split->IsAvatarAllowed("101"));
  EXPECT_FALSE(split->IsAvatarAllowed("103"));
  EXPECT_TRUE(party->IsPetAllowed("7"));
  EXPECT_FALSE(party->IsPetAllowed("8"));
  EXPECT_EQ(party->environmentType, LevelEnvironmentType::SKY);
  EXPECT_EQ(party->levelType, ELevelType::PETPARTY);
}

TEST_F(LevelChartDataTest, LookUpBySceneName) {
  struct Case {
    const char* scene;
    const char* id;  // nullptr: none
  } cases[] = {{"Forest", "90700"}, {"Forest_Spring", "90700"}, {"EpicDen", "32838"}, {"Nowhere", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    auto def = LevelChartData::GetLevelDefWithEngineLevelName(c.scene);
    if (c.id) {
      ASSERT_NE(def, nullptr);
      EXPECT_EQ(def->defID, c.id);
    } else {
      EXPECT_EQ(def, nullptr);
    }
  }
  EXPECT_EQ(Logged("Unable to find Level Def with level name Nowhere"), 1u);
  EXPECT_EQ(BundledDef::bundleRootDict().at("LevelChart"), "Levels/");
}

TEST_F(LevelChartDataTest, Enabling) {
  Engine::GameObject* owner = Engine::GameObject::Create("Owner");
  Engine::GameObject* shown = Engine::GameObject::Create("Shown");
  Engine::GameObject* hidden = Engine::GameObject::Create("Hidden");
  auto* enabling = owner->AddComponent<LevelChartEnabling>();
  enabling->levelID = "90700";
  enabling->gameObjectReferencesEnabled = {shown};
  enabling->gameObjectReferencesDisabled = {hidden};
  // Starts inactive so that its activation can be seen. 90700 is available, so MStart switches the
  // enabled list on and the disabled list off, and leaves the owner alone.
  shown->SetActive(false);
  enabling->MStart();
  EXPECT_TRUE(shown->activeSelf());
  EXPECT_FALSE(hidden->activeSelf());
  EXPECT_TRUE(owner->activeSelf());

  auto* alone = Engine::GameObject::Create("Alone")->AddComponent<LevelChartEnabling>();
  // 90703 has a row, but its calendar starts in 2100. An unavailable level is handled and logged
  // like a missing def, and without references the component switches off its own object.
  alone->levelID = "90703";
  alone->MStart();
  EXPECT_FALSE(alone->gameObject()->activeSelf());
  EXPECT_GE(Logged("Failed to find def Alone"), 1u);
}

}  // namespace
