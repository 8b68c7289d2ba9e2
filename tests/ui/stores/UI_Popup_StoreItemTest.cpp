// The store item popup on a live window manager: opening a preview (with and without buying),
// the buy rules that stop a press, the mission warning and its two answers, the clothing buy
// reply (failure and success: the record joins the inventory and is put on with "iu"), and the
// currency window beside it.
#include "ui/stores/UI_Popup_StoreItem.h"

#include <memory>
#include <string>
#include <vector>

#include "StoreTestHost.h"
#include "actors/Avatar_Local.h"
#include "data/charts/MissionsChartData.h"
#include "data/features/MissionDefs.h"
#include "model/AvatarInfo.h"
#include "model/ClothingInfo.h"
#include "net/replies/achievement/AchievementMessages.h"
#include "net/replies/clothing/ClothingMessages.h"
#include "ui/framework/UIPopup.h"
#include "ui/stores/UI_Window_Currency.h"

namespace {

using storetest::StoreTest;

class UI_Popup_StoreItemTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    MakePopup(AddTemplate<UI_Popup_StoreItem>("UI_Popup_StoreItem", StackType::Popup));
    auto* currency = AddTemplate<UI_Window_Currency>("UI_Popup_Currency", StackType::Popup);
    currency->labelGems = ChildWith<Engine::UILabel>("Gems", currency->gameObject());
    hats = {Clothing("700", 100), Clothing("701", 200), Clothing("702", 300)};
    Text("n700", "Top Hat");
    hats[0]->localizedNameID = "n700";
  }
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
  UI_Popup_StoreItem* Preview(bool allowPurchase) {
    UI_Popup_StoreItem::PreviewItem(std::vector<std::shared_ptr<PurchasableDef>>(hats.begin(), hats.end()), "", true,
                                    allowPurchase);
    t.Frames(8);
    return UI_Popup_StoreItem::instance();
  }
  // A clothing buy reply as its handler posts it.
  void ClothingReply(std::vector<std::string> fields) {
    ClothingBuyMessage reply(std::make_shared<const XtMessage::Fields>(fields.begin(), fields.end()));
    CoreMessageManager::SendMessage("Network.ib", reply);
    t.Frames(6);
  }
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
  EXPECT_TRUE(popup->buttonBuy->isEnabled) << "loading has ended";
  EXPECT_EQ(popup->spawnedItemParent->transform()->childCount() <= 1, true);
}

TEST_F(UI_Popup_StoreItemTest, APreviewWithoutBuyingHidesBuyTryOnAndThePrice) {
  UI_Popup_StoreItem* popup = Preview(false);
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->buttonBuy->gameObject()->activeSelf());
  EXPECT_FALSE(popup->buttonTryOn->gameObject()->activeSelf());
  EXPECT_FALSE(popup->groupPriceTag->activeSelf());
}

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
         d.purchaseOnce = true;
         auto owned = std::make_shared<ClothingInfo>(hats[0], "1", "2", "3", "4");
         me->AddAvatarAccessory(owned);
       }, "1446", "UI_Popup_OK", "55841"},
      {"bought once in the mini-game level", [this](AvatarAccessoryDef& d) {
         d.purchaseOnce = true;
         me->AddAvatarAccessory(std::make_shared<ClothingInfo>(hats[0], "1", "2", "3", "4"));
       }, "52025", "UI_Popup_OK", "55842"},
      {"pet accessory without pets", [](AvatarAccessoryDef& d) { d.parentChartName = "PetAccessoryChart"; }, "1446",
       "UI_Popup_NeedPet", "43897"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto def = std::make_shared<AvatarAccessoryDef>(*hats[0]);
    c.arrange(*def);
    hats[0]->purchaseOnce = def->purchaseOnce;
    hats[0]->isMemberOnly_ = def->isMemberOnly_;
    hats[0]->parentChartName = def->parentChartName;
    RoomManager::currentLevelID = c.level;
    UI_Popup_StoreItem* popup = Preview(true);
    ASSERT_NE(popup, nullptr);
    popup->BtnClicked_Buy();
    t.Frames(4);
    EXPECT_TRUE(Sent("ib").empty());
    if (c.popup[0]) {
      ASSERT_NE(Shown(), nullptr);
      EXPECT_EQ(Shown()->name().rfind(c.popup, 0), 0u) << Shown()->name();
      EXPECT_NE(Shown()->_message->text.find(c.message), std::string::npos) << Shown()->_message->text;
      Shown()->Close(true, false);
    } else {
      EXPECT_EQ(Shown(), nullptr);
    }
    KVRTWindowManager::CloseWindow(UI_Popup_StoreItem::_windowId, false, true);
    t.Frames(4);
    hats[0]->purchaseOnce = hats[0]->isMemberOnly_ = false;
    hats[0]->parentChartName = "AvatarAccessoryChart";
    for (const auto& owned : std::vector<std::shared_ptr<ClothingInfo>>(me->avatarAccessories()))
      me->RemoveItemRecord(InventoryType::AvatarAccessory, owned.get());
  }
}

TEST_F(UI_Popup_StoreItemTest, AFailedClothingBuyShowsTheErrorAndAddsNothing) {
  UI_Popup_StoreItem* popup = Preview(true);
  ASSERT_NE(popup, nullptr);
  popup->BtnClicked_Buy();
  ASSERT_EQ(Sent("ib"), (std::vector<std::vector<std::string>>{{"", "700", "0"}}));
  EXPECT_FALSE(popup->buttonBuy->isEnabled) << "buying";
  ClothingReply({"ib", "1", "0"});
  ASSERT_NE(Shown(), nullptr);
  EXPECT_NE(Shown()->_message->text.find("17396"), std::string::npos) << Shown()->_message->text;
  EXPECT_NE(Shown()->_title->text.find("32935"), std::string::npos) << Shown()->_title->text;
  EXPECT_TRUE(me->avatarAccessories().empty());
  EXPECT_TRUE(popup->buttonBuy->isEnabled);
}

TEST_F(UI_Popup_StoreItemTest, ASuccessfulBuyAddsTheRecordAndPutsItOn) {
  auto* avatar = Engine::GameObject::Create("avatar")->AddComponent<Avatar_Local>();
  Avatar_Local::SetInstance(avatar);
  avatar->setInfo(std::make_shared<AvatarInfo>(1));
  UI_Popup_StoreItem* popup = Preview(true);
  ASSERT_NE(popup, nullptr);
  popup->BtnClicked_Buy();
  ClothingReply({"ib", "1", "1", "400", "0", "77"});
  ASSERT_EQ(me->avatarAccessories().size(), 1u);
  EXPECT_EQ(me->avatarAccessories()[0]->invId, 77);
  EXPECT_EQ(me->avatarAccessories()[0]->def, hats[0]);
  // On [77], off [] (nothing was on that attach point).
  EXPECT_EQ(Sent("iu"), (std::vector<std::vector<std::string>>{{"1", "0", "77"}}));
  EXPECT_EQ(t.log().Count("#Store# Bought Clothing700"), 1u);
  EXPECT_EQ(UI_Window_Currency::instance() == nullptr || !UI_Window_Currency::instance()->IsOpen(), true)
      << "the purchase animation closes the currency window";
  Avatar_Local::SetInstance(nullptr);
}

TEST_F(UI_Popup_StoreItemTest, TheMissionWarningBuysDirectlyOrActivatesTheMissionFirst) {
  Global("81151", 0, "", true);
  Text("80870", "Start the mission first? 80870");
  auto* missions = Engine::GameObject::Create("missions")->AddComponent<MissionsChartData>();
  missions->SetInstance();
  auto mission = std::make_shared<MissionDef>();
  mission->defID = "900";
  missions->CacheDef(mission);
  auto hat = std::make_shared<AvatarAccessoryDef>();
  hat->headerNameToDataDict["Logic"] = R"({"associatedMissionDefID":"900"})";
  hat->LoadEntry();
  hat->defID = "700";
  hat->defName = "Clothing700";
  hat->_cost = 100;
  hat->_currencyType = CurrencyType::Gems;
  hat->colorDefIDs = {{"1", "2", "3", "4"}};
  hat->parentChartName = "AvatarAccessoryChart";
  hats[0] = hat;
  for (const char* answer : {"btn_no", "btn_yes"}) {
    SCOPED_TRACE(answer);
    network.real->requests.clear();
    UI_Popup_StoreItem* popup = Preview(true);
    ASSERT_NE(popup, nullptr);
    popup->BtnClicked_Buy();
    t.Frames(4);
    ASSERT_NE(Shown(), nullptr);
    EXPECT_NE(Shown()->_message->text.find("80870"), std::string::npos) << Shown()->_message->text;
    Press(answer);
    if (std::string(answer) == "btn_no") {
      EXPECT_TRUE(Sent("mia").empty());
      EXPECT_EQ(Sent("ib").size(), 1u);
    } else {
      EXPECT_EQ(Sent("mia"), (std::vector<std::vector<std::string>>{{"900"}}));
      EXPECT_TRUE(Sent("ib").empty()) << "not before the mission is active";
      EXPECT_EQ(AnalyticsCount("mission_start"), 1u);
      struct Reply {
        bool success;
        const char* mission;
        size_t buys;
      } replies[] = {{false, "900", 0}, {true, "0", 0}, {true, "900", 1}};
      for (const Reply& r : replies) {
        SCOPED_TRACE(r.mission);
        if (!popup->hasSeenMissionWarning()) break;
        MissionActiveateMessage reply(std::make_shared<const XtMessage::Fields>(XtMessage::Fields{"mia", "1", "0", "0"}));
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

}  // namespace
