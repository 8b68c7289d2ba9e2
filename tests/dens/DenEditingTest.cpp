// Editing a den while decorating: the behaviour plug-ins a data object sets up on an item, the
// ground-and-wall rule of the movement, clearing the whole den, pet placements and portals among
// the pending changes, and the selection sounds.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/audio/CoreAudioManager.h"
#include "core/audio/CoreAudioSource.h"
#include "core/messaging/MessageManager.h"
#include "data/defs/DenDefs.h"
#include "dens/DenAccessoryDataObject.h"
#include "dens/DenItem.h"
#include "dens/DenItemManager.h"
#include "dens/DenManager.h"
#include "dens/behaviours/DenAccessoryBehaviour.h"
#include "dens/behaviours/DenAccessoryBehaviourPlugins.h"
#include "engine/Asset.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "model/DenAccessoryInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "support/TestRuntime.h"

namespace {

using Engine::GameObject;

class CountingBehaviour final : public DenAccessoryBehaviour {
  KVRT_TYPE(CountingBehaviour, DenAccessoryBehaviour, "CountingBehaviour")
};

template <bool Previews>
class CountingRecord final : public DenAccessoryBehaviourDataFor<CountingBehaviour> {
 public:
  bool UseInUI() const override { return Previews; }
};

std::shared_ptr<DenAccessoryInfo> Record(int32_t invId) {
  auto def = std::make_shared<DenAccessoryDef>();
  def->defID = "1101";
  def->defName = "Floor_Chair";
  auto record = std::make_shared<DenAccessoryInfo>(def, "1", "2", "3", "4");
  record->invId = invId;
  return record;
}

std::vector<CountingBehaviour*> Behaviours(GameObject* object) { return object->GetComponents<CountingBehaviour>(); }

TEST(DenBehaviourPluginsTest, EachSetUpAddsItsOwnComponentWithItsOwnCopies) {
  TestRuntime t;
  auto* shared = Engine::Asset::Make<CountingRecord<true>>();
  auto* hidden = Engine::Asset::Make<CountingRecord<false>>();
  auto* data = Engine::Asset::Make<DenAccessoryDataObject>();
  data->behaviourData = {shared, shared, hidden};
  GameObject* first = GameObject::Create("first");
  GameObject* second = GameObject::Create("second");
  const auto one = Record(1), two = Record(2);

  DenAccessoryBehaviours::SetupOn(data, first, one, false, false, false);
  DenAccessoryBehaviours::SetupOn(data, second, two, false, false, false);
  ASSERT_EQ(Behaviours(first).size(), 3u) << "a record listed twice adds two components";
  ASSERT_EQ(Behaviours(second).size(), 3u);
  for (CountingBehaviour* b : Behaviours(first)) EXPECT_EQ(b->info, one) << "the first item keeps its own record";
  for (CountingBehaviour* b : Behaviours(second)) EXPECT_EQ(b->info, two);
  EXPECT_EQ(shared->Info(), two) << "the shared record describes only the latest set-up";

  GameObject* preview = GameObject::Create("shop preview");
  DenAccessoryBehaviours::SetupOn(data, preview, one, true, true, true);
  ASSERT_EQ(Behaviours(preview).size(), 2u) << "a preview takes only the records wanted on previews";
  for (CountingBehaviour* b : Behaviours(preview)) {
    EXPECT_TRUE(b->isUI);
    EXPECT_TRUE(b->isInShop);
  }
  GameObject* popup = GameObject::Create("item received");
  DenAccessoryBehaviours::SetupOn(data, popup, one, true, false, false);
  EXPECT_EQ(Behaviours(popup).size(), 3u) << "the item-received popup sets up every record";

  GameObject* bare = GameObject::Create("no data");
  DenAccessoryBehaviours::SetupOn(nullptr, bare, one, false, false, false);
  auto* empty = Engine::Asset::Make<DenAccessoryDataObject>();
  DenAccessoryBehaviours::SetupOn(empty, bare, one, false, false, false);
  EXPECT_TRUE(Behaviours(bare).empty());
  EXPECT_EQ(t.log().Count("rror"), 0u) << t.log().Dump();
}

TEST(DenBehaviourPluginsTest, EveryPluginRecordIsFoundByName) {
  const auto& names = DenAccessoryBehaviourPlugins::Names();
  EXPECT_EQ(names.size(), 29u);
  for (const std::string_view name : {"DenAccessoryBehaviourData_PhantomPortal", "DenAccessoryBehaviorData_Teleporter",
                                      "DenAccessoryBehaviourData_TappableTimeline_SuperDisco"})
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
  for (const std::string_view name : names) EXPECT_NE(Engine::TypeRegistry::Find(name), nullptr) << name;
  for (const char* behaviour : {"DenAccessoryBehaviour_Spin", "DenAccessoryBehavior_ScrapNotes"})
    EXPECT_NE(Engine::TypeRegistry::Find(behaviour), nullptr) << behaviour;
}

TEST(DenMovementRuleTest, GroundAndWallAreMoreThan50DegreesApart) {
  struct Case {
    Engine::Vector3 up, normal;
    bool between;
  };
  const Case cases[] = {
      {{0, 1, 0}, {0, 1, 0}, false},        // floor to floor
      {{0, 1, 0}, {1, 0, 0}, true},         // floor to a wall
      {{0, 1, 0}, {0.6f, 0.8f, 0}, false},  // about 37 degrees: a slope
      {{0, 1, 0}, {0.8f, 0.6f, 0}, true},   // about 53 degrees
      {{0, 0, 0}, {1, 0, 0}, false},        // no up axis
      {{0, 1, 0}, {0, 0, 0}, false},        // no normal
  };
  for (const Case& c : cases)
    EXPECT_EQ(DenItemManager::MovingBetweenGroundAndWall(c.up, c.normal), c.between)
        << c.normal.x << " " << c.normal.y << " " << c.normal.z;
  EXPECT_TRUE(DenItemManager::IsOnGround({0, 0.5f, 0.866f}));
  EXPECT_FALSE(DenItemManager::IsOnGround({0, 0.49f, 0.87f}));
}

class DenEditingTest : public ::testing::Test {
 protected:
  DenEditingTest() {
    DenItemManager::Reset();
    DenItemManager::SetLimits(0.5f, 0.5f, 2.0f);
    bus_ = GameObject::Create("MessageManager")->AddComponent<MessageManager>();
    bus_->InitInternal();
    bus_->Init();
    me_ = UserInfo::Create("kid", UserNameStatus::Moderated, 42);
    me_->accountType = AccountType::PremiumMember;
    UserInfo::Me::SetUser(me_);
    DenManager::SetShownDen(true, me_);
    manager_ = GameObject::Create("DenItemManager")->AddComponent<DenItemManager>();
    manager_->InitInternal();
  }
  ~DenEditingTest() override {
    CoreAudioManager::playWatcher = nullptr;
    manager_->DeinitInternal();
    DenItemManager::Reset();
    DenManager::SetShownDen(false, nullptr);
    UserInfo::Me::SetUser(nullptr);
    UserInfo::Clear();
    bus_->DeinitInternal();
  }
  DenItem* Place(int32_t invId, float x) {
    DenItemState::Placement where;
    where.position = {x, 0, 0};
    DenItemManager::OnDenState({std::make_shared<DenItemState>(Record(invId), true, where)});
    return DenItemManager::denItems().back().get();
  }
  static std::vector<std::string> Pending() {
    std::vector<std::string> out;
    for (const auto& state : DenItemManager::changedStates()) state->AddToServerResponse(out);
    return out;
  }

  TestRuntime t_;
  MessageManager* bus_ = nullptr;
  DenItemManager* manager_ = nullptr;
  std::shared_ptr<UserInfo> me_;
};

TEST_F(DenEditingTest, ClearingTheDenRecordsEveryItemAndSurfaceAsPutAway) {
  Place(10, 0);
  Place(11, 1);
  DenItemManager::currentWallpaper = Record(20);
  DenItemManager::currentFlooring = Record(21);
  DenItemManager::ClearAllDenItems(true);
  EXPECT_TRUE(DenItemManager::denItems().empty());
  EXPECT_FALSE(DenItemManager::IsPlaced(10));
  EXPECT_EQ(DenItemManager::currentWallpaper, nullptr);
  EXPECT_EQ(DenItemManager::currentFlooring, nullptr);
  // Items last to first, then the flooring, then the wallpaper.
  EXPECT_EQ(Pending(), (std::vector<std::string>{"11", "0", "10", "0", "21", "0", "20", "0"}));

  Place(12, 2);
  DenItemManager::SendDenStateChange();
  DenItemManager::ClearAllDenItems(false);
  EXPECT_TRUE(DenItemManager::denItems().empty());
  EXPECT_TRUE(DenItemManager::changedStates().empty()) << "a den switch records nothing";
}

TEST_F(DenEditingTest, APortalWithoutABuddyIsClearedAndSentAtOnce) {
  DenItem* portal = Place(30, 0);
  portal->denAccessoryInfo->portalDbUserId = 77;
  portal->denAccessoryInfo->portalUsername = "friend";
  DenItemManager::SetPortal(portal, std::nullopt, "");
  EXPECT_TRUE(DenItemManager::changedStates().empty()) << "sent at once";
  EXPECT_EQ(portal->denAccessoryInfo->portalDbUserId, 0);
  EXPECT_EQ(portal->denAccessoryInfo->portalUsername, "");
}

TEST_F(DenEditingTest, OnlyANewSelectionWhileDecoratingPlaysItsSound) {
  std::vector<std::string> played;
  CoreAudioManager::playWatcher = [&](const std::string& line) { played.push_back(line); };
  manager_->itemPlacedSound = GameObject::Create("placed")->AddComponent<CoreAudioSource>();
  manager_->itemRemovedSound = GameObject::Create("removed")->AddComponent<CoreAudioSource>();
  DenItem* item = Place(40, 0);
  DenItemManager::TouchDenItem(item);
  EXPECT_TRUE(played.empty()) << "not decorating";
  DenItemManager::ResetDenItem();
  played.clear();
  auto* den = GameObject::Create("DenManager")->AddComponent<DenManager>();
  den->InitInternal();
  den->isCustomizing = true;
  DenItemManager::TouchDenItem(item);
  DenItemManager::TouchDenItem(item);
  DenItemManager::ResetDenItem();
  EXPECT_EQ(played, (std::vector<std::string>{"PlayUISound placed", "PlayUISound removed"}));
  den->isCustomizing = false;
  den->DeinitInternal();
}

}  // namespace
