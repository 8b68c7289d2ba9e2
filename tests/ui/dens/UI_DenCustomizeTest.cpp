// The den decorating window and its drawer tiles: the placed-item counter, the save points of a
// drawer change, the replies while open (a sale of another shop, a recycle during a rebuild),
// the den room tile, and the den item tile's drag out and empty record.
#include "ui/dens/UI_DenCustomize.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/Actor_Mover_World.h"
#include "actors/Avatar_Local.h"
#include "core/messaging/MessageManager.h"
#include "data/defs/DenDefs.h"
#include "dens/DenItem.h"
#include "dens/DenItemManager.h"
#include "dens/DenManager.h"
#include "engine/GameObject.h"
#include "model/DenAccessoryInfo.h"
#include "model/ItemRecords.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/replies/den/DenStoreItemEntry.h"
#include "net/replies/den/DenStoreMessages.h"
#include "support/TestRuntime.h"
#include "support/client/OwnDenFixture.h"
#include "ui/dens/DenDrawerWindows.h"
#include "ui/dens/UI_DenItem.h"

namespace {

using Engine::GameObject;

std::shared_ptr<DenAccessoryInfo> Record(int32_t invId, DenAccessoryDef::EItemType type) {
  auto def = std::make_shared<DenAccessoryDef>();
  def->defID = "1101";
  def->defName = "Floor_Chair";
  def->itemType = type;
  auto record = std::make_shared<DenAccessoryInfo>(def, "1", "2", "3", "4");
  record->invId = invId;
  return record;
}

TEST(DenPlacedItemCounterTest, PadsTheCountToThreeDigits) {
  struct Case {
    int32_t count;
    const char* text;
  } cases[] = {{7, "007/30"}, {10, "010/30"}, {24, "024/30"}, {100, "100/30"}, {1000, "1000/30"}};
  for (const Case& c : cases) EXPECT_EQ(UI_DenCustomize::PlacedItemCountText(c.count, 30), c.text);
}

class DenCustomizeTest : public TestSupport::OwnDenFixture {
 protected:
  DenCustomizeTest() {
    ResetDenDrawerWindows();
    den_ = GameObject::Create("DenManager")->AddComponent<DenManager>();
    den_->InitInternal();
    window_ = GameObject::Create("UI_Window_DenCustomize")->AddComponent<UI_DenCustomize>();
    UI_DenCustomize::SetInstance(window_);
  }
  ~DenCustomizeTest() override {
    UI_DenCustomize::SetInstance(nullptr);
    den_->DeinitInternal();
    ResetDenDrawerWindows();
  }
  DenItem* Place(int32_t invId) {
    auto record = Record(invId, DenAccessoryDef::EItemType::GENERIC);
    me_->AddDenAccessory(record);
    DenItemManager::OnDenState({std::make_shared<DenItemState>(record, true, DenItemState::Placement{})});
    return DenItemManager::denItems().back().get();
  }

  DenManager* den_ = nullptr;
  UI_DenCustomize* window_ = nullptr;
};

TEST_F(DenCustomizeTest, ChangingTheDrawerSendsTheChangesAndOpensOnlyThatDrawer) {
  DenItem* item = Place(10);
  DenItemManager::ModifyDenState(item->denAccessoryInfo, item, true, false, -1, "");
  DenItemManager::TouchDenItem(item);
  window_->SetMenu(UI_DenCustomize::Menu::Music);
  EXPECT_TRUE(DenItemManager::changedStates().empty()) << "sent";
  EXPECT_EQ(DenItemManager::denItem(), nullptr) << "the selection is released";
  EXPECT_TRUE(UI_Window_DenMusic::window.open);
  EXPECT_FALSE(UI_Window_DenPets::window.open);
  window_->SetMenu(UI_DenCustomize::Menu::Pets);
  EXPECT_FALSE(UI_Window_DenMusic::window.open);
  EXPECT_TRUE(UI_Window_DenPets::window.open);
  DenItemManager::ModifyDenState(item->denAccessoryInfo, item, true, false, -1, "");
  window_->SetMenu(UI_DenCustomize::Menu::Pets);
  EXPECT_EQ(DenItemManager::changedStates().size(), 1u) << "the same drawer again does nothing";
  EXPECT_EQ(UI_Window_DenPets::window.openings, 1);
}

TEST_F(DenCustomizeTest, ASaleOfAnotherPlayersShopLeavesTheDenUntouched) {
  DenItem* item = Place(20);
  DenStoreBuyMessage sale;
  sale.Success = true;
  sale.Username = "someone_else";
  sale.Item = std::make_shared<DenStoreItemEntry>(item->denAccessoryInfo, InventoryType::DenAccessory, CurrencyType::Gems, 5);
  window_->OnDenStoreBuy(sale);
  EXPECT_EQ(DenItemManager::denItems().size(), 1u);
  EXPECT_TRUE(DenItemManager::changedStates().empty());
}

TEST_F(DenCustomizeTest, DraggingOutOfATilePlacesOnlyWhenTheDragIsAtLeastAsVerticalAsHorizontal) {
  auto* avatar = GameObject::Create("Avatar")->AddComponent<Avatar_Local>();
  avatar->Mover()->SetState(ActorMoverState::MoveInWorld);
  auto* tile = GameObject::Create("tile")->AddComponent<UI_DenItem>();
  tile->Setup(Record(30, DenAccessoryDef::EItemType::GENERIC), 0, nullptr);
  ASSERT_TRUE(tile->canDragOut());
  const std::string added = "Remote analytics event den_item_added";
  tile->OnPress({100, 100});
  tile->OnDragOut({190, 120});
  EXPECT_EQ(t_.log().Count(added), 0u) << "mostly horizontal: the drawer scrolls";
  tile->OnDragOut({145, 145});
  EXPECT_EQ(t_.log().Count(added), 1u) << "45 degrees places it\n" << t_.log().Dump();

  for (auto type : {DenAccessoryDef::EItemType::FISH, DenAccessoryDef::EItemType::WALLPAPER,
                    DenAccessoryDef::EItemType::FLOORING}) {
    auto* surface = GameObject::Create("surface")->AddComponent<UI_DenItem>();
    surface->Setup(Record(31, type), 0, nullptr);
    EXPECT_FALSE(surface->canDragOut()) << static_cast<int>(type);
  }
  auto* empty = GameObject::Create("EmptyTile")->AddComponent<UI_DenItem>();
  empty->Setup(nullptr, 0, nullptr);
  EXPECT_EQ(t_.log().Count("inInfo is NULL for: EmptyTile"), 1u);
  EXPECT_EQ(empty->denAccessoryInfo, nullptr);
}

TEST_F(DenCustomizeTest, SwitchingTheDenRoomSendsTheChangesAndEmptiesTheDenWithoutRecording) {
  DenItem* item = Place(40);
  Place(41);
  DenItemManager::ModifyDenState(item->denAccessoryInfo, item, true, false, -1, "");
  auto room = std::make_shared<DenRoomItemInfo>();
  room->invId = 500;
  UserInfo::Me::ActiveDenRoomInvId = 400;
  auto* tile = GameObject::Create("room")->AddComponent<UI_Btn_DenSelectItem>();
  tile->Setup(room, nullptr);
  tile->BtnClicked_DenSelectedItem();
  EXPECT_TRUE(DenItemManager::denItems().empty());
  EXPECT_TRUE(DenItemManager::changedStates().empty()) << "sent first, and the removals are not recorded";
  EXPECT_EQ(t_.log().Count("Remote analytics event den_switched"), 1u) << t_.log().Dump();
  UserInfo::Me::ActiveDenRoomInvId = 500;
  Place(42);
  tile->BtnClicked_DenSelectedItem();
  EXPECT_EQ(DenItemManager::denItems().size(), 1u) << "the active room does nothing";
  UserInfo::Me::ActiveDenRoomInvId = 0;
}

}  // namespace
