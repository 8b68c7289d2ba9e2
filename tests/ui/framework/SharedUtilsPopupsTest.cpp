// The shared helpers' window roads on a live window manager: the inventory-full question and the
// recycle window, the can't-afford popups by currency and player, and popups during loading.
#include "WindowTestHost.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "data/catalogue/PotionDef.h"
#include "data/defs/AvatarAccessoryDef.h"
#include "model/UserInfoMe.h"
#include "ui/framework/UIWindowId.h"
#include "ui/framework/UI_ProgressScreen.h"
#include "ui/framework/UI_Reset.h"
#include "ui/stores/StoreWindowHooks.h"
#include "ui/stores/UI_Window_ItemHighlight.h"
#include "ui/stores/UI_Window_Upsell.h"
#include "util/SharedUtils.h"

namespace {

using namespace uitest;
using Me = UserInfo::Me;

class SharedUtilsPopupsTest : public WindowTest {
 protected:
  void SetUp() override {
    StartCore();
    for (const char* id : {"UI_Popup_OK"}) AddPopupTemplate(id, {"btn_ok"});
    for (const char* id : {"UI_Popup_YesNo", "UI_Popup_NeedGems", "UI_Popup_NeedSapphires", "UI_Popup_NeedTickets"})
      AddPopupTemplate(id);
    AddTemplate(std::string(UIWindowId::Recycle));
    AddTemplate<UI_Window_Upsell>(std::string(UIWindowId::Upsell));
    AddTemplate(UI_Window_ItemHighlight::_windowId);
    // The hooks and the remembered item are static. Tests install lambdas that capture their
    // locals by reference, so these must be cleared at both ends, or a later test could call into
    // a dead stack frame.
    SharedUtils::GameEnv() = {};
    SharedUtils::recycleDef().reset();
    // With empty balances the shortfall equals the cost passed in, and with room for no potions
    // the first one given already finds the inventory full.
    Me::Gems = Me::Sapphires = Me::Tickets = Me::PhantomCoins = Me::EcoCredits = 0;
    Me::MaxPotions = 0;
  }
  void TearDown() override {
    SharedUtils::GameEnv() = {};
    SharedUtils::recycleDef().reset();
    Me::PendingFlags = 0;
  }
  // Looks through the load paths recorded by the host. They pile up over a test, so clear them
  // before asking again about a later step.
  bool Loaded(const std::string& window) const {
    return std::find(loads.begin(), loads.end(), "UI/Windows/" + window) != loads.end();
  }
  // Counts text lookups by their log lines, which works without knowing the translated texts.
  // Clear the log first when only the latest step should count.
  size_t Asked(const std::string& locId) { return t.log().Count("Localization defID: " + locId); }
  static void Register(bool registered) {
    // Wiping the flags first means that only the registered flag can differ between a guest and a
    // player with an account.
    Me::PendingFlags = 0;
    Me::SetPendingFlagsFromServer(static_cast<int32_t>(AccountPendingFlag::AccountRegistered), registered);
  }
};

TEST_F(SharedUtilsPopupsTest, YesAfterAFullInventoryOpensTheRecycleWindowForTheKind) {
  std::vector<InventoryType> setUp;
  SharedUtils::GameEnv().setupRecycleWindow = [&](KVRTWindow*, InventoryType type) { setUp.push_back(type); };
  auto potion = std::make_shared<PotionDef>();
  potion->defID = "5101";
  SharedUtils::GiveItem(potion, "9001");
  t.Frames(2);
  ASSERT_NE(Shown(), nullptr);
  EXPECT_EQ(Shown()->name().find("UI_Popup_YesNo"), 0u);
  EXPECT_EQ(Asked("18773"), 1u);
  // While the question is open the item is remembered here. Pressing yes empties it straight away,
  // before the recycle window has had a frame to load.
  EXPECT_EQ(SharedUtils::recycleDef(), potion);
  Shown()->_buttons[0]->Click();  // btn_yes
  EXPECT_EQ(SharedUtils::recycleDef(), nullptr) << "cleared at once";
  // Gives the question time to close and the recycle window time to load. The setup hook then runs
  // once, with the kind of the item that did not fit.
  t.Frames(4);
  EXPECT_TRUE(Loaded("UI_Window_RecycleItem"));
  EXPECT_EQ(setUp, std::vector<InventoryType>{InventoryType::Potion});
}

TEST_F(SharedUtilsPopupsTest, AccessoriesAskThroughTheInventoryFullPopup) {
  // No room for clothing, so the accessory below finds its inventory full.
  Me::MaxClothingItems = 0;
  std::vector<InventoryType> asked, setUp;
  // Stands in for the inventory-full popup and answers twice within the call. Two answers but a
  // single setup shows that Buy leaves the recycle window alone.
  SharedUtils::GameEnv().openInventoryFull = [&](InventoryType type, auto choose) {
    asked.push_back(type);
    choose(SharedUtils::InventoryFullChoice::Buy);
    choose(SharedUtils::InventoryFullChoice::Recycle);
  };
  SharedUtils::GameEnv().setupRecycleWindow = [&](KVRTWindow*, InventoryType type) { setUp.push_back(type); };
  SharedUtils::GiveItem(std::make_shared<AvatarAccessoryDef>());
  t.Frames(4);
  EXPECT_EQ(asked, std::vector<InventoryType>{InventoryType::AvatarAccessory});
  EXPECT_EQ(setUp, std::vector<InventoryType>{InventoryType::AvatarAccessory}) << "only Recycle opens it";
  EXPECT_EQ(KVRTWindowManager::CurrentPopup(), nullptr);
}

TEST_F(SharedUtilsPopupsTest, CantAffordPopupByCurrencyAndPlayer) {
  struct Case {
    const char* name;
    bool registered;
    CurrencyType currency;
    int32_t cost;
    const char* window;
    const char* word;   // the currency word asked for; "" for none
    const char* title;
  };
  // Balances are zero, so the cost is the shortfall: 1 gem looks up "20464" and 2 gems "20462".
  // Paint seeds share the gem window and its title but look up no currency word. The guest row has
  // the same currency and cost as the first row, so only the missing account changes the window.
  const Case cases[] = {
      {"registered, 1 gem short", true, CurrencyType::Gems, 1, "UI_Popup_NeedGems", "20464", "26500"},
      {"registered, 2 gems short", true, CurrencyType::Gems, 2, "UI_Popup_NeedGems", "20462", "26500"},
      {"sapphires", true, CurrencyType::Sapphires, 3, "UI_Popup_NeedSapphires", "20461", "28960"},
      {"a ticket", true, CurrencyType::Tickets, 1, "UI_Popup_NeedTickets", "38740", "38741"},
      {"paint seeds", true, CurrencyType::PaintSeeds, 1, "UI_Popup_NeedGems", "", "26500"},
      {"guest, gems", false, CurrencyType::Gems, 1, "UI_Window_Upsell", "20464", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The queue is emptied before the open window is closed, so that the close can't bring up
    // another popup. Loads and log are cleared only after the frames have let everything settle,
    // which keeps the last case out of this one's counts.
    KVRTWindowManager::ClearPopupQueue();
    if (KVRTWindow* open = KVRTWindowManager::CurrentPopup()) open->Close(true, false);
    t.Frames(4);
    loads.clear();
    t.log().Clear();
    Register(c.registered);
    SharedUtils::ShowCantAffordPopup(c.cost, c.currency, "90601", false);
    t.Frames(2);
    EXPECT_TRUE(Loaded(c.window));
    // Goes through the whole set of currency words, so a wrong extra lookup fails as surely as a
    // missing one. For paint seeds each of the six must be absent.
    for (const char* word : {"20464", "20462", "20461", "20463", "38740", "38739"})
      EXPECT_EQ(Asked(word), std::string(word) == c.word ? 1u : 0u) << word;
    if (*c.title) {
      EXPECT_EQ(Asked(c.title), 1u);
      EXPECT_EQ(Asked("17393"), 1u);
    } else {
      EXPECT_EQ(Asked("17393"), 0u) << "the guest gets the create-account window only";
    }
  }
}

// The store windows' entries: a guest short of gems gets the upsell set up for the gem bonus, and
// eco credits short for an item other than the eco power item open the item highlight.
TEST_F(SharedUtilsPopupsTest, StoreWindowHooksOpenTheUpsellAndTheHighlightFromTheBuyingRoad) {
  // The hooks have to be in place before the first call that is short of money, because that call
  // is what sets up the upsell window.
  InstallStoreWindowHooks();
  Register(false);
  SharedUtils::ShowCantAffordPopup(1, CurrencyType::Gems, "90601", false);
  t.Frames(4);
  auto* upsell = dynamic_cast<UI_Window_Upsell*>(KVRTWindowManager::GetWindow("UI_Window_Upsell"));
  ASSERT_NE(upsell, nullptr);
  EXPECT_TRUE(upsell->setUp);
  EXPECT_EQ(upsell->type, UI_Window_Upsell::ETYPE::CREATEACCOUNT);
  EXPECT_EQ(upsell->focus, UI_Window_Upsell::ECreateAccountFocus::GEMBONUS);

  // The last request is static, so it is cleared to make sure that the values checked below come
  // from the eco credit call.
  UI_Window_ItemHighlight::last = {};
  loads.clear();
  t.log().Clear();
  SharedUtils::ShowCantAffordPopup(5, CurrencyType::EcoCredits, "90601", false);
  t.Frames(4);
  EXPECT_TRUE(Loaded("UI_Window_ItemHighlight"));
  // The item shown is the eco power item and not "90601", the one the player was trying to buy.
  EXPECT_EQ(UI_Window_ItemHighlight::last.defToHighlight, "62237");
  EXPECT_EQ(Asked("62399"), 1u);
}

TEST_F(SharedUtilsPopupsTest, PopupsDuringLoadingResetTheGameInstead) {
  // Both the progress screen and the reset dialog are reached through a single instance that may
  // already exist, so each is created only when there is none.
  if (!UI_ProgressScreen::instance()) Engine::GameObject::Instantiate(*UI_ProgressScreen::BuildTemplate(1, 1));
  UI_Reset* dialog = UI_Reset::instance();
  if (!dialog) dialog = Engine::GameObject::Create("UI_Reset")->AddComponent<UI_Reset>();
  t.Frames(1);
  ASSERT_NE(UI_ProgressScreen::instance(), nullptr);
  // From here on the game counts as loading, and the same QueuePopup call that otherwise opens an
  // OK popup goes to the reset dialog.
  UI_ProgressScreen::instance()->Show();
  SharedUtils::QueuePopup("lost", "title");
  // Kept as designed: a NONE reset acts as the dialog's button (after its internet check, which
  // fails here and turns it into NO_INTERNET).
  EXPECT_EQ(t.log().Count("Reset. splash error: NONE"), 1u) << t.log().Dump();
  EXPECT_TRUE(dialog->resetError().has_value());
  // Frames are stepped before the last check so that a popup merely delayed by the queue would be
  // noticed too.
  t.Frames(2);
  EXPECT_EQ(KVRTWindowManager::CurrentPopup(), nullptr);
}

TEST_F(SharedUtilsPopupsTest, PopupsOutsideLoadingAreOkPopups) {
  SharedUtils::QueuePopup("shown", "title");
  t.Frames(2);
  ASSERT_NE(Shown(), nullptr);
  EXPECT_EQ(Shown()->Message(), "shown");
}

TEST_F(SharedUtilsPopupsTest, NotificationsInviteWaitsTwoSecondsAndForNoOpenWindow) {
  AddPopupTemplate("UI_Popup_RegisterForNotifications", {"btn_ok"});
  auto me = UserInfo::Create("ann", UserNameStatus::Moderated, 1);
  UserInfo::Me::SetUser(me);
  // Bit 7 of this user variable marks the invite as seen: 1 << 7 is 128, and 0 further down makes
  // it unseen again.
  me->SetUserVarLocal("20515", 1 << 7);
  SharedUtils::QueueRegisterForNotificationsPopupIfNeverSeen();
  // 48 frames of 1/16 s go well past the two second wait, so only the seen mark can be holding the
  // invite back.
  t.Frames(48);  // 3 s
  EXPECT_FALSE(Loaded("UI_Popup_RegisterForNotifications")) << "seen before";

  me->SetUserVarLocal("20515", 0);
  // Opened before the invite is queued and left open. After 2.5 s the wait is over, so the open
  // window is the only thing still in the way.
  Open(std::string(UIWindowId::Recycle));
  SharedUtils::QueueRegisterForNotificationsPopupIfNeverSeen();
  t.Frames(40);  // 2.5 s, a window still open
  EXPECT_FALSE(Loaded("UI_Popup_RegisterForNotifications"));
  KVRTWindowManager::CloseWindow(UIWindowId::Recycle, false, true);
  // A quarter of a second is enough because the two seconds already ran while the window was open;
  // closing it does not start them again.
  t.Frames(4);
  EXPECT_TRUE(Loaded("UI_Popup_RegisterForNotifications"));
  // The current user is global, so it is removed to keep it out of later tests.
  UserInfo::Me::SetUser(nullptr);
}

}  // namespace
