// The HUD's buttons and alerts: the spinner whose hides are never cancelled, the windows the
// buttons open by name, log-out and the return to the device language, the forest-run lobby
// buttons, and the badges for mail, buddies, friend points, rewards, gifts and promo buttons.
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../framework/WindowTestHost.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/messaging/Message.h"
#include "data/charts/LevelChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "data/defs/LevelDef.h"
#include "dens/DenItem.h"
#include "dens/DenItemManager.h"
#include "dens/HotSpotManager.h"
#include "ui/dens/UI_DenCustomize.h"
#include "economy/AchievementManager.h"
#include "model/LobbyInfo.h"
#include "minigames/framework/LobbyManager.h"
#include "minigames/framework/UI_Popup_MazeRunnerHosted.h"
#include "minigames/framework/UI_Window_MazeRunnerLobby.h"
#include "model/UserInfoMe.h"
#include "net/connection/NetworkManager.h"
#include "net/replies/den/DenStoreMessages.h"
#include "net/replies/moderation/FacilitatorMessages.h"
#include "net/replies/social/BuddyMessages.h"
#include "social/BuddyInfo.h"
#include "social/BuddyManager.h"
#include "ui/framework/UIWindowId.h"
#include "ui/hud/UI_HUD.h"
#include "ui/inventory/UI_Window_ActivePotions.h"
#include "ui/journey/UI_Window_Map3D.h"
#include "ui/stores/UI_Btn_Promo.h"
#include "world/RoomManager.h"

namespace {

using namespace uitest;

// The range constructor copies the strings into the immutable list the message classes take. In
// the calls below the first string is the reply's command and the payload starts at index 2, after
// "-1".
std::shared_ptr<const XtMessage::Fields> HudFields(std::vector<std::string> fields) {
  return std::make_shared<const XtMessage::Fields>(fields.begin(), fields.end());
}

// Fixture for the button tests: a started core, a room manager, the local user robin and an open
// HUD that has only the groups and labels these tests read. Tests press the HUD's handlers
// directly, run a few frames and look at windows, popups, logs and badges.
class UI_HUDButtonsTest : public WindowTest {
 protected:
  // The order matters: the core comes first, then the room manager, then a fully wired template,
  // and Open last. Whatever the HUD is to find when it opens has to be on the template, or in the
  // static user state, before that call.
  UI_HUDButtonsTest() {
    StartCore();
    rooms = Engine::GameObject::Create("RoomManager")->AddComponent<RoomManager>();
    rooms->InitInternal();
    UI_HUD* tpl = AddTemplate<UI_HUD>("UI_HUD", StackType::HUD);
    tpl->dontCountTowardsGlobalOpenWindowCount = true;
    Engine::GameObject* all = Child("OnOff", tpl->gameObject());
    tpl->groupOnOff = all;
    tpl->groupLoading = Child("Loading", all);
    tpl->unreadQuibsIcon = Child("QuibIcon", all);
    tpl->unreadQuibsNumber = Child("QuibNumber", all)->AddComponent<Engine::UILabel>();
    tpl->groupBubbleChatOff = Child("BubbleChatOff", all);
    tpl->groupCantTrade = Child("CantTrade", all);
    tpl->groupBuddyListAlert = Child("BuddyAlert", all);
    tpl->labelBuddyListAlert = Child("BuddyCount", all)->AddComponent<Engine::UILabel>();
    tpl->groupMiniGameRewardAlert = Child("RewardAlert", all);
    tpl->labelMiniGameRewardAlert = Child("RewardLabel", all)->AddComponent<Engine::UILabel>();
    tpl->groupFriendPointAlert = Child("FriendPoints", all);
    Engine::GameObject* promos = Child("Promos", all);
    // Eight buttons, the same number the promo test expects back; change both together.
    for (int i = 0; i < 8; ++i) Child("Promo" + std::to_string(i), promos)->AddComponent<UI_Btn_Promo>();
    UserInfo::Me::SetUser(UserInfo::Create("robin", UserNameStatus::Moderated, 7));
    // Plain templates for windows that are opened by name. The map and trade windows have none
    // here, so their tests count entries in loads instead of asking whether a window is open.
    for (const char* name : {"UI_Window_Settings", "UI_Window_Mail", "UI_Window_Games", "UI_Window_DailyGifts",
                             "UI_Window_Parties", "UI_Window_ParentPermission", "UI_Window_MonthlyRewards",
                             "UI_Window_Redemption_Ledger", "UI_Window_DenInfo", "UI_Window_BuddyList",
                             "UI_Window_Socialize"})
      AddTemplate(name);
    // The OK popup is given the btn_ok that the gift test presses. The yes/no popup is made
    // without a button list, and the log-out test presses btn_yes and btn_no on it.
    AddPopupTemplate(std::string(UIWindowId::OK), {"btn_ok"});
    AddPopupTemplate(std::string(UIWindowId::YesNo));
    hud = Open<UI_HUD>("UI_HUD");
    t.Frames(8);  // its managed calls begin (the first enable takes the promo buttons)
    // Made after the HUD: a chart made before the core starts its level would load the start level.
    UseHudTexts({{"17697", "Log out?"}, {"17520", "Log out"}, {"2561", "Cancel"}, {"20349", "Trading is suspended"},
                 {"17200", "You got a gem"}, {"17202", "You got {0} gems"}, {"82336", "Some items failed"}});
  }
  // Nearly everything reset here is static and outlives the fixture, so a value left behind would
  // leak into the next test: a level still set would switch the HUD, and a leftover closings count
  // would break the exact count in the forest-run test. A test that changes further statics has to
  // add them here or restore them itself.
  ~UI_HUDButtonsTest() override {
    RoomManager::currentLevelDef.reset();
    UI_Window_Map3D::openOrOpening = false;
    UserInfo::Me::IsTradeAndGiftingSuspended = false;
    UserInfo::Me::NumUnreadQuibs = 0;
    UserInfo::Me::AllowAchievements = false;
    AchievementManager::uncollectedMiniGameRewards = 0;
    UI_Window_ActivePotions::exists = false;
    UI_Window_ActivePotions::activePotionCount = 0;
    UI_Window_MazeRunnerLobby::Reset();
    UI_DenCustomize::SetInstance(nullptr);
    UI_DenCustomize::ResetOpenings();
    DenItemManager::denItems().clear();
    UI_Popup_MazeRunnerHosted::closings = 0;
    LobbyManager::MyLobbyInfo.reset();
    LobbyManager::pendingLeaveAction = nullptr;
    BuddyManager::Clear();
    UserInfo::Clear();
    rooms->DeinitInternal();
  }
  // Returns the new object rather than its parent, so a component can be added in the same
  // expression.
  static Engine::GameObject* Child(const std::string& name, Engine::GameObject* parent) {
    Engine::GameObject* c = Engine::GameObject::Create(name);
    c->transform()->SetParent(parent->transform(), false);
    return c;
  }
  // Builds a new chart and makes it the current instance, so a second call in a test brings in a
  // separate table with just the texts given to it. A text a popup needs must be listed under its
  // id; "{0}" in it is filled with the amount.
  void UseHudTexts(const std::vector<std::pair<std::string, std::string>>& texts) {
    auto* chart = Engine::GameObject::Create("texts")->AddComponent<LocalizationChartData>();
    chart->SetInstance();
    for (const auto& [id, text] : texts) {
      auto def = std::make_shared<LocalizationDef>();
      def->defID = id;
      def->localizedString = text;
      chart->CacheDef(def);
    }
  }
  // Only the current level definition changes, as no level-load message is sent. The single frame
  // gives the HUD the chance to notice the new level.
  void EnterLevel(const std::string& id, const std::string& name, ELevelType type) {
    auto level = std::make_shared<LevelDef>();
    level->defID = id;
    level->defName = name;
    level->levelType = type;
    RoomManager::currentLevelDef = level;
    t.Frames(1);
  }
  // Reads the object's own flag, so a badge can count as active while a parent group is hidden.
  static bool Active(const Engine::Ref<Engine::GameObject>& g) { return g->activeSelf(); }
  // A window that was never made gives null and counts as closed. One that is still opening counts
  // as open, so tests need not wait for its opening to finish.
  bool WindowOpen(const std::string& name) {
    KVRTWindow* w = KVRTWindowManager::GetWindow(name);
    return w && w->IsOpenOrOpening();
  }
  // Holds the current popup's text, or nothing when there is no popup or it is not a UIPopup.
  // Returning a list lets "no popup" be compared in the same way as an expected message.
  std::vector<std::string> PopupMessages() {
    std::vector<std::string> out;
    if (KVRTWindow* shown = KVRTWindowManager::CurrentPopup())
      if (auto* popup = dynamic_cast<UIPopup*>(shown)) out.push_back(popup->Message());
    return out;
  }

  // Kept so that the destructor can undo InitInternal.
  RoomManager* rooms = nullptr;
  UI_HUD* hud = nullptr;
};

// Shows at 0 s and at 3 s: the first show's hide still comes at 5 s (frames of 1/16 s).
TEST_F(UI_HUDButtonsTest, TheSpinnersHidesAreNeverCancelled) {
  hud->Loading(true);
  t.Frames(48);
  // The second show comes at frame 48, 3 s, and brings its own hide at 8 s. It neither moves nor
  // replaces the first hide, which stays due at 5 s, frame 80.
  hud->Loading(true);
  EXPECT_TRUE(Active(hud->groupLoading));
  // 48 + 31 = 79 frames, 4.94 s, so the spinner is still on one frame before the first hide is
  // due.
  t.Frames(31);
  EXPECT_TRUE(hud->IsLoading()) << "4.9 s";
  t.Frames(2);
  EXPECT_FALSE(hud->IsLoading()) << "5.06 s: the first hide";
  EXPECT_FALSE(Active(hud->groupLoading));
  // 81 + 48 = 129 frames, 8.06 s, which is past the second hide as well. It must do no harm to a
  // spinner that is already off.
  t.Frames(48);
  EXPECT_FALSE(hud->IsLoading()) << "the second hide finds it hidden";
}

TEST_F(UI_HUDButtonsTest, ButtonsOpenTheirWindowsByName) {
  struct Case {
    // Handlers are held as member pointers, so one loop can press them all; a new window button
    // needs one more row here and a template in the fixture.
    void (UI_HUD::*press)();
    const char* window;
    // Whether the press itself turns on the loading spinner.
    bool spinner;
  };
  const Case cases[] = {
      {&UI_HUD::BtnClicked_Settings, "UI_Window_Settings", true},
      {&UI_HUD::BtnClicked_QuibInbox, "UI_Window_Mail", true},
      {&UI_HUD::BtnClicked_Games, "UI_Window_Games", true},
      {&UI_HUD::BtnClicked_DailyGifts, "UI_Window_DailyGifts", true},
      {&UI_HUD::BtnClicked_Parties, "UI_Window_Parties", true},
      {&UI_HUD::BtnClicked_NeedParentEmail, "UI_Window_ParentPermission", false},
      {&UI_HUD::BtnClicked_MonthlyRewards, "UI_Window_MonthlyRewards", false},
      {&UI_HUD::BtnClicked_OpenRedemptionLedger, "UI_Window_Redemption_Ledger", false},
      {&UI_HUD::BtnClicked_DenInfo, "UI_Window_DenInfo", false},
      {&UI_HUD::BtnClicked_OpenBuddyList, "UI_Window_BuddyList", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    // A spinner from the row before would still be on, since its own hide takes 5 s, and would
    // spoil the rows that expect none.
    hud->Loading(false);
    (hud->*c.press)();
    // Checked before a frame runs: the spinner has to come on with the press, not with the window.
    EXPECT_EQ(hud->IsLoading(), c.spinner);
    t.Frames(3);
    EXPECT_TRUE(WindowOpen(c.window));
    // Clears the window so that the next row starts with the HUD alone, and the frames after it
    // let the closing finish.
    KVRTWindowManager::CloseAll(false, nullptr);
    t.Frames(8);
  }
}

TEST_F(UI_HUDButtonsTest, TheMapLogsItsOpeningOnceAndTheDenClosesEverything) {
  // With no template for the map, the test looks at the load requests: two presses ask for the
  // window twice, yet the analytics event is logged once.
  hud->BtnClicked_OpenMap();
  EXPECT_TRUE(hud->IsLoading());
  t.Frames(3);
  hud->BtnClicked_OpenMap();
  t.Frames(3);
  EXPECT_EQ(std::count(loads.begin(), loads.end(), "UI/Windows/UI_Window_Map3D"), 2);
  EXPECT_EQ(AnalyticsCount("world_map_opened"), 1u) << "logged once for two presses";

  // One window and one popup, so that the den button has both kinds to close.
  Open("UI_Window_Settings");
  KVRTWindowManager::QueuePopupOK("hello");
  t.Frames(3);
  // Without this check the later test for no popup would also pass if the popup had never come up.
  ASSERT_NE(KVRTWindowManager::CurrentPopup(), nullptr);
  hud->BtnClicked_Den();
  t.Frames(8);
  EXPECT_FALSE(WindowOpen("UI_Window_Settings"));
  EXPECT_EQ(KVRTWindowManager::CurrentPopup(), nullptr) << "popups close too";
  EXPECT_TRUE(WindowOpen("UI_HUD")) << "never the HUD";
}

TEST_F(UI_HUDButtonsTest, LogOutAsksAndOnlyYesResets) {
  // The log is never cleared during the test, so the counts add up: 0 after "no", then 1 after
  // "yes". The second press also shows that a refusal leaves the button working.
  hud->BtnClicked_LogOut();
  t.Frames(3);
  ASSERT_NE(Shown(), nullptr);
  EXPECT_EQ(Shown()->Message(), "Log out?");
  Press("btn_no");
  EXPECT_EQ(t.log().Count("Reset: NONE"), 0u);
  hud->BtnClicked_LogOut();
  t.Frames(3);
  Press("btn_yes");
  EXPECT_EQ(t.log().Count("Reset: NONE"), 1u);
}

TEST_F(UI_HUDButtonsTest, TradingWhileSuspendedShowsThePopupAndHidesTheSpinner) {
  UserInfo::Me::IsTradeAndGiftingSuspended = true;
  hud->BtnClicked_OpenTradeWindow();
  // Looked at before any frame runs, so the spinner must already be off when the handler returns.
  EXPECT_FALSE(hud->IsLoading());
  t.Frames(3);
  EXPECT_EQ(PopupMessages(), std::vector<std::string>{"Trading is suspended"});
  // The trade window must not even be requested, whether or not its template exists.
  EXPECT_EQ(std::count(loads.begin(), loads.end(), "UI/Windows/UI_Window_Trade"), 0);
}

// Back to the device language from a den: the Meadow's name with '.' for '/' is the room of the
// automatic log-in, and the game resets. The listener is gone after the answer.
TEST_F(UI_HUDButtonsTest, TheDeviceLanguageLogsInAgainIntoTheMeadowFromADen) {
  // The Meadow is found through the chart, because the current level is a den whose own name,
  // "Dens/Cabin", must not become the log-in room.
  auto* levels = Engine::GameObject::Create("levels")->AddComponent<LevelChartData>();
  levels->SetInstance();
  auto meadow = std::make_shared<LevelDef>();
  meadow->defID = "1446";
  meadow->defName = "Velmora/Meadow";
  levels->CacheDef(meadow);
  EnterLevel("500", "Dens/Cabin", ELevelType::DEN);
  // Cleared first, so the values checked below can only come from the answer to the language
  // change.
  NetworkManager::AutoLogin = false;
  NetworkManager::AutoLoginRoomName.clear();
  hud->BtnClicked_BackToOriginLanguage();
  EXPECT_TRUE(hud->IsLoading());
  FacilitatorChangeLanguageMessage answer(HudFields({"fl", "-1", "1"}));
  CoreMessageManager::SendMessage("Network.fl", answer);
  EXPECT_TRUE(NetworkManager::AutoLogin);
  EXPECT_EQ(NetworkManager::AutoLoginRoomName, "Velmora.Meadow");
  EXPECT_EQ(t.log().Count("Reset: NONE"), 1u);
  // The same answer again, with no press before it: a listener still registered would reset the
  // game a second time and raise the count to 2.
  CoreMessageManager::SendMessage("Network.fl", answer);
  EXPECT_EQ(t.log().Count("Reset: NONE"), 1u) << "heard once";

  // A world level needs no chart entry, as its own name is used: "Velmora/Grove" becomes
  // "Velmora.Grove". The button has to be pressed again because the first answer used up the
  // listener.
  EnterLevel("1447", "Velmora/Grove", ELevelType::WORLD);
  hud->BtnClicked_BackToOriginLanguage();
  CoreMessageManager::SendMessage("Network.fl", answer);
  EXPECT_EQ(NetworkManager::AutoLoginRoomName, "Velmora.Grove") << "a world room is kept";
  NetworkManager::AutoLogin = true;
}

TEST_F(UI_HUDButtonsTest, MailChatTradeAndDisciplineBadges) {
  // Three unread give the text "3" and show the icon. Zero hides the icon and leaves the label
  // empty instead of writing "0".
  UserInfo::Me::NumUnreadQuibs = 3;
  hud->UpdateUnreadQuibs();
  EXPECT_EQ(hud->unreadQuibsNumber->text, "3");
  EXPECT_TRUE(Active(hud->unreadQuibsIcon));
  UserInfo::Me::NumUnreadQuibs = 0;
  hud->UpdateUnreadQuibs();
  EXPECT_EQ(hud->unreadQuibsNumber->text, "");
  EXPECT_FALSE(Active(hud->unreadQuibsIcon));

  // Fixes the starting point: trading is allowed and the group is hidden, so a change seen later
  // comes from a message.
  hud->UpdateCanTrade();
  ASSERT_FALSE(Active(hud->groupCantTrade));
  FacilitatorDisciplineMessage other(HudFields({"fd", "-1", "fx", "1", "0", "0", "0"}));
  // Set after the message is built and just before it is sent, so the flag is true when the HUD
  // hears it. The group staying hidden shows that type "fx" does not make the HUD read the flag
  // again.
  UserInfo::Me::IsTradeAndGiftingSuspended = true;
  // The test does not set this group's first state, so it is remembered and compared rather than
  // assumed.
  const bool chatOff = Active(hud->groupBubbleChatOff);
  CoreMessageManager::SendMessage("Network.fd", other);
  EXPECT_FALSE(Active(hud->groupCantTrade)) << "type fx changes nothing";
  EXPECT_EQ(Active(hud->groupBubbleChatOff), chatOff);
  // The same fields with type "fg", which does make the HUD read the flag and show the group.
  FacilitatorDisciplineMessage trade(HudFields({"fd", "-1", "fg", "1", "0", "0", "0"}));
  UserInfo::Me::IsTradeAndGiftingSuspended = true;
  CoreMessageManager::SendMessage("Network.fd", trade);
  EXPECT_TRUE(Active(hud->groupCantTrade));
}

TEST_F(UI_HUDButtonsTest, BuddyFriendPointAndRewardBadges) {
  for (const char* name : {"alice", "bo"})
    BuddyManager::AddBuddy(std::make_shared<BuddyInfo>(UserInfo::Create(name, UserNameStatus::Moderated, -1), OnlineStatus::ONLINE));
  // The variable is a set of bits, and 0 means that the buddy list has not been seen. With two
  // buddies online the alert then reads "2".
  UserInfo::Me::User()->SetUserVarLocal("20515", 0);
  hud->UpdateBuddyAlert();
  EXPECT_EQ(hud->labelBuddyListAlert->text, "2");
  EXPECT_TRUE(Active(hud->groupBuddyListAlert));
  UserInfo::Me::User()->SetUserVarLocal("20515", 4);  // bit 2: the buddy list was seen
  hud->UpdateBuddyAlert();
  EXPECT_FALSE(Active(hud->groupBuddyListAlert));
  // Clears the seen bit again, so the level alone can account for the hidden alert. The level is
  // entered as an ordinary WORLD type: its id, 18713, is what marks the tutorial land.
  UserInfo::Me::User()->SetUserVarLocal("20515", 0);
  EnterLevel("18713", "Tutorial", ELevelType::WORLD);
  hud->UpdateBuddyAlert();
  EXPECT_FALSE(Active(hud->groupBuddyListAlert)) << "never in the tutorial land";

  // The first payload field differs between the two statuses, "1" here and "0" in the later one.
  // If the later one were heard, the alert would go off.
  FriendPointStatusMessage first(HudFields({"fpst", "-1", "1", "0", "0", "0"}));
  CoreMessageManager::SendMessage(first);
  EXPECT_TRUE(hud->FriendPointAlertState());
  EXPECT_TRUE(Active(hud->groupFriendPointAlert));
  FriendPointStatusMessage later(HudFields({"fpst", "-1", "0", "0", "0", "0"}));
  CoreMessageManager::SendMessage(later);
  EXPECT_TRUE(hud->FriendPointAlertState()) << "only the first status is heard";

  UserInfo::Me::AllowAchievements = true;
  // Two rewards wait, but the label shows "!" and not the number; at zero the whole group is
  // hidden.
  AchievementManager::uncollectedMiniGameRewards = 2;
  CoreMessageManager::SendMessage("OnMiniGameRewardUpdate");
  EXPECT_TRUE(Active(hud->groupMiniGameRewardAlert));
  EXPECT_EQ(hud->labelMiniGameRewardAlert->text, "!");
  AchievementManager::uncollectedMiniGameRewards = 0;
  CoreMessageManager::SendMessage("OnMiniGameRewardUpdate");
  EXPECT_FALSE(Active(hud->groupMiniGameRewardAlert));
}

TEST_F(UI_HUDButtonsTest, GiftPopupsByTypeAndAmountAndTheDenStoreError) {
  // The rows depend on their order. The message carries a new balance, and the amount shown is the
  // rise since the row before: 1 to 2 is "a gem", 2 to 7 is "5 gems". The first row shows nothing
  // but still moves the balance to 1, without which the second would be a gain of two.
  struct Case {
    const char* giftType;
    const char* balance;
    std::vector<std::string> popups;
  };
  const Case cases[] = {
      {"2", "1", {}},  // not a moderator or admin gift
      {"3", "2", {"You got a gem"}},
      {"4", "7", {"You got 5 gems"}},
      {"16", "8", {}},  // tutorial
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.giftType);
    FacilitatorCurrencyUpdateMessage gift(HudFields({"cu", "-1", "0", c.balance, c.giftType}));
    CoreMessageManager::SendMessage("OnCurrencyGifted", gift);
    t.Frames(3);
    EXPECT_EQ(PopupMessages(), c.popups);
    // Closes the popup, so the next row does not read the old message.
    if (!c.popups.empty()) Press("btn_ok");
  }
  // Sent without an event name, unlike the gifts above, and answered with the popup for items that
  // failed.
  DenStoreUpdateMessage partial(HudFields({"dsu", "-1", "2", "state", "0"}));
  CoreMessageManager::SendMessage(partial);
  t.Frames(3);
  EXPECT_EQ(PopupMessages(), std::vector<std::string>{"Some items failed"});
}

TEST_F(UI_HUDButtonsTest, PromoButtonsShowWhileTheShownCountIsAtMostTheLimit) {
  struct Case {
    bool potionsWindow;
    int32_t potions;
    int shown;
  };
  // Potions take room from the promo buttons: none leaves 6, two leave 3, four leave 2, and a
  // fifth takes no more away. The first two rows differ only in whether the potions window exists,
  // which changes nothing while no potion is active.
  const Case cases[] = {{false, 0, 6}, {true, 0, 6}, {true, 2, 3}, {true, 4, 2}, {true, 5, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.potions);
    UI_Window_ActivePotions::exists = c.potionsWindow;
    UI_Window_ActivePotions::activePotionCount = c.potions;
    hud->RefreshPromoButtons();
    // Compares which buttons show and not just how many: for 3 the expected list is three true
    // values followed by five false ones.
    std::vector<bool> want(8, false), got;
    for (int i = 0; i < c.shown; ++i) want[static_cast<size_t>(i)] = true;
    // Inactive buttons have to be included, or the hidden ones would be missing from the list and
    // its size would not be 8.
    for (UI_Btn_Promo* p : hud->gameObject()->GetComponentsInChildren<UI_Btn_Promo>(true))
      got.push_back(p->gameObject()->activeSelf());
    EXPECT_EQ(got, want);
  }
}

TEST_F(UI_HUDButtonsTest, ForestRunButtonsCloseOwnLobbiesSwapOthersAndAskToLeave) {
  // With no local user the press logs a message and opens no lobby.
  UserInfo::Clear();
  hud->BtnClicked_ForestRun();
  EXPECT_EQ(t.log().Count("User is NULL"), 1u);
  EXPECT_TRUE(UI_Window_MazeRunnerLobby::openings.empty());
  UserInfo::Me::SetUser(UserInfo::Create("robin", UserNameStatus::Moderated, 7));

  hud->BtnClicked_ForestRun();
  // Set by the press itself and still true before a frame has run; two frames later the lobby has
  // opened and it is false again.
  EXPECT_TRUE(hud->_runLobbySwapping);
  t.Frames(2);
  EXPECT_EQ(UI_Window_MazeRunnerLobby::openings, std::vector<std::string>{""});
  EXPECT_FALSE(hud->_runLobbySwapping) << "cleared when the lobby reports it opened";
  EXPECT_TRUE(hud->_forestRunsOpen);
  // Pressing the other button while a lobby is open swaps them: the first lobby closes and the
  // friendship one opens under id 65504.
  hud->BtnClicked_ForestRunFriendship();
  t.Frames(2);
  EXPECT_EQ(UI_Window_MazeRunnerLobby::openings, (std::vector<std::string>{"", "65504"}));
  EXPECT_EQ(UI_Window_MazeRunnerLobby::closings.back(), (UI_Window_MazeRunnerLobby::Closing{false, true}))
      << "the other lobby closes at once";
  EXPECT_EQ(UI_Popup_MazeRunnerHosted::closings, 2);
  // Pressing the button of the lobby that is already open acts as a toggle and closes it.
  hud->BtnClicked_ForestRunFriendship();
  EXPECT_FALSE(UI_Window_MazeRunnerLobby::exists) << "its own lobby closes";
  EXPECT_FALSE(hud->_forestRunsOpen);

  // The player now sits in a lobby of game 99999, not 65504, so the press leads to the leave
  // question. The number of openings is still two while that question stands.
  auto lobby = std::make_shared<LobbyInfo>();
  lobby->miniGameDefId = "99999";
  LobbyManager::MyLobbyInfo = lobby;
  hud->BtnClicked_ForestRunFriendship();
  t.Frames(2);
  EXPECT_EQ(LobbyManager::leaveConfirms, 1) << "another game's lobby is left first";
  EXPECT_EQ(UI_Window_MazeRunnerLobby::openings.size(), 2u);
  // Plays the player's "yes", after which the waiting action may go on.
  LobbyManager::ConfirmLeave();
  t.Frames(2);
  EXPECT_EQ(UI_Window_MazeRunnerLobby::openings.back(), "65504");
}

}  // namespace

namespace {

// Den customisation waits for the last den customiser to go, opens the Furniture menu (or the
// hot-spot customisation in a hot-spot customisation den) and warns a non-member once per run about
// advanced-decoration changes; the customise button needs a local avatar.
TEST_F(UI_HUDButtonsTest, DenCustomisationWaitsForTheOldCustomiserAndWarnsANonMemberOnce) {
  // Adds the den texts through a chart of their own, which becomes the current one for this test.
  UseHudTexts({{"89321", "Advanced decorating is for members"}, {"89320", "Members only"}});
  // The button checks for a local avatar, and this test never makes one. The later steps call
  // OpenDenCustomization directly, which has no such check.
  hud->BtnClicked_Mode_Customize();
  t.Frames(3);
  EXPECT_TRUE(UI_DenCustomize::Openings().empty()) << "no local avatar: ignored";

  auto* item = Engine::GameObject::Create("Chair")->AddComponent<DenItem>();
  // The changed placement has to be set before UpdateHasAdvancedDenChanges, which works out from
  // it whether the item counts as advanced. That item is what gives the non-member something to be
  // warned about.
  item->placement.centeredScale = true;
  item->UpdateHasAdvancedDenChanges();
  DenItemManager::denItems().emplace_back(item);
  auto* old = Engine::GameObject::Create("OldCustomiser")->AddComponent<UI_DenCustomize>();
  old->OpenOnStart = true;  // open, it stays the live customiser
  old->doNotCloseOnCloseAll = true;  // until the test lets it go
  UI_DenCustomize::SetInstance(old);
  Open("UI_Window_Settings");
  t.Frames(3);
  hud->OpenDenCustomization();
  // Eight frames are enough for the settings window to close, so what still holds the opening back
  // is the old customiser.
  t.Frames(8);
  EXPECT_FALSE(WindowOpen("UI_Window_Settings")) << "windows close first";
  EXPECT_TRUE(UI_DenCustomize::Openings().empty()) << "waits while a den customiser exists";
  // With the old customiser gone the waiting request goes on by itself; nobody presses again.
  UI_DenCustomize::SetInstance(nullptr);
  t.Frames(2);
  EXPECT_EQ(UI_DenCustomize::Openings(), std::vector<UI_DenCustomize::Menu>{UI_DenCustomize::Menu::Furniture});
  t.Frames(3);
  EXPECT_EQ(PopupMessages(), std::vector<std::string>{"Advanced decorating is for members"});
  // Takes the warning away, so the empty message list checked at the end means that no second one
  // came.
  KVRTWindowManager::CloseAll(false, nullptr);
  t.Frames(8);

  auto* hotSpots = Engine::GameObject::Create("HotSpots")->AddComponent<HotSpotManager>();
  hotSpots->InitInternal();
  // From here the same call takes the other path: it starts the hot-spot customisation, and the
  // list of customiser openings stays at one.
  hotSpots->isHotSpotCustomizationDen = true;
  hud->OpenDenCustomization();
  t.Frames(3);
  EXPECT_EQ(hotSpots->customizationStarts, 1);
  EXPECT_EQ(UI_DenCustomize::Openings().size(), 1u) << "a hot-spot den opens no den customiser";
  EXPECT_TRUE(PopupMessages().empty()) << "warned once per run";
  hud->BtnClicked_HotSpotButton();
  EXPECT_EQ(hotSpots->hotSpotButtonPresses, 1);
  // The fixture knows nothing of this manager, so the test that initialised it also shuts it down.
  hotSpots->DeinitInternal();
}

}  // namespace
