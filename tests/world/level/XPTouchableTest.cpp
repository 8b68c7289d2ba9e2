// The achievement collectibles of levels: which levels show them, the one progress report a tap
// sends, and completion hiding every collectible of the achievement.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/catalogue/AchievementDefs.h"
#include "data/charts/AchievementsChartData.h"
#include "data/defs/LevelDef.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "support/client/NetHarness.h"
#include "world/RoomManager.h"
#include "world/Touchable.h"
#include "world/level/XPTouchable.h"

namespace {

using Engine::GameObject;

class XPTouchableTest : public ::testing::Test {
 protected:
  XPTouchableTest() : net_(true, 0.1) {}
  void SetUp() override {
    // The list of live collectibles is static. Entries left by an earlier test would upset the
    // counts checked below.
    XPTouchable::ResetStatics();
    room_ = GameObject::Create("RoomManager")->AddComponent<RoomManager>();
    room_->InitInternal();
    // Level 1468 of type WORLD is the current level unless a test changes it, and the level lists
    // are matched against it.
    Level("1468", ELevelType::WORLD);
    auto* chart = GameObject::Create("achievements")->AddComponent<AchievementsChartData>();
    chart->SetInstance();
    // This is the only achievement in the chart. The id 71111 used further down is therefore one
    // without a definition.
    auto def = std::make_shared<AchievementsDef>();
    def->defID = "71110";
    chart->CacheDef(def);
  }
  void TearDown() override {
    // The manager is shut down while its object still exists, then destroyed, and only then are
    // the statics cleared. The current level is a static of its own and would outlive the test.
    room_->DeinitInternal();
    Engine::Object::DestroyImmediate(room_->gameObject());
    RoomManager::ResetStatics();
    RoomManager::currentLevelDef.reset();
    XPTouchable::ResetStatics();
  }
  void Level(const std::string& id, ELevelType type) {
    auto level = std::make_shared<LevelDef>();
    level->defID = id;
    level->levelType = type;
    RoomManager::currentLevelDef = level;
  }
  // Neither MOnEnable nor Initialize is called here, so each test chooses when a collectible is
  // registered and set up. The achievement id also keeps its default, which is 71110 as the tap
  // test shows.
  XPTouchable* Make(const std::string& name, std::vector<std::string> levels, std::vector<int32_t> types = {}) {
    auto* xp = GameObject::Create(name)->AddComponent<XPTouchable>();
    for (std::string& id : levels) xp->_levelRequirementInfos.push_back({std::move(id)});
    xp->_levelTypeRequirement = std::move(types);
    // With this set, completion can be seen from outside as an inactive object.
    xp->_disableGameObjectWhenAchieved = true;
    return xp;
  }
  std::vector<std::vector<std::string>> Progress() {
    std::vector<std::vector<std::string>> sent;
    for (const SentRequest& r : net_.Sent())
      if (r.command == "qpr") sent.emplace_back(r.parameters.begin(), r.parameters.begin() + 4);
    return sent;
  }

  TestSupport::NetHarness net_;
  RoomManager* room_ = nullptr;
};

TEST_F(XPTouchableTest, TheLevelListsDecideWhereACollectibleShows) {
  struct Case {
    const char* name;
    std::vector<std::string> levels;
    std::vector<int32_t> types;
    bool hidden;
  };
  const std::vector<Case> cases = {
      {"no lists", {}, {}, true},
      {"this level", {"1468"}, {}, false},
      {"another level", {"1446"}, {}, true},
      {"an invalid id", {"-1"}, {}, true},
      {"this level's type", {}, {static_cast<int32_t>(ELevelType::WORLD)}, false},
      {"another type, this level", {"1468"}, {static_cast<int32_t>(ELevelType::DEN)}, false},
      {"another type only", {}, {static_cast<int32_t>(ELevelType::DEN)}, true},
  };
  // One match in either list is enough, so a level listed by id shows even when the type list
  // names another type. Two empty lists match nothing and hide the collectible; they do not mean
  // everywhere.
  for (const Case& c : cases) EXPECT_EQ(Make(c.name, c.levels, c.types)->IsLevelHidden(), c.hidden) << c.name;
  // Without a current level nothing can match, so the collectible hides even though its list is
  // filled.
  RoomManager::currentLevelDef.reset();
  EXPECT_TRUE(Make("no level", {"1468"})->IsLevelHidden());
}

TEST_F(XPTouchableTest, AHiddenCollectibleGoesAndAShownOneBecomesATapTarget) {
  XPTouchable* hidden = Make("hidden", {});
  // Initialize destroys the object when the level does not qualify. The Ref can still be asked
  // after the frame, while the raw pointer may not be used any more.
  Engine::Ref<XPTouchable> gone(hidden);
  hidden->Initialize();
  net_.t().Frames(1);
  EXPECT_FALSE(gone);

  XPTouchable* shown = Make("shown", {"1468"});
  // The radius is read when Initialize builds the collider, so it is set before that call.
  shown->_sphereColliderRadius = 0.75f;
  shown->Initialize();
  auto* sphere = shown->gameObject()->GetComponent<Engine::SphereCollider>();
  ASSERT_NE(sphere, nullptr);
  // A trigger can be hit by a tap without blocking anyone who walks through it.
  EXPECT_TRUE(sphere->isTrigger());
  EXPECT_FLOAT_EQ(sphere->radius(), 0.75f);
  auto* touchable = shown->gameObject()->GetComponent<Touchable>();
  ASSERT_NE(touchable, nullptr);
  EXPECT_TRUE(touchable->isTappable);
  EXPECT_FALSE(touchable->isSelectable);
  EXPECT_FALSE(touchable->isDraggable);
}

TEST_F(XPTouchableTest, TheFirstTapReportsOneProgressAndCompletionHidesTheAchievementsCollectibles) {
  XPTouchable* first = Make("first", {"1468"});
  XPTouchable* second = Make("second", {"1468"});
  XPTouchable* other = Make("other", {"1468"});
  // This one shares the level but belongs to another achievement, so it must stay untouched by
  // what happens to the first two.
  other->achievementDefID = "71111";
  for (XPTouchable* xp : {first, second, other}) {
    xp->MOnEnable();
    xp->Initialize();
  }
  // Enabling puts each collectible on the static list, which is what SetCompleteAll walks through
  // later.
  ASSERT_EQ(XPTouchable::_xpTouchables.size(), 3u);

  first->TouchTap(nullptr);
  // The second tap arrives before any reply could have confirmed the first, so the collectible has
  // to remember by itself that it has reported.
  first->TouchTap(nullptr);
  EXPECT_EQ(Progress(), (std::vector<std::vector<std::string>>{{"1", "71560", "1", "71110"}}));
  EXPECT_FALSE(first->gameObject()->activeSelf()) << "collected at once";
  // The second collectible of the same achievement stays until completion is announced. A tap
  // hides only the one that was tapped.
  EXPECT_TRUE(second->gameObject()->activeSelf());

  other->TouchTap(nullptr);
  // The count is still the 1 from the earlier tap.
  EXPECT_EQ(Progress().size(), 1u) << "an achievement without a def sends nothing";

  XPTouchable::SetCompleteAll("71110");
  EXPECT_FALSE(second->gameObject()->activeSelf());
  EXPECT_TRUE(other->gameObject()->activeSelf());
  // Of the three entries one is left: both collectibles of 71110 are off the list, the tapped one
  // included. The size is asserted first because the next line reads index 0.
  ASSERT_EQ(XPTouchable::_xpTouchables.size(), 1u);
  EXPECT_EQ(XPTouchable::_xpTouchables[0].get(), other);
}

}  // namespace
