/*
 * Drives the trade window through its modes (trade list, request, display case, shop and host) and
 * checks what lands in its lists, which popup it shows and what it sends when it closes. A typical
 * test gives the player some records, opens the window from a hand-built template, picks, drops or
 * removes items, and then reads the slots, the popup or the recorded requests. Player data, some
 * current ids and the recording lists are static, so tests set them before opening the window and
 * clear them to keep cases apart. The window spreads its work over frames, so results are read
 * after frames have run.
 */
#include "ui/trading/UI_Window_Trade.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../framework/WindowTestHost.h"
#include "../widgets/WidgetTestHost.h"
#include "core/audio/CoreAudioManager.h"
#include "core/audio/CoreAudioSource.h"
#include "core/messaging/CoreMessageManager.h"
#include "data/charts/AvatarAccessoryChartData.h"
#include "data/charts/DenAudioChartData.h"
#include "data/charts/GlobalChartData.h"
#include "data/defs/AvatarAccessoryDef.h"
#include "data/defs/AvatarDef.h"
#include "data/defs/DenDefs.h"
#include "data/defs/GlobalDef.h"
#include "dens/DenAccessoryBehaviour_DisplayCase.h"
#include "model/ClothingInfo.h"
#include "model/DenAccessoryInfo.h"
#include "model/DenAudioItemInfo.h"
#include "model/PetInfo.h"
#include "model/TradeItem.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/wire/XtReader.h"
#include "net/replies/NetworkEventID.h"
#include "net/replies/moderation/FacilitatorMessages.h"
#include "net/replies/den/DenStoreItemEntry.h"
#include "net/requests/DenItemXtHandler.h"
#include "net/requests/DenStoreXtHandler.h"
#include "engine/UIDragDropContainer.h"
#include "ui/trading/UI_DragItem.h"
#include "ui/trading/UI_Trade_Item.h"
#include "ui/trading/UI_Window_Trade_Host.h"
#include "ui/trading/UI_Window_Trade_List_Mine.h"
#include "ui/trading/UI_Window_Trade_List_Request.h"
#include "ui/trading/UI_Window_MyShop_SetPrice.h"
#include "economy/ExpeditionManager.h"
#include "core/routines/GCR.h"
#include "engine/Texture2D.h"
#include "ui/input/TouchManager.h"
#include "ui/stores/StoreTestHost.h"
#include "ui/inventory/UI_SortList.h"
#include "ui/inventory/UI_SortMenu.h"

namespace {

using Me = UserInfo::Me;
using Lines = std::vector<std::string>;
using Mode = UI_Window_Trade::Mode;

// The store tests' paged-list template, for the tests that need the grid set up.
struct TradePageTemplate : storetest::StoreTest {
  using storetest::StoreTest::MakePageSystemTemplate;
};

// Prepares the player, the charts, the window template and a recording network, and offers helpers
// that make records, open and close the window, and read back what was sent or shown.
class UI_Window_TradeTest : public uitest::WindowTest {
 protected:
  void SetUp() override {
    Me::Clear();
    Me::SetUser(UserInfo::Create("me", UserNameStatus::Moderated, 7));
    // Each refusal has its own wording, so a test can tell from the popup which check fired. The
    // first text takes the limit as {0}: a limit of 4 reads "At most 4 items".
    widgettest::UseTexts({{"18726", "At most {0} items"}, {"18154", "Trade"}, {"21820", "Not tradeable"},
                          {"57817", "Your pet is with you"}, {"57600", "The shop is full"}, {"87891", "The case is full"},
                          {"listFull", "Your list is full"}});
    // The global chart must exist before the Global call below, which caches its def through
    // globals_.
    globals_ = Engine::GameObject::Create("globals")->AddComponent<GlobalChartData>();
    globals_->SetInstance();
    audioChart_ = Engine::GameObject::Create("audio")->AddComponent<DenAudioChartData>();
    audioChart_->SetInstance();
    accessoryChart_ = Engine::GameObject::Create("accessories")->AddComponent<AvatarAccessoryChartData>();
    accessoryChart_->SetInstance();
    Global("listMax", 10);
    MakeWindowTemplate();
    AddPopupTemplate("UI_Popup_OK", {"btn_ok"});
    StartCore();
    net_.Start();
  }
  void TearDown() override {
    net_.Stop();
    // This pointer is static and set by a display case test; left in place it would carry over
    // into the next test.
    DenItemXtHandler::CurrentDisplayCaseItemInfo.reset();
    Me::Clear();
  }
  // Adds one integer setting to the global chart. A setting that no test adds stays missing, which
  // the display case limit test relies on.
  void Global(const std::string& id, int32_t value) {
    auto def = std::make_shared<GlobalDef>();
    def->defID = id;
    def->intValue = value;
    globals_->CacheDef(def);
  }
  void MakeWindowTemplate() {
    // One slot template serves the window and both of its lists.
    Engine::GameObject* slotTemplate = Engine::GameObject::CreateTemplate("Slot");
    slotTemplate->AddComponent<UI_Trade_Item>();
    Engine::GameObject* go = Engine::GameObject::CreateTemplate("UI_Window_Trade");
    go->AddComponent<Engine::UIPanel>();
    auto* window = go->AddComponent<UI_Window_Trade>();
    window->SetDestroyOnClose(true);
    window->tradeItemTemplate = slotTemplate;
    auto child = [go](const std::string& name) {
      Engine::GameObject* c = Engine::GameObject::Create(name);
      c->transform()->SetParent(go->transform(), false);
      return c;
    };
    auto* mine = child("List")->AddComponent<UI_Window_Trade_List_Mine>();
    mine->MaxTradeItemsDefId = "listMax";
    mine->MaxTradeItemsErrorDefId = "listFull";
    mine->tradeItemTemplate = slotTemplate;
    window->myTradeList = mine;
    auto* requests = child("Requests")->AddComponent<UI_Window_Trade_List_Request>();
    // Same limit id as the other list, so its value is 10 here too, yet a request stops at four
    // items; that cap does not come from this setting.
    requests->MaxTradeItemsDefId = "listMax";
    requests->tradeItemTemplate = slotTemplate;
    window->myTradeRequestList = requests;
    // Walks pairs of member pointer and name. The name matters: the play watcher reports it, as in
    // "PlayUISound TabSound", and that is how the sound test tells the three sources apart.
    for (auto [field, name] : {std::pair{&UI_Window_Trade::subTabSelectSound, "TabSound"},
                               std::pair{&UI_Window_Trade::itemRemovedSound, "RemovedSound"},
                               std::pair{&UI_Window_Trade::itemPlacedSound, "PlacedSound"}})
      window->*field = child(name)->AddComponent<CoreAudioSource>();
    // Stored by path in a map the tests can reach, so a test can fetch this template and add parts
    // to it before it opens the window, as the sort bar test does.
    templates["UI/Windows/UI_Window_Trade"] = go;
  }
  // The mode is set before the frames run, so the delayed fill already sees it. The result is null
  // if the window did not open, so callers assert on it before use.
  UI_Window_Trade* OpenTrade(Mode mode) {
    auto* w = Open<UI_Window_Trade>(UI_Window_Trade::windowId);
    if (w) w->SetMode(mode);
    t.Frames(4);  // past the list panel's delayed fill
    return w;
  }
  // Closing is what triggers the commit, so frames run here before the caller counts requests.
  void CloseTrade(UI_Window_Trade* w) {
    w->Close(true, false);
    t.Frames(4);
  }
  // Songs share def id 3300 and differ by invId. The song is not given to the player; a test that
  // needs it in the inventory adds it.
  std::shared_ptr<DenAudioItemInfo> Song(int32_t invId) {
    auto def = std::make_shared<DenAudioDef>();
    def->defID = "3300";
    audioChart_->CacheDef(def);
    auto record = std::make_shared<DenAudioItemInfo>();
    record->def = def;
    record->invId = invId;
    return record;
  }
  // Tradeable hats get def id 4400 and the others 4401, so neither id ever stands for both kinds
  // in the chart. Each call makes a new record with a new def, and the player does not own it
  // until the test adds it.
  std::shared_ptr<ClothingInfo> Hat(int32_t invId, bool tradeable = true) {
    auto def = std::make_shared<AvatarAccessoryDef>();
    def->defID = tradeable ? "4400" : "4401";
    def->cantTrade = !tradeable;
    accessoryChart_->CacheDef(def);
    auto record = std::make_shared<ClothingInfo>();
    record->def = def;
    record->invId = invId;
    return record;
  }
  // An inventory slot showing the record, as the tab grids make them.
  static UI_Trade_Item* InventorySlot(const std::shared_ptr<PurchasedItemInfo>& record) {
    auto* slot = Engine::GameObject::Create("inventory slot")->AddComponent<UI_Trade_Item>();
    slot->SetAssigned(TradeItem::CreateFromInfo(record, "me"));
    return slot;
  }
  // Joins the parameters of each request with this code, in sending order. Two requests would run
  // together into one list, so pair this with SentCount when the number of requests matters.
  Lines Sent(const std::string& code) const {
    Lines all;
    for (const auto& r : net_.real->requests)
      if (r.command == code) all.insert(all.end(), r.parameters.begin(), r.parameters.end());
    return all;
  }
  size_t SentCount(const std::string& code) const {
    size_t n = 0;
    for (const auto& r : net_.real->requests) n += r.command == code;
    return n;
  }
  // Runs frames first so that a popup just asked for can appear. Gives an empty string if there is
  // no popup or it has no message label.
  std::string ShownMessage() {
    t.Frames(3);
    return Shown() && Shown()->_message ? Shown()->_message->text : std::string();
  }
  // Runs no frames itself, so call it after ShownMessage, which gives the popup time to open.
  std::string ShownTitle() const { return Shown() && Shown()->_title ? Shown()->_title->text : std::string(); }

  GlobalChartData* globals_ = nullptr;
  DenAudioChartData* audioChart_ = nullptr;
  AvatarAccessoryChartData* accessoryChart_ = nullptr;
  uitest::RecordingNetwork net_;
};

TEST_F(UI_Window_TradeTest, TheTradeListCommitsItsChangesOnceWhenTheWindowCloses) {
  const auto song = Song(41);
  // The song is both owned and already listed, while the hat is owned but not listed. The test
  // swaps the two.
  Me::User()->AddDenAudio(song);
  Me::User()->tradeItems.push_back(TradeItem(TradeItemType::DenAudio, song, "me"));
  const auto hat = Hat(88);
  Me::User()->AddAvatarAccessory(hat);

  UI_Window_Trade* w = OpenTrade(Mode::TradeListEdit);
  ASSERT_NE(w, nullptr);
  auto* mine = dynamic_cast<UI_Window_Trade_List_Mine*>(w->myTradeList.get());
  ASSERT_EQ(mine->tradeItems().size(), 1u) << "filled from the player's trade list";
  EXPECT_EQ(mine->tradeItems()[0]->gameObject()->name(), "1000");
  // Clicking a listed slot takes it out, so the list is empty when the hat goes in.
  mine->OnTradeItemClicked(mine->tradeItems()[0]);
  EXPECT_TRUE(w->AddItemToTradeList(std::shared_ptr<PurchasedItemInfo>(hat)));
  // The slot's name tells how it came in: 1000 for the one filled from the stored list, 9999 for
  // the one added by hand.
  EXPECT_EQ(mine->tradeItems()[0]->gameObject()->name(), "9999");
  EXPECT_EQ(SentCount("tsu"), 0u) << "nothing is sent before the window closes";
  CloseTrade(w);

  EXPECT_EQ(SentCount("tsu"), 1u);
  // The part ending in 41 names the song that left, the part ending in 88 the hat that came in.
  // Both travel in a single request.
  EXPECT_EQ(Sent("tsu"), (Lines{"1", "2", "41", "1", "0", "88"}));
  ASSERT_EQ(Me::User()->tradeItems.size(), 1u) << "the local list follows the commit";
  EXPECT_EQ(Me::User()->tradeItems[0].info, hat);

  // The second opening fills from the list as committed. Requests are not cleared in between, so a
  // count still at 1 proves that nothing new went out.
  UI_Window_Trade* again = OpenTrade(Mode::TradeListEdit);
  ASSERT_NE(again, nullptr);
  CloseTrade(again);
  EXPECT_EQ(SentCount("tsu"), 1u) << "closing unchanged sends nothing";
}

TEST_F(UI_Window_TradeTest, TheAccessoriesWalkSendsPetPiecesToTheirTabAndHoldsEachRecordOnce) {
  auto hat = Hat(1), scarf = Hat(2);
  auto collar = Hat(3);
  // Works on a copy, so the def that Hat gave to the chart keeps its own id and chart name.
  auto collarDef = std::make_shared<AvatarAccessoryDef>(*std::static_pointer_cast<const AvatarAccessoryDef>(collar->def));
  collarDef->defID = "4402";
  collarDef->parentChartName = "PetAccessoryChart";
  collar->def = collarDef;
  auto leash = std::make_shared<ClothingInfo>();
  // Shares the collar's def object but is a record of its own, so both must appear in the pet tab:
  // duplicates are judged by record, not by def.
  leash->def = collarDef;
  leash->invId = 5;
  auto bare = std::make_shared<ClothingInfo>();
  bare->invId = 4;  // no def: belongs to no tab
  auto first = std::make_shared<ClothingInfo>();
  first->invId = 6;  // no def, leading the walk
  // Runs of one def, a record listed twice and records without def between them.
  for (const auto& record : {first, hat, hat, collar, leash, bare, scarf}) Me::User()->AddAvatarAccessory(record);
  UI_Window_Trade* w = OpenTrade(Mode::TradeListEdit);
  ASSERT_NE(w, nullptr);
  using Tab = UI_Window_Trade::Tab;
  // Collecting twice must give the same result: the second pass starts with filled tabs and may
  // not add to them. Of the seven entries walked, hat and scarf stay as accessories, collar and
  // leash go to the pet tab, and the repeated hat and the two records without def drop out.
  for (int pass = 0; pass < 2; ++pass) {
    w->CollectTabRecords(Tab::Accessories);
    const auto& accessories = w->TabRecords(Tab::Accessories);
    ASSERT_EQ(accessories.size(), 2u) << "pass " << pass;
    EXPECT_EQ(accessories[0], hat);
    EXPECT_EQ(accessories[1], scarf);
    const auto& pets = w->TabRecords(Tab::PetAccessories);
    // Collecting the accessories fills this tab as well; the test never collects it by itself.
    ASSERT_EQ(pets.size(), 2u) << "pass " << pass;
    EXPECT_EQ(pets[0], collar);
    EXPECT_EQ(pets[1], leash);
  }
  CloseTrade(w);
}

TEST_F(UI_Window_TradeTest, TheSortBarFollowsTheTabAndWorldTouchesWaitWhileTheWindowIsOpen) {
  auto* touches = Engine::GameObject::Create("TouchManager")->AddComponent<TouchManager>();
  // The grid needs a page template to be set up, which the other tests in this fixture do without.
  templates["UI/Windows/UI_PageSystem/"] = TradePageTemplate::MakePageSystemTemplate();
  // The parts below go onto the template, so they must be added before OpenTrade makes the window
  // from it.
  Engine::GameObject* go = templates["UI/Windows/UI_Window_Trade"].get();
  auto* window = go->GetComponent<UI_Window_Trade>();
  auto child = [](Engine::GameObject* parent, const std::string& name) {
    Engine::GameObject* c = Engine::GameObject::Create(name);
    c->transform()->SetParent(parent->transform(), false);
    return c;
  };
  window->sortList = child(go, "SortList")->AddComponent<UI_SortList>();
  window->groupAccessories = child(go, "Accessories");
  child(window->groupAccessories.get(), "SortMenu")->AddComponent<UI_SortMenu>();
  window->groupPet = child(go, "Pets");
  // Gives the accessories tab, where the window opens, one record to show.
  Me::User()->AddAvatarAccessory(Hat(1));

  UI_Window_Trade* w = OpenTrade(Mode::TradeListEdit);
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(touches->BlockAllTouches());
  t.Frames(4);
  ASSERT_TRUE(w->sortList);
  EXPECT_TRUE(w->sortList->gameObject()->activeSelf());
  // One reset for the opening tab. The count is checked again after the switch to pets, where it
  // must still be 1.
  EXPECT_EQ(w->sortList->resets, 1);
  EXPECT_EQ(w->sortList->resetType, InventoryType::AvatarAccessory);
  auto* menu = w->groupAccessories->GetComponentInChildren<UI_SortMenu>(true);
  ASSERT_NE(menu, nullptr);
  // The menu's kind is checked after a forced refresh, because that is the step expected to set
  // it.
  w->ForceRefresh();
  t.Frames(1);
  EXPECT_EQ(menu->menuType, UI_SortMenu::Type::Accessories) << "a refresh gives the tab's sort bar its kind";

  w->TabClicked_Pet();
  t.Frames(4);
  EXPECT_EQ(w->currentTab(), UI_Window_Trade::Tab::Pet);
  EXPECT_FALSE(w->sortList->gameObject()->activeSelf()) << "pets are not sorted";
  EXPECT_EQ(w->sortList->resets, 1) << "the pet tab keeps the sort type";

  Engine::Ref<UI_SortList> sortList(w->sortList);
  // Started on the global routine runner, not on the window. The first check runs before any frame
  // has passed, so it shows that the press does not happen at once.
  GCR::instance()->StartCoroutine(UI_Window_Trade::RefreshGridAndSearch(sortList));
  EXPECT_EQ(sortList->buttonClicks, 0);
  t.Frames(2);
  EXPECT_EQ(sortList->buttonClicks, 1) << "the sort is pressed one frame later";
  CloseTrade(w);
  // The block must end with the window, or touches on the world would stay dead.
  EXPECT_FALSE(touches->BlockAllTouches());
}

TEST_F(UI_Window_TradeTest, ADisplayCaseShowsThePictureOfItsKind) {
  struct Case {
    const char* defId;
    const char* picture;
  };
  for (const Case c : {Case{"82935", "wall"}, Case{"82933", "small"}, Case{"82934", "large"}}) {
    SCOPED_TRACE(c.defId);
    // A bare component is enough here: the picture depends on the three sprite fields and the
    // display case, so no window is opened.
    auto* w = Engine::GameObject::Create("trade")->AddComponent<UI_Window_Trade>();
    for (auto [field, name] : {std::pair{&UI_Window_Trade::smallDisplayCaseSprite, "small"},
                               std::pair{&UI_Window_Trade::largeDisplayCaseSprite, "large"},
                               std::pair{&UI_Window_Trade::wallDisplayCaseSprite, "wall"}}) {
      // The three textures are the same size and differ by name, so the name shows which field was
      // chosen.
      auto* picture = Engine::Asset::Make<Engine::Texture2D>(2, 2);
      picture->SetName(name);
      w->*field = picture;
    }
    auto caseInfo = std::make_shared<DisplayCaseItemInfo>();
    auto def = std::make_shared<DenAccessoryDef>();
    def->defID = c.defId;
    caseInfo->def = def;
    auto* displayCase = Engine::GameObject::Create("case")->AddComponent<DenAccessoryBehaviour_DisplayCase>();
    displayCase->displayCaseItemInfo = caseInfo;
    // The choice runs from the window to the case, its item info, its def and finally the def id.
    // For example, 82935 has to end at the picture named "wall".
    w->displayCaseItem = displayCase;
    ASSERT_TRUE(w->DisplayCaseSprite());
    EXPECT_EQ(w->DisplayCaseSprite()->name(), c.picture);
  }
}

TEST_F(UI_Window_TradeTest, TheTradeListRefusesUntradeableItemsAndAFullList) {
  struct Case {
    const char* name;
    size_t held;  // slots already in the list (its maximum is 10)
    bool tradeable;
    const char* message;
  };
  // Each case breaks one rule alone: the untradeable hat meets an empty list, and the full list is
  // offered a tradeable hat. So the message shows which check refused it.
  for (const Case c : {Case{"untradeable", 0, false, "Not tradeable"}, Case{"full", 10, true, "Your list is full"}}) {
    SCOPED_TRACE(c.name);
    UI_Window_Trade* w = OpenTrade(Mode::TradeListEdit);
    ASSERT_NE(w, nullptr);
    // Fills the list directly, not through AddItemToTradeList, the call under test. Ids 100 to 109
    // keep the ten hats distinct from each other and from the offered hat 90.
    for (size_t i = 0; i < c.held; ++i)
      w->myTradeList->AddTradeItem(TradeItem::CreateFromInfo(Hat(100 + static_cast<int32_t>(i)), "me"),
                                   UI_Trade_Item::Mode::Edit_TradeList, nullptr, nullptr);
    EXPECT_FALSE(w->AddItemToTradeList(std::shared_ptr<PurchasedItemInfo>(Hat(90, c.tradeable))));
    // A refusal must leave the list at its former size.
    EXPECT_EQ(w->myTradeList->tradeItems().size(), c.held);
    EXPECT_EQ(ShownMessage(), c.message);
    EXPECT_EQ(ShownTitle(), "Trade");
    Press("btn_ok");
    CloseTrade(w);
  }
}

TEST_F(UI_Window_TradeTest, ARequestHoldsFourItemsWhateverIsClicked) {
  UI_Window_Trade* w = OpenTrade(Mode::Request);
  ASSERT_NE(w, nullptr);
  std::vector<std::shared_ptr<ClothingInfo>> hats;
  // Four picks go in without a refusal and bring the request exactly to its limit.
  for (int32_t id = 1; id <= 4; ++id) {
    hats.push_back(Hat(id));
    Me::User()->AddAvatarAccessory(hats.back());
    w->OnItemSelected(InventorySlot(hats.back()));
  }
  ASSERT_EQ(w->myTradeRequestList->tradeItems().size(), 4u);
  const auto fifth = Hat(5);
  Me::User()->AddAvatarAccessory(fifth);
  // Tries a new hat and then one that is already offered. With four items in place both get the
  // same limit message, so the limit applies even to a pick that would add nothing new.
  for (const auto& record : {std::static_pointer_cast<PurchasedItemInfo>(fifth),
                             std::static_pointer_cast<PurchasedItemInfo>(hats[0])}) {
    w->OnItemSelected(InventorySlot(record));
    EXPECT_EQ(w->myTradeRequestList->tradeItems().size(), 4u) << "an offered item is not taken out either";
    EXPECT_EQ(ShownMessage(), "At most 4 items");
    EXPECT_EQ(ShownTitle(), "Trade");
    Press("btn_ok");
  }
}

TEST_F(UI_Window_TradeTest, ADisplayCaseAlwaysSendsItsCatalogWithTheFirstEntryShown) {
  auto caseInfo = std::make_shared<DisplayCaseItemInfo>();
  caseInfo->invId = 600;
  caseInfo->Name = "Case";
  // The window's case is given in two places, this static pointer and the behaviour object below;
  // both refer to the same record.
  DenItemXtHandler::CurrentDisplayCaseItemInfo = caseInfo;
  auto* displayCase = Engine::GameObject::Create("case")->AddComponent<DenAccessoryBehaviour_DisplayCase>();
  displayCase->displayCaseItemInfo = caseInfo;
  // This setting is the item limit for display cases, and the shop tests set the same id. Five
  // leaves room for the two entries used here.
  Global("57758", 5);
  const auto first = Hat(11);
  const auto second = Hat(12);

  struct Case {
    const char* name;
    std::vector<std::shared_ptr<TradeItem>> items;
    Lines sent;
  };
  // The request holds the case's id, its name, the number of entries and then one text per entry.
  // In "2|11|4400|1" the 11 is the hat's invId, 4400 its def id, and the last field is 1 for the
  // first entry and 0 for the next. An empty case still sends its id, its name and a count of 0.
  const Case cases[] = {
      {"empty", {}, {"600", "Case", "0"}},
      {"two entries",
       {std::make_shared<TradeItem>(TradeItemType::AvatarAccessory, first, "me"),
        std::make_shared<TradeItem>(TradeItemType::AvatarAccessory, second, "me")},
       {"600", "Case", "2", "2|11|4400|1", "2|12|4400|0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both cases record into the same network, so the first one's request must go before the
    // second is counted.
    net_.real->requests.clear();
    UI_Window_Trade* w = OpenTrade(Mode::DisplayCase);
    ASSERT_NE(w, nullptr);
    auto* mine = dynamic_cast<UI_Window_Trade_List_Mine*>(w->myTradeList.get());
    // Filling the list this way is not an edit by the player, yet closing must still send it. The
    // trade list differs: closed unchanged, it sends nothing.
    mine->SetupDisplayCase(displayCase, c.items);
    EXPECT_EQ(mine->tradeItems().size(), c.items.size());
    CloseTrade(w);
    EXPECT_EQ(SentCount("dcsc"), 1u) << "sent also without changes";
    EXPECT_EQ(Sent("dcsc"), c.sent);
  }
}

TEST_F(UI_Window_TradeTest, AFullDisplayCaseRefusesAndAMissingLimitRefusesEverything) {
  struct Case {
    const char* name;
    bool limitSet;
  };
  // The order matters: once the setting has been added it stays for the rest of the test, so the
  // case without it has to run first.
  for (const Case c : {Case{"no limit setting", false}, Case{"limit 0", true}}) {
    SCOPED_TRACE(c.name);
    if (c.limitSet) Global("57758", 0);
    UI_Window_Trade* w = OpenTrade(Mode::DisplayCase);
    ASSERT_NE(w, nullptr);
    const auto hat = Hat(21);
    Me::User()->AddAvatarAccessory(hat);
    w->OnItemSelected(InventorySlot(hat));
    // The list is empty in both cases, so the refusal comes from the limit itself. A missing
    // setting acts like a limit of 0, not like no limit.
    EXPECT_TRUE(w->myTradeList->tradeItems().empty());
    EXPECT_EQ(ShownMessage(), "The case is full");
    Press("btn_ok");
    w->Close(true, false);
    t.Frames(4);
  }
}

TEST_F(UI_Window_TradeTest, MyShopRefusesThePetAtThePlayersSideAndAnyItemWhenFull) {
  auto petDef = std::make_shared<AvatarDef>();
  petDef->defID = "7700";
  petDef->petTraitRef = "9100";
  auto pet = std::make_shared<PetInfo>(std::shared_ptr<BaseDef>(petDef));
  pet->invId = 55;
  Me::User()->AddPet(pet);
  Me::User()->SetCurrentPetInfoPrimary(pet);
  // With room for one listing, the first one fills the shop. The pet is tried while the shop is
  // still empty, so its refusal cannot be due to the limit.
  Global("57758", 1);

  UI_Window_Trade* w = OpenTrade(Mode::MyShop);
  ASSERT_NE(w, nullptr);
  auto* slot = InventorySlot(pet);
  w->OnItemSelected(slot);
  EXPECT_EQ(ShownMessage(), "Your pet is with you");
  EXPECT_TRUE(w->myTradeList->tradeItems().empty()) << "no listing without a price";
  Press("btn_ok");

  auto listing = std::make_shared<DenStoreItemEntry>(Hat(31), InventoryType::AvatarAccessory, CurrencyType::Gems, 40);
  // Hands over a finished listing, the way the price window reports one, so that window need not
  // be opened here.
  w->OnDenShopItemPriceAdded(listing);
  ASSERT_EQ(w->myTradeList->tradeItems().size(), 1u);
  const auto other = Hat(32);
  Me::User()->AddAvatarAccessory(other);
  w->OnItemSelected(InventorySlot(other));
  EXPECT_EQ(ShownMessage(), "The shop is full");
  EXPECT_EQ(w->myTradeList->tradeItems().size(), 1u);
}

TEST_F(UI_Window_TradeTest, TheTabsHoldEachRecordOnceAndDropWhatLeaves) {
  const auto hat = Hat(71);
  Me::User()->AddAvatarAccessory(hat);
  // An untradeable hat still shows in the tab, which is why two records are expected; it is
  // refused when it is added to the list, not hidden.
  Me::User()->AddAvatarAccessory(Hat(72, false));
  UI_Window_Trade* w = OpenTrade(Mode::TradeListEdit);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->currentTab(), UI_Window_Trade::Tab::Accessories) << "the window opens on the accessories";
  EXPECT_EQ(w->TabRecords(UI_Window_Trade::Tab::Accessories).size(), 2u);
  // Leaving the tab and coming back makes the window rebuild it from the inventory.
  w->TabClicked_DenAudio();
  t.Frames(2);
  w->TabClicked_Accessories();
  t.Frames(2);
  EXPECT_EQ(w->TabRecords(UI_Window_Trade::Tab::Accessories).size(), 2u) << "a rebuild adds no record twice";
  // The removal must outlast the next rebuild. Afterwards one record is left, the untradeable hat
  // 72.
  w->RemoveItem(hat);
  w->TabClicked_DenAudio();
  t.Frames(2);
  w->TabClicked_Accessories();
  t.Frames(2);
  ASSERT_EQ(w->TabRecords(UI_Window_Trade::Tab::Accessories).size(), 1u) << "a removed record does not come back";
  EXPECT_NE(w->TabRecords(UI_Window_Trade::Tab::Accessories)[0], hat);
}

TEST_F(UI_Window_TradeTest, TabsItemsPlacedAndItemsPutBackPlayTheirSounds) {
  const auto hat = Hat(71);
  Me::User()->AddAvatarAccessory(hat);
  auto song = Song(81);
  song->def.reset();  // a record of no known type: logged, still placed
  Lines sounds;
  // The watcher is static and holds a reference to the local list, so it must be cleared before
  // that list goes away.
  CoreAudioManager::playWatcher = [&sounds](const std::string& what) { sounds.push_back(what); };
  UI_Window_Trade* w = OpenTrade(Mode::TradeListEdit);
  ASSERT_NE(w, nullptr);
  w->TabClicked_DenAudio();
  // Names are seen from the inventory's side. RemoveItem takes a record out of the tabs because it
  // was placed in a list, so it plays the placed sound; AddItem puts it back and plays the removed
  // sound.
  w->RemoveItem(hat);
  w->AddItem(hat, 0);
  w->RemoveItem(song);
  CoreAudioManager::playWatcher = nullptr;
  EXPECT_EQ(sounds, (Lines{"PlayUISound TabSound", "PlayUISound TabSound", "PlayUISound PlacedSound",
                           "PlayUISound RemovedSound", "PlayUISound PlacedSound"}))
      << "the opening selects the accessories";
}

TEST_F(UI_Window_TradeTest, InHostModeAPickedItemGoesToTheHostWindowAndNoList) {
  // The host window's record of picks is static, so it is cleared before and after the test.
  UI_Window_Trade_Host::selected.clear();
  const auto hat = Hat(71);
  Me::User()->AddAvatarAccessory(hat);
  UI_Window_Trade* w = OpenTrade(Mode::Host);
  ASSERT_NE(w, nullptr);
  w->OnItemSelected(InventorySlot(hat));
  ASSERT_EQ(UI_Window_Trade_Host::selected.size(), 1u);
  EXPECT_EQ(UI_Window_Trade_Host::selected[0], hat);
  EXPECT_TRUE(w->myTradeRequestList->tradeItems().empty());
  EXPECT_TRUE(w->myTradeList->tradeItems().empty());
  UI_Window_Trade_Host::selected.clear();
}

TEST_F(UI_Window_TradeTest, DroppingASlotOnTheListAddsItAndElsewhereTakesItOut) {
  UI_Window_Trade* w = OpenTrade(Mode::TradeListEdit);
  ASSERT_NE(w, nullptr);
  auto* onList = Engine::GameObject::Create("list drop")->AddComponent<Engine::UIDragDropContainer>();
  // What makes a drop count as "on the list" is being below the list in the hierarchy. The other
  // container has no such parent.
  onList->transform()->SetParent(w->myTradeList->transform(), false);
  auto* elsewhere = Engine::GameObject::Create("inventory drop")->AddComponent<Engine::UIDragDropContainer>();

  const auto hat = Hat(61);
  Me::User()->AddAvatarAccessory(hat);
  UI_Trade_Item* slot = InventorySlot(hat);
  auto* drag = slot->gameObject()->AddComponent<UI_DragItem>();
  EXPECT_TRUE(drag->Dropped(onList));
  ASSERT_EQ(w->myTradeList->tradeItems().size(), 1u);
  // The listed slot is a different object from the dropped one, but it must point to the same
  // record.
  EXPECT_EQ(w->myTradeList->tradeItems()[0]->purchasedItemInfo, hat);

  UI_Trade_Item* listed = w->myTradeList->tradeItems()[0];
  // The listed slot gets its own drag component, since the new slot is the one to be dragged back
  // out.
  auto* back = listed->gameObject()->AddComponent<UI_DragItem>();
  EXPECT_TRUE(back->Dropped(elsewhere));
  EXPECT_TRUE(w->myTradeList->tradeItems().empty());

  const auto stuck = Hat(62, false);
  Me::User()->AddAvatarAccessory(stuck);
  UI_Trade_Item* refusedSlot = InventorySlot(stuck);
  auto* refused = refusedSlot->gameObject()->AddComponent<UI_DragItem>();
  EXPECT_FALSE(refused->Dropped(onList)) << "a refused addition sends the slot back";
  // A frame passes before the check, so a delayed removal of the drag part would show. The refused
  // slot must stay draggable.
  t.Frames(1);
  EXPECT_NE(refusedSlot->gameObject()->GetComponent<UI_DragItem>(), nullptr);
  EXPECT_TRUE(w->myTradeList->tradeItems().empty());
}

TEST_F(UI_Window_TradeTest, TradingPermissionTakenAwayClosesTheWindow) {
  // The permission still granted comes first: the message alone must not close the window. When it
  // is taken away, the window must be gone without a call to Close.
  for (const bool isOn : {true, false}) {
    SCOPED_TRACE(isOn);
    UI_Window_Trade* w = OpenTrade(Mode::TradeListEdit);
    ASSERT_NE(w, nullptr);
    // As the reply handler posts it: the route itself waits while the player is in no room.
    FacilitatorDisciplineMessage message(XtReader::Split(std::string("fd%-1%fg%") + (isOn ? "1" : "0") + "%0%0%0"));
    CoreMessageManager::SendMessage(NetworkEventID::OnDisciplined, message);
    t.Frames(4);
    EXPECT_EQ(UI_Window_Trade::instance() != nullptr, isOn);
    // Closes the window that stayed open, so the next pass starts with a new one.
    if (UI_Window_Trade::instance()) CloseTrade(UI_Window_Trade::instance());
  }
}

TEST_F(UI_Window_TradeTest, AShopSendsAnEditedPriceAgainAndShowsTheListingsItCanRead) {
  // The shop's id and state are static and become the first two values of the request. TearDown
  // does not reset them, so the test does so at its end.
  DenStoreXtHandler::_currentDenStoreInvId = 900;
  DenStoreXtHandler::_currentDenStoreState = "0";
  UI_Window_Trade* w = OpenTrade(Mode::MyShop);
  ASSERT_NE(w, nullptr);
  auto* mine = dynamic_cast<UI_Window_Trade_List_Mine*>(w->myTradeList.get());
  ASSERT_NE(mine, nullptr);
  const auto hat = Hat(31);
  Me::User()->AddAvatarAccessory(hat);
  const auto listed = std::make_shared<DenStoreItemEntry>(hat, InventoryType::AvatarAccessory, CurrencyType::Gems, 40);
  const auto lost = std::make_shared<DenStoreItemEntry>(nullptr, InventoryType::DenAudio, CurrencyType::Gems, 15);
  // The entry without a record comes first, so the test also shows that skipping it does not stop
  // the walk before the good one.
  mine->SetupMyShop(std::make_shared<DenStoreItemInfo>(), {lost, listed});
  EXPECT_TRUE(t.log().Contains("No Data found on DenStoreItemEntry! type : DenAudio"));
  ASSERT_EQ(mine->tradeItems().size(), 1u) << "the readable listing still shows";

  auto repriced = std::make_shared<DenStoreItemEntry>(hat, InventoryType::AvatarAccessory, CurrencyType::Gems, 55);
  // Only the price changes, from 40 to 55; the record stays the same. That must be enough for the
  // closing window to send an update.
  mine->tradeItems()[0]->OnPriceEdit(repriced);
  CloseTrade(w);
  ASSERT_EQ(SentCount("dsu"), 1u);
  // Shop, state, one update (type, id, currency, price, explorer flag, def), no removal, then the
  // signature.
  Lines dsu = Sent("dsu");
  // The size is checked before the last value is dropped. That value is the signature, which is
  // not compared; the other ten are.
  ASSERT_EQ(dsu.size(), 11u);
  dsu.pop_back();
  EXPECT_EQ(dsu, (Lines{"900", "0", "1", "2", "31", "0", "55", "0", "4400", "0"}));
  DenStoreXtHandler::_currentDenStoreInvId = 0;
  DenStoreXtHandler::_currentDenStoreState.clear();
}

TEST_F(UI_Window_TradeTest, AShopItemIsPricedInThePriceWindowUnlessItIsAPetThatIsBusy) {
  UI_Window_MyShop_SetPrice::openings.clear();
  UI_Window_MyShop_SetPrice::edits.clear();
  ExpeditionManager::expeditionPopups.clear();
  // Room for five, so a full shop cannot be the reason for any refusal below.
  Global("57758", 5);
  auto petDef = std::make_shared<AvatarDef>();
  petDef->defID = "7700";
  petDef->petTraitRef = "9100";
  auto walking = std::make_shared<PetInfo>(std::shared_ptr<BaseDef>(petDef));
  walking->invId = 55;
  auto away = std::make_shared<PetInfo>(std::shared_ptr<BaseDef>(petDef));
  away->invId = 56;
  // Both pets share one def, so what sets them apart is their state: one is at the player's side,
  // the other has an expedition id.
  away->expeditionDefID = "61000";
  for (const auto& pet : {walking, away}) Me::User()->AddPet(pet);
  Me::User()->SetCurrentPetInfoPrimary(walking);
  const auto hat = Hat(31);
  Me::User()->AddAvatarAccessory(hat);

  UI_Window_Trade* w = OpenTrade(Mode::MyShop);
  ASSERT_NE(w, nullptr);
  w->OnItemSelected(InventorySlot(walking));
  EXPECT_EQ(ShownMessage(), "Your pet is with you");
  Press("btn_ok");
  w->OnItemSelected(InventorySlot(away));
  // A pet on an expedition leads to the expedition popup and not to a message of the trade window.
  EXPECT_EQ(ExpeditionManager::expeditionPopups, (std::vector<std::shared_ptr<PetInfo>>{away}));
  EXPECT_TRUE(UI_Window_MyShop_SetPrice::openings.empty()) << "neither pet is priced";

  w->OnItemSelected(InventorySlot(hat));
  ASSERT_EQ(UI_Window_MyShop_SetPrice::openings.size(), 1u);
  EXPECT_EQ(UI_Window_MyShop_SetPrice::openings[0].record, hat);
  // Calls the stored callback as the price window would after the player confirms. The listing
  // appears only now; picking the hat merely opened the price window.
  UI_Window_MyShop_SetPrice::openings[0].onAdded(
      std::make_shared<DenStoreItemEntry>(hat, InventoryType::AvatarAccessory, CurrencyType::Gems, 40));
  ASSERT_EQ(w->myTradeList->tradeItems().size(), 1u);
  UI_Trade_Item* listing = w->myTradeList->tradeItems()[0];
  EXPECT_EQ(listing->mode(), UI_Trade_Item::Mode::Edit_MyShop);
  // A tap on a listing edits its price.
  listing->BtnClicked_Item();
  ASSERT_EQ(UI_Window_MyShop_SetPrice::edits.size(), 1u);
  // The edit must carry the very slot that was tapped, since that is the one to receive the new
  // price.
  EXPECT_EQ(UI_Window_MyShop_SetPrice::edits[0].slot, listing);
  UI_Window_MyShop_SetPrice::openings.clear();
  UI_Window_MyShop_SetPrice::edits.clear();
  ExpeditionManager::expeditionPopups.clear();
}

}  // namespace
