#include "ui/gifts/UI_Popup_Gift.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../framework/WindowTestHost.h"
#include "../widgets/WidgetTestHost.h"
#include "data/catalogue/PotionDef.h"
#include "data/defs/DenDefs.h"
#include "core/messaging/CoreMessageManager.h"
#include "model/GiftInfo.h"
#include "net/wire/XtReader.h"
#include "net/replies/gift/GiftMessages.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "ui/inventory/UI_Window_RecycleItem.h"
#include "util/core/CoreDateUtils.h"

namespace {

using Me = UserInfo::Me;

class UI_Popup_GiftTest : public uitest::WindowTest {
 protected:
  void SetUp() override {
    Me::Clear();
    UI_Popup_Gift::ResetStaticsForTesting();
    Me::MaxDenItems = 100;
    now_ = DateTime(2026, 3, 1, 12, 0, 0, 0, DateTimeKind::Utc);
    CoreDateUtils::SetWorldClock([this] { return now_; });
    widgettest::UseTexts({{"18773", "No room for {0}"}, {"18774", "Inventory full"}, {"17539", "Recycle"},
                          {"2561", "Keep"}, {"20360", "A gift!"}, {"34617", "A bundle!"}, {"7001", "Lamp"}});
    MakeGiftTemplate();
    AddPopupTemplate("UI_Popup_YesNo");
    AddTemplate<UI_Window_RecycleItem>(UI_Window_RecycleItem::_windowId);
    StartCore();
    net_.Start();
    CoreDateUtils::SetWorldClock([this] { return now_; });  // after the network manager's own
  }
  void TearDown() override {
    net_.Stop();
    CoreDateUtils::SetWorldClock({});
    UI_Popup_Gift::ResetStaticsForTesting();
    Me::Clear();
  }

  void MakeGiftTemplate() {
    Engine::GameObject* go = Engine::GameObject::CreateTemplate("UI_Popup_Gift");
    go->AddComponent<Engine::UIPanel>();
    auto* popup = go->AddComponent<UI_Popup_Gift>();
    popup->stackType = StackType::Popup;
    popup->CloseOnAnyButton = false;
    auto group = [go](const std::string& name) {
      Engine::GameObject* c = Engine::GameObject::Create(name);
      c->transform()->SetParent(go->transform(), false);
      return c;
    };
    popup->groupWindowVisible = group("Visible");
    popup->groupYesNo = group("YesNo");
    popup->groupOK = group("OK");
    popup->groupLoading = group("Loading");
    popup->labelTitle = group("Title")->AddComponent<Engine::UILabel>();
    popup->labelItemName = group("ItemName")->AddComponent<Engine::UILabel>();
    popup->itemParent = group("Item")->transform();
    for (const char* b : {"btn_ok", "btn_yes", "btn_no"}) popup->_buttons.emplace_back(group(b)->AddComponent<Engine::UIButton>());
    templates["UI/Windows/UI_Popup_Gift"] = go;
  }

  static std::shared_ptr<GiftInfo> Gift(InventoryType type, int32_t invId, bool redeemed = false) {
    auto gift = GiftInfo::Create(type);
    gift->itemInvType = type;
    gift->invId = invId;
    gift->redeemedItemInvId = redeemed ? 900 + invId : 0;
    return gift;
  }
  static std::shared_ptr<GiftInfo> LampGift(int32_t invId, bool recyclable = false) {
    auto gift = Gift(InventoryType::DenAccessory, invId);
    auto def = std::make_shared<DenAccessoryDef>();
    def->defID = "5500";
    def->localizedNameID = "7001";
    def->cantRecycle = !recyclable;
    gift->itemDefId = "5500";
    gift->itemDef = def;
    return gift;
  }
  static UI_Popup_Gift* Popup() { return KVRTWindowManager::GetWindow<UI_Popup_Gift>(UI_Popup_Gift::_windowId); }
  void PressGift(const std::string& button) {
    ASSERT_NE(Popup(), nullptr);
    Popup()->OnConfirmButton(button);
    t.Frames(30);
  }
  std::vector<std::vector<std::string>> Sent(const std::string& code) const {
    std::vector<std::vector<std::string>> out;
    for (const auto& r : net_.real->requests)
      if (r.command == code) out.push_back(r.parameters);
    return out;
  }

  DateTime now_;
  uitest::RecordingNetwork net_;
};

TEST_F(UI_Popup_GiftTest, RedeemedGiftsShowFirstNewestFirstThenTheOthersOldestFirst) {
  UI_Popup_Gift::Enqueue(Gift(InventoryType::Currency, 1, true), "");
  UI_Popup_Gift::Enqueue(Gift(InventoryType::Currency, 2), "");
  UI_Popup_Gift::Enqueue(Gift(InventoryType::Currency, 3), "");
  UI_Popup_Gift::Enqueue(Gift(InventoryType::Currency, 4, true), "");
  UI_Popup_Gift::Open();
  t.Frames(30);
  for (int i = 0; i < 4; ++i) PressGift("btn_ok");
  EXPECT_EQ(Sent("gr"), (std::vector<std::vector<std::string>>{{"4", "1"}, {"1", "1"}, {"2", "1"}, {"3", "1"}}));
  EXPECT_EQ(Popup(), nullptr) << "closed and destroyed after the last gift";
  EXPECT_FALSE(UI_Popup_Gift::IsGiftQueuedIncludeUnavailable());
}

TEST_F(UI_Popup_GiftTest, AcceptDeclineAndLocalGemsAnswerTheServerAsTheyShould) {
  struct Case {
    const char* name;
    std::shared_ptr<GiftInfo> gift;
    const char* button;
    std::vector<std::vector<std::string>> sent;
  };
  const Case cases[] = {
      {"accept", LampGift(31), "btn_ok", {{"31", "1"}}},
      {"decline", LampGift(32), "btn_no", {{"32", "0"}}},
      {"local gems", CurrencyGiftInfo::CreateLocal(20, GiftFromType::Reward), "btn_ok", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    net_.real->requests.clear();
    UI_Popup_Gift::Open(c.gift);
    t.Frames(30);
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(Popup()->gift(), c.gift);
    EXPECT_EQ(Popup()->labelTitle->text, "A gift!");
    PressGift(c.button);
    EXPECT_EQ(Sent("gr"), c.sent);
    EXPECT_EQ(Popup(), nullptr);
  }
}

TEST_F(UI_Popup_GiftTest, ARunningDelayHoldsGiftsBackAndTheirPopupKeepsThem) {
  UI_Popup_Gift::DelayGiftPopupsUntilTs = CoreDateUtils::ToUnixTimestamp(now_) + 8000;
  UI_Popup_Gift::Enqueue(LampGift(41), "");
  EXPECT_FALSE(UI_Popup_Gift::IsGiftQueued());
  EXPECT_TRUE(UI_Popup_Gift::IsGiftQueuedIncludeUnavailable());
  UI_Popup_Gift::Open();
  t.Frames(30);
  EXPECT_EQ(Popup(), nullptr) << "nothing to show: closed at once";
  EXPECT_TRUE(UI_Popup_Gift::IsGiftQueuedIncludeUnavailable()) << "a running delay keeps the queue";

  now_ = now_ + TimeSpan::FromSeconds(9);
  EXPECT_TRUE(UI_Popup_Gift::IsGiftQueued());
  UI_Popup_Gift::Open();
  t.Frames(30);
  ASSERT_NE(Popup(), nullptr);
  EXPECT_EQ(Popup()->gift()->invId, 41);
}

TEST_F(UI_Popup_GiftTest, ADestroyedPopupWithoutDelayDropsTheGiftsThatMayNotShow) {
  AddTemplate("UI_Window_MonthlyRewards");
  KVRTWindowManager::OpenWindow<KVRTWindow>("UI_Window_MonthlyRewards");
  t.Frames(4);
  ASSERT_NE(KVRTWindowManager::GetWindow("UI_Window_MonthlyRewards"), nullptr);
  auto spin = Gift(InventoryType::Currency, 51);
  spin->fromType = GiftFromType::DailySpin;
  UI_Popup_Gift::Enqueue(Gift(InventoryType::Currency, 52), "");
  UI_Popup_Gift::Enqueue(spin, "");
  EXPECT_EQ(UI_Popup_Gift::AvailableGiftCount(), 1);
  UI_Popup_Gift::Open();
  t.Frames(30);
  ASSERT_NE(Popup(), nullptr);
  EXPECT_EQ(Popup()->gift()->invId, 51);
  PressGift("btn_ok");
  EXPECT_EQ(Popup(), nullptr);
  EXPECT_FALSE(UI_Popup_Gift::IsGiftQueuedIncludeUnavailable()) << "the waiting user gift went with the popup";
}

TEST_F(UI_Popup_GiftTest, OkBeforeTheItemIsInPlaceIsRefused) {
  UI_Popup_Gift::Open(LampGift(61));
  t.Frames(30);
  ASSERT_NE(Popup(), nullptr);
  UI_Popup_Gift::Enqueue(LampGift(62), "");
  Popup()->BtnClicked_OK();  // sends 61 and sets 62 up: its item is not in place before a frame
  Popup()->BtnClicked_OK();
  EXPECT_TRUE(t.log().Contains("Attempted to accept gift before item has spawned!"));
  EXPECT_EQ(Sent("gr"), (std::vector<std::vector<std::string>>{{"61", "1"}}));
}

TEST_F(UI_Popup_GiftTest, AGiftWithoutTheDefItNeedsIsSkippedWithoutARequest) {
  UI_Popup_Gift::Enqueue(LampGift(71), "");
  UI_Popup_Gift::Enqueue(Gift(InventoryType::DenAccessory, 72), "");  // no def
  UI_Popup_Gift::Open();
  t.Frames(30);
  ASSERT_NE(Popup(), nullptr);
  EXPECT_EQ(Popup()->gift()->invId, 71) << "72 was taken first and skipped";
  EXPECT_TRUE(Sent("gr").empty());
}

TEST_F(UI_Popup_GiftTest, AFullInventoryOffersTheRecycleWindowAndRetriesAfterIt) {
  Me::MaxDenItems = 0;
  UI_Popup_Gift::Open(LampGift(81, true));
  t.Frames(30);
  UI_Popup_Gift* popup = Popup();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->groupYesNo->activeSelf());
  EXPECT_FALSE(popup->groupOK->activeSelf());

  popup->OnConfirmButton("btn_yes");
  t.Frames(4);
  ASSERT_NE(Shown(), nullptr);
  EXPECT_EQ(Shown()->gameObject()->name(), "UI_Popup_YesNo");
  EXPECT_EQ(Shown()->Title(), "Inventory full");
  EXPECT_EQ(Shown()->Message(), "No room for Lamp");
  EXPECT_EQ(Shown()->_buttons[0]->GetComponentInChildren<Engine::UILabel>()->text, "Recycle");
  EXPECT_EQ(Shown()->_buttons[1]->GetComponentInChildren<Engine::UILabel>()->text, "Keep");
  Press("btn_yes");
  t.Frames(30);
  auto* recycle = KVRTWindowManager::GetWindow<UI_Window_RecycleItem>(UI_Window_RecycleItem::_windowId);
  ASSERT_NE(recycle, nullptr);
  EXPECT_EQ(recycle->setups, (std::vector<InventoryType>{InventoryType::DenAccessory}));
  EXPECT_FALSE(popup->groupWindowVisible->activeSelf());
  EXPECT_TRUE(Sent("gr").empty());

  Me::MaxDenItems = 100;  // the player made room
  recycle->Close(true, false);
  t.Frames(30);
  EXPECT_EQ(Sent("gr"), (std::vector<std::vector<std::string>>{{"81", "1"}}));
}

TEST_F(UI_Popup_GiftTest, FlatGiftsAreTheKindsWithoutAModel) {
  auto currency = [](const char* type) {
    auto gift = Gift(InventoryType::Currency, 1);
    gift->itemDefId = type;
    return gift;
  };
  auto den = [](DenAccessoryDef::EItemType kind) {
    auto gift = LampGift(2);
    std::static_pointer_cast<DenAccessoryDef>(gift->itemDef)->itemType = kind;
    return gift;
  };
  auto potion = [](bool withDef) {
    auto gift = Gift(InventoryType::Potion, 3);
    if (withDef) gift->itemDef = std::make_shared<PotionDef>();
    return gift;
  };
  struct Case {
    const char* name;
    std::shared_ptr<GiftInfo> gift;
    bool flat;
  };
  const Case cases[] = {
      {"room", Gift(InventoryType::DenRoom, 4), true},
      {"song", Gift(InventoryType::DenAudio, 5), true},
      {"badge", Gift(InventoryType::Badge, 6), true},
      {"user variable", Gift(InventoryType::UserVar, 7), true},
      {"phantom coins", currency("3"), true},
      {"paint seeds", currency("4"), true},
      {"gems", currency("0"), false},
      {"sapphires", currency("1"), false},
      {"potion", potion(true), true},
      {"potion without def", potion(false), false},
      {"wallpaper", den(DenAccessoryDef::EItemType::WALLPAPER), true},
      {"flooring", den(DenAccessoryDef::EItemType::FLOORING), true},
      {"rug", den(DenAccessoryDef::EItemType::RUG), false},
      {"animal", Gift(InventoryType::Avatar, 8), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(UI_Popup_Gift::IsShownFlat(*c.gift), c.flat);
  }
}

TEST_F(UI_Popup_GiftTest, SamePotionsAreAcceptedTogetherInOneRequest) {
  auto def = std::make_shared<PotionDef>();
  def->defID = "8800";
  def->localizedNameID = "7001";
  auto potion = [&](int32_t invId, const std::string& defId) {
    auto gift = Gift(InventoryType::Potion, invId);
    gift->itemDefId = defId;
    gift->itemDef = def;
    return gift;
  };
  UI_Popup_Gift::Enqueue(potion(101, "8800"), "");
  UI_Popup_Gift::Enqueue(potion(102, "8800"), "");
  UI_Popup_Gift::Enqueue(potion(103, "8801"), "");
  UI_Popup_Gift::Enqueue(potion(104, "8800"), "");
  UI_Popup_Gift::Open();
  t.Frames(30);
  ASSERT_NE(Popup(), nullptr);
  EXPECT_EQ(Popup()->gift()->invId, 101);
  EXPECT_EQ(Popup()->labelItemName->text, "Lamp x3");
  PressGift("btn_ok");
  EXPECT_EQ(Sent("grm"), (std::vector<std::vector<std::string>>{{"3", "101", "104", "102", "1"}}));
  ASSERT_NE(Popup(), nullptr);
  EXPECT_EQ(Popup()->gift()->invId, 103) << "the other potion is left";
  PressGift("btn_ok");
  EXPECT_EQ(Sent("grm").size(), 2u);
  EXPECT_EQ(Sent("grm").back(), (std::vector<std::string>{"1", "103", "1"}));
}

TEST_F(UI_Popup_GiftTest, ARerollTakesBackTheGiftsTheServerRemovedAndMovesOnThreeFramesLater) {
  UI_Popup_Gift::Enqueue(LampGift(5), "");
  UI_Popup_Gift::Enqueue(LampGift(6), "");
  UI_Popup_Gift::Enqueue(LampGift(7), "");
  UI_Popup_Gift::Open();
  t.Frames(30);
  ASSERT_NE(Popup(), nullptr);
  ASSERT_EQ(Popup()->gift()->invId, 5);
  GiftRerollMessage reply(XtReader::Split("grr%-1%1%5%9%2%5%7"));
  CoreMessageManager::SendMessage(reply);
  std::vector<int32_t> queued;
  for (const auto& [gift, gifter] : UI_Popup_Gift::Queue()) queued.push_back(gift->invId);
  EXPECT_EQ(queued, (std::vector<int32_t>{6})) << "7 was taken back";
  t.Frames(2);
  EXPECT_EQ(Popup()->gift()->invId, 5);
  t.Frames(2);
  EXPECT_EQ(Popup()->gift()->invId, 6);
}

TEST_F(UI_Popup_GiftTest, TheLastCloseTellsEveryHandlerOnceEvenOneThatLeaves) {
  std::vector<std::string> calls;
  Engine::Delegate<void()>::Token self;
  self = UI_Popup_Gift::AllPopupGiftsClosed.Add([&] {
    calls.push_back("leaving");
    UI_Popup_Gift::AllPopupGiftsClosed.Remove(self);
  });
  UI_Popup_Gift::AllPopupGiftsClosed.Add([&] { calls.push_back("staying"); });
  UI_Popup_Gift::Enqueue(LampGift(91), "");
  UI_Popup_Gift::Enqueue(LampGift(92), "");
  UI_Popup_Gift::Open();
  t.Frames(30);
  PressGift("btn_ok");
  EXPECT_TRUE(calls.empty()) << "a gift is left";
  PressGift("btn_ok");
  EXPECT_EQ(calls, (std::vector<std::string>{"leaving", "staying"}));
}

TEST_F(UI_Popup_GiftTest, AServerGiftQueuedAgainIsShownAndAnsweredOnce) {
  // The first popups of a session queue every held gift while the same gifts arrive as a push.
  const auto first = LampGift(71);
  const auto second = LampGift(72);
  UI_Popup_Gift::Enqueue(first, "");
  UI_Popup_Gift::Enqueue(second, "");
  UI_Popup_Gift::Enqueue(first, "");
  UI_Popup_Gift::Open();
  t.Frames(30);
  ASSERT_NE(Popup(), nullptr);
  UI_Popup_Gift::Enqueue(first, "");  // the one shown now
  UI_Popup_Gift::Enqueue(second, "");
  PressGift("btn_ok");
  PressGift("btn_ok");
  EXPECT_EQ(Sent("gr"), (std::vector<std::vector<std::string>>{{"71", "1"}, {"72", "1"}}));
  EXPECT_FALSE(UI_Popup_Gift::IsGiftQueuedIncludeUnavailable());
  // Local gifts carry no server id and are each their own.
  UI_Popup_Gift::GiveGems(20, 1);
  UI_Popup_Gift::GiveGems(20, 1);
  EXPECT_TRUE(UI_Popup_Gift::IsGiftQueuedIncludeUnavailable());
}

}  // namespace
