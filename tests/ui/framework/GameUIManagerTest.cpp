/*
 * Runs GameUIManager inside a small test core with a recording network and a settable clock, then
 * checks which windows open, what is sent to the server and what is saved. Most tests follow one
 * path: LogIn fills the static player state, FirstWorldInit sends the message that starts the
 * manager's flow and steps frames, and the results are read from the window journal, the recorded
 * requests or the log. LogIn has to come first, because the flow decides by that player state.
 * Much of what is touched is static and outlives a test, so it is cleared before and after. Time
 * moves in frames of 1/16 s, which the frame counts below rely on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "WindowTestHost.h"
#include "data/ChartSession.h"
#include "core/CoreLocalSaveManager.h"
#include "core/LoadingManager.h"
#include "core/messaging/CoreMessageManager.h"
#include "model/GiftInfo.h"
#include "model/ItemDefs.h"
#include "model/UserInfoMe.h"
#include "net/connection/NetworkManager.h"
#include "net/wire/XtReader.h"
#include "net/replies/XtRouter.h"
#include "net/replies/moderation/GlobalVarMessages.h"
#include "net/replies/social/PackMessages.h"
#include "net/replies/den/DenStoreMessages.h"
#include "net/replies/room/RoomReplyMessages.h"
#include "support/client/NetHarness.h"
#include "ui/account/UI_Settings.h"
#include "ui/framework/GameUIManager.h"
#include "ui/gifts/UI_Popup_Gift.h"
#include "ui/journey/UI_Popup_XPNotify.h"
#include "ui/stores/UI_Window_ItemHighlight.h"
#include "ui/stores/UI_Window_Upsell.h"
#include "ui/trading/UI_Window_MyShop_SoldItem.h"
#include "util/core/CoreDateUtils.h"
#include "core/GlobalSettingsManager.h"
#include "data/defs/LevelDef.h"
#include "support/client/NewFirstPlayScope.h"
#include "ui/journey/UI_Window_VelmoraJournal.h"
#include "world/RoomManager.h"

namespace {

using Me = UserInfo::Me;
using uitest::Journal;
using uitest::ProbeWindow;

class GameUIManagerTest : public uitest::WindowTest {
 protected:
  // The order matters: static leftovers are cleared first, then the window templates and the UI
  // root are put in place, and only then is the core built, because loading it already opens the
  // HUD from its template. The network starts last, beside a core that is known to be loaded.
  void SetUp() override {
    Me::Clear();
    NetworkManager::ResetStaticsForTesting();
    GameUIManager::QueuedWindows().clear();
    // UpdateGlobalVars leaves out the statue's request once this flag is true, so a value kept
    // from another test would change the commands that a flow sends.
    GameUIManager::SelchaStatueRestored = false;
    while (UI_Popup_Gift::IsGiftQueued()) UI_Popup_Gift::ClearGiftQueue();
    UI_Window_MyShop_SoldItem::shown.clear();
    // The lambda reads now_ at each call instead of copying it, so a test moves the game's date
    // just by assigning now_. It also holds this, which is why TearDown has to replace the clock
    // before the fixture goes away.
    CoreDateUtils::SetWorldClock([this] { return now_; });
    AddTemplate("UI_HUD");  // as the sample template: its back-button behaviour left at Close
    for (const char* name : {"UI_Window_ParentPermission", "UI_Popup_Gift", "UI_Window_Account_Register_Reward",
                             "A", "B", "C", "UI_Window_MyShop_SoldItem", "UI_Window_VelmoraJournal",
                             "UI_Window_FirstPlayerExperience_WhatNext"})
      AddTemplate(name);
    AddTemplate<UI_Settings>(UI_Settings::_windowId);
    AddTemplate<UI_Window_Upsell>(UI_Window_Upsell::_windowId);
    AddTemplate<UI_Popup_XPNotify>(UI_Popup_XPNotify::_windowId);
    UiRoot::Build();
    coretest::MakeCore<Core>([](Core& c) {
      c.platformManager = coretest::MakeTemplate<coretest::FakePlatformManager>("tplPlatform");
      c.messageManager = coretest::MakeTemplate<MessageManager>("tplMessage");
      c.windowManager = coretest::MakeTemplate<KVRTWindowManager>("tplWindows");
      c.gameUIManager = coretest::MakeTemplate<GameUIManager>("tplGameUI");
    });
    // Loading takes some frames. The loop ends as soon as the core is ready and gives up after
    // ten, so a core that never loads fails at the assertion with its log instead of hanging the
    // run.
    for (int i = 0; i < 10 && !Core::Loaded(); ++i) t.Frames(1);
    ASSERT_TRUE(Core::Loaded()) << t.log().Dump();
    // The network managers beside the core, recording what is sent.
    net_.Start();
    // real_ is null until this point, and server() dereferences it unchecked, so requests can be
    // read only after the network has started.
    real_ = net_.real;
    // Set a second time so that now_ is the time source from here on, whatever the start-up above
    // did with the clock.
    CoreDateUtils::SetWorldClock([this] { return now_; });
  }
  void TearDown() override {
    // Exists only if the test called Arrive. It is taken down by hand because Arrive made it
    // outside the core.
    if (loading_) {
      loading_->DeinitInternal();
      Engine::Object::DestroyImmediate(loading_->gameObject());
    }
    net_.Stop();
    CoreDateUtils::SetWorldClock({});
    Me::Clear();
    Me::NumLogins = 0;
    Me::PendingFlags = 0;
    Me::parentEmailState = ParentEmailState::None;
    GameUIManager::QueuedWindows().clear();
  }
  TestSupport::RecordingRealServer& server() { return *real_; }
  // A server reply through the router, which delivers at once while nothing loads.
  void Arrive(const std::string& line) {
    // Made at the first reply and kept for later ones in the same test. Tests that send through
    // CoreMessageManager directly never get one.
    if (!loading_) {
      loading_ = Engine::GameObject::Create("LoadingManager")->AddComponent<LoadingManager>();
      loading_->InitInternal();
      LoadingManager::SetQueueMessages(false);
    }
    Xt::XtRouter::OnStringMessage(XtReader::Split(line));
  }
  // A registered player (not a guest) with `logins` log-ins.
  void LogIn(int32_t logins, bool registered = true) {
    auto me = UserInfo::Create("ann", UserNameStatus::Moderated, 1);
    me->accountType = AccountType::NonMember;
    Me::SetUser(me);
    Me::DbUserId = 7;
    Me::NumLogins = logins;
    // Being registered is bit 1 of the flags, the value 2. With 0 the player counts as a guest,
    // and the flow offers the create-account window instead.
    Me::PendingFlags = registered ? (1u << 1) : 0u;
  }
  // The twelve frames, 0.75 s, give the flow time to send its requests and to open its first
  // windows. A window that comes later through the queue may need a few more frames from the test
  // itself.
  void FirstWorldInit() {
    CoreMessageManager::SendMessage("FirstWorldInit");
    t.Frames(12);
  }
  // Compares whole journal entries, so "A" matches only "OnOpen A". Closing a window does not take
  // its entry away, so a test that runs several cases must clear the journal before each one.
  bool Opened(const std::string& name) const {
    return std::find(Journal().begin(), Journal().end(), "OnOpen " + name) != Journal().end();
  }
  // Joins each recorded request into one string with spaces: the command "fvg" with the parameter
  // "64216" becomes "fvg 64216". It covers everything since requests was last cleared, in the
  // order sent.
  std::vector<std::string> Commands() {
    std::vector<std::string> sent;
    for (const auto& r : server().requests) {
      sent.push_back(r.command);
      for (const auto& p : r.parameters) sent.back() += " " + p;
    }
    return sent;
  }
  // Several expected values come from this date: the saved day 17 and the journal version
  // "05/17/2027". Changing it means changing those too.
  DateTime now_{2027, 5, 17, 10, 0, 0, 0, DateTimeKind::Utc};
  uitest::RecordingNetwork net_;
  TestSupport::RecordingRealServer* real_ = nullptr;
  LoadingManager* loading_ = nullptr;
};

TEST_F(GameUIManagerTest, InitOpensTheHudKeptAcrossCloses) {
  KVRTWindow* hud = KVRTWindowManager::GetWindow("UI_HUD");
  ASSERT_NE(hud, nullptr);
  EXPECT_FALSE(hud->DestroyOnClose());
}

// Whatever its template says, the HUD never takes the back key: before the first world a press
// does nothing, after it the root action runs; the HUD stays open throughout.
TEST_F(GameUIManagerTest, TheBackKeyNeverClosesTheHud) {
  KVRTWindow* hud = KVRTWindowManager::GetWindow("UI_HUD");
  ASSERT_NE(hud, nullptr);
  t.Frames(30);
  ASSERT_TRUE(hud->IsOpen());
  EXPECT_EQ(hud->backButtonBehavior, BackButtonBehavior::None);
  PressBack();
  t.Frames(30);
  EXPECT_TRUE(hud->IsOpen());
  LogIn(3);
  FirstWorldInit();
  PressBack();
  t.Frames(30);
  // Two presses were made but one is logged, which shows that the press before the first world
  // never reached the root action.
  EXPECT_EQ(t.log().Count("GameUIManager.OnBackButton"), 1u) << t.log().Dump();
  EXPECT_TRUE(hud->IsOpen());
}

TEST_F(GameUIManagerTest, RootBackActionOpensTheSettings) {
  LogIn(3);
  FirstWorldInit();
  PressBack();
  t.Frames(2);
  EXPECT_TRUE(t.log().Contains("GameUIManager.OnBackButton")) << t.log().Dump();
  EXPECT_NE(KVRTWindowManager::GetWindow<UI_Settings>("UI_Window_Settings"), nullptr);
}

TEST_F(GameUIManagerTest, FlowForARegisteredPlayer) {
  // Ten log-ins is a count at which the parent's email is asked for. The email state is left unset
  // here, and that asks just as a pending one does.
  LogIn(10);
  CoreLocalSaveManager::instance().SetBool("JustRegistered", true, true);
  std::vector<std::string> menus;
  // The callback fills a local vector by reference, so it has to be removed, through the same
  // object, before the vector goes out of scope.
  MessageCallback<Message> onMenu([&](Message& m) { menus.push_back(m.GetParam<std::string>("message")); });
  CoreMessageManager::AddListener("OnInventoryMenuOpened", onMenu);
  FirstWorldInit();
  CoreMessageManager::RemoveListener("OnInventoryMenuOpened", onMenu);

  EXPECT_EQ(menus, (std::vector<std::string>{"den", "denItem", "avatarAccessory"}));
  EXPECT_TRUE(Opened("UI_Window_ParentPermission")) << testing::PrintToString(Journal());
  EXPECT_TRUE(Opened("UI_Window_Account_Register_Reward"));
  // The flow uses up the key when it opens the reward window, so the reward is not offered again
  // at the next start.
  EXPECT_FALSE(CoreLocalSaveManager::instance().HasKey("JustRegistered", true));
  // What is saved is the day of the month alone, 17 for 17 May, not a full date.
  EXPECT_EQ(CoreLocalSaveManager::instance().GetInt("ExpirationPopupDate", true), 17);
  const auto sent = Commands();
  for (const char* wanted : {"wp", "fvg 64216", "fvg 73871"}) {
    SCOPED_TRACE(wanted);
    EXPECT_NE(std::find(sent.begin(), sent.end(), wanted), sent.end()) << testing::PrintToString(sent);
  }
  auto* manager = GameUIManager::instance();
  ASSERT_NE(manager, nullptr);
  EXPECT_TRUE(manager->HasShownFirstInitPopups);
}

TEST_F(GameUIManagerTest, FlowStartsTheNewDayCheck) {
  LogIn(3);
  int newDays = 0;
  MessageCallback<Message> onNewDay([&](Message&) { ++newDays; });
  CoreMessageManager::AddListener("NewDay", onNewDay);
  FirstWorldInit();
  t.Frames(160);  // the check's first look, 10 s in
  // Only the date jumps, from 10:00 on the 17th to five seconds past midnight on the 18th, while
  // frames keep their pace. The next look falls within the 160 frames, 10 s, that follow and must
  // report the change exactly once.
  now_ = DateTime(2027, 5, 18, 0, 0, 5, 0, DateTimeKind::Utc);
  t.Frames(160);
  CoreMessageManager::RemoveListener("NewDay", onNewDay);
  EXPECT_EQ(newDays, 1);
}

TEST_F(GameUIManagerTest, ParentEmailReminderByLogInCount) {
  struct Case {
    int32_t logins;
    ParentEmailState email;
    bool asked;
  };
  // The rows vary one condition at a time: at 10 log-ins a pending email asks, at 12 the same
  // state stays quiet, and at 10 an activated email stays quiet as well. Both the count and the
  // state have to fit.
  const Case cases[] = {{10, ParentEmailState::Pending, true},
                        {12, ParentEmailState::Pending, false},
                        {10, ParentEmailState::Activated, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.logins);
    // The flow runs again in each round, so entries and windows of the round before must go first,
    // or Opened would report an old opening. The four frames let the closing finish.
    Journal().clear();
    KVRTWindowManager::CloseAll(true, nullptr);
    t.Frames(4);
    LogIn(c.logins);
    Me::parentEmailState = c.email;
    FirstWorldInit();
    EXPECT_EQ(Opened("UI_Window_ParentPermission"), c.asked);
  }
}

TEST_F(GameUIManagerTest, GuestGetsTheCreateAccountWindowQueued) {
  LogIn(3, false);
  FirstWorldInit();
  t.Frames(4);
  auto* upsell = KVRTWindowManager::GetWindow<UI_Window_Upsell>("UI_Window_Upsell");
  ASSERT_NE(upsell, nullptr) << testing::PrintToString(loads);
  EXPECT_TRUE(upsell->setUp);
  EXPECT_EQ(upsell->focus, UI_Window_Upsell::ECreateAccountFocus::JOURNAL);
  // CurrentWindow is the window that the queue has open, so this shows that the upsell came
  // through the queue and was not opened beside it.
  EXPECT_EQ(GameUIManager::CurrentWindow(), upsell);
}

TEST_F(GameUIManagerTest, WaitingGiftsGoToTheGiftPopup) {
  LogIn(3);
  // Gift 1 waits for membership and must not reach the popup, while 2 and 3 can be shown. It sits
  // between them in the list to show that skipping it does not end the pass.
  for (const auto& [id, pending] : std::vector<std::pair<int32_t, bool>>{{2, false}, {1, true}, {3, false}}) {
    auto gift = GiftInfo::Create(InventoryType::Currency);
    gift->invId = id;
    gift->pendingMembership = pending;
    Me::gifts[id] = gift;
  }
  FirstWorldInit();
  std::vector<int32_t> queued;
  for (const auto& [gift, text] : UI_Popup_Gift::Queue()) queued.push_back(gift->invId);
  // Unredeemed gifts go in front and show from the back: 2, then 3.
  EXPECT_EQ(queued, (std::vector<int32_t>{3, 2}));
  EXPECT_TRUE(Opened("UI_Popup_Gift"));
}

TEST_F(GameUIManagerTest, QueuedWindowsOpenOneAfterAnother) {
  for (const char* name : {"A", "B", "C"}) GameUIManager::QueueWindow(name);
  t.Frames(3);
  EXPECT_TRUE(Opened("A"));
  EXPECT_FALSE(Opened("B"));
  // A has left the list by now: QueuedWindows holds only names still waiting, and the open window
  // is tracked by CurrentWindow.
  EXPECT_EQ(GameUIManager::QueuedWindows(), (std::vector<std::string>{"B", "C"}));
  KVRTWindowManager::CloseWindow("A", false, true);
  t.Frames(1);  // under 0.1 s after the close
  EXPECT_FALSE(Opened("B"));
  // These bring the wait since the close to five frames, 0.3125 s, well past the 0.1 s gap that
  // the queue keeps between two windows.
  t.Frames(4);
  EXPECT_TRUE(Opened("B"));
  EXPECT_FALSE(Opened("C"));
  KVRTWindowManager::CloseWindow("B", false, true);
  t.Frames(5);
  EXPECT_TRUE(Opened("C"));
  KVRTWindowManager::CloseWindow("C", false, true);
  t.Frames(3);
  EXPECT_EQ(GameUIManager::CurrentWindow(), nullptr);
  EXPECT_TRUE(GameUIManager::QueuedWindows().empty());
}

TEST_F(GameUIManagerTest, AWindowThatCannotOpenIsDroppedAndTheQueueGoesOn) {
  // SetUp adds no template by this name, so opening it fails. If the manager waited for it to
  // close, B would never get its turn.
  GameUIManager::QueueWindow("Missing");
  GameUIManager::QueueWindow("B");
  t.Frames(6);
  EXPECT_TRUE(t.log().Contains("queued window Missing could not be opened")) << t.log().Dump();
  EXPECT_TRUE(Opened("B"));
  EXPECT_TRUE(GameUIManager::QueuedWindows().empty());
}

TEST_F(GameUIManagerTest, ShopSaleDuringLoadingWaitsForTheFlow) {
  DenStoreBuyMessage sale;
  sale.Success = true;
  sale.IsMySale = true;
  CoreMessageManager::SendMessage(sale);
  DenStoreBuyMessage other;
  other.Success = true;
  CoreMessageManager::SendMessage(other);  // not the player's own shop
  EXPECT_TRUE(UI_Window_MyShop_SoldItem::shown.empty());
  LogIn(3);
  FirstWorldInit();
  // One entry shows two things: the sale held back during loading was delivered by the flow, and
  // the sale from another shop was not kept at all.
  EXPECT_EQ(UI_Window_MyShop_SoldItem::shown.size(), 1u);
  CoreMessageManager::SendMessage(sale);
  EXPECT_EQ(UI_Window_MyShop_SoldItem::shown.size(), 2u);  // after the flow: at once
}

// A level-up currency gift as a gift record: kind, def id, gift id, from-type 22, the rest empty,
// then the amount.
std::string LevelUpGift(int32_t giftId) {
  // Fields are told apart by position alone, so the doubled percent signs are empty fields that
  // must stay. For gift 301 the record starts "5%101%301%22" and ends with the amount, 40.
  return "5%101%" + std::to_string(giftId) + "%22%0%0%%0%0%0%x%0%0%-1%0%%0%%%40";
}

// Gift pushes arrive as the server sends them ("gp" in a level), through the router and the gift
// handler, to the manager's listener.
TEST_F(GameUIManagerTest, LevelUpGiftsWaitForTheXpPopup) {
  LogIn(3);
  // The level type is a static hook shared with other tests, so the old one is kept here and put
  // back at the end.
  const auto levelType = Xt::RouteSeams::currentLevelType;
  Xt::RouteSeams::currentLevelType = [] { return 0; };
  // Raised before each use, giving gifts 301 and 302, so the second round does not send a gift the
  // player already has.
  int32_t giftId = 300;
  for (bool xpOpen : {false, true}) {
    SCOPED_TRACE(xpOpen);
    Journal().clear();
    KVRTWindowManager::CloseAll(true, nullptr);
    t.Frames(6);
    while (UI_Popup_Gift::IsGiftQueued()) UI_Popup_Gift::ClearGiftQueue();
    if (xpOpen) {
      UI_Popup_XPNotify::OpenWindow(nullptr);
      t.Frames(3);
      ASSERT_NE(UI_Popup_XPNotify::instance(), nullptr);
    }
    Arrive("gp%-1%1%" + LevelUpGift(++giftId));
    t.Frames(47);  // 2.9375 s
    EXPECT_FALSE(UI_Popup_Gift::IsGiftQueued());
    // The gift is held for 3 s. Without the XP popup it is queued at frame 48, exactly 3.0 s; with
    // the popup open one more frame is allowed, 49 in all or 3.0625 s.
    t.Frames(xpOpen ? 2 : 1);
    EXPECT_TRUE(UI_Popup_Gift::IsGiftQueued());
  }
  Xt::RouteSeams::currentLevelType = levelType;
}

TEST_F(GameUIManagerTest, NewFirstPlayNeedsTheSettingAndTheCalendar) {
  struct Case {
    bool setting;   // global bool "79397"
    bool calendar;  // calendar "79398" available
    bool forceOff;
    bool on;
  };
  // Only the first row turns the feature on. The next two each lack one condition, and the last
  // shows that ForceDisableNPE wins even when both are met.
  const Case cases[] = {{true, true, false, true},
                        {true, false, false, false},
                        {false, true, false, false},
                        {true, true, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::vector<bool>{c.setting, c.calendar, c.forceOff}));
    // Other ids get their fallback, so the case changes this one setting only. The hook refers to
    // the current row, so the hooks are reset before the test ends and the table goes away.
    ItemDefs::Hooks().globalBool = [&c](std::string_view id, bool fallback) {
      return id == "79397" ? c.setting : fallback;
    };
    ItemDefs::Hooks().calendarAvailable = [&c](std::string_view id) { return id == "79398" && c.calendar; };
    GameUIManager::ForceDisableNPE = c.forceOff;
    EXPECT_EQ(GameUIManager::NewFirstPlayerExperience(), c.on);
  }
  GameUIManager::ForceDisableNPE = false;
  ItemDefs::ResetHooks();
}

TEST_F(GameUIManagerTest, WhatNextWindowAtTheEndOfTheFlow) {
  struct Case {
    const char* name;
    bool newFirstPlay;
    int32_t justCompleted;  // user variable "27872"
    ELevelType level;
    bool opened;
  };
  // A new first play needs no finished tutorial but still needs a world level, so the den row
  // stays closed. Without it, the user variable must be 1.
  const Case cases[] = {{"new first play", true, 0, ELevelType::WORLD, true},
                        {"new first play in a den", true, 0, ELevelType::DEN, false},
                        {"tutorial not just completed", false, 0, ELevelType::WORLD, false},
                        {"tutorial just completed", false, 1, ELevelType::WORLD, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Journal().clear();
    server().requests.clear();
    KVRTWindowManager::CloseAll(true, nullptr);
    t.Frames(4);
    // Lives for one round at most: it is entered only when the row asks for it and is left at the
    // end of the loop body, so the next row starts in normal play.
    std::optional<TestSupport::NewFirstPlayScope> newFirstPlay;
    if (c.newFirstPlay) newFirstPlay.emplace();
    // The flow reads the level type from this static, so it has to be set before FirstWorldInit.
    // It is dropped after the check so that no level leaks into later tests.
    RoomManager::currentLevelDef = std::make_shared<LevelDef>();
    RoomManager::currentLevelDef->levelType = c.level;
    LogIn(3);
    Me::User()->SetUserVarLocal("27872", c.justCompleted);
    FirstWorldInit();
    EXPECT_EQ(Opened("UI_Window_FirstPlayerExperience_WhatNext"), c.opened) << testing::PrintToString(Journal());
    RoomManager::currentLevelDef.reset();
  }
}

TEST_F(GameUIManagerTest, NewVersionNoticeUsesTheStoresText) {
  for (bool notify : {false, true}) {
    SCOPED_TRACE(notify);
    t.log().Clear();
    ItemDefs::Hooks().globalBool = [notify](std::string_view id, bool fallback) {
      return id == "42107" ? notify : fallback;
    };
    GameUIManager::instance()->CheckNotifyIfNewVersion();
    // Without charts every text asked is logged by its id: the title and the store's notice.
    EXPECT_EQ(t.log().Count("Localization defID: 42124"), notify ? 1u : 0u) << t.log().Dump();
    size_t storeTexts = 0;
    // Which of the five notices is used depends on the store, so the counts are added up: exactly
    // one must be asked for, whichever it is.
    for (const char* id : {"42120", "42121", "42122", "53928", "64746"})
      storeTexts += t.log().Count(std::string("Localization defID: ") + id);
    EXPECT_EQ(storeTexts, notify ? 1u : 0u);
    EXPECT_EQ(t.log().Count("Localization defID: 42125"), 0u);
    KVRTWindowManager::ClearPopupQueue();
  }
  ItemDefs::ResetHooks();
}

TEST_F(GameUIManagerTest, JournalShownOnceForItsVersion) {
  struct Case {
    const char* name;
    bool pageNew;
    std::optional<std::string> stored;  // "VelmoraJournalVersion" before
    bool editorSwitch;                  // the settings' showNewsPageInEditor
    bool queued;
    std::string storedAfter;
  };
  // The journal is queued when the saved version is not today's date and there is either a new
  // page or some saved version. The editor switch discards the saved version first: row six then
  // acts like row one and is queued, while row seven acts like row four and ends with nothing
  // saved.
  const Case cases[] = {
      {"a new page, never seen", true, std::nullopt, false, true, "05/17/2027"},
      {"a new page seen today", true, "05/17/2027", false, false, "05/17/2027"},
      {"a new page seen yesterday", true, "05/16/2027", false, true, "05/17/2027"},
      {"no new page, nothing stored", false, std::nullopt, false, false, ""},
      {"no new page, an old version stored", false, "05/16/2027", false, true, "05/17/2027"},
      {"editor switch, a new page seen today", true, "05/17/2027", true, true, "05/17/2027"},
      {"editor switch, no new page", false, "05/16/2027", true, false, ""},
  };
  auto* settings = Engine::GameObject::Create("GlobalSettingsManager")->AddComponent<GlobalSettingsManager>();
  settings->InitInternal();
  LogIn(3);
  auto& saves = CoreLocalSaveManager::instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Journal().clear();
    UI_Window_VelmoraJournal::SetAnyJournalPageNew(c.pageNew);
    if (c.stored)
      saves.SetString("VelmoraJournalVersion", *c.stored, true);
    else
      saves.DeleteKey("VelmoraJournalVersion", true);
    // Stays on if nothing was shown, as in the last row, so it is set for each case instead of
    // relying on the one before.
    settings->showNewsPageInEditor = c.editorSwitch;
    GameUIManager::instance()->ShowVelmoraJournalIfNewVersion();
    t.Frames(3);
    EXPECT_EQ(Opened("UI_Window_VelmoraJournal"), c.queued);
    EXPECT_EQ(saves.GetString("VelmoraJournalVersion", true), c.storedAfter);
    // The switch is spent once the journal was shown.
    EXPECT_EQ(settings->showNewsPageInEditor, c.editorSwitch && !c.queued);
    KVRTWindowManager::CloseAll(true, nullptr);
    t.Frames(4);
  }
  // The flag is static and this settings object was made by the test, so both are put back by
  // hand.
  UI_Window_VelmoraJournal::SetAnyJournalPageNew(false);
  settings->DeinitInternal();
  Engine::Object::DestroyImmediate(settings->gameObject());
}

TEST_F(GameUIManagerTest, PackPointsOpenTheXpPopupAQuarterSecondLater) {
  Arrive("#pp%-1%4%120%20%50%1%7%15");  // level 4, 120 points, 20 of 50; 15 xp of "7"
  // The last frame before the quarter second is up. The four frames after it reach 0.4375 s, which
  // leaves the popup time to open.
  t.Frames(3);  // 0.1875 s
  EXPECT_EQ(UI_Popup_XPNotify::instance(), nullptr);
  t.Frames(4);
  ASSERT_NE(UI_Popup_XPNotify::instance(), nullptr);
  ASSERT_NE(UI_Popup_XPNotify::instance()->update, nullptr);
  EXPECT_EQ(UI_Popup_XPNotify::instance()->update->Level, 4);
  EXPECT_EQ(UI_Popup_XPNotify::instance()->update->PointsNeeded, 50);
  EXPECT_EQ(UI_Popup_XPNotify::instance()->update->EarnedXp, std::vector<int32_t>{15});
}

}  // namespace

namespace {

TEST_F(GameUIManagerTest, WorldProgressRepliesSetTheFlags) {
  ItemDefs::Hooks().globalInt = [](std::string_view id, int32_t fallback) {
    return id == "74408" ? 10 : id == "64215" ? 3 : fallback;
  };
  auto* manager = GameUIManager::instance();
  ASSERT_NE(manager, nullptr);
  struct Case {
    const char* defId;
    int32_t value;
    bool statue, map;
  };
  // The rows run in order on one manager and build on each other. The statue needs 10: 9 is not
  // enough, 10 sets it, and a later 2 does not take it back. The map is set at exactly 3. The last
  // row has a high value under an unrelated id and changes nothing.
  const Case cases[] = {{"73871", 9, false, false}, {"64216", 3, false, true}, {"73871", 10, true, true},
                        {"73871", 2, true, true}, {"99999", 50, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.defId) + "=" + std::to_string(c.value));
    GlobalVarGetMessage reply;
    reply.DefID = c.defId;
    reply.Value = c.value;
    CoreMessageManager::SendTaggedMessage(reply);
    EXPECT_EQ(GameUIManager::SelchaStatueRestored, c.statue);
    EXPECT_EQ(manager->HalwicksMapFound, c.map);
  }
  server().requests.clear();
  // The map's variable is still asked for although its flag is set; only the statue's request is
  // dropped.
  manager->UpdateGlobalVars();
  EXPECT_EQ(Commands(), std::vector<std::string>{"fvg 64216"});  // the statue is back: not asked again

  // Starts the listening for the well's progress. Completion of 1.0 enables the phoenix and also
  // ends the listening.
  manager->CheckWishingWellProgress();
  RoomWishingWellProgressMessage well;
  well.Completion = 1.0f;
  CoreMessageManager::SendMessage(well);
  EXPECT_TRUE(manager->phoenixEnabled);
  well.Completion = 0.5f;
  t.Frames(1);
  CoreMessageManager::SendMessage(well);  // no longer listened for
  EXPECT_TRUE(manager->phoenixEnabled);
  ItemDefs::ResetHooks();
}

TEST_F(GameUIManagerTest, RiftPrizeHighlightsUntilRedeemed) {
  LogIn(3);
  Me::User()->SetUserVarLocal("63789", 4);
  // The hooks answer with the id itself, "t" for plain text and "f" for formatted text with its
  // first argument. The expected strings thus show which texts were used and that the 4 from the
  // user variable was filled in.
  ItemDefs::Hooks().localizedString = [](std::string_view id) { return "t" + std::string(id); };
  ItemDefs::Hooks().localizedFormat = [](std::string_view id, const std::vector<std::string>& args) {
    return "f" + std::string(id) + "(" + (args.empty() ? "" : args[0]) + ")";
  };
  auto* manager = GameUIManager::instance();
  manager->ShowRiftSuccessfulPopup();
  // A reference, not a copy: it follows the static record, so the values must be checked before
  // the record is emptied further down.
  const auto& shown = UI_Window_ItemHighlight::last;
  EXPECT_EQ(shown.message, "t63732 f63758(4)");
  EXPECT_EQ(shown.imageDefId, "63819");
  EXPECT_EQ(shown.buttonText, "t60933");
  EXPECT_EQ(shown.titleText, "t63729");
  EXPECT_EQ(shown.defToHighlight, "");
  ASSERT_TRUE(shown.buttonAction);
  // Cleared so that the first request is the one sent by the button's action.
  server().requests.clear();
  shown.buttonAction();
  ASSERT_FALSE(server().requests.empty());
  EXPECT_EQ(server().requests[0].command, "qpr");
  EXPECT_EQ((std::vector<std::string>(server().requests[0].parameters.begin(), server().requests[0].parameters.begin() + 4)),
            (std::vector<std::string>{"1", "63821", "1", "-1"}));
  // Marks the prize as redeemed. The record is emptied before the second call, so a message that
  // is still empty means that no window was asked for.
  Me::User()->SetUserVarLocal("63820", 1);
  UI_Window_ItemHighlight::last = {};
  manager->ShowRiftSuccessfulPopup();
  EXPECT_EQ(UI_Window_ItemHighlight::last.message, "");
  ItemDefs::ResetHooks();
}

// The birthday gift of the sample charts: def "33815", dated 17 May 2027 to the 18th, redeemed
// with bit 2 of user variable "63001".
class GameUIManagerBirthdayTest : public charttest::ChartSession {};

TEST_F(GameUIManagerBirthdayTest, QueuedOnItsDayUntilRedeemed) {
  struct Case {
    DateTime now;
    int32_t redeemed;  // the user variable's value
    bool queued;
  };
  // Bit 2 is the value 4, so 4 means redeemed, while 3 sets only bits 0 and 1 and the gift is
  // still offered. The last two rows fall one day after the period and one day before it.
  const Case cases[] = {{DateTime(2027, 5, 17, 12, 0, 0), 0, true},
                        {DateTime(2027, 5, 17, 12, 0, 0), 4, false},
                        {DateTime(2027, 5, 17, 12, 0, 0), 3, true},
                        {DateTime(2027, 5, 19, 12, 0, 0), 0, false},
                        {DateTime(2027, 5, 16, 12, 0, 0), 0, false}};
  // Made on its own, without the core. The test steps no frames, so a queued name stays in the
  // list where it can be checked.
  auto* manager = Engine::GameObject::Create("GameUIManager")->AddComponent<GameUIManager>();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.now.Day()) + " " + testing::PrintToString(c.redeemed));
    // Copies the date into the lambda, so the clock does not depend on the row it came from.
    CoreDateUtils::SetWorldClock([now = c.now] { return now; });
    auto me = UserInfo::Create("ann", UserNameStatus::Moderated, 1);
    me->SetUserVarLocal("63001", c.redeemed);
    Me::SetUser(me);
    GameUIManager::QueuedWindows().clear();
    manager->ShowBirthdayGiftPopupIfAvailable();
    EXPECT_EQ(GameUIManager::QueuedWindows(),
              c.queued ? std::vector<std::string>{"UI_Popup_Birthday"} : std::vector<std::string>{});
  }
  // This fixture adds no TearDown of its own, so the queue, clock and player are put back here.
  GameUIManager::QueuedWindows().clear();
  CoreDateUtils::SetWorldClock({});
  Me::Clear();
}

}  // namespace
