// The den decorating window and its drawer tiles: the placed-item counter, the save points of a
// drawer change, clear all and its question, the replies while open (a sale of another shop, a
// recycle during a rebuild), the den room tile, and the den item tile's drag out, my-animal limit
// and empty record; the hot-spot tile and its replace question, the music tiles, the eco
// generator row and the theme and featured-den buttons.
#include "ui/dens/UI_DenCustomize.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/Actor_Mover_World.h"
#include "actors/Actor_Pet.h"
#include "actors/Avatar_Local.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/messaging/MessageManager.h"
#include "data/charts/GlobalChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "data/defs/AvatarDef.h"
#include "data/defs/DenDefs.h"
#include "dens/DenItem.h"
#include "dens/DenItemManager.h"
#include "dens/DenAssignedPetItemState.h"
#include "dens/DenManager.h"
#include "economy/ExpeditionManager.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "model/DenAccessoryInfo.h"
#include "model/ItemRecords.h"
#include "model/PetInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/replies/den/DenReplyMessages.h"
#include "net/replies/den/DenStoreItemEntry.h"
#include "net/replies/den/DenStoreMessages.h"
#include "support/TestRuntime.h"
#include "support/client/OwnDenFixture.h"
#include "dens/HotSpotItem.h"
#include "dens/HotSpotLocation.h"
#include "dens/HotSpotManager.h"
#include "model/DenAudioItemInfo.h"
#include "ui/dens/DenChoiceButtons.h"
#include "ui/dens/DenDrawerWindows.h"
#include "ui/dens/UI_DenItem.h"
#include "ui/dens/UI_DenMusicItem.h"
#include "ui/dens/UI_DenPet.h"
#include "ui/dens/UI_HotSpotItem.h"
#include "ui/dens/UI_Window_HotspotMode.h"
#include "ui/dens/UI_Window_EcoScore.h"
#include "ui/framework/KVRTWindow.h"
#include "ui/framework/KVRTWindowManager.h"
#include "ui/framework/QueuedPopup.h"
#include "ui/hud/UI_HUD.h"
#include "net/analytics/RemoteAnalyticsManager.h"
#include "support/RemoteEventParams.h"
#include "data/charts/DenChartData.h"
#include "data/defs/LevelDef.h"
#include "world/RoomManager.h"
#include "ui/stores/UI_Popup_StoreItem.h"

namespace {

using Engine::GameObject;

// Each call makes a new def, with the same id and name whatever the type, so two records differ in
// invId and item type but never share a def object.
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
    // Three digits are a minimum width and not a limit: 7 becomes "007", while 1000 keeps its four
    // digits. The maximum after the slash is written as it is.
    int32_t count;
    const char* text;
  } cases[] = {{7, "007/30"}, {10, "010/30"}, {24, "024/30"}, {100, "100/30"}, {1000, "1000/30"}};
  for (const Case& c : cases) EXPECT_EQ(UI_DenCustomize::PlacedItemCountText(c.count, 30), c.text);
}

// The texts of the den windows' popups, as the localisation chart holds them.
void HoldTexts(const std::vector<std::pair<const char*, const char*>>& texts) {
  // A chart that is already set is reused, so a second call adds its texts to the earlier ones.
  // The instance is set before the defs are cached.
  auto* chart = LocalizationChartData::instance();
  if (!chart) {
    chart = GameObject::Create("texts")->AddComponent<LocalizationChartData>();
    chart->SetInstance();
  }
  for (auto [id, text] : texts) {
    auto def = std::make_shared<LocalizationDef>();
    def->defID = id;
    def->localizedString = text;
    chart->CacheDef(def);
  }
}

// The window manager with a popup already on show, so that the popups the den windows ask for
// wait in its queue, where a test reads their texts and answers them.
class PopupQueue {
 public:
  // The dummy window has to be added to the manager before it can be shown by name. It is not
  // closed by the tests, and this is what keeps later popups waiting instead of opening.
  PopupQueue() {
    windows_ = GameObject::Create("KVRTWindowManager")->AddComponent<KVRTWindowManager>();
    windows_->InitInternal();
    auto* shown = GameObject::Create("UI_Popup_Shown")->AddComponent<KVRTWindow>();
    KVRTWindowManager::AddWindow(shown);
    KVRTWindowManager::ShowPopup("UI_Popup_Shown", "", "", nullptr, {});
  }
  // The queue is emptied while the manager still stands, so that questions a test left unanswered
  // do not reach the next test together with their callbacks.
  ~PopupQueue() {
    KVRTWindowManager::ClearPopupQueue();
    windows_->DeinitInternal();
  }
  const std::vector<QueuedPopupPtr>& Waiting() const { return windows_->QueuedPopups(); }
  // An empty queue gives null, since back() on an empty vector is undefined. Tests can therefore
  // assert on the result to learn whether a popup was asked for.
  QueuedPopupPtr Last() const { return Waiting().empty() ? nullptr : Waiting().back(); }

 private:
  KVRTWindowManager* windows_ = nullptr;
};

// Adds a den manager and the decorating window to the own-den fixture. The window is reached
// through a static instance and the drawers are static objects, so both are put back on the way in
// and on the way out; otherwise an open drawer or its count of openings would carry over to the
// next test.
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
  // Puts an item into the den the way the server's den state does: the record goes into the
  // player's inventory first and is then reported as in use. Nothing is recorded as a change this
  // way, so a test starts with changedStates empty. The pointer returned belongs to the manager's
  // list and must not be used once the item has been taken out.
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
  // One unsent change and one selected item are set up, because a drawer change has to deal with
  // both.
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
  // A new unsent change shows whether the second call with the same menu does anything: had it
  // sent the changes, the list would be empty, and a reopened drawer would count two openings.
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
  // The sale names the very record that stands in the den, so the different user name is the one
  // thing that keeps the item in place.
  sale.Item = std::make_shared<DenStoreItemEntry>(item->denAccessoryInfo, InventoryType::DenAccessory, CurrencyType::Gems, 5);
  window_->OnDenStoreBuy(sale);
  EXPECT_EQ(DenItemManager::denItems().size(), 1u);
  EXPECT_TRUE(DenItemManager::changedStates().empty());
}

// The den shown is den def "42" of den level "500"; the remote analytics service is up.
TEST_F(DenCustomizeTest, ClearAllAsksFirstAndOnYesTakesEveryItemOutRecorded) {
  HoldTexts({{"37690", "Put everything away?"}, {"2563", "Clear"}, {"2561", "Keep"}});
  PopupQueue popups;
  // The room state is static, so it is reset before this test sets its own level and again at the
  // end.
  RoomManager::ResetStatics();
  auto* rooms = GameObject::Create("RoomManager")->AddComponent<RoomManager>();
  rooms->InitInternal();
  auto level = std::make_shared<LevelDef>();
  level->defID = "500";
  level->levelType = ELevelType::DEN;
  RoomManager::SetCurrentLevel(level);
  auto* dens = GameObject::Create("dens")->AddComponent<DenChartData>();
  dens->SetInstance();
  auto denDef = std::make_shared<DenDef>();
  denDef->defID = "42";
  // The den def is tied to the current level by levelRef "500", and that is how the event at the
  // end comes to carry den id "42".
  denDef->levelRef = "500";
  dens->CacheDef(denDef);
  auto* analytics = GameObject::Create("RemoteAnalyticsManager")->AddComponent<RemoteAnalyticsManager>();
  analytics->InitInternal();
  analytics->MStart();
  // The analytics service gets a few frames to start before an event is expected of it.
  t_.Frames(4);
  Place(50);
  Place(51);
  const std::string cleared = "Remote analytics event den_clear";
  window_->BtnClicked_ClearDenAccessories();
  QueuedPopupPtr question = popups.Last();
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->windowId, "UI_Popup_YesNo");
  EXPECT_EQ(question->message, "Put everything away?");
  EXPECT_EQ(question->title, "");
  EXPECT_EQ(question->buttons, (std::vector<std::string>{"Clear", "Keep"}));
  ASSERT_TRUE(question->onClosed);
  // The test answers the question by calling its callback with the name of the button, as no real
  // popup is shown.
  question->onClosed("btn_no");
  EXPECT_EQ(DenItemManager::denItems().size(), 2u) << "no keeps the den";
  EXPECT_TRUE(DenItemManager::changedStates().empty());
  EXPECT_EQ(t_.log().Count(cleared), 0u);

  window_->BtnClicked_ClearDenAccessories();
  // Calling the callback does not take a popup out of the queue, so the first question still waits
  // there and the second makes two. Last() is the new one.
  ASSERT_EQ(popups.Waiting().size(), 2u);
  popups.Last()->onClosed("btn_yes");
  EXPECT_TRUE(DenItemManager::denItems().empty());
  // The list reads as pairs of an invId and a 0. Item 51 was placed after 50 and comes first, so
  // the den is emptied from the back of the list.
  EXPECT_EQ(Pending(), (std::vector<std::string>{"51", "0", "50", "0"})) << "each removal recorded, the last placed first";
  EXPECT_EQ(t_.log().Count(cleared), 1u) << t_.log().Dump();
  EXPECT_EQ(t_.log().Count("CLEAR ALL DEN ITEMS"), 1u);
  // The log shows that one event was sent; the recorded events show which den it named.
  std::vector<std::string> denIds;
  for (const auto& event : t_.remoteAnalytics().events)
    if (event.name == "den_clear") denIds.push_back(TestSupport::RemoteText(event, "den_id"));
  EXPECT_EQ(denIds, std::vector<std::string>{"42"});
  analytics->DeinitInternal();
  rooms->DeinitInternal();
  RoomManager::ResetStatics();
}

// A recycle reply that comes while the drawer is being rebuilt (the rebuild runs over the end of
// its first frame) marks the drawer stale: the running rebuild is followed by exactly one more.
TEST_F(DenCustomizeTest, ARecycleDuringADrawerRebuildBringsOneMoreRebuildWhenItEnds) {
  window_->MOnEnable();  // as the managed loop enables it: listening, and the drawer rebuilt
  ASSERT_TRUE(window_->populating()) << t_.log().Dump();
  ASSERT_EQ(window_->rebuilds(), 1);
  DenItemRecycleMessage recycled(std::make_shared<const XtMessage::Fields>(XtMessage::Fields{"dir", "-1", "70", "5"}));
  // The same reply is sent twice while the rebuild runs. Staleness is a flag and not a count, so
  // two replies must lead to one further rebuild, taking rebuilds() from 1 to 2 and not to 3.
  for (int i = 0; i < 2; ++i) CoreMessageManager::SendMessage("Network.dir", recycled);
  EXPECT_TRUE(window_->drawerStale());
  EXPECT_EQ(window_->rebuilds(), 1) << "the running rebuild is not started again";
  t_.Frames(4);
  EXPECT_FALSE(window_->populating());
  EXPECT_FALSE(window_->drawerStale());
  EXPECT_EQ(window_->rebuilds(), 2) << "one more after the running one, for both replies";
  EXPECT_EQ(t_.log().Count("#Den# Furniture drawer of "), 2u) << t_.log().Dump();

  // With no rebuild running, the reply is not put off: the count goes to 3 without the stale flag
  // having to wait for an end.
  CoreMessageManager::SendMessage("Network.dir", recycled);
  t_.Frames(2);
  EXPECT_EQ(window_->rebuilds(), 3) << "a recycle while idle rebuilds at once";
  EXPECT_FALSE(window_->populating());
  EXPECT_EQ(t_.log().Count("#Den# Furniture drawer of "), 3u);
}

TEST_F(DenCustomizeTest, DraggingOutOfATilePlacesOnlyWhenTheDragIsAtLeastAsVerticalAsHorizontal) {
  auto* avatar = GameObject::Create("Avatar")->AddComponent<Avatar_Local>();
  // The avatar is put into the in-world state before the tile is set up and asked whether it can
  // be dragged out.
  avatar->Mover()->SetState(ActorMoverState::MoveInWorld);
  auto* tile = GameObject::Create("tile")->AddComponent<UI_DenItem>();
  tile->Setup(Record(30, DenAccessoryDef::EItemType::GENERIC), 0, nullptr);
  ASSERT_TRUE(tile->canDragOut());
  const std::string added = "Remote analytics event den_item_added";
  tile->OnPress({100, 100});
  // From the press at (100, 100) this is 90 across and 20 up, so it counts as scrolling and
  // nothing is placed.
  tile->OnDragOut({190, 120});
  EXPECT_EQ(t_.log().Count(added), 0u) << "mostly horizontal: the drawer scrolls";
  // The distance is still taken from the press: 45 across and 45 up. Equal parts are enough to
  // place the item. Measured from the previous point it would be 45 across and 25 up, which would
  // not place it.
  tile->OnDragOut({145, 145});
  EXPECT_EQ(t_.log().Count(added), 1u) << "45 degrees places it\n" << t_.log().Dump();

  // Fish, wallpaper and flooring have no free place to be dropped at, so their tiles refuse the
  // drag whatever its direction.
  for (auto type : {DenAccessoryDef::EItemType::FISH, DenAccessoryDef::EItemType::WALLPAPER,
                    DenAccessoryDef::EItemType::FLOORING}) {
    auto* surface = GameObject::Create("surface")->AddComponent<UI_DenItem>();
    surface->Setup(Record(31, type), 0, nullptr);
    EXPECT_FALSE(surface->canDragOut()) << static_cast<int>(type);
  }
  // A tile without a record logs its own object's name, which is why the object is called
  // "EmptyTile", and it is left without a record.
  auto* empty = GameObject::Create("EmptyTile")->AddComponent<UI_DenItem>();
  empty->Setup(nullptr, 0, nullptr);
  EXPECT_EQ(t_.log().Count("inInfo is NULL for: EmptyTile"), 1u);
  EXPECT_EQ(empty->denAccessoryInfo, nullptr);
}

// My-animal items with the limit "65276" at 1: with one in the den, a tap on a second is refused
// with "65277" naming the limit and the item that reached it; the placed one is still taken out
// by its tap, after which the second goes in.
TEST_F(DenCustomizeTest, AtTheMyAnimalLimitASecondMyAnimalItemShowsTheLimitPopup) {
  SharedUtils::ResetProcessCaches();
  auto* globals = GameObject::Create("globals")->AddComponent<GlobalChartData>();
  globals->SetInstance();
  // The limit has to be in the chart before the first tap, since the tap compares the number of
  // placed my-animal items with "65276".
  for (auto [id, value] : std::vector<std::pair<const char*, int32_t>>{{"21811", 30}, {"65276", 1}}) {
    auto def = std::make_shared<GlobalDef>();
    def->defID = id;
    def->intValue = value;
    globals->CacheDef(def);
  }
  HoldTexts({{"65277", "Only {0} of your animals may stand in the den: {1} is there"}, {"7701", "Wolf Statue"},
             {"7702", "Fox Statue"}});
  PopupQueue popups;
  // Makes an owned item and its tile but does not place it. What brings the item under the limit
  // is the behaviour type MyAvatar; the two items have different def ids, so the limit counts over
  // the type and not per def.
  auto myAnimal = [this](int32_t invId, const char* defId, const char* nameId) {
    auto def = std::make_shared<DenAccessoryDef>();
    def->defID = defId;
    def->defName = std::string("Floor_MyAnimal_") + defId;
    def->localizedNameID = nameId;
    def->behaviorType = DenAccessoryDef::BehaviorType::MyAvatar;
    auto record = std::make_shared<DenAccessoryInfo>(def, "1", "2", "3", "4");
    record->invId = invId;
    me_->AddDenAccessory(record);
    auto* tile = GameObject::Create(std::string("tile ") + defId)->AddComponent<UI_DenItem>();
    tile->Setup(record, 0, nullptr);
    return tile;
  };
  UI_DenItem* wolf = myAnimal(60, "1201", "7701");
  UI_DenItem* fox = myAnimal(61, "1202", "7702");
  DenItemManager::OnDenState({std::make_shared<DenItemState>(wolf->denAccessoryInfo, true, DenItemState::Placement{})});
  // The tiles are updated by hand after the wolf was placed and before a tap, and the fox again
  // below once the wolf is gone.
  wolf->MUpdate();
  fox->MUpdate();
  const std::string added = "Remote analytics event den_item_added";

  fox->BtnClicked_Select();
  t_.Frames(3);
  ASSERT_NE(popups.Last(), nullptr);
  EXPECT_EQ(popups.Last()->windowId, "UI_Popup_OK");
  // {0} is filled with the limit 1 and {1} with the name of the item already standing, the wolf,
  // not with that of the fox that was tapped.
  EXPECT_EQ(popups.Last()->message, "Only 1 of your animals may stand in the den: Wolf Statue is there");
  EXPECT_EQ(t_.log().Count(added), 0u);
  EXPECT_FALSE(DenItemManager::IsPlaced(61));
  EXPECT_TRUE(DenItemManager::changedStates().empty());

  // A tap on a placed item takes it out, and the limit is not asked about on that way. The count
  // drops from 1 to 0, which makes room for the fox.
  wolf->BtnClicked_Select();
  EXPECT_EQ(popups.Waiting().size(), 1u) << "the placed one is taken out without the popup";
  EXPECT_FALSE(DenItemManager::IsPlaced(60));
  fox->MUpdate();
  fox->BtnClicked_Select();
  EXPECT_EQ(t_.log().Count(added), 1u) << t_.log().Dump();
  // The one popup still waiting is the earlier refusal, which nobody has answered, so the fox went
  // in without a new one.
  EXPECT_EQ(popups.Waiting().size(), 1u);
}

TEST_F(DenCustomizeTest, SwitchingTheDenRoomSendsTheChangesAndEmptiesTheDenWithoutRecording) {
  DenItem* item = Place(40);
  Place(41);
  // One change is left unsent so that the switch has something to send before the den is emptied.
  DenItemManager::ModifyDenState(item->denAccessoryInfo, item, true, false, -1, "");
  auto room = std::make_shared<DenRoomItemInfo>();
  room->invId = 500;
  // The tile stands for room 500 while 400 is active, so the tap is a real switch.
  UserInfo::Me::ActiveDenRoomInvId = 400;
  auto* tile = GameObject::Create("room")->AddComponent<UI_Btn_DenSelectItem>();
  tile->Setup(room, nullptr);
  tile->BtnClicked_DenSelectedItem();
  EXPECT_TRUE(DenItemManager::denItems().empty());
  // Two items are taken out here. If their removal were recorded after the sending, the list would
  // hold them now, and they would be sent as changes to a den the player has just left.
  EXPECT_TRUE(DenItemManager::changedStates().empty()) << "sent first, and the removals are not recorded";
  EXPECT_EQ(t_.log().Count("Remote analytics event den_switched"), 1u) << t_.log().Dump();
  // The test sets the active room itself, then places an item to see that tapping the active
  // room's tile does not empty the den.
  UserInfo::Me::ActiveDenRoomInvId = 500;
  Place(42);
  tile->BtnClicked_DenSelectedItem();
  EXPECT_EQ(DenItemManager::denItems().size(), 1u) << "the active room does nothing";
  // The active room is static and goes back to 0 for the tests that follow.
  UserInfo::Me::ActiveDenRoomInvId = 0;
}

// Adds a hot-spot manager with two locations, of which the first is the current one. An item
// standing at At(0) is therefore at the place being edited and one at At(1) stands elsewhere, and
// this decides whether a tap takes it off at once or asks first.
class DenHotSpotTileTest : public DenCustomizeTest {
 protected:
  DenHotSpotTileTest() {
    UI_Window_HotspotMode::Reset();
    hotSpots_ = GameObject::Create("HotSpotManager")->AddComponent<HotSpotManager>();
    hotSpots_->InitInternal();
    for (const char* id : {"5501", "5502"}) {
      auto* location = GameObject::Create(std::string("Location_") + id)->AddComponent<HotSpotLocation>();
      location->hotSpotLocationDefID = id;
      hotSpots_->hotSpotLocations.emplace_back(location);
    }
    hotSpots_->currentHotSpotLocation = hotSpots_->hotSpotLocations[0];
  }
  ~DenHotSpotTileTest() override {
    hotSpots_->DeinitInternal();
    UI_Window_HotspotMode::Reset();
  }
  HotSpotLocation* At(size_t index) const { return hotSpots_->hotSpotLocations[index].get(); }
  // An owned arch standing at a location, as the server's hot-spot state puts it up.
  std::shared_ptr<HotspotItemInfo> StandingAt(HotSpotLocation* location, int32_t invId) {
    // Three links make an item stand: the item knows its record and location, the location knows
    // the record, and the manager's list holds the item. Taking it off has to undo the last two,
    // which is what the tests check.
    auto def = std::make_shared<DenAccessoryDef>();
    def->defID = "7002";
    def->defName = "Arch_Front";
    auto record = std::make_shared<HotspotItemInfo>(def);
    record->invId = invId;
    auto* item = GameObject::Create("HotSpotItem-Arch_Front")->AddComponent<HotSpotItem>();
    item->hotSpotItemInfo = record;
    item->hotSpotLocation = location;
    location->SetCurrentHotSpotInfo(record);
    hotSpots_->hotSpotItems.emplace_back(item);
    return record;
  }
  // The record may be null, for the test of unusable records. Setup takes the tile's first
  // argument as null throughout, so these tiles have no template for their item picture.
  UI_HotSpotItem* Tile(std::shared_ptr<PurchasedItemInfo> record) {
    auto* tile = GameObject::Create("HotSpotTile")->AddComponent<UI_HotSpotItem>();
    tile->Setup(nullptr, std::move(record), 0);
    return tile;
  }
  HotSpotManager* hotSpots_ = nullptr;
};

TEST_F(DenHotSpotTileTest, TappingTheOwnedItemAtTheCurrentLocationTakesItOffWithoutAsking) {
  PopupQueue popups;
  auto record = StandingAt(At(0), 900);
  UI_HotSpotItem* tile = Tile(record);
  EXPECT_TRUE(tile->purchased);
  // The button's own path needs the item tile, which is not there, so it logs and changes nothing.
  // The test then calls OnReadyTap directly to reach the action behind it.
  tile->BtnClicked_Item();
  EXPECT_EQ(t_.log().Count("_invItem not ready"), 1u) << "no item tile without the tile template";
  EXPECT_EQ(At(0)->currentHotspotItemInfo, record);
  tile->OnReadyTap();
  EXPECT_EQ(At(0)->currentHotspotItemInfo, nullptr);
  EXPECT_TRUE(hotSpots_->hotSpotItems.empty());
  EXPECT_EQ(tile->priorHotSpotItemLocation(), nullptr) << "no question about another location";
  EXPECT_TRUE(popups.Waiting().empty()) << "no question asked";
}

TEST_F(DenHotSpotTileTest, AnOwnedItemStandingElsewhereIsTakenOffThereOnlyOnYes) {
  HoldTexts({{"34590", "Move it?"}, {"34591", "{0} stands elsewhere. Move it here?"}, {"9034", "Arch"}});
  PopupQueue popups;
  auto record = StandingAt(At(1), 901);
  // The cast holds because StandingAt made this def as a DenAccessoryDef. The name is set before
  // the tap, as the question's text is put together then.
  std::static_pointer_cast<DenAccessoryDef>(record->def)->localizedNameID = "9034";
  UI_HotSpotItem* tile = Tile(record);
  tile->OnReadyTap();
  EXPECT_EQ(tile->priorHotSpotItemLocation(), At(1)) << "the question names where it stands";
  ASSERT_EQ(popups.Waiting().size(), 1u);
  // The popup is kept by its shared pointer, so the same question can be answered twice: with no
  // first, and then with yes.
  const QueuedPopupPtr question = popups.Last();
  EXPECT_EQ(question->windowId, "UI_Popup_YesNo");
  EXPECT_EQ(question->title, "Move it?");
  EXPECT_EQ(question->message, "Arch stands elsewhere. Move it here?");
  ASSERT_TRUE(question->onClosed);
  question->onClosed("btn_no");
  // The answer gets some frames to take effect, so that after "no" an item taken off late would
  // still be noticed.
  t_.Frames(4);
  EXPECT_EQ(At(1)->currentHotspotItemInfo, record) << "no leaves it there";
  question->onClosed("btn_yes");
  t_.Frames(4);
  EXPECT_EQ(At(1)->currentHotspotItemInfo, nullptr) << "yes takes it off its old location";
  EXPECT_TRUE(hotSpots_->hotSpotItems.empty());
}

// A store tile's tap opens the store popup and fills it with the tile's item; while the popup is
// open the tap does nothing, also when the popup was loaded before.
TEST_F(DenHotSpotTileTest, AStoreTileTapOpensTheStorePopupUnlessItIsOpen) {
  PopupQueue popups;
  auto* store = GameObject::Create("UI_Popup_StoreItem")->AddComponent<UI_Popup_StoreItem>();
  // The popup counts as loaded once its component exists; it need not have been opened.
  EXPECT_EQ(UI_Popup_StoreItem::instance(), store);
  KVRTWindowManager::AddWindow(store);
  // The invId of -1 marks a record that is not owned, so the tile is a store tile, whereas the
  // records with 900 and 901 above belong to the player.
  auto record = Record(-1, DenAccessoryDef::EItemType::GENERIC);
  UI_HotSpotItem* tile = Tile(record);
  EXPECT_FALSE(tile->purchased);

  // The popup is marked open without having been filled, so a def that is still null afterwards
  // proves that the tap did not reach it.
  store->SetIsOpen(true);
  tile->OnReadyTap();
  t_.Frames(3);
  EXPECT_EQ(store->purchasableDef(), nullptr) << "an open popup is left as it is";

  store->SetIsOpen(false);
  store->gameObject()->SetActive(false);
  tile->OnReadyTap();
  EXPECT_TRUE(store->IsOpenOrOpening()) << "a closed popup is opened";
  t_.Frames(3);
  // The popup holds the def through the IPurchasable interface, so the record's def is cast to the
  // same interface before the pointers are compared.
  EXPECT_EQ(store->purchasableDef(), std::dynamic_pointer_cast<IPurchasable>(record->def)) << "and shows the item";
}

TEST_F(DenHotSpotTileTest, InWallpaperModeATapSetsTheCoveringAndTheAppliedOneGoesBackToTheDefault) {
  auto* wall = GameObject::Create("Wall_0")->AddComponent<HotSpotLocationWallpaperFlooring>();
  // The index ends up in the key under which the covering is stored: index 2 gives
  // "hotspotWallpaper2", so walls with different indexes keep separate entries.
  wall->denWallpaperOrFlooringIndex = 2;
  hotSpots_->currentHotSpotLocation = wall;
  UI_Window_HotspotMode::wallpaperMode = true;
  auto fallback = Record(1, DenAccessoryDef::EItemType::WALLPAPER);
  // The default has invId 1, different from the tile's 60, so the two taps can be told apart:
  // nothing stored is -1, the first tap stores 60, and the second finds 60 applied and stores 1.
  UI_Window_HotspotMode::defaultWallpaperFlooringInfo = fallback;
  UI_HotSpotItem* tile = Tile(Record(60, DenAccessoryDef::EItemType::WALLPAPER));
  EXPECT_EQ(DenManager::GetKey(*wall), "hotspotWallpaper2");
  EXPECT_EQ(DenManager::GetWallpaperOrFlooringMetaData(*wall).id, -1) << "nothing stored yet";
  tile->OnReadyTap();
  EXPECT_EQ(DenManager::GetWallpaperOrFlooringMetaData(*wall).id, 60);
  tile->OnReadyTap();
  EXPECT_EQ(DenManager::GetWallpaperOrFlooringMetaData(*wall).id, 1) << "the applied covering goes back to the default";
  // The stored coverings outlive the objects of this test, so they are cleared by hand.
  DenManager::ClearWallpaperOrFlooringMetaData();
}

TEST_F(DenHotSpotTileTest, TilesWithoutAUsableRecordLogAndStayEmpty) {
  Tile(nullptr);
  EXPECT_EQ(t_.log().Count("inHotSpotItemInfo is NULL"), 1u);
  // A missing record and a record of the wrong type are told apart in the log: a den accessory is
  // a purchased item but not a DenAudioItemInfo. In both cases the tile stays without an item.
  struct Case {
    std::shared_ptr<PurchasedItemInfo> record;
    const char* logged;
  } cases[] = {{nullptr, "inPurchasedItemInfo is NULL for UI_DenMusicItem"},
               {Record(3, DenAccessoryDef::EItemType::GENERIC), "DenAudioItemInfo is NULL for UI_DenMusicItem"}};
  for (const Case& c : cases) {
    auto* tile = GameObject::Create("MusicTile")->AddComponent<UI_DenMusicItem>();
    tile->Setup(c.record, nullptr);
    EXPECT_EQ(t_.log().Count(c.logged), 1u) << c.logged;
    EXPECT_EQ(tile->invItem(), nullptr);
  }
  // A pet without an animal def (its def is a den item's).
  auto petWithoutAnimal = std::make_shared<PetInfo>();
  petWithoutAnimal->def = Record(4, DenAccessoryDef::EItemType::GENERIC)->def;
  // The three cases fail one step later each time: no record, a record that is not a PetInfo, and
  // a PetInfo whose def is not an AvatarDef.
  const Case pets[] = {{nullptr, "inPurchasedItemInfo is NULL for UI_DenPet"},
                       {Record(3, DenAccessoryDef::EItemType::GENERIC), "PetInfo is NULL for UI_DenPet"},
                       {petWithoutAnimal, "AvatarDef is NULL for UI_DenPet"}};
  for (const Case& c : pets) {
    auto* tile = GameObject::Create("PetTile")->AddComponent<UI_DenPet>();
    tile->Setup(c.record, nullptr);
    EXPECT_EQ(t_.log().Count(c.logged), 1u) << c.logged;
    EXPECT_EQ(tile->invItem(), nullptr);
    // The tap on an empty tile has to leave the drawer's pet id at 0, as there is no pet whose
    // invId could be handed on.
    tile->BtnClicked_Pet();
    EXPECT_EQ(UI_Window_DenPets::tappedPetInvId, 0) << "a tile without a pet hands nothing on";
  }
}

TEST_F(DenHotSpotTileTest, APetTileHandsItsPetToThePetsDrawer) {
  auto def = std::make_shared<AvatarDef>();
  def->defID = "202";
  auto pet = std::make_shared<PetInfo>();
  pet->def = def;
  pet->invId = 41;
  auto* tile = GameObject::Create("PetTile")->AddComponent<UI_DenPet>();
  tile->Setup(pet, nullptr);
  EXPECT_EQ(tile->petDef, def);
  // The text counted is the common end of the three warnings tested above, so this rules out all
  // of them at once.
  EXPECT_EQ(t_.log().Count("is NULL for UI_DenPet"), 0u) << t_.log().Dump();
  tile->BtnClicked_Pet();
  EXPECT_EQ(UI_Window_DenPets::tappedPetInvId, 41);
  tile->SetSelected(true);
  EXPECT_TRUE(tile->selected());
  tile->SetSelected(false);
  EXPECT_FALSE(tile->selected());
  // The tapped pet is static, and the test of empty tiles expects to find 0 there.
  UI_Window_DenPets::tappedPetInvId = 0;
}

// A pet tile's tap: a pet on an expedition only shows its popup; a pet standing in the den is taken
// out (recorded); one not out meets the den's pet limit (no limit in this chart: 0), which refuses
// it before any analytics event.
TEST_F(DenCustomizeTest, APetTileTapTakesAStandingPetOutAndMeetsTheLimitForAnother) {
  SetRoomLimit(30);
  auto def = std::make_shared<AvatarDef>();
  def->defID = "212";
  // The pets differ in invId alone and share one def, so what a tap does here depends on the state
  // of the single pet.
  auto tileFor = [&](int32_t invId) {
    auto pet = std::make_shared<PetInfo>(invId);
    pet->def = def;
    auto* tile = GameObject::Create("PetTile")->AddComponent<UI_DenPet>();
    tile->Setup(pet, nullptr);
    return tile;
  };
  ExpeditionManager::expeditionPopups.clear();
  UI_DenPet* away = tileFor(4);
  // The expedition is set after the tile's setup and is still seen, so the tile looks at it when
  // tapped.
  away->petInfo->expeditionDefID = "77";
  away->BtnClicked_Pet();
  ASSERT_EQ(ExpeditionManager::expeditionPopups.size(), 1u);
  EXPECT_EQ(ExpeditionManager::expeditionPopups[0]->invId, 4);

  UI_DenPet* standing = tileFor(5);
  // A standing pet is put together from a den item, a body under that item and an actor carrying
  // the pet's record. The actor has to be registered as active, so that PetExistsInWorld can turn
  // false when the tap takes it out.
  DenItem* item = DenItem::CreatePet(standing->petInfo, {});
  GameObject* body = GameObject::Create("(Pet) 5");
  body->transform()->SetParent(item->transform(), false);
  auto* actor = body->AddComponent<Actor_Pet>();
  actor->setInfo(standing->petInfo);
  manager_->AddActivePet(actor);
  standing->BtnClicked_Pet();
  EXPECT_FALSE(manager_->PetExistsInWorld(5));
  EXPECT_EQ(t_.log().Count("Remote analytics event den_pet_removed"), 1u) << t_.log().Dump();
  ASSERT_EQ(DenItemManager::changedPetStates().size(), 1u);
  EXPECT_FALSE(DenItemManager::changedPetStates()[0]->inUse);

  tileFor(6)->BtnClicked_Pet();
  // The pet limit is 0 here, so 0 standing pets already fill it. The refusal comes before the
  // event is sent, which is why den_pet_added stays at 0.
  EXPECT_EQ(t_.log().Count("No room for pet: 0/0"), 1u) << t_.log().Dump();
  EXPECT_EQ(t_.log().Count("Remote analytics event den_pet_added"), 0u);
  EXPECT_EQ(ExpeditionManager::expeditionPopups.size(), 1u);
  ExpeditionManager::expeditionPopups.clear();
  UI_Window_DenPets::tappedPetInvId = 0;
}

TEST_F(DenCustomizeTest, SelectingASongUnselectsTheOtherAndATapNeedsTheOpenDrawer) {
  auto song = [](int32_t invId, const char* defId) {
    auto def = std::make_shared<DenAudioDef>();
    def->defID = defId;
    auto record = std::make_shared<DenAudioItemInfo>();
    record->def = def;
    record->invId = invId;
    return record;
  };
  auto* first = GameObject::Create("Song1")->AddComponent<UI_DenMusicItem>();
  first->Setup(song(1, "3001"), nullptr);
  auto* second = GameObject::Create("Song2")->AddComponent<UI_DenMusicItem>();
  const auto received = song(2, "3002");
  // The list holds the tile's own record next to another one with the same def id. It is filled
  // after the first tile's setup, so that tile is not marked as new.
  UI_HUD::newDenAudioInfos = {song(3, "3002"), received};
  second->Setup(received, nullptr);
  // The list is emptied before the flag is read, which shows that the tile decides during Setup
  // whether its song is new and keeps the answer.
  UI_HUD::newDenAudioInfos.clear();
  EXPECT_FALSE(first->IsNewItem);
  EXPECT_TRUE(second->IsNewItem) << "a song the HUD lists as received and not yet seen";
  // With the drawer closed the tap ends in a log line: the song is not selected and no event is
  // sent, so the two events counted below belong to the two later taps.
  first->OnMusicClicked();
  EXPECT_EQ(t_.log().Count("denMusicWindow is NULL"), 1u);
  EXPECT_FALSE(first->selected());
  UI_Window_DenMusic::window.Open();
  first->OnMusicClicked();
  second->OnMusicClicked();
  EXPECT_FALSE(first->selected());
  EXPECT_TRUE(second->selected());
  EXPECT_EQ(t_.log().Count("Remote analytics event den_music_changed"), 2u) << t_.log().Dump();
  // The second song is already selected, so tapping it again must not add a third event.
  second->OnMusicClicked();
  EXPECT_EQ(t_.log().Count("Remote analytics event den_music_changed"), 2u) << "the same song again";
}

TEST_F(DenCustomizeTest, TheEcoGeneratorRowCountsOnlyInTheOwnDenAndOpensItsDetails) {
  auto generator = [](const char* defId, int32_t power) {
    auto def = std::make_shared<DenAccessoryDef>();
    // The power is read from JSON in the "Logic" column, so LoadEntry must run after the column is
    // filled.
    def->headerNameToDataDict["Logic"] = "{\"power\":" + std::to_string(power) + "}";
    def->LoadEntry();
    def->defID = defId;
    def->behaviorType = DenAccessoryDef::BehaviorType::Eco_Generator;
    auto record = std::make_shared<DenAccessoryInfo>(def, "1", "2", "3", "4");
    return record;
  };
  int32_t invId = 70;
  // Two generators with the same def id but their own def objects, as invId 70 with power 5 and 71
  // with power 3. The count by def id is 2 and the output is the sum, 5 + 3 = 8, and not twice the
  // power of one of them.
  for (int32_t power : {5, 3}) {
    auto record = generator("8800", power);
    record->invId = invId++;
    me_->AddDenAccessory(record);
    DenItemManager::OnDenState({std::make_shared<DenItemState>(record, true, DenItemState::Placement{})});
  }
  UI_Window_EcoScore::Reset();
  UI_Window_EcoScore::exists = true;
  auto* row = GameObject::Create("EcoRow")->AddComponent<UI_EcoGeneratorItem>();
  EXPECT_EQ(DenManager::GetEcoGeneratorCount("8800"), 2);
  EXPECT_EQ(DenManager::GetEcoGeneratorOutput("8800"), 8);
  // In the own den a generator that is not placed counts 0. This differs from -1, which means that
  // the count does not apply because the den is another player's.
  EXPECT_EQ(DenManager::GetEcoGeneratorCount("8801"), 0);
  row->Setup("8800");
  row->BtnClicked();
  EXPECT_EQ(UI_Window_EcoScore::DetailsShown(), (std::vector<std::string>{"8800"}));
  // The generators are still placed at this point; the change of owner alone turns both results to
  // -1.
  DenManager::SetShownDen(false, nullptr);
  EXPECT_EQ(DenManager::GetEcoGeneratorCount("8800"), -1) << "another player's den";
  EXPECT_EQ(DenManager::GetEcoGeneratorOutput("8800"), -1);
  UI_Window_EcoScore::Reset();
}

TEST_F(DenCustomizeTest, ThemeAndFeaturedDenButtons) {
  using Theme = UI_Window_FirstPlayerExperience_DenThemeSelection::Theme;
  // This is a reference to the static list of chosen themes, so it shows each choice as it arrives
  // and must be cleared before and after.
  auto& themes = UI_Window_FirstPlayerExperience_DenThemeSelection::Themes();
  themes.clear();
  auto* button = GameObject::Create("Theme")->AddComponent<UI_Btn_DenThemeSelection>();
  button->theme = Theme::Builder;
  // The window exists but the picker is not open, which is the case where the click must be
  // dropped. Opening the picker is the one thing changed before the second click.
  UI_Window_FirstPlayerExperience::exists = true;
  button->OnClick();
  EXPECT_TRUE(themes.empty()) << "the picker is closed";
  UI_Window_FirstPlayerExperience_DenThemeSelection::IsOpen = true;
  button->OnClick();
  EXPECT_EQ(themes, (std::vector<Theme>{Theme::Builder}));
  UI_Window_FirstPlayerExperience_DenThemeSelection::IsOpen = false;
  UI_Window_FirstPlayerExperience::exists = false;
  themes.clear();

  // The button is left without its string, so the click has no den to go to and ends with the log
  // line.
  auto* epic = GameObject::Create("Epic")->AddComponent<UI_Btn_EpicDenSelection>();
  epic->BtnClicked();
  EXPECT_EQ(t_.log().Count("Button string is empty"), 1u);
}

}  // namespace
