// The shop window and its entries on a live window manager: the balance boxes its items need and
// the balances they show (after "OnCurrencyUpdate" and "Network.zs"),
// the empty list, the store name, the sort bar and feedback button by store, the cart button's
// global list, a second open on the open window, the skins, and an entry's left-Alt copy and bad
// colours.
#include "ui/stores/UI_Shop.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "StoreTestHost.h"
#include "data/catalogue/StoreDefs.h"
#include "data/charts/StoreChartData.h"
#include "data/charts/UserVarsChartData.h"
#include "data/features/InterfaceDefs.h"
#include "engine/Clipboard.h"
#include "engine/Input.h"
#include "model/ClothingInfo.h"
#include "net/handlers/UserVarHandler.h"
#include "ui/account/UI_Window_Feedback.h"
#include "ui/inventory/UI_SortList.h"
#include "ui/inventory/UI_SortMenu.h"
#include "ui/stores/UI_ShopItem.h"
#include "ui/account/UI_LinkButtons.h"

namespace {

using storetest::StoreTest;

// Builds a bare shop window template, with one child object for each field the tests read, and an
// empty store chart. A test adds stores and items first and then calls OpenShop(), since the
// title, the sort bar and the buttons are settled while the window opens.
class UI_ShopTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    auto* s = AddTemplate<UI_Shop>("UI_Window_Shop");
    Engine::GameObject* root = s->gameObject();
    s->groupGemCurrencyCount = Child("GemBox", root);
    s->groupSapphireCurrencyCount = Child("SapphireBox", root);
    s->groupTicketCurrencyCount = Child("TicketBox", root);
    s->groupEcoCreditCurrentyCount = Child("EcoBox", root);
    s->groupHeartStampCount = Child("HeartBox", root);
    s->groupNoItems = Child("NoItems", root);
    s->labelStoreName = ChildWith<Engine::UILabel>("StoreName", root);
    s->labelGems = ChildWith<Engine::UILabel>("Gems", root);
    s->labelHeartStamps = ChildWith<Engine::UILabel>("HeartStamps", root);
    s->uiSortMenu = ChildWith<UI_SortMenu>("SortMenu", root);
    s->sortList = ChildWith<UI_SortList>("SortList", root);
    s->buttonFeedback = ChildWith<UI_Btn_Feedback>("Feedback", root);
    s->buttonAdvancedShopping = Child("Cart", root);
    stores = Engine::GameObject::Create("stores")->AddComponent<StoreChartData>();
    stores->SetInstance();
    // "34609" is the title shown when the store id has no definition. "s2225" is the name key that
    // Store("2225", ...) builds from its id.
    Text("34609", "A Shop");
    Text("s2225", "Clothing Store");
  }
  // Must run before OpenShop() for the same id, or the window falls back to the general title.
  void Store(const std::string& id, EStoreType type) {
    auto def = std::make_shared<StoreDef>();
    def->defID = id;
    def->storeType = type;
    def->localizedNameID = "s" + id;
    stores->CacheDef(def);
  }
  // The frames let the window load and set itself up before instance() is read. The result is null
  // if no window came up, so callers check it before use.
  UI_Shop* OpenShop(const UI_Shop::Items& items, const std::string& storeId) {
    UI_Shop::Open(items, storeId, UI_Shop::EStoreSkin::GEM);
    t.Frames(6);
    return UI_Shop::instance();
  }
  // Keeps the price of 10 and changes only the currency, because the balance boxes depend on the
  // currency alone.
  std::shared_ptr<AvatarAccessoryDef> Priced(const std::string& id, CurrencyType currency) {
    auto def = Clothing(id, 10);
    def->_currencyType = currency;
    return def;
  }
  StoreChartData* stores = nullptr;
};

// The list mixes two currencies with a null entry. The null is logged once and skipped, and the
// other two still switch on their boxes; the boxes of the currencies that do not occur stay off.
TEST_F(UI_ShopTest, TheBalanceBoxesAreThoseOfTheItemsCurrencies) {
  UI_Shop* shop = OpenShop({Priced("700", CurrencyType::Gems), Priced("701", CurrencyType::Tickets), nullptr}, "1");
  ASSERT_NE(shop, nullptr);
  EXPECT_TRUE(shop->groupGemCurrencyCount->activeSelf());
  EXPECT_TRUE(shop->groupTicketCurrencyCount->activeSelf());
  EXPECT_FALSE(shop->groupSapphireCurrencyCount->activeSelf());
  EXPECT_FALSE(shop->groupEcoCreditCurrentyCount->activeSelf());
  EXPECT_FALSE(shop->groupHeartStampCount->activeSelf());
  EXPECT_FALSE(shop->groupNoItems->activeSelf());
  EXPECT_EQ(t.log().Count("PurchasableDef is NULL"), 1u);
  EXPECT_EQ(shop->labelGems->text, "500");
  EXPECT_EQ(shop->labelStoreName->text, "A Shop") << "store \"1\" names no store";
}

// Gems change with "OnCurrencyUpdate"; the heart stamps are the user variable "78006", whose
// "zs" reply the shop follows. A change without its message is not shown.
TEST_F(UI_ShopTest, TheBalancesFollowTheCurrencyMessageAndTheUserVariableReply) {
  // The variable's definition is put in the chart before the shop opens, so it is known by the
  // time the reply for it arrives.
  auto* vars = Engine::GameObject::Create("vars")->AddComponent<UserVarsChartData>();
  vars->SetInstance();
  auto stamps = std::make_shared<UserVarDef>();
  stamps->defID = "78006";
  vars->CacheDef(stamps);
  UI_Shop* shop = OpenShop({Priced("700", CurrencyType::Gems)}, "1");
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->labelGems->text, "500");
  EXPECT_EQ(shop->labelHeartStamps->text, "0");

  // Both balances change here without a message. The labels must still show the old values two
  // frames later, which proves that the shop does not poll them.
  UserInfo::Me::Gems = 480;
  UserInfo::Me::SetUserVar("78006", 3, false, true);
  t.Frames(2);
  EXPECT_EQ(shop->labelGems->text, "500");
  EXPECT_EQ(shop->labelHeartStamps->text, "0");

  // The handler gets the reply already split into fields: the command, "-1", the variable's id and
  // its new value. The 12 replaces the 3 that was set locally above.
  Xt::UserVarHandler::HandleSet(std::make_shared<const std::vector<std::string>>(
      std::vector<std::string>{"zs", "-1", "78006", "12"}));
  t.Frames(1);
  EXPECT_EQ(shop->labelHeartStamps->text, "12");
  EXPECT_EQ(shop->labelGems->text, "480") << "every balance is refreshed";

  // The currency message alone is enough for a refresh; no reply from the server is involved this
  // time.
  UserInfo::Me::Gems = 460;
  CoreMessageManager::SendMessage("OnCurrencyUpdate");
  t.Frames(1);
  EXPECT_EQ(shop->labelGems->text, "460");
}

// With no items there is no currency to show, so even the gem box is off, although the window was
// opened with the gem skin.
TEST_F(UI_ShopTest, AnEmptyListShowsNoItemsAndNoBox) {
  UI_Shop* shop = OpenShop({}, "1");
  ASSERT_NE(shop, nullptr);
  EXPECT_TRUE(shop->groupNoItems->activeSelf());
  EXPECT_FALSE(shop->groupGemCurrencyCount->activeSelf());
}

TEST_F(UI_ShopTest, TheStoreDecidesTheSortBarTheFeedbackButtonAndTheCart) {
  Store("2225", EStoreType::AVATARACCESSORY);
  // The global holds a comma-separated list of store ids. The open store is its second entry, so
  // the match has to work past the first one, and the cart button is expected to be hidden for it.
  Global("83773", 0, "29429,2225");
  UI_Shop* shop = OpenShop({Priced("700", CurrencyType::Gems)}, "2225");
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->labelStoreName->text, "Clothing Store");
  EXPECT_EQ(shop->uiSortMenu->menuType, UI_SortMenu::Type::Accessories);
  EXPECT_EQ(shop->sortList->setupType, InventoryType::AvatarAccessory);
  // The sort list is told how many items the shop was opened with, here one.
  EXPECT_EQ(shop->sortList->setupDefCount, 1);
  EXPECT_TRUE(shop->buttonFeedback->gameObject()->activeSelf());
  EXPECT_EQ(shop->buttonFeedback->feedbackType, UI_Window_Feedback::FeedbackType::SkarnMart);
  EXPECT_FALSE(shop->buttonAdvancedShopping->activeSelf());
}

// The second open must replace the old content and not add to it: one item remains, "701", and the
// gem box of the first open goes off as the sapphire box comes on. The load count shows that the
// same window object was used again.
TEST_F(UI_ShopTest, ASecondOpenSetsUpTheOpenWindowAgain) {
  UI_Shop* shop = OpenShop({Priced("700", CurrencyType::Gems)}, "1");
  ASSERT_NE(shop, nullptr);
  UI_Shop* again = OpenShop({Priced("701", CurrencyType::Sapphires)}, "1");
  EXPECT_EQ(again, shop);
  EXPECT_EQ(std::count(loads.begin(), loads.end(), "UI/Windows/UI_Window_Shop"), 1) << "no second window loaded";
  ASSERT_EQ(shop->PurchasableDefs().size(), 1u);
  EXPECT_EQ(shop->PurchasableDefs()[0]->sharedPurchasableDef()->defID, "701");
  EXPECT_TRUE(shop->groupSapphireCurrencyCount->activeSelf());
  EXPECT_FALSE(shop->groupGemCurrencyCount->activeSelf());
}

TEST_F(UI_ShopTest, AnEntryCopiesItsDefIdWithLeftAltAndOpensNothing) {
  const auto hat = Clothing("700", 10);
  auto* entry = Engine::GameObject::Create("entry")->AddComponent<UI_ShopItem>();
  // The entry is set up without a shop, which is enough for its click handling.
  entry->Setup(nullptr, hat, 0);
  t.Frames(2);
  ASSERT_NE(entry->InvItem(), nullptr);
  // The key goes down a frame before the click so that it already counts as held. It is released
  // before the checks because the input state is shared and would leak into later tests.
  Engine::Input::SetKey("left alt", true);
  t.Frames(1);
  entry->BtnClicked_Item();
  t.Frames(4);
  Engine::Input::SetKey("left alt", false);
  EXPECT_EQ(Engine::Clipboard::GetText(), "700");
  // The clipboard check alone would pass if the click also opened the item popup, so the window
  // loads are checked as well.
  EXPECT_EQ(std::count(loads.begin(), loads.end(), "UI/Windows/UI_Popup_StoreItem"), 0);
}

// A colour set of two entries is too short for a clothing record. RecordFor() then logs the item
// and still returns a record, only not a ClothingInfo, so callers get something to show but must
// not assume that the cast succeeds. The default colours give a real ClothingInfo whose fourth
// colour is "4".
TEST_F(UI_ShopTest, AnAccessoryWithAShortColourSetIsLoggedAndShownWithAPlainRecord) {
  const auto hat = Clothing("700", 10, {{"1", "2"}});
  const auto record = UI_ShopItem::RecordFor(hat);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(std::dynamic_pointer_cast<ClothingInfo>(record), nullptr);
  EXPECT_EQ(t.log().Count("!!!!! Bad Color Data on AvatarAccessory: Clothing700"), 1u);
  const auto good = UI_ShopItem::RecordFor(Clothing("701", 10));
  const auto clothing = std::dynamic_pointer_cast<ClothingInfo>(good);
  ASSERT_NE(clothing, nullptr);
  EXPECT_EQ(clothing->color4DefID(), "4");
}

TEST_F(UI_ShopTest, OnlyTheGemAndSapphireSkinsAreKnown) {
  struct Case {
    int skin;
    // The value 2 lies past the known skins and is forced in by the cast. It is logged once, and
    // the window must still be there afterwards.
    size_t logged;
  } cases[] = {{0, 0}, {1, 0}, {2, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.skin);
    // The window stays open between the cases and the log keeps growing, so each case compares
    // with the count taken just before its own open.
    const size_t before = t.log().Count("No skin setup");
    UI_Shop::Open({Priced("700", CurrencyType::Gems)}, "1", static_cast<UI_Shop::EStoreSkin>(c.skin));
    t.Frames(6);
    ASSERT_NE(UI_Shop::instance(), nullptr);
    EXPECT_EQ(t.log().Count("No skin setup") - before, c.logged);
  }
}

}  // namespace
