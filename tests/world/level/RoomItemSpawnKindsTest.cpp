// The nocturnal animal keeps only the animal its spawn location's fact names (none when no model
// lists it), opens that fact's window on a tap and is used once the prize is collected; without a
// location it logs and keeps every group. The shovel is used as any room item.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/routines/WaitController.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "support/client/NetHarness.h"
#include "ui/journey/UI_Window_Facts.h"
#include "world/Touchable.h"
#include "world/level/LevelEventManager.h"
#include "world/level/RoomItemSpawnKinds.h"

namespace {

using Engine::GameObject;

// Items are built under a real parent and child hierarchy, and the outcome is read from the
// recorded fact windows and the sent "riu" requests.
class RoomItemSpawnKindsTest : public ::testing::Test {
 protected:
  RoomItemSpawnKindsTest() : net_(true, 0.1) {
    OV::Waiters::WaitController::Init();
    me_ = UserInfo::Create("Player", UserNameStatus::Unknown, 7);
    UserInfo::Me::SetUser(me_);
    // The list of opened windows is static and outlives a test, so it is emptied on both sides of
    // each one.
    UI_Window_Facts::opened.clear();
  }
  ~RoomItemSpawnKindsTest() override {
    UserInfo::Me::SetUser(nullptr);
    UI_Window_Facts::opened.clear();
  }
  // A nocturnal item with an owl ("66701") and a bat ("66702") under a spot naming `fact`
  // (no spot with `fact` null).
  RoomItemSpawn_NocturnalAnimals* Nocturnal(const char* fact) {
    GameObject* item = GameObject::Create("Nocturnal");
    if (fact) {
      GameObject* spot = GameObject::Create("Spot");
      spot->AddComponent<LevelEventSpawnLocation_NocturnalFact>()->assignedFact = fact;
      // The spot must be the parent before the item starts, because the start is when the item
      // looks for its location's fact.
      item->transform()->SetParent(spot->transform(), false);
    }
    GameObject* target = GameObject::Create("Body");
    target->transform()->SetParent(item->transform(), false);
    // Each call overwrites this, so after a second call a tap reaches the newer item.
    target_ = target->AddComponent<Touchable>();
    auto* animals = item->AddComponent<RoomItemSpawn_NocturnalAnimals>();
    for (const char* id : {"66701", "66702"}) {
      GameObject* group = GameObject::Create(std::string("Animal") + id);
      // Both groups begin hidden. Seeing one active later therefore shows that the component
      // switched it on.
      group->SetActive(false);
      groups_.push_back(group);
      animals->factModels.push_back({id, group});
    }
    // Setup comes before MStart and passes the 1.5 s gift delay that the timings below are
    // measured against.
    animals->Setup("", "night-1", nullptr, std::nullopt, false, 1.5f);
    animals->MStart();
    return animals;
  }
  size_t Uses() {
    // The comparison adds 1 for a match and 0 otherwise.
    size_t n = 0;
    for (const SentRequest& r : net_.Sent()) n += r.command == "riu";
    return n;
  }
  void Seconds(float s) { net_.t().Frames(static_cast<int>(s / 0.1f + 0.5f)); }

  TestSupport::NetHarness net_;
  std::shared_ptr<UserInfo> me_;
  Touchable* target_ = nullptr;
  // References rather than raw pointers, so that a destroyed group can be tested for and reads as
  // false.
  std::vector<Engine::Ref<GameObject>> groups_;
};

TEST_F(RoomItemSpawnKindsTest, TheLocationsFactPicksTheAnimalAndATapOpensItsFactThenUsesTheItem) {
  Nocturnal("66702");
  ASSERT_EQ(groups_.size(), 2u);
  // Destruction takes effect with the frame, so the groups are checked after it.
  net_.t().Frames(1);
  EXPECT_FALSE(groups_[0]) << "the owl is destroyed";
  ASSERT_TRUE(groups_[1]);
  EXPECT_TRUE(groups_[1]->activeSelf()) << "the bat is shown";
  target_->TouchTap();
  ASSERT_EQ(UI_Window_Facts::opened.size(), 1u);
  EXPECT_EQ(UI_Window_Facts::opened[0].factId, "66702");
  // The window is told the name of the item's own object, not that of the spot above it.
  EXPECT_EQ(UI_Window_Facts::opened[0].worldLocation, "Nocturnal");
  EXPECT_TRUE(UI_Window_Facts::opened[0].awardExperience);
  // Twelve frames stop short of the 1.5 s delay, and six more bring the total to 1.8 s, past it.
  Seconds(1.2f);
  EXPECT_EQ(Uses(), 0u) << "the gift delay after the collected prize";
  Seconds(0.6f);
  EXPECT_EQ(Uses(), 1u);
}

TEST_F(RoomItemSpawnKindsTest, AFactNoModelListsDestroysEveryAnimalAndNoLocationKeepsThem) {
  // "66799" matches neither model, so the item has no animal to keep.
  Nocturnal("66799");
  net_.t().Frames(1);
  EXPECT_FALSE(groups_[0]);
  EXPECT_FALSE(groups_[1]);
  // The helper appends, so without this the indexes 0 and 1 would still point at the first item's
  // destroyed groups.
  groups_.clear();
  Nocturnal(nullptr);
  net_.t().Frames(1);
  EXPECT_TRUE(groups_[0] && groups_[1]) << "kept";
  EXPECT_EQ(net_.t().log().Count("Nocturnal Facs: Cannot find nocturnal spawn location script"), 1u);
  target_->TouchTap();
  EXPECT_TRUE(UI_Window_Facts::opened.empty()) << "no fact to show";
  // Two seconds is beyond the 1.5 s delay. The first item was never tapped, so the single use
  // counted belongs to the second.
  Seconds(2);
  EXPECT_EQ(Uses(), 1u) << "used as a plain room item";
}

TEST_F(RoomItemSpawnKindsTest, TheShovelIsUsedAsAnyRoomItem) {
  GameObject* item = GameObject::Create("Shovel");
  // The target sits on a child, so the shovel has to search below its own object to hear the tap.
  GameObject* handle = GameObject::Create("Handle");
  handle->transform()->SetParent(item->transform(), false);
  auto* target = handle->AddComponent<Touchable>();
  auto* shovel = item->AddComponent<RoomItemSpawn_Shovel>();
  shovel->Setup("", "shovel-1", nullptr, std::nullopt, false, 1.5f);
  shovel->MStart();
  target->TouchTap();
  EXPECT_FALSE(target->enabled());
  Seconds(1.7f);
  ASSERT_EQ(Uses(), 1u);
  // The first parameter is the identifier given to Setup.
  EXPECT_EQ(net_.Sent().back().parameters[0], "shovel-1");
}

}  // namespace
