// The store item popup on a live window manager: opening a preview (with and without buying),
// the view analytics, owned records, the buy rules that stop a press (the egg excavator's among them), the mission warning and its
// two answers with their button texts, exchange payments, custom accessories, the clothing, pet,
// exchange and player-shop replies, the put-on request (none while the customizer is open), the
// end of the purchase animation with the HUD's inventory-added animation, and the currency window
// beside it.
#include "ui/stores/UI_Popup_StoreItem.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "StoreTestHost.h"
#include "actors/Avatar_Local.h"
#include "core/routines/GCR.h"
#include "data/catalogue/ExchangeShopDefs.h"
#include "data/charts/AnalyticsChartData.h"
#include "data/charts/LevelChartData.h"
#include "data/charts/MissionsChartData.h"
#include "data/defs/AnalyticsDef.h"
#include "data/defs/DenDefs.h"
#include "data/defs/LevelDef.h"
#include "data/features/MissionDefs.h"
#include "actors/AvatarAccessoryCustom.h"
#include "dens/DenAccessoryBehaviour_MyShop.h"
#include "data/defs/AvatarDef.h"
#include "model/AvatarInfo.h"
#include "model/ClothingInfo.h"
#include "model/DenAccessoryInfo.h"
#include "net/analytics/AnalyticsManager.h"
#include "net/replies/achievement/AchievementMessages.h"
#include "net/replies/clothing/ClothingMessages.h"
#include "net/replies/den/DenStoreMessages.h"
#include "net/replies/pet/PetMessages.h"
#include "net/replies/store/StoreMessages.h"
#include "net/replies/SystemMessages.h"
#include "data/catalogue/PotionDef.h"
#include "ui/customize/UI_AvatarCustomizer.h"
#include "ui/customize/UI_CustomAccessoryWindow.h"
#include "ui/hud/UI_HUD.h"
#include "ui/framework/FrameworkWindows.h"
#include "ui/framework/UIPopup.h"
#include "ui/stores/UI_Shop.h"
#include "ui/stores/UI_Window_Currency.h"
#include "engine/Tween.h"
#include "world/machines/DinoEggExcavator.h"

namespace {

using storetest::StoreTest;

// Fixture for the popup's tests. SetUp registers the window templates and fills hats; Preview
// opens the popup on them, and ClothingReply plays the server's part. A test arranges the defs
// first, opens the popup, presses a button or posts a reply, then reads the requests sent, the
// popup on show and the inventory of me.
class UI_Popup_StoreItemTest : public StoreTest {
 protected:
  // The base SetUp runs first, because the templates, texts and defs below are made with its
  // helpers.
  void SetUp() override {
    StoreTest::SetUp();
    MakePopup(AddTemplate<UI_Popup_StoreItem>("UI_Popup_StoreItem", StackType::Popup));
    auto* currency = AddTemplate<UI_Window_Currency>("UI_Popup_Currency", StackType::Popup);
    currency->labelGems = ChildWith<Engine::UILabel>("Gems", currency->gameObject());
    // Prices of 100, 200 and 300 keep the three apart. A preview starts at the first, so hats[0],
    // id 700, is the item that the buy tests expect in the requests.
    hats = {Clothing("700", 100), Clothing("701", 200), Clothing("702", 300)};
    Text("n700", "Top Hat");
    hats[0]->localizedNameID = "n700";
  }
  // Gives the template the child objects that the popup reads through its fields. The trail group
  // and the custom accessory panel are not made here; the tests that use them assign them on the
  // open popup.
  static void MakePopup(UI_Popup_StoreItem* p) {
    Engine::GameObject* root = p->gameObject();
    p->labelItemName = ChildWith<Engine::UILabel>("Name", root);
    p->labelItemPrice = ChildWith<Engine::UILabel>("Price", root);
    p->groupPriceTag = Child("PriceTag", root);
    p->spawnedItemParent = Child("Spawned", root);
    p->iconItem = ChildWith<Engine::UITexture>("Icon", root);
    p->buttonBuy = ChildWith<Engine::UIButton>("btn_Buy", root);
    p->buttonTryOn = ChildWith<Engine::UIButton>("btn_TryOn", root);
    p->groupPurchased = Child("Purchased", root);
  }
  // Opens the popup on all the hats and returns the live instance, which callers check for null
  // before use. The pointer is good only until the window closes, so a test that reopens the popup
  // has to fetch it again.
  UI_Popup_StoreItem* Preview(bool allowPurchase) {
    // The new vector converts the pointers to the base type but shares the defs, so a change made
    // to a hat before this call is what the popup shows.
    UI_Popup_StoreItem::PreviewItem(std::vector<std::shared_ptr<PurchasableDef>>(hats.begin(), hats.end()), "", true,
                                    allowPurchase);
    // Opening and loading are spread over frames. After eight of them the buy button is enabled,
    // which the presses in the tests rely on.
    t.Frames(8);
    return UI_Popup_StoreItem::instance();
  }
  // A clothing buy reply as its handler posts it.
  void ClothingReply(std::vector<std::string> fields) {
    // The fields follow the wire order: the command, a 1, then the result. With {"ib", "1", "0"}
    // the buy has failed; with {"ib", "1", "1", "400", "0", "77"} it has succeeded and the last
    // field is the new record's inventory id.
    ClothingBuyMessage reply(std::make_shared<const XtMessage::Fields>(fields.begin(), fields.end()));
    // Posting under the network message name reaches the popup by the route of a real reply, so
    // its subscription is exercised as well as its handler.
    CoreMessageManager::SendMessage("Network.ib", reply);
    t.Frames(6);
  }
  // The text on a button of the popup on show.
  static std::string ButtonText(const std::string& button) {
    // With no popup on show, no button of that name or no label on it, the result is an empty
    // string. A search for a text id in it then fails as an ordinary expectation instead of
    // reading a null pointer.
    if (!Shown()) return "";
    for (const auto& b : Shown()->_buttons)
      if (b && b->gameObject()->name() == button)
        if (const auto* label = b->GetComponentInChildren<Engine::UILabel>(true)) return label->text;
    return "";
  }
  // Shared with the popup while it is open. Tests change these defs in place or replace an entry
  // before calling Preview.
  std::vector<std::shared_ptr<AvatarAccessoryDef>> hats;
};

TEST_F(UI_Popup_StoreItemTest, APreviewShowsTheFirstItemOpensTheCurrencyWindowAndEnablesBuying) {
  UI_Popup_StoreItem* popup = Preview(true);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->purchasableDef(), hats[0]);
  EXPECT_EQ(popup->labelItemName->text, "Top Hat");
  EXPECT_EQ(popup->labelItemPrice->text, "100");
  EXPECT_NE(UI_Window_Currency::instance(), nullptr);
  EXPECT_TRUE(popup->buttonBuy->gameObject()->activeSelf());
  // The button is off while the popup loads and while a buy is pending, so this also shows that
  // the eight frames were enough.
  EXPECT_TRUE(popup->buttonBuy->isEnabled) << "loading has ended";
  // Either no model or one is accepted, since the model's own loading is not the subject here; two
  // would mean that an item had been spawned twice.
  EXPECT_EQ(popup->spawnedItemParent->transform()->childCount() <= 1, true);
}

TEST_F(UI_Popup_StoreItemTest, APreviewWithoutBuyingHidesBuyTryOnAndThePrice) {
  // The hats are the same as in the buying case and only the flag differs, so the hidden parts
  // follow from the flag and not from the item.
  UI_Popup_StoreItem* popup = Preview(false);
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->buttonBuy->gameObject()->activeSelf());
  EXPECT_FALSE(popup->buttonTryOn->gameObject()->activeSelf());
  EXPECT_FALSE(popup->groupPriceTag->activeSelf());
}

// Each case breaks one buy rule and expects that no "ib" request leaves. The first ends in
// silence; the others show a popup whose message holds the given text id.
TEST_F(UI_Popup_StoreItemTest, BuyRulesThatEndAPressWithoutARequest) {
  struct Case {
    const char* name;
    std::function<void(AvatarAccessoryDef&)> arrange;
    const char* level;
    const char* popup;    // the window shown, "" for none
    const char* message;  // its message
  } cases[] = {
      {"member only", [](AvatarAccessoryDef& d) { d.isMemberOnly_ = true; }, "1446", "", ""},
      {"bought once", [this](AvatarAccessoryDef& d) {
         // The owned record is made with hats[0] and not with d: d is a scratch copy, while
         // hats[0] is the def that the popup will show and that the rule has to find among the
         // player's records.
         d.purchaseOnce = true;
         auto owned = std::make_shared<ClothingInfo>(hats[0], "1", "2", "3", "4");
         me->AddAvatarAccessory(owned);
       }, "1446", "UI_Popup_OK", "55841"},
      {"bought once in the mini-game level", [this](AvatarAccessoryDef& d) {
         // The same owned item as in the case before; only the level differs, and with it the
         // message: 55842 in level 52025, 55841 in level 1446.
         d.purchaseOnce = true;
         me->AddAvatarAccessory(std::make_shared<ClothingInfo>(hats[0], "1", "2", "3", "4"));
       }, "52025", "UI_Popup_OK", "55842"},
      {"pet accessory without pets", [](AvatarAccessoryDef& d) { d.parentChartName = "PetAccessoryChart"; }, "1446",
       "UI_Popup_NeedPet", "43897"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The case arranges a copy, and the fields it may touch are then carried over to the def in
    // hats.
    auto def = std::make_shared<AvatarAccessoryDef>(*hats[0]);
    c.arrange(*def);
    // Only these three fields are carried over. A new case that changes another field of the copy
    // needs a line here, and one in the reset at the end of the loop, or its change never reaches
    // the popup.
    hats[0]->purchaseOnce = def->purchaseOnce;
    hats[0]->isMemberOnly_ = def->isMemberOnly_;
    hats[0]->parentChartName = def->parentChartName;
    // Set before the popup opens and the button is pressed, so that the whole case runs in its
    // level.
    RoomManager::currentLevelID = c.level;
    UI_Popup_StoreItem* popup = Preview(true);
    ASSERT_NE(popup, nullptr);
    popup->BtnClicked_Buy();
    t.Frames(4);
    EXPECT_TRUE(Sent("ib").empty());
    // The first character of an empty string is the terminating zero, so this is false for a case
    // that expects no window.
    if (c.popup[0]) {
      ASSERT_NE(Shown(), nullptr);
      // Searching backwards from position 0 can match only at the start, which makes this a prefix
      // test: the name may carry a suffix after the window's own name.
      EXPECT_EQ(Shown()->name().rfind(c.popup, 0), 0u) << Shown()->name();
      EXPECT_NE(Shown()->_message->text.find(c.message), std::string::npos) << Shown()->_message->text;
      // Closed here because the next case reads Shown() again and would otherwise find this popup.
      Shown()->Close(true, false);
    } else {
      EXPECT_EQ(Shown(), nullptr);
    }
    KVRTWindowManager::CloseWindow(UI_Popup_StoreItem::_windowId, false, true);
    t.Frames(4);
    // The hats outlive the loop pass, so the changed fields go back to their plain values; a
    // purchaseOnce left on would leak into the pet accessory case.
    hats[0]->purchaseOnce = hats[0]->isMemberOnly_ = false;
    hats[0]->parentChartName = "AvatarAccessoryChart";
    // Walks a copy of the list, because each removal changes the list in the inventory itself.
    // Without the removal, the record of one case would still count as owned in the next.
    for (const auto& owned : std::vector<std::shared_ptr<ClothingInfo>>(me->avatarAccessories()))
      me->RemoveItemRecord(InventoryType::AvatarAccessory, owned.get());
  }
}

// One popup stays open through three states of the excavator: no report, which counts as no eggs;
// a report for another limiter; and an active report for the egg limiter.
TEST_F(UI_Popup_StoreItemTest, AHatchablePetIsNotBoughtWhileTheExcavatorHasNoEggs) {
  Text("71547", "No eggs right now 71547");
  auto egg = std::make_shared<AvatarDef>();
  // The hatchable flag is not set directly. It is read from the JSON of the Logic column, so the
  // raw text has to be in place before LoadEntry.
  egg->headerNameToDataDict["Logic"] = R"({"hatchable":true})";
  egg->LoadEntry();
  // The plain fields are set after LoadEntry, so nothing it loads can replace them.
  egg->defID = "950";
  egg->defName = "Egg950";
  egg->_cost = 50;
  egg->_currencyType = CurrencyType::Gems;
  auto* excavator = Engine::GameObject::Create("excavator")->AddComponent<DinoEggExcavator>();
  // A frame passes so that the component's start-up has run before the instance is checked.
  t.Frames(1);
  ASSERT_EQ(DinoEggExcavator::instance(), excavator);
  UI_Popup_StoreItem::PreviewItem(egg, "", true, true);
  t.Frames(8);
  UI_Popup_StoreItem* popup = UI_Popup_StoreItem::instance();
  ASSERT_NE(popup, nullptr);

  // No report yet: no eggs.
  popup->BtnClicked_Buy();
  t.Frames(2);
  ASSERT_NE(Shown(), nullptr);
  EXPECT_NE(Shown()->_message->text.find("71547"), std::string::npos) << Shown()->_message->text;
  // "pb" is the pet buy request; the popup with the message takes its place.
  EXPECT_TRUE(Sent("pb").empty());
  Shown()->Close(true, false);
  t.Frames(2);

  // Another limiter's report changes nothing; the egg limiter's active report lets the buy go on.
  const auto report = [this](const char* defId, const char* active) {
    // Only the active flag and the limiter's def id vary between reports, so a difference in the
    // outcome comes from one of those two.
    RateLimiterStatusMessage status(
        std::make_shared<const XtMessage::Fields>(XtMessage::Fields{"pems", "-1", "1", active, defId, "150", "0", "1000"}));
    CoreMessageManager::SendMessage("Network.pems", status);
    t.Frames(1);
  };
  // The flag is active here too. What makes the excavator ignore the report is the id, 73280
  // instead of 73279.
  report("73280", "1");
  EXPECT_FALSE(excavator->EggsAvailable());
  report("73279", "1");
  EXPECT_TRUE(excavator->EggsAvailable());
  popup->BtnClicked_Buy();
  t.Frames(2);
  // What follows the excavator's check is left open: no popup at all passes, and so does any popup
  // with another message.
  EXPECT_TRUE(Shown() == nullptr || Shown()->_message->text.find("71547") == std::string::npos)
      << "the press went past the excavator";

  // Without an excavator in the level the rule does not apply.
  Engine::Object::DestroyImmediate(excavator->gameObject());
  EXPECT_EQ(DinoEggExcavator::instance(), nullptr);
}

TEST_F(UI_Popup_StoreItemTest, AFailedClothingBuyShowsTheErrorAndAddsNothing) {
  UI_Popup_StoreItem* popup = Preview(true);
  ASSERT_NE(popup, nullptr);
  popup->BtnClicked_Buy();
  ASSERT_EQ(Sent("ib"), (std::vector<std::vector<std::string>>{{"", "700", "0"}}));
  // Read before any reply is posted: the button stays off while the request is under way, so a
  // second press cannot send a second buy.
  EXPECT_FALSE(popup->buttonBuy->isEnabled) << "buying";
  ClothingReply({"ib", "1", "0"});
  ASSERT_NE(Shown(), nullptr);
  EXPECT_NE(Shown()->_message->text.find("17396"), std::string::npos) << Shown()->_message->text;
  EXPECT_NE(Shown()->_title->text.find("32935"), std::string::npos) << Shown()->_title->text;
  EXPECT_TRUE(me->avatarAccessories().empty());
  // The failed reply ends the buying state, which lets the player try again from the same popup.
  EXPECT_TRUE(popup->buttonBuy->isEnabled);
}

// The avatar wears nothing (the accessory it takes off is read from a dressed body elsewhere).
TEST_F(UI_Popup_StoreItemTest, ASuccessfulBuyAddsTheRecordAndPutsItOnUnlessTheCustomizerIsOpen) {
  // The put-on request needs a local avatar with its info, so one is installed by hand for both
  // cases.
  auto* avatar = Engine::GameObject::Create("avatar")->AddComponent<Avatar_Local>();
  Avatar_Local::SetInstance(avatar);
  avatar->setInfo(std::make_shared<AvatarInfo>(1));
  struct Case {
    bool customizerOpen;
    const char* invId;
    std::vector<std::vector<std::string>> iu;  // count on, count off, the ids
  } cases[] = {{false, "77", {{"1", "0", "77"}}}, {true, "78", {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.customizerOpen);
    // The request list gathers over the whole test. Cleared here, Sent returns only what this case
    // sends.
    network.real->requests.clear();
    Engine::GameObject* customizerObject = Engine::GameObject::Create("UI_Window_AvatarCustomize");
    customizerObject->SetActive(false);  // kept out of the window life cycle
    auto* customizer = customizerObject->AddComponent<UI_AvatarCustomizer>();
    // The inactive object never goes through opening, so its open flag is set by hand. The flag
    // and the instance are what differs for the popup between the two cases.
    customizer->SetIsOpen(c.customizerOpen);
    UI_AvatarCustomizer::SetInstance(customizer);
    // The log is not cleared between cases, so the count before the buy is taken off afterwards:
    // one new line for each case, not one in total.
    const size_t bought = t.log().Count("#Store# Bought Clothing700");
    UI_Popup_StoreItem* popup = Preview(true);
    ASSERT_NE(popup, nullptr);
    popup->BtnClicked_Buy();
    ClothingReply({"ib", "1", "1", "400", "0", c.invId});
    ASSERT_EQ(me->avatarAccessories().size(), 1u) << "the record joins the inventory either way";
    EXPECT_EQ(me->avatarAccessories()[0]->invId, std::stoi(c.invId));
    EXPECT_EQ(me->avatarAccessories()[0]->def, hats[0]);
    // With the customizer closed, record 77 is put on: one on, none off, then its id. With it open
    // nothing is sent, although record 78 has joined the inventory.
    EXPECT_EQ(Sent("iu"), c.iu);
    EXPECT_EQ(t.log().Count("#Store# Bought Clothing700") - bought, 1u);
    EXPECT_EQ(UI_Window_Currency::instance() == nullptr || !UI_Window_Currency::instance()->IsOpen(), true)
        << "the purchase animation closes the currency window";
    // The static instance is cleared before the object goes, so that nothing can reach a destroyed
    // customizer through it.
    UI_AvatarCustomizer::SetInstance(nullptr);
    Engine::Object::DestroyImmediate(customizerObject);
    KVRTWindowManager::CloseWindow(UI_Popup_StoreItem::_windowId, false, true);
    t.Frames(4);
    for (const auto& owned : std::vector<std::shared_ptr<ClothingInfo>>(me->avatarAccessories()))
      me->RemoveItemRecord(InventoryType::AvatarAccessory, owned.get());
  }
  // The instance is static and would otherwise outlast this test.
  Avatar_Local::SetInstance(nullptr);
}

TEST_F(UI_Popup_StoreItemTest, TheMissionWarningBuysDirectlyOrActivatesTheMissionFirst) {
  Global("81151", 0, "", true);
  Text("80870", "Start the mission first? 80870");
  Text("78291", "Start it 78291");
  Text("2553", "Continue 2553");
  auto* missions = Engine::GameObject::Create("missions")->AddComponent<MissionsChartData>();
  missions->SetInstance();
  auto mission = std::make_shared<MissionDef>();
  mission->defID = "900";
  missions->CacheDef(mission);
  auto hat = std::make_shared<AvatarAccessoryDef>();
  // The link to mission 900 comes from the Logic JSON through LoadEntry, which is why this def is
  // built by hand instead of with Clothing.
  hat->headerNameToDataDict["Logic"] = R"({"associatedMissionDefID":"900"})";
  hat->LoadEntry();
  hat->defID = "700";
  hat->defName = "Clothing700";
  hat->_cost = 100;
  hat->_currencyType = CurrencyType::Gems;
  hat->colorDefIDs = {{"1", "2", "3", "4"}};
  hat->parentChartName = "AvatarAccessoryChart";
  // Takes the place of the first hat, so Preview opens on the item with the mission.
  hats[0] = hat;
  // Both answers start from a fresh popup and an empty request list, because the first answer ends
  // in a buy that would spoil the counts of the second.
  for (const char* answer : {"btn_no", "btn_yes"}) {
    SCOPED_TRACE(answer);
    network.real->requests.clear();
    UI_Popup_StoreItem* popup = Preview(true);
    ASSERT_NE(popup, nullptr);
    popup->BtnClicked_Buy();
    t.Frames(4);
    ASSERT_NE(Shown(), nullptr);
    EXPECT_NE(Shown()->_message->text.find("80870"), std::string::npos) << Shown()->_message->text;
    // The two buttons carry texts of their own: yes starts the mission (78291), no continues with
    // the buy (2553).
    EXPECT_NE(ButtonText("btn_yes").find("78291"), std::string::npos) << ButtonText("btn_yes");
    EXPECT_NE(ButtonText("btn_no").find("2553"), std::string::npos) << ButtonText("btn_no");
    Press(answer);
    // No means buying without the mission: one "ib" goes out at once and no mission request.
    if (std::string(answer) == "btn_no") {
      EXPECT_TRUE(Sent("mia").empty());
      EXPECT_EQ(Sent("ib").size(), 1u);
    } else {
      // Yes sends the mission request alone. The buy is held back until a reply reports mission
      // 900 as active.
      EXPECT_EQ(Sent("mia"), (std::vector<std::vector<std::string>>{{"900"}}));
      EXPECT_TRUE(Sent("ib").empty()) << "not before the mission is active";
      ASSERT_EQ(AnalyticsCount("mission_start"), 1u);
      for (const auto& event : t.remoteAnalytics().events) {
        if (event.name == "mission_start") {
          EXPECT_EQ(TestSupport::RemoteText(event, "mission_def_id"), "900");
        }
      }
      struct Reply {
        bool success;
        const char* mission;
        size_t buys;
      } replies[] = {{false, "900", 0}, {true, "0", 0}, {true, "900", 1}};
      // The order matters, since the counts are running totals. A failed reply for 900 and a
      // success for mission 0 both leave the buy waiting; only a success for 900 sends it, giving
      // 0, 0 and 1.
      for (const Reply& r : replies) {
        SCOPED_TRACE(r.mission);
        if (!popup->hasSeenMissionWarning()) break;
        MissionActiveateMessage reply(std::make_shared<const XtMessage::Fields>(XtMessage::Fields{"mia", "1", "0", "0"}));
        // The result and the mission are written over the parsed message, so the same fields serve
        // all three replies.
        reply.Success = r.success;
        reply.ActiveMissionDefId = r.mission;
        popup->OnMissionActive(reply);
        EXPECT_EQ(Sent("ib").size(), r.buys);
      }
    }
    KVRTWindowManager::CloseWindow(UI_Popup_StoreItem::_windowId, false, true);
    t.Frames(4);
  }
}

TEST_F(UI_Popup_StoreItemTest, TheViewIsLoggedAndAnOwnedRecordNeverChangesColour) {
  auto* analyticsCharts = Engine::GameObject::Create("analytics charts")->AddComponent<AnalyticsChartData>();
  analyticsCharts->SetInstance();
  // The view event goes through def 17467, so the def has to be in the chart before the popup
  // opens.
  auto view = std::make_shared<AnalyticsDef>();
  view->defID = "17467";
  analyticsCharts->CacheDef(view);
  auto* levels = Engine::GameObject::Create("levels")->AddComponent<LevelChartData>();
  levels->SetInstance();
  auto meadow = std::make_shared<LevelDef>();
  meadow->defID = "1446";
  meadow->defName = "Meadow";
  levels->CacheDef(meadow);
  auto* analytics = Engine::GameObject::Create("AnalyticsManager")->AddComponent<AnalyticsManager>();
  analytics->InitInternal();
  std::vector<std::string> events;
  // Each event becomes one string of its def id, its parameter and its URI argument, here "17467
  // Clothing710 Meadow": the event, the item's name and the name of the level.
  analytics->onEventForTesting = [&events](const AnalyticsManager::EventCall& call) {
    events.push_back(call.defID + " " + call.argParam + " " + call.argURI);
  };
  // Two colour sets are what allows a colour change. The same def is used again below as an owned
  // record, so the refusal there comes from the ownership and not from the def.
  const auto twoColours = Clothing("710", 50, {{"1", "2", "3", "4"}, {"5", "6", "7", "8"}});
  UI_Popup_StoreItem::PreviewItem(twoColours, "", true, true);
  t.Frames(8);
  UI_Popup_StoreItem* popup = UI_Popup_StoreItem::instance();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->allowChangeColor()) << "a def of two colour sets, for sale";
  // The item is set a second time on the open popup, yet the list holds a single event: showing
  // the same item again is not a new view.
  popup->SetStoreItemInfo("", twoColours, true);
  EXPECT_EQ(events, (std::vector<std::string>{"17467 Clothing710 Meadow"}));
  KVRTWindowManager::CloseWindow(UI_Popup_StoreItem::_windowId, false, true);
  t.Frames(4);

  auto owned = std::make_shared<ClothingInfo>(twoColours, "1", "2", "3", "4");
  owned->invId = 31;
  // This way in takes a record instead of a def, and it turns off both buying and colour changes.
  UI_Popup_StoreItem::OpenWithItemInfo(owned);
  t.Frames(8);
  popup = UI_Popup_StoreItem::instance();
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->allowChangeColor());
  EXPECT_FALSE(popup->allowPurchase());
  EXPECT_FALSE(popup->buttonBuy->gameObject()->activeSelf());
  // Ends the manager while events still exists, since its callback holds that list by reference.
  analytics->DeinitInternal();
}

// Three presses on one popup: one token for a price of two, then two tokens with a failed reply,
// then two tokens with a good one. Only the last takes records from the inventory.
TEST_F(UI_Popup_StoreItemTest, AnExchangeItemIsPaidWithChosenRecordsThatAFailureKeeps) {
  const auto token = Clothing("800", 1);
  // The id map finds the token's def in the clothing chart.
  BaseDef::ChartDataObjects() = [this, token] {
    BaseDef::ChartEntry e;
    e.anchor = accessories->gameObject()->Anchor();
    e.getAllDefIDs = [] { return std::vector<std::string>{"800"}; };
    e.getDef = [token](const std::string&, bool) -> std::shared_ptr<BaseDef> { return token; };
    return std::vector<BaseDef::ChartEntry>{e};
  };
  // Lookups are cached, so results from before the replacement have to be dropped.
  BaseDef::ClearDefCache();
  auto entry = std::make_shared<ExchangeShopEntryDef>();
  entry->CurrencyDefID = "800";
  entry->PurchaseCost = 2;
  hats[0]->_currencyType = CurrencyType::Exchange;
  hats[0]->ExchangeInfo = entry;
  // Adds one token record with the given inventory id. Distinct ids let two records of the same
  // def count as two payments.
  auto own = [this, &token](int32_t invId) {
    auto record = std::make_shared<ClothingInfo>(token, "1", "2", "3", "4");
    record->invId = invId;
    me->AddAvatarAccessory(record);
  };
  own(51);
  UI_Popup_StoreItem* popup = Preview(true);
  ASSERT_NE(popup, nullptr);
  // One token for a price of two.
  popup->BtnClicked_Buy();
  t.Frames(2);
  ASSERT_NE(Shown(), nullptr);
  EXPECT_NE(Shown()->_message->text.find("76409"), std::string::npos) << Shown()->_message->text;
  // The one token that was found is let go again. Had it stayed in the list, the next press would
  // start from a partial choice.
  EXPECT_TRUE(entry->ResourcesToExchange.empty()) << "chosen again on the next press";
  Shown()->Close(true, false);
  t.Frames(2);

  own(52);
  popup->BtnClicked_Buy();
  // Both records, 51 and 52, are now chosen, which meets the cost of 2. They are only set aside at
  // this point and still belong to the player.
  ASSERT_EQ(entry->ResourcesToExchange.size(), 2u);
  // The reply is handed over only after these are gone, so the popup read below is the one that
  // the reply has opened.
  while (Shown()) {  // the store manager's own popups
    Shown()->Close(true, false);
    t.Frames(2);
  }
  ExchangeShopStatusMessage failed(std::make_shared<const XtMessage::Fields>(XtMessage::Fields{"ess", "1", "0"}));
  popup->OnExchangeStatus(failed);
  ASSERT_NE(Shown(), nullptr);
  EXPECT_NE(Shown()->_message->text.find("17396"), std::string::npos) << Shown()->_message->text;
  EXPECT_TRUE(entry->ResourcesToExchange.empty());
  EXPECT_EQ(me->avatarAccessories().size(), 2u) << "the tokens stay";
  Shown()->Close(true, false);
  t.Frames(2);

  // The failure emptied the choice, so this press has to pick the same two records anew.
  popup->BtnClicked_Buy();
  ASSERT_EQ(entry->ResourcesToExchange.size(), 2u);
  while (Shown()) {
    Shown()->Close(true, false);
    t.Frames(2);
  }
  ExchangeShopStatusMessage paid(std::make_shared<const XtMessage::Fields>(XtMessage::Fields{"ess", "1", "1"}));
  popup->OnExchangeStatus(paid);
  // The records leave the inventory on the successful reply and not on the press, which is why the
  // failed attempt cost nothing.
  EXPECT_TRUE(me->avatarAccessories().empty()) << "both tokens were given";
  EXPECT_TRUE(entry->ResourcesToExchange.empty());
  EXPECT_EQ(t.log().Count("#Store# Bought Clothing700"), 1u);
  // The function captures the fixture and the cache may hold the token's def. Both are global
  // state, so they are reset before the fixture goes.
  BaseDef::ChartDataObjects() = nullptr;
  BaseDef::ClearDefCache();
}

TEST_F(UI_Popup_StoreItemTest, AGuestIsOfferedAnAccountInsteadOfAPlayerShop) {
  auto shop = std::make_shared<DenAccessoryDef>();
  shop->defID = "720";
  shop->defName = "Shop720";
  shop->_cost = 10;
  shop->_currencyType = CurrencyType::Gems;
  UI_Popup_StoreItem::PreviewItem(shop, "", true, true);
  t.Frames(8);
  UI_Popup_StoreItem* popup = UI_Popup_StoreItem::instance();
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(UserInfo::Me::IsGuest());
  // The def is a plain den accessory. What makes the item a player shop is this behaviour on the
  // model under the spawn parent, so it is attached by hand.
  Child("ShopModel", popup->spawnedItemParent.get())->AddComponent<DenAccessoryBehaviour_MyShop>();
  popup->BtnClicked_Buy();
  t.Frames(4);
  // No template is registered for the upsell window, so its opening is read from the list of
  // requested loads.
  EXPECT_EQ(std::count(loads.begin(), loads.end(), "UI/Windows/UI_Window_Upsell"), 1);
  EXPECT_TRUE(Sent("dib").empty());
}

TEST_F(UI_Popup_StoreItemTest, APetBuySwitchesToTheNewPetAndAFailedPlayerShopBuyAsksTheShopAgain) {
  UI_Popup_StoreItem* popup = Preview(true);
  ASSERT_NE(popup, nullptr);
  // The fake server's answer for a pup: one record of inventory id 9.
  PetBuyMessage pup(std::make_shared<const XtMessage::Fields>(XtMessage::Fields{
      "pb", "1", "1", "980", "0", "1", "900", "9", "0", "", "", "601|701", "0", "c1", "c2", "c3", "ce", "501", "301",
      "-1", "-1", "-1", "-1", "-1", "0", "-1", "0", "0", "0", "0", "4", "0"}));
  // Makes sure that the long record was parsed as a success, so a missing request below is not the
  // fault of the fields.
  ASSERT_TRUE(pup.Success());
  CoreMessageManager::SendMessage("Network.pb", pup);
  t.Frames(2);
  ASSERT_EQ(Sent("ps").size(), 1u);
  // The 9 is the eighth field of the reply, the new pet's inventory id; the switch to the pet
  // names it first.
  EXPECT_EQ(Sent("ps")[0].front(), "9");

  AddTemplate<UI_Shop>("UI_Window_Shop");
  auto store = std::make_shared<DenStoreItemInfo>();
  store->invId = 66;
  store->setUserInfo(me);
  UI_Shop::OpenMyShop(store, {});
  t.Frames(6);
  ASSERT_NE(UI_Shop::instance(), nullptr);
  // Opening the shop may already have asked for its content, so the later check is for one request
  // more than this count.
  const size_t asked = Sent("dsi").size();
  DenStoreBuyMessage refused;
  refused.Status = DenStoreBuyMessage::StatusResponse::BadState;
  popup->OnMyShopBuy(refused);
  t.Frames(2);
  ASSERT_NE(Shown(), nullptr);
  EXPECT_NE(Shown()->_message->text.find("21550"), std::string::npos) << Shown()->_message->text;
  EXPECT_NE(Shown()->_title->text.find("21549"), std::string::npos) << Shown()->_title->text;
  Press("btn_ok");
  t.Frames(4);
  // The shop is asked again only once the player has closed the error, and the store item popup
  // closes with it.
  EXPECT_EQ(Sent("dsi").size(), asked + 1);
  EXPECT_EQ(UI_Popup_StoreItem::instance() == nullptr || !UI_Popup_StoreItem::instance()->IsOpen(), true);
}

TEST_F(UI_Popup_StoreItemTest, ThePurchaseAnimationClosesThePopupAfterItsDelays) {
  // Frames of 1/16 s: with a shop the popup closes 0.6 s after the spin, without one the trail
  // shows and it closes 0.5 s + 0.6 s after it.
  struct Case {
    bool shop;
    int openAfter;    // frames after which it is still open
    int closedAfter;  // frames after which it has closed
  } cases[] = {{true, 8, 12}, {false, 16, 20}};
  AddTemplate<UI_Shop>("UI_Window_Shop");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shop);
    if (c.shop) {
      // The shop holds another hat than the popup's first. What matters for the animation is only
      // that the shop is open.
      UI_Shop::Open({hats[1]}, "", UI_Shop::EStoreSkin::GEM);
      t.Frames(6);
      ASSERT_NE(UI_Shop::instance(), nullptr);
    }
    UI_Popup_StoreItem* popup = Preview(true);
    ASSERT_NE(popup, nullptr);
    popup->purchase.groupTrailFX = Child("Trail", popup->gameObject());
    popup->purchase.groupTrailFX->SetActive(false);
    popup->TweenInHUDAfterPurchaseSpin();
    // The trail belongs to the path without a shop, where it also adds its 0.5 s to the wait.
    EXPECT_EQ(popup->purchase.groupTrailFX->activeSelf(), !c.shop);
    // With a shop, 8 frames are 0.5 s, short of 0.6 s. Without one, 16 frames are 1.0 s, short of
    // 1.1 s.
    t.Frames(c.openAfter);
    ASSERT_NE(UI_Popup_StoreItem::instance(), nullptr);
    EXPECT_TRUE(UI_Popup_StoreItem::instance()->IsOpen());
    // Four frames more in both cases: 12 frames are 0.75 s, past 0.6 s, and 20 frames are 1.25 s,
    // past 1.1 s.
    t.Frames(c.closedAfter - c.openAfter);
    const UI_Popup_StoreItem* after = UI_Popup_StoreItem::instance();
    EXPECT_TRUE(after == nullptr || !after->IsOpen());
    if (c.shop) {
      // Needed before the second case, which would take the path with a shop if this one were
      // still open.
      KVRTWindowManager::CloseWindow(UI_Shop::_windowId, false, true);
      t.Frames(4);
    }
  }
}

TEST_F(UI_Popup_StoreItemTest, ThePurchaseEffectGoesToTheHudOnlyWithTheShopOpen) {
  // A tween of each group, left alive between plays.
  std::vector<float> values(2, 0.0f);
  std::vector<Engine::TweenPtr> tweens;
  const char* ids[] = {"UI_Popup_StoreItem_PurchaseFX", "UI_Popup_StoreItem_PurchaseFXToHUD"};
  for (size_t i = 0; i < 2; ++i) {
    // The tween's two functions keep this reference. The vector has its full size from the start,
    // so its elements never move.
    float& value = values[i];
    auto tween = Engine::Tween::To([&value] { return Engine::TweenValue{{value, 0, 0, 0}}; },
                                   [&value](Engine::TweenValue v) { value = v.v[0]; }, Engine::TweenValue{{1, 0, 0, 0}},
                                   1, 10.0f);
    // The popup finds the tweens by id, so the ids have to match the ones that PlayPurchaseFX
    // uses.
    tween->SetId(Engine::TweenId(ids[i]));
    // Without this a finished tween would be removed, and the second case would have nothing to
    // play.
    tween->SetAutoKill(false);
    tween->Pause();
    tweens.push_back(tween);
  }
  AddTemplate<UI_Shop>("UI_Window_Shop");
  struct Case {
    bool shop;
    bool toHud;
  } cases[] = {{false, false}, {true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shop);
    // Both start each case at rest, so IsPlaying tells what this case's PlayPurchaseFX has
    // started.
    for (const auto& tween : tweens) tween->Pause();
    if (c.shop) {
      UI_Shop::Open({hats[1]}, "", UI_Shop::EStoreSkin::GEM);
      t.Frames(6);
      ASSERT_NE(UI_Shop::instance(), nullptr);
    }
    UI_Popup_StoreItem* popup = Preview(true);
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(UI_Window_Currency::instance(), nullptr);
    popup->PlayPurchaseFX();
    // The first effect plays in both cases; the one that flies to the HUD joins it only with the
    // shop open.
    EXPECT_TRUE(tweens[0]->IsPlaying());
    EXPECT_EQ(tweens[1]->IsPlaying(), c.toHud);
    t.Frames(4);
    EXPECT_TRUE(UI_Window_Currency::instance() == nullptr || !UI_Window_Currency::instance()->IsOpen())
        << "the currency window beside the popup closes";
    KVRTWindowManager::CloseWindow(UI_Popup_StoreItem::_windowId, false, true);
    if (c.shop) KVRTWindowManager::CloseWindow(UI_Shop::_windowId, false, true);
    t.Frames(4);
  }
  // They are not removed on their own and their functions write into values, so they end before
  // that vector does.
  for (const auto& tween : tweens) tween->Kill();
}

// Two display passes: one for a den item of two colour sets, then one for a clothing item of one
// set. The den item's pass waits longer (its data object) and ends without writing once it
// resumes, so the flags and the model are the clothing item's.
TEST_F(UI_Popup_StoreItemTest, AnOlderDisplayPassEndsWithoutWritingOverTheNewestItem) {
  UI_Popup_StoreItem* popup = Preview(true);
  ASSERT_NE(popup, nullptr);
  auto lamp = std::make_shared<DenAccessoryDef>();
  lamp->defID = "730";
  lamp->defName = "Lamp730";
  lamp->_cost = 10;
  lamp->_currencyType = CurrencyType::Gems;
  lamp->colorDefIDs = {{"1", "2", "3", "4"}, {"5", "6", "7", "8"}};
  Text("n730", "Lamp");
  lamp->localizedNameID = "n730";
  const auto scarf = Clothing("731", 20);
  Text("n731", "Scarf");
  scarf->localizedNameID = "n731";
  // The scarf's pass starts 0 to 6 frames after the lamp's: in the same frame, and while the
  // lamp's pass waits at each of its steps.
  for (int gap = 0; gap <= 6; ++gap) {
    SCOPED_TRACE(gap);
    popup->UpdateWindowPropertiesFromShop("", lamp, true);
    t.Frames(gap);
    popup->UpdateWindowPropertiesFromShop("", scarf, true);
    // Long enough for both passes to come to their end, so a late write by the lamp's pass would
    // show in the checks below.
    t.Frames(16);
    EXPECT_EQ(popup->purchasableDef(), scarf);
    EXPECT_FALSE(popup->allowChangeColor()) << "the lamp's two colour sets are not the scarf's";
    EXPECT_EQ(popup->labelItemName->text, "Scarf");
    // This field belongs to den items. The lamp's def in it would mean that the older pass had
    // written after the newer one.
    EXPECT_EQ(popup->denAccDef, nullptr);
    EXPECT_LE(popup->spawnedItemParent->transform()->childCount(), 1);
    // The model may be missing, so its name is checked only when there is one; the lamp's model
    // must not be it.
    if (Engine::GameObject* shown = popup->spawnedItem()) {
      EXPECT_EQ(shown->name().find("Lamp730"), std::string::npos) << shown->name();
    }
  }
}

TEST_F(UI_Popup_StoreItemTest, ACustomAccessoryIsBoughtWithItsTexts) {
  UI_Popup_StoreItem::PreviewItem(hats[0], "", true, true);
  t.Frames(2);
  UI_Popup_StoreItem* popup = UI_Popup_StoreItem::instance();
  ASSERT_NE(popup, nullptr);
  auto* custom = ChildWith<UI_CustomAccessoryWindow>("Custom", popup->gameObject());
  popup->customAccessoryWindow = custom;
  // A text from an earlier item, put in to show that the next display clears it.
  custom->currentCustomData[5] = "left over";
  // The panel was attached after the popup had opened, so the display is run once more with the
  // panel in place.
  popup->SpawnUIItem();
  t.Frames(8);
  // Each display empties and hides the panel.
  EXPECT_TRUE(custom->currentCustomData.empty());
  EXPECT_FALSE(custom->gameObject()->activeSelf());
  custom->currentCustomData[0] = "Ann";
  // Index 1 is left out on purpose: texts are keyed by index, and a gap has to survive into the
  // request.
  custom->currentCustomData[2] = "Bo";
  popup->BtnClicked_Buy();
  EXPECT_EQ(t.log().Count("CUSTOM ACCESSORY TODO: PURCHASE AND ATTACH TO ITEM METADATA"), 1u);
  EXPECT_EQ(t.log().Count("CUSTOM ACCESSORY: index: 0value: Ann"), 1u);
  EXPECT_EQ(t.log().Count("CUSTOM ACCESSORY: index: 2value: Bo"), 1u);
  // After the usual three fields come the number of texts, 2, and then index and text in pairs: 0
  // with Ann, 2 with Bo. The custom request replaces the plain "ib".
  EXPECT_EQ(Sent("ibc"), (std::vector<std::vector<std::string>>{{"", "700", "0", "2", "0", "Ann", "2", "Bo"}}));
  EXPECT_TRUE(Sent("ib").empty());
}

TEST_F(UI_Popup_StoreItemTest, InTheFittingRoomASuccessShowsStarsAndClosesWithoutTheAnimation) {
  AddTemplate<UI_Window_Empty>("UI_Window_FittingRoom");
  AddTemplate<UI_Popup_Particles>("UI_Popup_Particles", StackType::Popup);
  // Opening is a routine that runs over frames, so it is started on the global runner and given
  // frames to finish.
  GCR::instance()->StartCoroutine(KVRTWindowManager::OpenBundledWindow("UI_Window_FittingRoom", nullptr));
  t.Frames(4);
  ASSERT_NE(KVRTWindowManager::GetWindow("UI_Window_FittingRoom"), nullptr);
  UI_Popup_StoreItem* popup = Preview(true);
  ASSERT_NE(popup, nullptr);
  popup->BtnClicked_Buy();
  // The reply is the same as for a buy elsewhere, so the stars and the missing animation come from
  // the fitting room being open.
  ClothingReply({"ib", "1", "1", "400", "0", "77"});
  const auto* stars = KVRTWindowManager::GetWindow<UI_Popup_Particles>("UI_Popup_Particles");
  ASSERT_NE(stars, nullptr);
  EXPECT_EQ(stars->particleStyle, UI_Popup_Particles::Style::Stars);
  EXPECT_EQ(t.log().Count("#Store# Purchase animation plays"), 0u);
  const UI_Popup_StoreItem* after = UI_Popup_StoreItem::instance();
  EXPECT_TRUE(after == nullptr || !after->IsOpen());
  EXPECT_EQ(me->avatarAccessories().size(), 1u) << "the record joins the inventory all the same";
}

// The end of a purchase without a shop: the HUD plays its inventory-added animation for clothing,
// or for den items and dens, and none for another item; with the shop open it plays none.
TEST_F(UI_Popup_StoreItemTest, WithoutAShopTheHudPlaysTheInventoryAddedAnimationOfTheItemsKind) {
  auto* hud = Engine::GameObject::Create("UI_HUD")->AddComponent<UI_HUD>();
  hud->groupInventoryAddedClothing = Child("AddedClothing", hud->gameObject());
  hud->groupInventoryAddedDenItem = Child("AddedDenItem", hud->gameObject());
  AddTemplate<UI_Shop>("UI_Window_Shop");
  // Takes and returns the same pointer type, so each def keeps its real class, by which the HUD's
  // animation is chosen.
  const auto priced = [](auto def, const char* id) {
    def->defID = id;
    def->defName = std::string("Item") + id;
    def->_cost = 10;
    def->_currencyType = CurrencyType::Gems;
    return def;
  };
  const auto lamp = priced(std::make_shared<DenAccessoryDef>(), "730");
  const auto room = priced(std::make_shared<DenDef>(), "740");
  const auto potion = priced(std::make_shared<PotionDef>(), "750");
  struct Case {
    const char* name;
    std::shared_ptr<PurchasableDef> item;
    bool shop;
    bool clothing, denItem;  // the animation shown
  } cases[] = {{"clothing", hats[0], false, true, false},
               {"den item", lamp, false, false, true},
               {"den", room, false, false, true},
               {"potion", potion, false, false, false},
               {"clothing with the shop open", hats[0], true, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both groups are hidden again, since an animation shown by one case would count for the next.
    hud->groupInventoryAddedClothing->SetActive(false);
    hud->groupInventoryAddedDenItem->SetActive(false);
    if (c.shop) {
      UI_Shop::Open({hats[1]}, "", UI_Shop::EStoreSkin::GEM);
      t.Frames(6);
      ASSERT_NE(UI_Shop::instance(), nullptr);
    }
    UI_Popup_StoreItem::PreviewItem(c.item, "", true, true);
    t.Frames(8);
    UI_Popup_StoreItem* popup = UI_Popup_StoreItem::instance();
    ASSERT_NE(popup, nullptr);
    popup->TweenInHUDAfterPurchaseSpin();
    // Ten frames are 0.625 s: the animation has been chosen by now, while the popup is still due
    // to close at 1.1 s.
    t.Frames(10);  // past the trail's 0.5 s, frames of 1/16 s
    EXPECT_EQ(hud->groupInventoryAddedClothing->activeSelf(), c.clothing);
    EXPECT_EQ(hud->groupInventoryAddedDenItem->activeSelf(), c.denItem);
    // Together with the ten before, 22 frames or 1.375 s, past the 1.1 s after which the popup
    // closes without a shop.
    t.Frames(12);
    EXPECT_TRUE(UI_Popup_StoreItem::instance() == nullptr || !UI_Popup_StoreItem::instance()->IsOpen());
    if (c.shop) KVRTWindowManager::CloseWindow(UI_Shop::_windowId, false, true);
    t.Frames(4);
  }
}

}  // namespace
