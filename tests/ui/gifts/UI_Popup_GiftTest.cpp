/*
 * Runs the gift popup under KVRTWindowManager with a recording network and a clock the tests can
 * move, and checks which gift is on screen, what its panels show and what goes to the server.
 * Gifts enter through Enqueue or Open, frames are stepped so that the popup can set up its item, a
 * button name is fed to OnConfirmButton, and the recorded requests are read back. The queue, the
 * delay and the item flag are static members of the popup, so the fixture resets them before and
 * after each test. A second fixture builds on the first and adds the charts, texts and user that
 * badges, cards, bundles and pet gifts need. Defs must be cached and room limits set before a gift
 * is opened.
 */
#include "ui/gifts/UI_Popup_Gift.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../framework/WindowTestHost.h"
#include "../widgets/WidgetTestHost.h"
#include "data/catalogue/OfferDefs.h"
#include "data/catalogue/PotionDef.h"
#include "data/catalogue/PrizeDefs.h"
#include "data/charts/BadgeChartData.h"
#include "data/charts/BuddyCardItemsChartData.h"
#include "data/charts/BundlePackChartData.h"
#include "data/charts/DenAccessoryChartData.h"
#include "data/charts/NameBadgeChartData.h"
#include "data/charts/PrizeChartData.h"
#include "data/defs/AvatarDef.h"
#include "data/catalogue/TimedOfferDefs.h"
#include "data/defs/BuddyCardItemsDef.h"
#include "data/features/BookDefs.h"
#include "data/features/InterfaceDefs.h"
#include "economy/ExpeditionManager.h"
#include "core/GlobalSettingsEnums.h"
#include "net/connection/NetworkManager.h"
#include "net/replies/pet/PetMessages.h"
#include "ui/customize/UI_Btn_ExpeditionItem.h"
#include "ui/gifts/UI_Btn_GiftRedeem.h"
#include "ui/input/UI_SpinWithMouse.h"
#include "ui/inventory/UI_AlphaItemSideBar.h"
#include "ui/inventory/UI_BlueprintInfo.h"
#include "ui/inventory/UI_CraftingInfoButton.h"
#include "ui/inventory/UI_Window_PrizeList.h"
#include "ui/stores/UI_Window_IncentivizedAdUpsell.h"
#include "../../support/GlobalFloats.h"
#include "data/defs/DenDefs.h"
#include "core/messaging/CoreMessageManager.h"
#include "model/GiftInfo.h"
#include "model/PetInfo.h"
#include "net/wire/XtReader.h"
#include "net/replies/gift/GiftMessages.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "ui/inventory/UI_Window_RecycleItem.h"
#include "util/core/CoreDateUtils.h"

namespace {

using Me = UserInfo::Me;

// Base fixture for the popup tests. It owns the clock value and the network recorder, and its
// helpers build gifts, press buttons on the popup and filter what was sent.
class UI_Popup_GiftTest : public uitest::WindowTest {
 protected:
  // Clears static state first, since a queue, opening or message left by an earlier test would
  // change which gift shows. Templates are registered before the core starts, and thus before any
  // test opens a window.
  void SetUp() override {
    Me::Clear();
    UI_Popup_Gift::ResetStaticsForTesting();
    UI_Window_IncentivizedAdUpsell::Reset();
    UI_Window_PrizeList::Openings().clear();
    UI_Window_PrizeList::hasInstance = false;
    ExpeditionManager::petExpeditionCompleteMessages.clear();
    // Leaves room for lamp gifts, so accepting one sends its answer at once. The full inventory
    // test sets this to 0 to get the other path.
    Me::MaxDenItems = 100;
    // A fixed UTC start makes delays repeatable. The clock lambda reads now_ on each call, so a
    // test moves time on by assigning to now_, without installing a new clock.
    now_ = DateTime(2026, 3, 1, 12, 0, 0, 0, DateTimeKind::Utc);
    CoreDateUtils::SetWorldClock([this] { return now_; });
    // Maps text ids to strings. {0} takes an argument: text 18773 with the name from 7001 becomes
    // "No room for Lamp". Lamp gifts use 7001 as their name id.
    widgettest::UseTexts({{"18773", "No room for {0}"}, {"18774", "Inventory full"}, {"17539", "Recycle"},
                          {"2561", "Keep"}, {"20360", "A gift!"}, {"34617", "A bundle!"}, {"7001", "Lamp"}});
    MakeGiftTemplate();
    // The full inventory path opens these two windows by id, first the question and then the
    // recycle window, so both need a template of their own.
    AddPopupTemplate("UI_Popup_YesNo");
    AddTemplate<UI_Window_RecycleItem>(UI_Window_RecycleItem::_windowId);
    StartCore();
    net_.Start();
    CoreDateUtils::SetWorldClock([this] { return now_; });  // after the network manager's own
  }
  // The clock lambda captures this fixture, so it is replaced with an empty one before the fixture
  // goes away. The network is stopped before that, while the clock still works.
  void TearDown() override {
    UI_Window_IncentivizedAdUpsell::Reset();
    UI_Window_PrizeList::hasInstance = false;
    ExpeditionManager::petExpeditionCompleteMessages.clear();
    net_.Stop();
    CoreDateUtils::SetWorldClock({});
    UI_Popup_Gift::ResetStaticsForTesting();
    Me::Clear();
  }

  // Builds in code what would otherwise be a prefab: a template object with the popup component
  // and one child for each panel, label or parent the popup works with. A new widget field on the
  // popup that these tests reach needs a line here too, or it stays unset.
  void MakeGiftTemplate() {
    Engine::GameObject* go = Engine::GameObject::CreateTemplate("UI_Popup_Gift");
    go->AddComponent<Engine::UIPanel>();
    auto* popup = go->AddComponent<UI_Popup_Gift>();
    popup->stackType = StackType::Popup;
    // Presses such as btn_colorswap and btn_reroll must leave the popup open, and it goes on to
    // the next queued gift after an answer.
    popup->CloseOnAnyButton = false;
    // Creates a named child of the template. Passing false to SetParent keeps the child's local
    // transform instead of its world position.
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
    popup->labelOK = group("OKLabel")->AddComponent<Engine::UILabel>();
    // Bundles and customizable gifts change this label to "Pick". The template's "OK" is the text
    // a plain gift after them must show again.
    popup->labelOK->text = "OK";
    popup->groupItemName = group("NameGroup");
    popup->textureItem = group("Texture")->AddComponent<Engine::UITexture>();
    popup->spin = group("Spin")->AddComponent<UI_SpinWithMouse>();
    popup->_depthTransform = group("Depth")->transform();
    popup->groupReroll = group("Reroll");
    popup->groupRerollPrizeList = group("PrizeList");
    popup->groupColorPicker = group("ColorPicker");
    popup->groupDescription = group("Description");
    popup->labelDescription = group("DescriptionLabel")->AddComponent<Engine::UILabel>();
    popup->groupCollectible = group("Collectible");
    popup->alphaItemSideBar = group("SideBar")->AddComponent<UI_AlphaItemSideBar>();
    popup->groupPotion = group("Potion");
    popup->groupPotionDuration = group("PotionDuration");
    popup->labelPotionDuration = group("PotionDurationLabel")->AddComponent<Engine::UILabel>();
    popup->groupBlueprint = group("Blueprint");
    popup->blueprintInfo = group("BlueprintInfo")->AddComponent<UI_BlueprintInfo>();
    popup->craftingInfoButton = group("CraftingInfo")->AddComponent<UI_CraftingInfoButton>();
    popup->groupBundleSelection = group("BundleSelection");
    popup->itemParentBundleSelection = group("BundleItem")->transform();
    popup->gridBundle = group("BundleGrid")->AddComponent<Engine::UIGrid>();
    Engine::GameObject* bundleButton = group("BundleButton");
    // The template button stays inactive and is not one of the popup's spawned buttons: a bundle
    // of three items is expected to give exactly three.
    bundleButton->SetActive(false);
    bundleButton->AddComponent<Engine::UIButton>();
    auto* redeem = bundleButton->AddComponent<UI_Btn_GiftRedeem>();
    Engine::GameObject* selected = Engine::GameObject::Create("Selected");
    // The marker hangs below the button, so each button made from the template has its own and can
    // be highlighted separately from its neighbours.
    selected->transform()->SetParent(bundleButton->transform(), false);
    redeem->groupSelected = selected;
    popup->bundleButtonTemplate = bundleButton;
    popup->groupFromPet = group("FromPet");
    popup->labelFromPet = group("FromPetLabel")->AddComponent<Engine::UILabel>();
    popup->groupExpedition = group("Expedition");
    popup->labelExpedition = group("ExpeditionLabel")->AddComponent<Engine::UILabel>();
    popup->expeditionItem = group("ExpeditionTile")->AddComponent<UI_Btn_ExpeditionItem>();
    popup->petParent = group("ExpeditionPet")->transform();
    // These names are the same strings the tests hand to OnConfirmButton. Extra actions such as
    // btn_reroll are sent by name only and have no button object here.
    for (const char* b : {"btn_ok", "btn_yes", "btn_no"}) popup->_buttons.emplace_back(group(b)->AddComponent<Engine::UIButton>());
    // Registers the template under the path from which the window is loaded.
    templates["UI/Windows/UI_Popup_Gift"] = go;
  }

  // Makes a bare gift with no def. A redeemed gift gets a nonzero redeemedItemInvId, for example
  // 904 for gift 4, while 0 marks one that is not redeemed yet. invId is the id that later appears
  // in the requests.
  static std::shared_ptr<GiftInfo> Gift(InventoryType type, int32_t invId, bool redeemed = false) {
    auto gift = GiftInfo::Create(type);
    gift->itemInvType = type;
    gift->invId = invId;
    gift->redeemedItemInvId = redeemed ? 900 + invId : 0;
    return gift;
  }
  // Makes a den accessory gift complete with its def, so the popup can show it and name it "Lamp".
  // It cannot be recycled unless asked for; only the full inventory test asks.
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
  // Looks the popup up anew on each call and gives null once it has closed. Call it again after an
  // answer instead of keeping the pointer, because the last answer destroys the popup.
  static UI_Popup_Gift* Popup() { return KVRTWindowManager::GetWindow<UI_Popup_Gift>(UI_Popup_Gift::_windowId); }
  // Calls the popup's handler directly and then runs 30 frames, enough for the next gift to have
  // its item in place. The assertion leaves only this helper when there is no popup; the calling
  // test goes on.
  void PressGift(const std::string& button) {
    ASSERT_NE(Popup(), nullptr);
    Popup()->OnConfirmButton(button);
    t.Frames(30);
  }
  // Returns the parameter lists of all requests with the given command, in sending order. The
  // recording grows over the whole test, so compare the full list, take back(), or clear the
  // requests first. The tests look for gr (one gift), grm (several potions) and grr (reroll).
  std::vector<std::vector<std::string>> Sent(const std::string& code) const {
    std::vector<std::vector<std::string>> out;
    for (const auto& r : net_.real->requests)
      if (r.command == code) out.push_back(r.parameters);
    return out;
  }

  DateTime now_;
  uitest::RecordingNetwork net_;
};

// Gifts 1 and 4 are redeemed and come first, the later one ahead: 4, 1. Gifts 2 and 3 follow in
// the order they were queued. The order is read from the gr requests, as each press answers the
// gift on screen.
TEST_F(UI_Popup_GiftTest, RedeemedGiftsShowFirstNewestFirstThenTheOthersOldestFirst) {
  UI_Popup_Gift::Enqueue(Gift(InventoryType::Currency, 1, true), "");
  UI_Popup_Gift::Enqueue(Gift(InventoryType::Currency, 2), "");
  UI_Popup_Gift::Enqueue(Gift(InventoryType::Currency, 3), "");
  UI_Popup_Gift::Enqueue(Gift(InventoryType::Currency, 4, true), "");
  UI_Popup_Gift::Open();
  t.Frames(30);
  // One press for each queued gift. The popup moves to the next gift by itself, and the fourth
  // press leaves nothing to show.
  for (int i = 0; i < 4; ++i) PressGift("btn_ok");
  EXPECT_EQ(Sent("gr"), (std::vector<std::vector<std::string>>{{"4", "1"}, {"1", "1"}, {"2", "1"}, {"3", "1"}}));
  EXPECT_EQ(Popup(), nullptr) << "closed and destroyed after the last gift";
  EXPECT_FALSE(UI_Popup_Gift::IsGiftQueuedIncludeUnavailable());
}

// A gr request carries the gift id and then 1 for accept or 0 for decline. Gems made by
// CreateLocal have no gift on the server, so taking them sends nothing.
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
    // Each case is compared with the whole recording, so the requests of the case before must go.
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
  // The stamp counts milliseconds: 8000 is 8 seconds ahead of the clock. The 9 seconds added later
  // pass it by one, which frees the gift.
  UI_Popup_Gift::DelayGiftPopupsUntilTs = CoreDateUtils::ToUnixTimestamp(now_) + 8000;
  UI_Popup_Gift::Enqueue(LampGift(41), "");
  // The two queries differ while a delay runs: the first counts only gifts that may show now, the
  // second also those held back.
  EXPECT_FALSE(UI_Popup_Gift::IsGiftQueued());
  EXPECT_TRUE(UI_Popup_Gift::IsGiftQueuedIncludeUnavailable());
  UI_Popup_Gift::Open();
  t.Frames(30);
  EXPECT_EQ(Popup(), nullptr) << "nothing to show: closed at once";
  EXPECT_TRUE(UI_Popup_Gift::IsGiftQueuedIncludeUnavailable()) << "a running delay keeps the queue";

  // Nothing is queued again here. Moving the clock is enough to make the same gift available,
  // which proves that the first popup left it in the queue.
  now_ = now_ + TimeSpan::FromSeconds(9);
  EXPECT_TRUE(UI_Popup_Gift::IsGiftQueued());
  UI_Popup_Gift::Open();
  t.Frames(30);
  ASSERT_NE(Popup(), nullptr);
  EXPECT_EQ(Popup()->gift()->invId, 41);
}

// Counterpart to the delay test. While the monthly rewards window is open, only the daily spin
// gift may show, so 51 is shown although 52 was queued first. With no delay running, closing the
// popup empties the queue, and 52 is gone as well.
TEST_F(UI_Popup_GiftTest, ADestroyedPopupWithoutDelayDropsTheGiftsThatMayNotShow) {
  AddTemplate("UI_Window_MonthlyRewards");
  KVRTWindowManager::OpenWindow<KVRTWindow>("UI_Window_MonthlyRewards");
  t.Frames(4);
  ASSERT_NE(KVRTWindowManager::GetWindow("UI_Window_MonthlyRewards"), nullptr);
  auto spin = Gift(InventoryType::Currency, 51);
  spin->fromType = GiftFromType::DailySpin;
  UI_Popup_Gift::Enqueue(Gift(InventoryType::Currency, 52), "");
  UI_Popup_Gift::Enqueue(spin, "");
  // Two gifts are queued but one is available: the currency gift 52 has no daily spin origin and
  // is held back by the open window.
  EXPECT_EQ(UI_Popup_Gift::AvailableGiftCount(), 1);
  UI_Popup_Gift::Open();
  t.Frames(30);
  ASSERT_NE(Popup(), nullptr);
  EXPECT_EQ(Popup()->gift()->invId, 51);
  PressGift("btn_ok");
  EXPECT_EQ(Popup(), nullptr);
  EXPECT_FALSE(UI_Popup_Gift::IsGiftQueuedIncludeUnavailable()) << "the waiting user gift went with the popup";
}

// BtnClicked_OK is called directly because PressGift would run 30 frames between the presses and
// give the next item time to appear. Without the refusal, a quick double press would also accept
// gift 62 before the player has seen it.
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

// Gift leaves itemDef empty, while LampGift fills it. A gift that lacks the def its kind needs is
// passed over and not declined, so no gr request may appear for 72.
TEST_F(UI_Popup_GiftTest, AGiftWithoutTheDefItNeedsIsSkippedWithoutARequest) {
  UI_Popup_Gift::Enqueue(LampGift(71), "");
  UI_Popup_Gift::Enqueue(Gift(InventoryType::DenAccessory, 72), "");  // no def
  UI_Popup_Gift::Open();
  t.Frames(30);
  ASSERT_NE(Popup(), nullptr);
  EXPECT_EQ(Popup()->gift()->invId, 71) << "72 was taken first and skipped";
  EXPECT_TRUE(Sent("gr").empty());
}

// Walks the whole path for a full inventory: yes on the gift, yes on the recycle question, then
// the recycle window. The gift is answered only after that window closes, so no gr request may be
// sent on the way.
TEST_F(UI_Popup_GiftTest, AFullInventoryOffersTheRecycleWindowAndRetriesAfterIt) {
  Me::MaxDenItems = 0;
  UI_Popup_Gift::Open(LampGift(81, true));
  t.Frames(30);
  UI_Popup_Gift* popup = Popup();
  ASSERT_NE(popup, nullptr);
  // With no room the popup swaps its single OK for the yes and no pair, and saying yes leads to
  // the question instead of an accept.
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
  // This answers the question window on top. PressGift would go to the gift popup behind it, which
  // is still alive, so the popup pointer taken above stays valid.
  Press("btn_yes");
  t.Frames(30);
  auto* recycle = KVRTWindowManager::GetWindow<UI_Window_RecycleItem>(UI_Window_RecycleItem::_windowId);
  ASSERT_NE(recycle, nullptr);
  EXPECT_EQ(recycle->setups, (std::vector<InventoryType>{InventoryType::DenAccessory}));
  // The popup only hides its visible part while the recycle window is open. It has to live on,
  // because it still holds the gift and repeats the accept afterwards.
  EXPECT_FALSE(popup->groupWindowVisible->activeSelf());
  EXPECT_TRUE(Sent("gr").empty());

  Me::MaxDenItems = 100;  // the player made room
  // Closing the recycle window is what triggers the retry, with no second press on the gift. That
  // is why the limit is raised before the close: the retry checks for room again.
  recycle->Close(true, false);
  t.Frames(30);
  EXPECT_EQ(Sent("gr"), (std::vector<std::vector<std::string>>{{"81", "1"}}));
}

// Checks the rule for gifts without a model by itself, without opening a popup. For most kinds the
// inventory type decides. Currency depends on the type in itemDefId, den accessories on the item
// type of their def, and a potion counts as flat only when it has a def.
TEST_F(UI_Popup_GiftTest, FlatGiftsAreTheKindsWithoutAModel) {
  auto currency = [](const char* type) {
    auto gift = Gift(InventoryType::Currency, 1);
    gift->itemDefId = type;
    return gift;
  };
  auto den = [](DenAccessoryDef::EItemType kind) {
    auto gift = LampGift(2);
    // The cast holds because LampGift always stores a DenAccessoryDef.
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

// Potions are grouped by itemDefId. All four share one def object, yet 103 stays out because its
// id is 8801, not 8800. The three others show as one gift, "Lamp x3".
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
  // The grm fields are the count, the ids and the accept flag. The shown gift 101 leads, followed
  // by the others from newest to oldest, 104 and then 102.
  EXPECT_EQ(Sent("grm"), (std::vector<std::vector<std::string>>{{"3", "101", "104", "102", "1"}}));
  ASSERT_NE(Popup(), nullptr);
  EXPECT_EQ(Popup()->gift()->invId, 103) << "the other potion is left";
  PressGift("btn_ok");
  EXPECT_EQ(Sent("grm").size(), 2u);
  // A lone potion uses the same request, with a count of 1.
  EXPECT_EQ(Sent("grm").back(), (std::vector<std::string>{"1", "103", "1"}));
}

// Feeds the popup a server reply and checks both effects: gifts named as removed leave the queue
// at once, while the shown gift changes only after a short wait.
TEST_F(UI_Popup_GiftTest, ARerollTakesBackTheGiftsTheServerRemovedAndMovesOnThreeFramesLater) {
  UI_Popup_Gift::Enqueue(LampGift(5), "");
  UI_Popup_Gift::Enqueue(LampGift(6), "");
  UI_Popup_Gift::Enqueue(LampGift(7), "");
  UI_Popup_Gift::Open();
  t.Frames(30);
  ASSERT_NE(Popup(), nullptr);
  ASSERT_EQ(Popup()->gift()->invId, 5);
  // The reply names the shown gift 5 and the queued gift 7. Gift 6 is not among them, so it must
  // survive and be shown next.
  GiftRerollMessage reply(XtReader::Split("grr%-1%1%5%9%2%5%7"));
  CoreMessageManager::SendMessage(reply);
  std::vector<int32_t> queued;
  for (const auto& [gift, gifter] : UI_Popup_Gift::Queue()) queued.push_back(gift->invId);
  EXPECT_EQ(queued, (std::vector<int32_t>{6})) << "7 was taken back";
  // Two frames in, the old gift is still up; two more take the count past the three frame wait, so
  // 6 is up. Checking on both sides catches a switch that comes too early or too late.
  t.Frames(2);
  EXPECT_EQ(Popup()->gift()->invId, 5);
  t.Frames(2);
  EXPECT_EQ(Popup()->gift()->invId, 6);
}

// A handler that removes itself while the event is being raised must not make the event skip the
// next one. "staying" is added after "leaving", so it is the one that would be missed.
TEST_F(UI_Popup_GiftTest, TheLastCloseTellsEveryHandlerOnceEvenOneThatLeaves) {
  std::vector<std::string> calls;
  // Declared before Add because the handler captures it by reference and needs the finished token
  // when it runs.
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
  // The first answer leaves gift 92, so the closing event must not fire yet. It fires once, after
  // the second answer.
  PressGift("btn_ok");
  EXPECT_TRUE(calls.empty()) << "a gift is left";
  PressGift("btn_ok");
  EXPECT_EQ(calls, (std::vector<std::string>{"leaving", "staying"}));
}

// Five Enqueue calls for two gifts must end in two answers. A repeat is dropped both while its
// twin waits in the queue and while the twin is on screen; otherwise the server would get a second
// answer for the same id.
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

namespace {

using Me = UserInfo::Me;

// The popup fixture with the charts the kinds without a model read.
class UI_Popup_GiftKindsTest : public UI_Popup_GiftTest {
 protected:
  // The base setup runs first, as it resets the shared state and starts the core. The charts built
  // after it are filled with small defs whose ids the tests use as itemDefId.
  void SetUp() override {
    UI_Popup_GiftTest::SetUp();
    // Texts may nest: badge 3301 has title 7101, "Explorer", which goes into 78705 to give "Badge:
    // Explorer". The gift title and "Lamp" are listed again, so they hold whether this call adds
    // to the earlier list or replaces it.
    widgettest::UseTexts({{"78705", "Badge: {0}"}, {"78704", "A name bar"}, {"98380", "A card background"},
                          {"98379", "A card frame"}, {"98378", "A card style"}, {"7101", "Explorer"},
                          {"7102", "Stars"}, {"20359", "Pick"}, {"7103", "Handle with care"}, {"8801", "Garden set"},
                          {"53976", "From {0}"}, {"58596", "{0} is back"}, {"20360", "A gift!"}, {"7001", "Lamp"}});
    badges_ = Chart<BadgeChartData>("badges");
    auto badge = std::make_shared<BadgeDef>();
    badge->defID = "3301";
    badge->TitleDefID = "7101";
    badge->ImageDefID = "9001";
    badges_->CacheDef(badge);
    auto bar = std::make_shared<NameBadgeDef>();
    bar->defID = "3401";
    bar->iconDefID = "9002";
    Chart<NameBadgeChartData>("bars")->CacheDef(bar);
    auto* cards = Chart<BuddyCardItemsChartData>("cards");
    // The second value selects the kind of card item: 0 is a background, 2 a frame and 3 a style.
    // 4404 has type 4, a font, which the popup reports as not implemented.
    for (const auto& [id, type] : {std::pair{"4401", "0"}, {"4402", "2"}, {"4403", "3"}, {"4404", "4"}}) {
      auto card = std::make_shared<BuddyCardItemsDef>();
      card->headerNameToDataDict = {{"DefID", id}, {"CustomizationType", type}};
      // LoadEntry takes no arguments and works from the header map, so the map must be filled
      // before the call.
      card->LoadEntry();
      card->defID = id;
      cards->CacheDef(card);
    }
    auto* den = Chart<DenAccessoryChartData>("den");
    // These are the items the bundles list by id. They have to be in the den chart so that a
    // bundle's ids can be turned into defs to choose from.
    for (const char* id : {"6001", "6002", "6003"}) {
      auto def = std::make_shared<DenAccessoryDef>();
      def->defID = id;
      den->CacheDef(def);
    }
    auto* bundles = Chart<BundlePackChartData>("bundles");
    // One bundle with three items to choose from and one with a single item. 6003 is in both, so a
    // button left over from the first bundle cannot be told apart by its id alone; the tests count
    // buttons too.
    const std::pair<const char*, std::vector<std::string>> packs[] = {{"8801", {"6001", "6002", "6003"}},
                                                                      {"8802", {"6003"}}};
    for (const auto& [id, items] : packs) {
      auto bundle = std::make_shared<BundlePackDef>();
      bundle->defID = id;
      // This 8801 is a text id, "Garden set", and not the bundle id of the same number. Both
      // bundles therefore have the same name.
      bundle->localizedNameID = "8801";
      bundle->denAccessories = items;
      bundles->CacheDef(bundle);
    }
  }

  // Creates a chart and makes it the current instance, which static lookups such as the one in
  // Bundle go through. The chart belongs to its game object; the returned pointer is only for
  // filling it.
  template <class TChart>
  static TChart* Chart(const char* name) {
    auto* chart = Engine::GameObject::Create(name)->AddComponent<TChart>();
    chart->SetInstance();
    return chart;
  }
  // Fetches the def from the bundle chart, so the id must be one that SetUp cached.
  static std::shared_ptr<GiftInfo> Bundle(int32_t invId, const char* bundleId) {
    auto gift = Gift(InventoryType::Redeemable, invId);
    gift->itemDefId = bundleId;
    gift->itemDef = BundlePackChartData::GetDefWithDefID(bundleId, false);
    return gift;
  }
  // The resource type decides which panel the popup opens. The default duration of -1 stands for a
  // potion without a time limit, whose duration panel stays hidden.
  static std::shared_ptr<GiftInfo> Potion(int32_t invId, ResourceType type, int32_t duration = -1) {
    auto gift = Gift(InventoryType::Potion, invId);
    auto def = std::make_shared<PotionDef>();
    def->defID = "8900";
    def->localizedNameID = "7001";
    def->resourceType = type;
    def->duration = duration;
    gift->itemDefId = "8900";
    gift->itemDef = def;
    return gift;
  }
  // Opens one gift and waits until its item is in place. Tests that call it again answer the
  // previous gift first, so the new one is the gift on screen.
  void ShowOnly(std::shared_ptr<GiftInfo> gift) {
    UI_Popup_Gift::Open(std::move(gift));
    t.Frames(30);
    ASSERT_NE(Popup(), nullptr);
  }
  // Creates a new user and makes it the current one. Me::User() is needed before pets can be
  // added, and a second call starts over with a user that has none of the pets added before.
  void SetMember(bool member) {
    auto me = UserInfo::Create("kid", UserNameStatus::Moderated, 42);
    me->accountType = member ? AccountType::PremiumMember : AccountType::NonMember;
    Me::SetUser(me);
  }

  // Users are created only through SetMember in this fixture, so they are cleared here, after the
  // base teardown has cleared Me.
  void TearDown() override {
    UI_Popup_GiftTest::TearDown();
    UserInfo::Clear();
  }

  BadgeChartData* badges_ = nullptr;
};

// Shows one gift of each kind after another and checks the name built for it. The item flag must
// be set even though these kinds have no model, because OK is refused without it.
TEST_F(UI_Popup_GiftKindsTest, KindsWithoutAModelNameTheirGift) {
  auto userVar = [] {
    auto gift = Gift(InventoryType::UserVar, 15);
    auto def = std::make_shared<UserVarDef>();
    def->SetLocalizationDefID("7102");
    gift->itemDef = def;
    // The amount exists only on the user variable's own gift type, which is why the gift is cast
    // first. With 5 and the text "Stars" the name becomes "Stars (5)".
    if (auto* var = dynamic_cast<UserVarGiftInfo*>(gift.get())) var->amount = 5;
    return gift;
  };
  auto kind = [](InventoryType type, int32_t invId, const char* defId) {
    auto gift = Gift(type, invId);
    gift->itemDefId = defId;
    return gift;
  };
  struct Case {
    const char* name;
    std::shared_ptr<GiftInfo> gift;
    const char* itemName;
  };
  const Case cases[] = {
      {"badge", kind(InventoryType::Badge, 11, "3301"), "Badge: Explorer"},
      {"name bar", kind(InventoryType::NameBar, 12, "3401"), "A name bar"},
      {"card background", kind(InventoryType::BuddyCard, 13, "4401"), "A card background"},
      {"card frame", kind(InventoryType::BuddyCard, 14, "4402"), "A card frame"},
      {"card style", kind(InventoryType::BuddyCard, 16, "4403"), "A card style"},
      {"user variable", userVar(), "Stars (5)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShowOnly(c.gift);
    EXPECT_EQ(Popup()->labelItemName->text, c.itemName);
    EXPECT_TRUE(UI_Popup_Gift::ItemSpawned);
    PressGift("btn_ok");
  }
  // The log keeps everything since the test began, so the absence of the message has to be checked
  // before the font gift below causes it.
  EXPECT_FALSE(t.log().Contains("Tried to give a buddy card item type that is not implemented yet!"));
  ShowOnly(kind(InventoryType::BuddyCard, 17, "4404"));  // a font
  EXPECT_TRUE(t.log().Contains("Tried to give a buddy card item type that is not implemented yet!"));
  EXPECT_EQ(Popup()->labelItemName->text, "") << "nothing names it";
}

TEST_F(UI_Popup_GiftKindsTest, ABundleSelectsItsFirstItemAndSendsTheChosenOne) {
  UI_Popup_Gift::Enqueue(Bundle(301, "8801"), "");
  UI_Popup_Gift::Enqueue(Bundle(302, "8802"), "");
  UI_Popup_Gift::Open();
  // Steps one frame at a time and stops as soon as the popup exists. Running 30 frames at once
  // would skip the short moment in which the buttons are there but none is selected.
  for (int i = 0; i < 10 && !Popup(); ++i) t.Frames(1);
  ASSERT_NE(Popup(), nullptr);
  ASSERT_EQ(Popup()->spawnedGifts().size(), 3u);
  EXPECT_EQ(Popup()->selectedDef(), nullptr) << "the first item is clicked three frames later";
  t.Frames(30);
  UI_Popup_Gift* popup = Popup();
  ASSERT_NE(popup->selectedDef(), nullptr);
  EXPECT_EQ(popup->selectedDef()->defID, "6001");
  EXPECT_EQ(popup->labelItemName->text, "Garden set");
  EXPECT_EQ(popup->labelOK->text, "Pick");
  EXPECT_TRUE(popup->groupBundleSelection->activeSelf());
  EXPECT_TRUE(popup->spawnedGifts()[0]->groupSelected->activeSelf());
  EXPECT_FALSE(popup->spawnedGifts()[1]->groupSelected->activeSelf());

  UI_Btn_GiftRedeem* second = popup->spawnedGifts()[1].get();
  // The click goes through the button itself and takes effect at once: the choice, the markers and
  // the start of the bounce are all checked before another frame runs.
  second->GetComponent<Engine::UIButton>()->Click();
  EXPECT_EQ(popup->selectedDef()->defID, "6002");
  EXPECT_NEAR(second->transform()->localScale().x, 0.8f, 1e-4f) << "the bounce starts at 0.8";
  EXPECT_FALSE(popup->spawnedGifts()[0]->groupSelected->activeSelf());
  EXPECT_TRUE(second->groupSelected->activeSelf());
  t.Frames(20);
  EXPECT_NEAR(second->transform()->localScale().x, 1.0f, 1e-4f);
  PressGift("btn_ok");
  // For a bundle the second field of gr is the def id of the chosen item, in the place where other
  // gifts send 1.
  EXPECT_EQ(Sent("gr"), (std::vector<std::vector<std::string>>{{"301", "6002"}}));

  ASSERT_NE(Popup(), nullptr);
  ASSERT_EQ(Popup()->gift()->invId, 302);
  // The buttons of bundle 301 must be gone before those of 302 are made; if they stayed, there
  // would be four.
  ASSERT_EQ(Popup()->spawnedGifts().size(), 1u) << "only the second bundle's own button";
  ASSERT_NE(Popup()->selectedDef(), nullptr);
  EXPECT_EQ(Popup()->selectedDef()->defID, "6003");
  PressGift("btn_ok");
  EXPECT_EQ(Sent("gr").back(), (std::vector<std::string>{"302", "6003"}));
}

// The popup goes from a bundle straight to a plain gift, so whatever the bundle switched on or
// renamed has to be undone when the lamp is set up.
TEST_F(UI_Popup_GiftKindsTest, AGiftAfterABundleShowsNoneOfTheBundlesChoice) {
  UI_Popup_Gift::Enqueue(Bundle(311, "8802"), "");
  UI_Popup_Gift::Enqueue(LampGift(312), "");
  UI_Popup_Gift::Open();
  t.Frames(30);
  ASSERT_NE(Popup(), nullptr);
  ASSERT_EQ(Popup()->labelOK->text, "Pick");
  PressGift("btn_ok");
  ASSERT_NE(Popup(), nullptr);
  ASSERT_EQ(Popup()->gift()->invId, 312);
  EXPECT_FALSE(Popup()->groupBundleSelection->activeSelf());
  EXPECT_EQ(Popup()->labelOK->text, "OK") << "the template's own text";
  // A customizable gift shrinks this group to 0.8. A plain gift must be at full size.
  EXPECT_NEAR(Popup()->groupItemName->transform()->localScale().x, 1.0f, 1e-4f);
}

// The picker needs a gift the client may customize, a def that allows colours and more than one
// colour set. The index wraps around: with two sets, three swaps go 0, 1, 0, 1, and the last one
// is what gets redeemed.
TEST_F(UI_Popup_GiftKindsTest, ACustomizableGiftCyclesItsColourSetsAndRedeemsTheChosenOne) {
  auto custom = [](int32_t invId, std::vector<std::vector<std::string>> sets) {
    auto gift = LampGift(invId);
    gift->clientCanCustomize = true;
    auto def = std::static_pointer_cast<DenAccessoryDef>(gift->itemDef);
    def->_customizableWhenGifted_Colors = true;
    def->colorDefIDs = std::move(sets);
    return gift;
  };
  ShowOnly(custom(401, {{"c1", "c2", "c3", "c4"}, {"d1", "d2", "d3", "d4"}}));
  UI_Popup_Gift* popup = Popup();
  EXPECT_TRUE(popup->groupColorPicker->activeSelf());
  EXPECT_EQ(popup->labelOK->text, "Pick");
  EXPECT_NEAR(popup->groupItemName->transform()->localScale().x, 0.8f, 1e-4f);
  std::vector<int32_t> indexes{popup->selectedColorIndex()};
  for (int i = 0; i < 3; ++i) {
    popup->OnConfirmButton("btn_colorswap");
    indexes.push_back(popup->selectedColorIndex());
  }
  EXPECT_EQ(indexes, (std::vector<int32_t>{0, 1, 0, 1}));
  PressGift("btn_ok");
  // A customized gift uses a longer gr: the chosen index 1 is sent along with the id and the
  // accept flag, and the remaining five fields are -1.
  EXPECT_EQ(Sent("gr"), (std::vector<std::vector<std::string>>{{"401", "1", "1", "-1", "-1", "-1", "-1", "-1"}}));

  ShowOnly(custom(402, {{"c1", "c2", "c3", "c4"}}));
  EXPECT_FALSE(Popup()->groupColorPicker->activeSelf()) << "a single colour set offers no choice";
}

TEST_F(UI_Popup_GiftKindsTest, ACustomizablePetGoesToThePetShopAndSendsNothingYet) {
  auto gift = Gift(InventoryType::Pet, 411);
  auto def = std::make_shared<AvatarDef>();
  def->defID = "7777";
  def->_customizableWhenGifted_PetEyes = true;
  gift->itemDefId = "7777";
  gift->itemDef = def;
  gift->clientCanCustomize = true;
  // Leaves room for a pet, so OK reaches the customizing step and not the full inventory question.
  Me::MaxPets = 10;
  ShowOnly(gift);
  PressGift("btn_ok");
  // The pet shop is asked for this gift; its def is in no chart here, so it says so and opens nothing.
  EXPECT_TRUE(t.log().Contains("ERROR: Cannot find PurchasableDef from GiftInfo"));
  EXPECT_TRUE(Sent("gr").empty());
  ASSERT_NE(Popup(), nullptr);
  EXPECT_EQ(Popup()->gift(), gift) << "the gift waits for the pet shop's choice";
}

// A reroll by a non-member opens the ad offer first, and its result decides whether grr is sent.
// The result is supplied by Complete: false for a skipped ad, true for a watched one.
TEST_F(UI_Popup_GiftKindsTest, ANonMemberRerollsOnlyAfterAWatchedAd) {
  SetMember(false);
  ShowOnly(LampGift(501));
  Popup()->OnConfirmButton("btn_reroll");
  EXPECT_EQ(UI_Window_IncentivizedAdUpsell::openings, (std::vector<AdPlacementType>{AdPlacementType::ReRollPrize}));
  EXPECT_TRUE(Sent("grr").empty());
  UI_Window_IncentivizedAdUpsell::Complete(false);
  t.Frames(2);
  EXPECT_TRUE(Sent("grr").empty()) << "a skipped ad rerolls nothing";
  Popup()->OnConfirmButton("btn_reroll");
  UI_Window_IncentivizedAdUpsell::Complete(true);
  t.Frames(2);
  EXPECT_EQ(Sent("grr"), (std::vector<std::vector<std::string>>{{"501"}}));

  // Membership changes while the popup is open and counts from the next press, so it is read when
  // the button is pressed. The ad openings stay at two while the grr requests rise from one to
  // two.
  SetMember(true);
  Popup()->OnConfirmButton("btn_reroll");
  t.Frames(2);
  EXPECT_EQ(Sent("grr").size(), 2u) << "a member rerolls at once";
  EXPECT_EQ(UI_Window_IncentivizedAdUpsell::openings.size(), 2u);
}

// Checks gifts that must not offer a reroll by calling the rule directly, with no popup open.
TEST_F(UI_Popup_GiftKindsTest, TheRerollNeedsTheSettingAFreshGiftAndEligibleDefs) {
  GlobalChartData* globals = nullptr;
  // Called for the chart it leaves in globals. The setting is cached in that chart later, so the
  // first check can run while it is still missing.
  TestSupport::SetGlobalFloat(globals, "0", 0);
  auto on = std::make_shared<GlobalDef>();
  on->defID = "82831";
  on->boolValue = true;
  auto* prizes = Chart<PrizeChartData>("prizes");
  auto prize = std::make_shared<PrizeDef>();
  prize->defID = "5100";
  prizes->CacheDef(prize);  // one that lists no prizes: not worth a reroll
  // Marks the given gift as coming from a prize and hands the same object back; no copy is made.
  auto withPrize = [](std::shared_ptr<GiftInfo> gift, const char* prizeId) {
    gift->giftFromPrizeDefId = prizeId;
    return gift;
  };
  auto rerolled = withPrize(LampGift(1), "5100");
  rerolled->rerolled = true;
  auto numbered = withPrize(LampGift(2), "5100");
  std::static_pointer_cast<DenAccessoryDef>(numbered->itemDef)->isAlpha_ = true;
  EXPECT_FALSE(UI_Popup_Gift::CanReroll(*withPrize(LampGift(3), "5100"))) << "setting missing";
  globals->CacheDef(on);
  struct Case {
    const char* name;
    std::shared_ptr<GiftInfo> gift;
  };
  // 5199 is in no chart, and 5100 exists but has nothing to choose between. The other gifts have
  // no prize, were rerolled already or hold a numbered item.
  const Case cases[] = {
      {"no prize", LampGift(4)},
      {"unknown prize", withPrize(LampGift(5), "5199")},
      {"prize of one kind", withPrize(LampGift(6), "5100")},
      {"rerolled", rerolled},
      {"numbered item", numbered},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(UI_Popup_Gift::CanReroll(*c.gift));
  }
}

// Pressing the button only records an opening here, so the test sets the hasInstance flags by
// hand. The popup reads them every frame, which is why one frame is run after each change.
TEST_F(UI_Popup_GiftKindsTest, ThePrizeListOpensForTheGiftsPrizeAndHidesThePopupWhileItExists) {
  ShowOnly(LampGift(601));
  Popup()->OnConfirmButton("btn_prizelist");
  ASSERT_EQ(UI_Window_PrizeList::Openings().size(), 1u);
  EXPECT_EQ(UI_Window_PrizeList::Openings()[0].title, "");
  EXPECT_FALSE(UI_Window_PrizeList::Openings()[0].pickAll);
  EXPECT_TRUE(Popup()->_depthTransform->gameObject()->activeSelf());
  UI_Window_PrizeList::hasInstance = true;
  t.Frames(1);
  // Only the part below _depthTransform is switched off. The popup itself has to keep running, or
  // it could not notice that the covering window is gone.
  EXPECT_FALSE(Popup()->_depthTransform->gameObject()->activeSelf());
  UI_Window_PrizeList::hasInstance = false;
  // One flag goes down as the other goes up within the same frame, so the popup must stay hidden:
  // either window is enough to cover it.
  UI_Window_IncentivizedAdUpsell::hasInstance = true;
  t.Frames(1);
  EXPECT_FALSE(Popup()->_depthTransform->gameObject()->activeSelf()) << "the ad offer covers it too";
  UI_Window_IncentivizedAdUpsell::hasInstance = false;
  t.Frames(1);
  EXPECT_TRUE(Popup()->_depthTransform->gameObject()->activeSelf());
}

// Three resource types, three layouts: a blueprint fills the blueprint panel, a resource shows the
// crafting button with type 1, and a timed potion shows its duration. Each gift is answered before
// the next, so a panel left on from the previous gift would fail the checks.
TEST_F(UI_Popup_GiftKindsTest, CraftingResourcesShowTheirPanels) {
  ShowOnly(Potion(701, ResourceType::Blueprint));
  UI_Popup_Gift* popup = Popup();
  EXPECT_TRUE(popup->groupBlueprint->activeSelf());
  ASSERT_EQ(popup->blueprintInfo->setups.size(), 1u);
  EXPECT_EQ(popup->blueprintInfo->setups[0]->defID, "8900");
  EXPECT_FALSE(popup->groupPotionDuration->activeSelf());
  PressGift("btn_ok");

  ShowOnly(Potion(702, ResourceType::Resource));
  EXPECT_EQ(Popup()->craftingInfoButton->type, 1);
  EXPECT_TRUE(Popup()->craftingInfoButton->gameObject()->activeSelf());
  EXPECT_FALSE(Popup()->groupBlueprint->activeSelf());
  PressGift("btn_ok");

  // The duration is in seconds: 90 is one minute and 30 seconds, shown as "01:30".
  auto timed = Potion(703, ResourceType::Potion, 90);
  // Holds a text id, not the text itself, and must be set before the gift is shown.
  std::static_pointer_cast<PotionDef>(timed->itemDef)->localizedDescription = "7103";
  ShowOnly(timed);
  EXPECT_TRUE(Popup()->groupPotionDuration->activeSelf());
  EXPECT_EQ(Popup()->labelPotionDuration->text, "01:30");
  EXPECT_FALSE(Popup()->craftingInfoButton->gameObject()->activeSelf());
  EXPECT_TRUE(Popup()->groupDescription->activeSelf());
  EXPECT_EQ(Popup()->labelDescription->text, "Handle with care");
  EXPECT_FLOAT_EQ(Popup()->textureItem->transform()->localPosition().y, 30.0f);
}

// The side bar receives the very gift that is shown. An ordinary lamp afterwards must hide the
// collectible panel again.
TEST_F(UI_Popup_GiftKindsTest, ANumberedCollectibleFillsTheSideBar) {
  auto numbered = LampGift(801);
  std::static_pointer_cast<DenAccessoryDef>(numbered->itemDef)->isAlpha_ = true;
  ShowOnly(numbered);
  EXPECT_TRUE(Popup()->groupCollectible->activeSelf());
  EXPECT_EQ(Popup()->alphaItemSideBar->gifts, (std::vector<std::shared_ptr<GiftInfo>>{numbered}));
  PressGift("btn_ok");
  ShowOnly(LampGift(802));
  EXPECT_FALSE(Popup()->groupCollectible->activeSelf());
  EXPECT_FALSE(Popup()->groupDescription->activeSelf());
}

// The id 77 ties three things together: the pet, the expedition message and the gift's fromId.
// With all three in agreement the popup can name the pet and show its expedition.
TEST_F(UI_Popup_GiftKindsTest, AnExpeditionGiftNamesItsPetAndTakesItsExpeditionMessage) {
  SetMember(true);
  auto pet = std::make_shared<PetInfo>();
  pet->invId = 77;
  pet->SetLocalizedName(std::string("Biscuit"));
  Me::User()->AddPet(pet);
  auto message = std::make_shared<PetExpeditionCompleteMessage>(XtReader::Split("pecm%-1%77%6100%0"));
  // The pet and the expedition are attached by hand, as no expedition chart is set up here.
  message->Pet = pet;
  message->Expedition = std::make_shared<ExpeditionDef>();
  ExpeditionManager::petExpeditionCompleteMessages = {message};
  auto gift = LampGift(901);
  gift->fromType = GiftFromType::PetExpedition;
  gift->fromId = 77;
  ShowOnly(gift);
  UI_Popup_Gift* popup = Popup();
  EXPECT_TRUE(popup->groupFromPet->activeSelf());
  EXPECT_TRUE(popup->groupExpedition->activeSelf());
  EXPECT_EQ(popup->labelFromPet->text, "From Biscuit");
  EXPECT_EQ(popup->labelExpedition->text, "Biscuit is back");
  EXPECT_EQ(popup->expeditionItem->setups, (std::vector<std::shared_ptr<ExpeditionDef>>{message->Expedition}));
  EXPECT_EQ(popup->expeditionItem->drags, (std::vector<bool>{false}));
  // The popup removes the message it used, so a later gift from the same pet cannot show the same
  // expedition again.
  EXPECT_TRUE(ExpeditionManager::petExpeditionCompleteMessages.empty());
  PressGift("btn_ok");

  // No pet has the id 78, so the popup can only log that the pet is missing. The gift itself is
  // still opened.
  auto lost = LampGift(902);
  lost->fromType = GiftFromType::PetExpedition;
  lost->fromId = 78;  // no such pet
  ShowOnly(lost);
  EXPECT_TRUE(t.log().Contains("no pet set for completed expedition background refresh"));
}

}  // namespace

namespace {

TEST_F(UI_Popup_GiftTest, AnEBookGiftIsShownThoughItsDefIsABook) {
  auto gift = Gift(InventoryType::EBook, 1001);
  auto book = std::make_shared<EBookDef>();
  book->defID = "9500";
  book->bundleID = "Books/Missing/";
  gift->itemDefId = "9500";
  gift->itemDef = book;
  UI_Popup_Gift::Open(gift);
  // Waits longer than the other tests, so that loading the missing book has ended before the item
  // flag is checked. Without the flag OK would be refused and the player could never get past this
  // gift.
  t.Frames(60);
  ASSERT_NE(Popup(), nullptr);
  EXPECT_EQ(Popup()->gift(), gift) << "not skipped for want of a purchasable def";
  EXPECT_TRUE(UI_Popup_Gift::ItemSpawned) << "a book that does not load still lets the gift be taken";
  PressGift("btn_ok");
  EXPECT_EQ(Sent("gr"), (std::vector<std::vector<std::string>>{{"1001", "1"}}));
}

}  // namespace

namespace {

// The button shows on a development server whatever the setting says, and on production only when
// the setting allows it.
TEST_F(UI_Popup_GiftTest, ThePrizeListButtonShowsOnDevelopmentServersOrWhenProductionAllowsIt) {
  GlobalChartData* globals = nullptr;
  TestSupport::SetGlobalFloat(globals, "0", 0);
  auto setting = std::make_shared<GlobalDef>();
  setting->defID = "82837";
  globals->CacheDef(setting);
  struct Case {
    const char* name;
    ServerTier tier;
    bool allowed;
    bool shown;
  };
  const Case cases[] = {
      {"development", ServerTier::DEV, false, true},
      {"production", ServerTier::PROD, false, false},
      {"production allowing it", ServerTier::PROD, true, true},
  };
  // Each case gets an id of its own, 1101 to 1103, because a server gift that is queued again
  // under the same id may be dropped as a repeat.
  int32_t invId = 1100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    net_.network->serverTier = c.tier;
    // The def is cached once and shared with the chart, so changing its flag here is enough. The
    // tier and the flag must both be set before Open, as the popup reads them when it sets up the
    // gift.
    setting->boolValue = c.allowed;
    UI_Popup_Gift::Open(LampGift(++invId));
    t.Frames(30);
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(Popup()->groupRerollPrizeList->activeSelf(), c.shown);
    PressGift("btn_ok");
  }
}

}  // namespace

namespace {

// A gift from a pet has no fromId here, so the name comes from the user's primary pet. Without one
// the panel stays hidden and the gift can still be taken.
TEST_F(UI_Popup_GiftKindsTest, APetsGiftNamesThePrimaryPetWhenThereIsOne) {
  SetMember(true);
  auto gift = [](int32_t invId) {
    auto g = LampGift(invId);
    g->fromType = GiftFromType::Pet;
    return g;
  };
  ShowOnly(gift(1201));
  EXPECT_FALSE(Popup()->groupFromPet->activeSelf()) << "no primary pet";
  PressGift("btn_ok");

  auto pet = std::make_shared<PetInfo>();
  pet->invId = 55;
  pet->SetLocalizedName(std::string("Biscuit"));
  Me::User()->AddPet(pet);
  // Adding a pet does not yet make it the primary one; this call does, and it comes after the pet
  // belongs to the user.
  Me::User()->SetCurrentPetInfoPrimary(pet);
  ShowOnly(gift(1202));
  EXPECT_TRUE(Popup()->groupFromPet->activeSelf());
  EXPECT_EQ(Popup()->labelFromPet->text, "From Biscuit");
  EXPECT_FALSE(Popup()->groupExpedition->activeSelf());
}

}  // namespace
