// Den replies routed as lines while the den's managers come and go: when the den event manager
// hands each reply over, and what the den item manager makes of a den state list.
#include "dens/DenEventManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/LoadingManager.h"
#include "app/PlatformManager.h"
#include "core/messaging/CoreMessageManager.h"
#include "data/defs/DenDefs.h"
#include "dens/DenAssignedPetItemState.h"
#include "dens/DenItemManager.h"
#include "dens/DenItemState.h"
#include "dens/DenManager.h"
#include "dens/HotSpotManager.h"
#include "engine/GameObject.h"
#include "model/DenAccessoryInfo.h"
#include "model/ItemRecords.h"
#include "model/ModelFixture.h"
#include "net/replies/XtRouter.h"
#include "net/replies/avatar/ItemMessages.h"
#include "support/client/NetHarness.h"
#include "ui/stores/UI_Popup_Member_Expired.h"
#include "util/InvariantNumber.h"
#include "world/RoomManager.h"

namespace {

using Ids = std::vector<int32_t>;

// One placed entry of a den state at x = invId hundredths: def, inventory id, x, y, z, four
// packed words, colours, portal user id and name, metadata, upgrades.
std::string PlacedAt(const std::string& defId, int32_t invId, int32_t x) {
  return "1%" + defId + "%" + Invariant::ToString(invId) + "%" + Invariant::ToString(x) +
         "%0%0%0%-1%-1%0%1%2%3%4%0%%%%";
}

Ids PlacedIds() {
  Ids ids;
  for (const auto& item : DenItemManager::denItems()) ids.push_back(item->denAccessoryInfo->invId);
  return ids;
}

template <class T>
T* MakeManager(const char* name) {
  T* manager = Engine::GameObject::Create(name)->AddComponent<T>();
  manager->InitInternal();
  return manager;
}

void DropManager(ManagerBase* manager) {
  if (!manager) return;
  manager->MOnDestroy();
  manager->DeinitInternal();
  Engine::Object::DestroyImmediate(manager->gameObject());
}

class DenEventManagerTest : public modeltest::ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    loading_ = MakeManager<LoadingManager>("LoadingManager");
    platform_ = MakeManager<PlatformManager>("PlatformManager");
    for (const char* id : {"501", "502", "503"}) {
      auto def = std::make_shared<DenAccessoryDef>();
      def->defID = id;
      defs_[id] = def;
      traits_[id] = {.kind = InventoryType::DenAccessory};
    }
    memberOnly_ = std::static_pointer_cast<DenAccessoryDef>(defs_["503"]);
    memberOnly_->isMemberOnly_ = true;
    AddDef("700", {.kind = InventoryType::DenAudio});
    DenItemManager::Reset();
    DenItemManager::SetLimits(1, 0.5f, 2);
    UI_Popup_Member_Expired::opened.clear();
    me_ = LogInAs("me");
    DenManager::SetShownDen(true, me_);
    events_ = MakeManager<DenEventManager>("DenEventManager");
    events_->MStart();
  }
  void TearDown() override {
    DropManager(events_);
    DropManager(items_);
    DropManager(den_);
    DropManager(hotSpots_);
    DenManager::SetShownDen(false, nullptr);
    DenManager::denInfo = nullptr;
    DenManager::CachedDenInfo = nullptr;
    DenManager::IsChangingDen = false;
    DenItemManager::Reset();
    Frames(1);  // the items' objects go while their manager is still there
    UI_Popup_Member_Expired::opened.clear();
    DropManager(loading_);
    DropManager(platform_);
    ModelTest::TearDown();
  }
  static void Arrive(const std::string& line) { Xt::XtRouter::OnStringMessage(XtReader::Split(line)); }
  void Frames(int n) { net_.t().Frames(n); }

  TestSupport::NetHarness net_;
  LoadingManager* loading_ = nullptr;
  PlatformManager* platform_ = nullptr;
  DenEventManager* events_ = nullptr;
  DenItemManager* items_ = nullptr;
  DenManager* den_ = nullptr;
  HotSpotManager* hotSpots_ = nullptr;
  std::shared_ptr<DenAccessoryDef> memberOnly_;
  std::shared_ptr<UserInfo> me_;
};

TEST_F(DenEventManagerTest, ADenStateWaitsForTheItemManagerTheLoadAndThreeFrames) {
  loading_->SetLoadingForTesting(true);
  Arrive("ds%-1%1%" + PlacedAt("501", 10, 100));
  Frames(5);
  EXPECT_TRUE(DenItemManager::denItems().empty()) << "no den item manager yet";
  items_ = MakeManager<DenItemManager>("DenItemManager");
  Frames(3);
  EXPECT_TRUE(DenItemManager::denItems().empty()) << "the level still loads";
  loading_->SetLoadingForTesting(false);
  Frames(1);
  EXPECT_EQ(PlacedIds(), (Ids{10}));

  Arrive("ds%-1%1%" + PlacedAt("502", 11, 100));
  Frames(2);
  EXPECT_EQ(PlacedIds(), (Ids{10})) << "never sooner than three frames";
  Frames(2);
  EXPECT_EQ(PlacedIds(), (Ids{10, 11}));
}

TEST_F(DenEventManagerTest, AListMovesPlacedItemsTakesOutThoseNotInUseAndLeavesTheRest) {
  items_ = MakeManager<DenItemManager>("DenItemManager");
  Arrive("ds%-1%3%" + PlacedAt("501", 10, 100) + PlacedAt("502", 11, 200) + PlacedAt("501", 12, 300));
  Frames(4);
  ASSERT_EQ(PlacedIds(), (Ids{10, 11, 12}));
  DenItem* const first = DenItemManager::denItems()[0].get();

  Arrive("ds%-1%3%" + PlacedAt("501", 10, 450) + "0%11%" + std::string("1%999%13%0%0%0%0%-1%-1%0%1%2%3%4%0%%%%"));
  Frames(4);
  EXPECT_EQ(PlacedIds(), (Ids{10, 12})) << "11 taken out, 12 not mentioned, 999 no den item def";
  EXPECT_EQ(DenItemManager::denItems()[0].get(), first) << "moved, not placed a second time";
  EXPECT_FLOAT_EQ(first->placement.position.x, 4.5f);
  EXPECT_EQ(DenItemManager::previousStates().size(), 2u);
}

TEST_F(DenEventManagerTest, MemberOnlyItemsInVisitedAndOwnDensOfNonMembers) {
  items_ = MakeManager<DenItemManager>("DenItemManager");
  const auto owner = UserInfo::Create("ann", UserNameStatus::Moderated, 30);
  DenManager::SetShownDen(false, owner);
  Arrive("ds%-1%2%" + PlacedAt("501", 10, 100) + PlacedAt("503", 11, 100));
  Frames(4);
  EXPECT_EQ(PlacedIds(), (Ids{10})) << "a visited den of a non-member shows no member-only item";
  EXPECT_TRUE(UI_Popup_Member_Expired::opened.empty());

  DenItemManager::Reset();
  DenManager::SetShownDen(true, me_);
  Arrive("ds%-1%2%" + PlacedAt("501", 10, 100) + PlacedAt("503", 11, 100));
  Frames(4);
  EXPECT_EQ(PlacedIds(), (Ids{10, 11})) << "the own den shows them";
  ASSERT_EQ(UI_Popup_Member_Expired::opened.size(), 1u);
  EXPECT_EQ(UI_Popup_Member_Expired::opened[0], (std::pair<std::string, std::string>{"", "57353"}));
}

TEST_F(DenEventManagerTest, AnErrorListThrowsAwayThePlacedItemsAndPendingChangesAndRebuilds) {
  items_ = MakeManager<DenItemManager>("DenItemManager");
  Arrive("ds%-1%2%" + PlacedAt("501", 9, 100) + PlacedAt("502", 11, 100));
  Frames(4);
  DenItemManager::ModifyDenState(DenItemManager::denItems()[0]->denAccessoryInfo, nullptr, false, false, -1, "");
  DenItemManager::changedPetStates().push_back(std::make_shared<DenAssignedPetItemState>(
      8, false, nullptr, false, Engine::Vector3{}, Engine::Vector3{}, Engine::Vector3{}));

  Arrive("dsERR%-1%3%" + PlacedAt("502", 10, 123) + "0%11%" + PlacedAt("501", 12, 0));
  EXPECT_EQ(PlacedIds(), (Ids{9, 11})) << "held like the den state";
  Frames(4);
  EXPECT_EQ(PlacedIds(), (Ids{10, 12}));
  EXPECT_FLOAT_EQ(DenItemManager::denItems()[0]->placement.position.x, 1.23f);
  EXPECT_TRUE(DenItemManager::changedStates().empty());
  EXPECT_EQ(DenItemManager::changedPetStates().size(), 1u) << "pending pets stay";
  EXPECT_EQ(log_.Count("OnDenStateError_External"), 1u) << log_.Dump();
}

TEST_F(DenEventManagerTest, PetsMusicHotSpotsAndStatusEffectsWaitForTheirManagers) {
  items_ = MakeManager<DenItemManager>("DenItemManager");
  Arrive("dda%-1%2%6%0%7%0");
  Arrive("dms%55%700");
  Arrive("dos%-1%1%300%0");
  Frames(4);
  EXPECT_EQ(items_->denAudioDefId(), "700");
  EXPECT_TRUE(items_->AssignedPetStates().empty()) << "pets not in use are not kept";
  Frames(20);
  hotSpots_ = MakeManager<HotSpotManager>("HotSpotManager");
  Frames(1);
  ASSERT_EQ(hotSpots_->locationStates.size(), 1u) << "the hot-spot state waited for its manager";
  EXPECT_EQ(hotSpots_->locationStates[0].locationDefId, "300");

  Arrive("dse%-1%-1");
  Frames(10);
  den_ = MakeManager<DenManager>("DenManager");
  bool processed = false;
  CoreMessageManager::AddListener<IMessage>("OnDenStatusEffectProcessed",
                                            MessageCallback<IMessage>([&](IMessage&) { processed = true; }));
  Frames(10);
  EXPECT_FALSE(processed) << "no player camera yet";
}

TEST_F(DenEventManagerTest, TheCurrentDensRoomRecordIsTakenOnceNoDenSwitchIsPending) {
  RoomManager::CurrentDenUserName = "ann";
  const auto room = std::make_shared<DenRoomItemInfo>();
  room->invId = 42;
  struct Case {
    const char* name;
    const char* user;
    InventoryType type;
    bool taken;
  };
  const Case cases[] = {
      {"another den", "bob", InventoryType::DenRoom, false},
      {"not a den room", "ann", InventoryType::DenAccessory, false},
      {"the current den's room", "ann", InventoryType::DenRoom, true},
  };
  DenManager::IsChangingDen = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ItemInfoMessage reply;
    reply.Username = c.user;
    reply.ItemType = c.type;
    reply.ItemInfo = room;
    CoreMessageManager::SendMessage(reply);
  }
  Frames(3);
  EXPECT_EQ(DenManager::CachedDenInfo, nullptr) << "a den switch is pending";
  DenManager::IsChangingDen = false;
  Frames(2);
  EXPECT_EQ(DenManager::CachedDenInfo, room);
  EXPECT_EQ(events_->metaDataTags(), (std::vector<std::string>{"ann.DenRoom.42"}));
  RoomManager::CurrentDenUserName.clear();
}

}  // namespace
