/*
 * Drives the pack window through its button handlers and checks what comes out: requests on a
 * recording network, popups, active groups, opened windows and level loads. The fixture assembles
 * the window's template by hand, with just the groups and widgets these tests touch, and resets
 * the static user, pack and level state around each test. Time advances only through frames of
 * 1/16 second, so delays, the chat limit and the keyboard movement can be checked at exact points.
 * What the window shows depends on the player's pack, so a test sets the pack before opening it.
 */
#include "ui/social/UI_Window_Packs.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../framework/WindowTestHost.h"
#include "../widgets/WidgetTestHost.h"
#include "data/charts/GlobalChartData.h"
#include "core/messaging/CoreMessageManager.h"
#include "data/defs/GlobalDef.h"
#include "data/defs/LevelDef.h"
#include "engine/WidgetKitInput.h"
#include "engine/WidgetKitLayout.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "model/PackInfo.h"
#include "social/PackJoinRequestInfo.h"
#include "social/PackManager.h"
#include "ui/input/KeyboardManager.h"
#include "ui/social/PackTabLists.h"
#include "ui/social/UI_Window_PackAllegiance.h"
#include "world/RoomManager.h"

namespace {

using Me = UserInfo::Me;
using Tab = UI_Window_Packs::ETab;

class UI_Window_PacksTest : public uitest::WindowTest {
 protected:
  // The window reads its parts through the fields wired here, so a test for a further group or
  // widget has to add it to this template first. The texts keep their {0} placeholder, which lets
  // the tests see what name was filled in.
  void SetUp() override {
    Me::Clear();
    PackManager::Clear();
    widgettest::UseTexts({{"45941", "Slow down"}, {"45940", "Pack chat"}, {"45191", "This pack speaks {0}"},
                          {"45192", "Other language"}, {"45866", "Leave"}, {"45867", "Leave {0}?"},
                          {"42258", "Disband"}, {"45872", "Disband {0}?"}, {"45821", "Withdraw the request to {0}?"}});
    globals_ = Engine::GameObject::Create("globals")->AddComponent<GlobalChartData>();
    globals_->SetInstance();
    Engine::GameObject* go = Engine::GameObject::CreateTemplate("UI_Window_Packs");
    go->AddComponent<Engine::UIPanel>();
    auto* window = go->AddComponent<UI_Window_Packs>();
    auto group = [go](const std::string& name) {
      Engine::GameObject* c = Engine::GameObject::Create(name);
      c->transform()->SetParent(go->transform(), false);
      return c;
    };
    window->packSettings.groupLeave = group("Leave");
    window->packSettings.groupDisband = group("Disband");
    window->grpPackSettings = group("Settings");
    window->grpPackChat = group("Chat");
    window->packNone.groupJoinRequest = group("JoinRequest");
    window->packNone.labelJoinRequest = group("JoinRequestLabel")->AddComponent<Engine::UILabel>();
    Engine::GameObject* menu = group("HideoutSubMenu");
    // Starts hidden, so the first press of the hideout button opens the sub-menu and the second
    // one shuts it.
    menu->SetActive(false);
    window->packChat.groupHideoutSubMenu = menu;
    window->packChat.groupButtonPackHideout = group("PackHideout");
    window->packChat.groupButtonAlphaHideout = group("AlphaHideout");
    auto* input = group("ChatInput")->AddComponent<Engine::UISprite>();
    // The resting offset of the chat input. The keyboard test expects its movement to start from
    // this 40 and to return to it.
    input->bottomAnchorOffset = 40;
    window->packChat.keyboardControlWidget = input;
    auto* bar = group("ScrollBar")->AddComponent<Engine::UIProgressBar>();
    // Any value other than 1 will do: it lets the keyboard test see the scroll bar jump to 1.
    bar->SetValue(0.25f);
    window->packChat.scrollBar = bar;
    window->tweenPosition = go->AddComponent<Engine::UITweenPosition>();
    // Switched off here so that an enabled tween later proves that starting a pack turned it on.
    window->tweenPosition->SetEnabled(false);
    templates["UI/Windows/UI_Window_Packs"] = go;
    AddPopupTemplate("UI_Popup_OK", {"btn_ok"});
    AddPopupTemplate("UI_Popup_YesNo");
    StartCore();
    net_.Start();
    // Level loads and opened allegiance windows are static records; they are emptied after the
    // core has started, so a test counts only its own.
    RoomManager::LevelLoads().clear();
    UI_Window_PackAllegiance::opened.clear();
  }
  void TearDown() override {
    net_.Stop();
    PackManager::Clear();
    PackTabLists::calls.clear();
    RoomManager::SetCurrentLevel(nullptr);
    Me::Clear();
  }
  // Gives the player pack 30. The member count decides between leaving and disbanding, the
  // language decides whether the window allows chatting.
  void JoinPack(int32_t members, int32_t language) {
    auto pack = std::make_shared<PackInfo>();
    pack->packId = 30;
    pack->memberCount = members;
    pack->language = language;
    PackManager::SetPackInfo(pack);
  }
  // Caches the chat limit's setting: at most the given number of sends within a window of the
  // given seconds. Without this call the setting does not exist and chat is not limited.
  void ChatLimit(float seconds, int32_t sends) {
    auto def = std::make_shared<GlobalDef>();
    def->defID = "45930";
    def->floatValue = seconds;
    def->intValue = sends;
    globals_->CacheDef(def);
  }
  // The two extra frames let the opened window settle and take 0.125 s, which the chat limit test
  // includes in its timing. The result can be null if the window did not open.
  UI_Window_Packs* OpenPacks() {
    UI_Window_Packs* w = Open<UI_Window_Packs>(UI_Window_Packs::windowId);
    t.Frames(2);
    return w;
  }
  // Returns the parameters of each recorded request with this command, in sending order. The
  // record grows over the whole test, so a loop that counts per case has to clear it between
  // cases.
  std::vector<std::vector<std::string>> Sent(const std::string& code) const {
    std::vector<std::vector<std::string>> out;
    for (const auto& r : net_.real->requests)
      if (r.command == code) out.push_back(r.parameters);
    return out;
  }
  // Lets three frames pass so that a queued popup can come up, then returns its message, or an
  // empty string without one. ShownTitle lets no time pass, so call it after this.
  std::string ShownMessage() {
    t.Frames(3);
    return Shown() && Shown()->_message ? Shown()->_message->text : std::string();
  }
  std::string ShownTitle() const { return Shown() && Shown()->_title ? Shown()->_title->text : std::string(); }
  int32_t English() const { return static_cast<int32_t>(Me::AccountLanguageId()); }

  // A room manager that only answers where the player is (inactive: it loads no level).
  RoomManager* Rooms() {
    // Made on first use and kept for the rest of the test. The object is switched off before the
    // component is added, and InitInternal is then called by hand.
    if (!rooms_) {
      Engine::GameObject* go = Engine::GameObject::Create("RoomManager");
      go->SetActive(false);
      rooms_ = go->AddComponent<RoomManager>();
      rooms_->InitInternal();
    }
    return rooms_;
  }
  // The room manager is made before the level is set, because the window asks both where the
  // player is. TearDown sets the level back to null.
  void InLevel(const std::string& id) {
    auto level = std::make_shared<LevelDef>();
    level->defID = id;
    Rooms();
    RoomManager::SetCurrentLevel(level);
  }
  void LogInAs(AccountType type) {
    auto me = std::make_shared<UserInfo>("ann");
    me->accountType = type;
    Me::SetUser(me);
  }

  GlobalChartData* globals_ = nullptr;
  RoomManager* rooms_ = nullptr;
  uitest::RecordingNetwork net_;
};

// A lone member can only disband, while a pack of two or more offers leaving. The window is closed
// after each case, so the next opening starts from the new member count.
TEST_F(UI_Window_PacksTest, LeaveOrDisbandByTheMemberCount) {
  struct Case {
    int32_t members;
    bool leave, disband;
  };
  for (const Case c : {Case{1, false, true}, Case{2, true, false}}) {
    SCOPED_TRACE(c.members);
    JoinPack(c.members, English());
    UI_Window_Packs* w = OpenPacks();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->packSettings.groupLeave->activeSelf(), c.leave);
    EXPECT_EQ(w->packSettings.groupDisband->activeSelf(), c.disband);
    w->Close(true, false);
    t.Frames(2);
  }
}

// Lock and unlock share one command and differ in its first parameter, 1 or 0.
TEST_F(UI_Window_PacksTest, LockingSendsTheFlag) {
  JoinPack(3, English());
  UI_Window_Packs* w = OpenPacks();
  w->BtnClicked_LockPack();
  w->BtnClicked_UnlockPack();
  const auto sent = Sent("#plo");
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].front(), "1");
  EXPECT_EQ(sent[1].front(), "0");
}

// No ChatLimit call here, so the setting is missing and all six messages must go out. Each text is
// different and 90 frames, about 5.6 s, lie between them.
TEST_F(UI_Window_PacksTest, ChatIsNeverHeldBackWithoutItsSetting) {
  JoinPack(3, English());
  UI_Window_Packs* w = OpenPacks();
  for (int i = 0; i < 6; ++i) {
    w->Chat("hello " + std::to_string(i));
    t.Frames(90);  // past the request layer's repeat interval
  }
  EXPECT_EQ(Sent("#cc").size(), 6u);
  EXPECT_FALSE(w->chatSquelched());
}

TEST_F(UI_Window_PacksTest, TheChatLimitHoldsBackTheSendPastItsCount) {
  ChatLimit(5.0f, 2);
  JoinPack(3, English());
  UI_Window_Packs* w = OpenPacks();  // 0.125 s of a fresh window
  t.Frames(6);                        // 0.5 s
  w->Chat("one");
  t.Frames(24);  // 2 s
  w->Chat("two");
  t.Frames(24);  // 3.5 s
  // At 3.5 s the 5-second window is still running and both permitted sends are used up, so this
  // message is held back and a popup explains it.
  w->Chat("three");
  EXPECT_EQ(Sent("#cc").size(), 2u);
  t.Frames(30);
  ASSERT_NE(Shown(), nullptr);
  EXPECT_EQ(Shown()->Message(), "Slow down");
  EXPECT_EQ(Shown()->Title(), "Pack chat");
}

// The language differs from the account's by 3. The chat button is then answered by the popup, the
// tab stays on settings and the chat group stays hidden.
TEST_F(UI_Window_PacksTest, APackOfAnotherLanguageStaysOnSettingsAndSaysSoAtEveryTabChange) {
  JoinPack(3, English() + 3);
  UI_Window_Packs* w = OpenPacks();
  EXPECT_EQ(w->currentTab(), Tab::PACKSETTINGS);
  w->BtnClicked_PackChat();
  t.Frames(2);
  EXPECT_EQ(w->currentTab(), Tab::PACKSETTINGS);
  EXPECT_FALSE(w->grpPackChat->activeSelf());
  size_t languagePopups = 0;
  // The two popups may be split between the queue and the screen, so the queued ones are counted
  // here and the shown one is added below.
  for (const auto& p : KVRTWindowManager::instance()->QueuedPopups()) languagePopups += p->title == "Other language";
  if (Shown() && Shown()->Title() == "Other language") ++languagePopups;
  EXPECT_EQ(languagePopups, 2u) << "once at the opening, once at the tab change";
}

// Leaving and disbanding send the same command, #pl; only the question differs. The name is put
// into the text wrapped in colour markup, so "Leave {0}?" becomes "Leave [D4D4D4FF]Wolves[-]?".
TEST_F(UI_Window_PacksTest, LeavingAndDisbandingAskFirstAndOnlyYesSendsTheLeave) {
  struct Case {
    bool disband;
    const char* answer;
    const char* message;
    const char* title;
    size_t leaves;
  };
  for (const Case c : {Case{false, "btn_yes", "Leave [D4D4D4FF]Wolves[-]?", "Leave", 1},
                       Case{false, "btn_no", "Leave [D4D4D4FF]Wolves[-]?", "Leave", 0},
                       Case{true, "btn_yes", "Disband [D4D4D4FF]Wolves[-]?", "Disband", 1}}) {
    SCOPED_TRACE(std::string(c.message) + " " + c.answer);
    // One member for disbanding, two for leaving, matching the button that the window shows for
    // that count.
    JoinPack(c.disband ? 1 : 2, English());
    PackManager::MyPack()->SetName("Wolves", PackNameStatus::MODERATED);
    UI_Window_Packs* w = OpenPacks();
    ASSERT_NE(w, nullptr);
    if (c.disband) w->BtnClicked_DisbandPack();
    else w->BtnClicked_LeavePack();
    EXPECT_EQ(ShownMessage(), c.message);
    EXPECT_EQ(ShownTitle(), c.title);
    EXPECT_TRUE(Sent("#pl").empty()) << "nothing before the answer";
    Press(c.answer);
    t.Frames(2);
    EXPECT_EQ(Sent("#pl").size(), c.leaves);
    // Sent reads the whole record, so without this the next case would count the leave of the one
    // before.
    net_.real->requests.clear();
    w->Close(true, false);
    t.Frames(2);
  }
}

TEST_F(UI_Window_PacksTest, WithoutAPackTheOwnJoinRequestShowsAndIsRevokedOnce) {
  auto request = std::make_shared<PackJoinRequestInfo>();
  request->packId = 44;
  // Entered before the window opens. The map is keyed by pack id, and the window has only that id
  // to go by until the pack's information arrives.
  Me::MyPackRequests[44] = request;
  UI_Window_Packs* w = OpenPacks();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(PackTabLists::calls, std::vector<std::string>{"SetupPackInvites"});
  w->UpdateOutgoingJoinRequest();
  EXPECT_TRUE(w->packNone.groupJoinRequest->activeSelf());
  EXPECT_EQ(w->packNone.requestedPackID, 44);
  EXPECT_EQ(w->packNone.labelJoinRequest->text, "") << "empty until the pack's information arrives";
  // With the pack still unknown, the window asks the server for pack 44, and does so once although
  // the request display was updated again by hand.
  ASSERT_EQ(Sent("#pg").size(), 1u);
  EXPECT_EQ(Sent("#pg")[0].front(), "44");

  w->BtnClicked_RevokeRequest();
  // The pack's name has not arrived, so {0} is replaced by nothing and a space remains before the
  // question mark.
  EXPECT_EQ(ShownMessage(), "Withdraw the request to ?");
  Press("btn_yes");
  t.Frames(2);
  ASSERT_EQ(Sent("#rd").size(), 1u);
  EXPECT_EQ(Sent("#rd")[0], std::vector<std::string>{"44"});
  EXPECT_TRUE(Me::MyPackRequests.empty());
  EXPECT_FALSE(w->packNone.groupJoinRequest->activeSelf());

  // The request went meanwhile: nothing to revoke.
  w->BtnClicked_RevokeRequest();
  t.Frames(3);
  Press("btn_yes");
  // The question is asked again even with no request left; only after Yes does the window look for
  // one, find the map empty and say so. The #rd count stays at one, so nothing is sent. This
  // message is not among the texts set up above.
  EXPECT_EQ(ShownMessage(), "No Outgoing Pack Requests Found");
  EXPECT_EQ(Sent("#rd").size(), 1u);
}

}  // namespace

namespace {

// A refresh hides the desired tab's table, shows and lays it out three frames later, resets the
// scroll view again after that layout and lays the table out once more three frames after it; the
// information tab's table then sorts its members, the no-pack table resets its scroll view.
TEST_F(UI_Window_PacksTest, ARefreshHidesTheTableAndLaysItOutTwiceOverTheFollowingFrames) {
  // The reset counts add up like this: one from the flag and one after the first layout make 2,
  // and the no-pack view adds a third after its second layout. The information tab sorts its
  // members at that point instead.
  struct Case {
    const char* name;
    bool inPack;
    std::vector<std::string> afterSecondLayout;  // calls of the lists after the opening's
    int32_t scrollResets;                         // of the refreshed view at the end
  };
  const Case cases[] = {
      {"information tab", true, {"TableMembersSort"}, 2},
      {"no-pack view", false, {}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.inPack) JoinPack(3, English());
    else PackManager::Clear();
    UI_Window_Packs* w = OpenPacks();
    ASSERT_NE(w, nullptr);
    auto* table = widgettest::ChildWith<Engine::UITable>(std::string("Table ") + c.name, w->gameObject());
    auto* view = widgettest::ChildWith<Engine::UIScrollView>(std::string("View ") + c.name, w->gameObject());
    // The table and view are attached after the opening, so the layouts of the opening do not
    // enter their counts.
    if (c.inPack) {
      w->packInfo.tableAll = table;
      w->packInfo.scrollview = view;
      w->BtnClicked_PackInfo();
      t.Frames(2);
      ASSERT_EQ(w->currentTab(), Tab::PACKINFO);
    } else {
      w->packInfo.tableAll = nullptr;
      w->packNone.table = table;
      w->packNone.scrollview = view;
    }
    // Opening the window and changing tabs call the lists too; from here on only the refresh is
    // recorded.
    PackTabLists::calls.clear();

    w->RefreshView(true);
    EXPECT_EQ(view->resetCount, 1) << "the reset flag resets the view at once";
    EXPECT_FALSE(table->gameObject()->activeSelf());
    t.Frames(1);
    EXPECT_FALSE(table->gameObject()->activeSelf()) << "hidden for three frames";
    // One frame has passed already, so this reaches the fourth, just beyond the three-frame wait.
    // Only the first layout has run by then, so no list has been called.
    t.Frames(3);
    EXPECT_TRUE(table->gameObject()->activeSelf());
    EXPECT_EQ(table->repositionCount, 1);
    EXPECT_EQ(view->resetCount, 2) << "reset again after the layout";
    EXPECT_TRUE(PackTabLists::calls.empty());
    // Four more frames carry the refresh past its second wait, which brings the second layout and
    // the step that differs between the two cases.
    t.Frames(4);
    EXPECT_EQ(table->repositionCount, 2);
    EXPECT_EQ(PackTabLists::calls, c.afterSecondLayout);
    EXPECT_EQ(view->resetCount, c.scrollResets);
    // Lays the table out by hand: a listener left behind would reset the view again and raise the
    // count.
    table->Reposition();
    EXPECT_EQ(view->resetCount, c.scrollResets) << "the layout listener removed itself";
    w->Close(true, false);
    t.Frames(2);
  }
}

// A tab without a table only remembers the refresh; a window gone before the three frames leaves
// the table it hid alone.
TEST_F(UI_Window_PacksTest, ARefreshWithoutTableOrWithoutTheWindowLaysNothingOut) {
  JoinPack(3, English());
  UI_Window_Packs* w = OpenPacks();
  ASSERT_NE(w, nullptr);
  // The eight frames cover both waits of a refresh, so a layout wrongly started without a table
  // would run within them.
  w->RefreshView(false);  // the chat tab has no table here
  t.Frames(8);
  // Made outside the window's hierarchy, so the table survives the window's destruction and can
  // still be examined.
  auto* table = Engine::GameObject::Create("Table")->AddComponent<Engine::UITable>();
  w->RefreshView(table, nullptr, false);
  // Destroyed before a single frame passes. The table was hidden by the call itself, and with the
  // window gone nothing shows it again or lays it out.
  Engine::Object::DestroyImmediate(w->gameObject());
  t.Frames(8);
  EXPECT_FALSE(table->gameObject()->activeSelf());
  EXPECT_EQ(table->repositionCount, 0);
}

}  // namespace

namespace {

// The hideout button shows the sub-menu without the trip to the hideout the player stands in, a
// second press shuts it, and a tab change shuts it too.
TEST_F(UI_Window_PacksTest, TheHideoutSubMenuOffersNoTripToWhereThePlayerIsAndShutsOnATabChange) {
  struct Case {
    const char* name;
    bool packHideout;
    const char* level;
    bool packButton, alphaButton;
  };
  // Level 1460 with the pack flag set hides the pack button, level 64649 hides the alpha button,
  // and on 1446 both trips are offered.
  const Case cases[] = {
      {"in the pack hideout", true, "1460", false, true},
      {"in an alpha hideout", false, "64649", true, false},
      {"elsewhere", false, "1446", true, true},
  };
  JoinPack(3, English());
  UI_Window_Packs* w = OpenPacks();
  ASSERT_NE(w, nullptr);
  Engine::GameObject* menu = w->packChat.groupHideoutSubMenu.get();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rooms()->IsPackHideout = c.packHideout;
    InLevel(c.level);
    w->BtnClicked_GotoHideout();
    EXPECT_TRUE(menu->activeSelf());
    EXPECT_EQ(w->packChat.groupButtonPackHideout->activeSelf(), c.packButton);
    EXPECT_EQ(w->packChat.groupButtonAlphaHideout->activeSelf(), c.alphaButton);
    // Shutting the menu here means the next case opens it anew and so has its buttons chosen for
    // the new level.
    w->BtnClicked_GotoHideout();
    EXPECT_FALSE(menu->activeSelf());
  }
  w->BtnClicked_GotoHideout();
  t.Frames(2);
  EXPECT_TRUE(menu->activeSelf()) << "open while the tab stays";
  w->BtnClicked_PackSettings();
  t.Frames(1);
  EXPECT_EQ(w->currentTab(), Tab::PACKSETTINGS);
  EXPECT_FALSE(menu->activeSelf());
}

// The chat input area rises by the keyboard's height + 200 over its resting offset in 0.3 s,
// in-out cubic in whole units, and settles back there when the keyboard shuts; the listener goes
// with the window.
TEST_F(UI_Window_PacksTest, TheChatInputRisesOverTheKeyboardAndSettlesBack) {
  JoinPack(3, English());
  UI_Window_Packs* w = OpenPacks();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(CoreMessageManager::ListenerCount("OnKeyboard"), 1u);
  Engine::UIWidget* input = w->packChat.keyboardControlWidget.get();
  // -1 means that no resting offset has been stored yet; the first keyboard message stores the
  // widget's current 40.
  EXPECT_EQ(w->chatControlWidgetStartValue(), -1);

  // Height 300 plus 200 gives a rise of 500, from 40 to 540.
  KeyboardMessage opened(true, 300);
  CoreMessageManager::SendMessage("OnKeyboard", opened);
  EXPECT_EQ(w->chatControlWidgetStartValue(), 40);
  EXPECT_EQ(w->packChat.scrollBar->value(), 1.0f);
  std::vector<int32_t> steps;
  for (int i = 0; i < 6; ++i) {
    t.Frames(1);
    steps.push_back(input->bottomAnchorOffset);
  }
  // 0.0625 s frames: eased fractions 0.036, 0.289, 0.789, 0.981, 1 of the 500 units.
  EXPECT_EQ(steps, (std::vector<int32_t>{58, 185, 435, 531, 540, 540}));

  // Moved away from 1 so that the jump on shutting can be seen as well.
  w->packChat.scrollBar->SetValue(0.5f);
  // The message still carries the height 300, which must not count while the keyboard shuts.
  KeyboardMessage shut(false, 300);
  CoreMessageManager::SendMessage("OnKeyboard", shut);
  EXPECT_EQ(w->packChat.scrollBar->value(), 1.0f);
  t.Frames(6);
  EXPECT_EQ(input->bottomAnchorOffset, 40) << "the resting offset, not the keyboard's";
  EXPECT_EQ(w->chatControlWidgetStartValue(), 40);

  Engine::Object::DestroyImmediate(w->gameObject());
  EXPECT_EQ(CoreMessageManager::ListenerCount("OnKeyboard"), 0u);
  // Sent once more after the window is destroyed: a listener left behind would now work on a
  // widget that no longer exists.
  CoreMessageManager::SendMessage("OnKeyboard", opened);
  t.Frames(2);
}

// Starting a pack is for members: on the start-a-pack level a random allegiance among the first
// five is chosen there; elsewhere the window's position tween turns and the road starts.
TEST_F(UI_Window_PacksTest, StartingAPackChoosesAnAllegianceOnItsLevelOrTurnsTheTweenAndSetsOut) {
  UI_Window_Packs* w = OpenPacks();
  ASSERT_NE(w, nullptr);
  Engine::UITweenPosition* tween = w->tweenPosition.get();
  // A non-member's press has no effect at all: no tween and no level load.
  LogInAs(AccountType::NonMember);
  w->BtnClicked_StartAPack();
  EXPECT_FALSE(tween->enabled());
  EXPECT_TRUE(RoomManager::LevelLoads().empty());

  LogInAs(AccountType::PremiumMember);
  InLevel("45959");
  // One slot for each allegiance value from 0 to 5. If the draw is even, the chance that 200 draws
  // miss a given one of the five is 0.8 to the power of 200, about 4e-20, so the check does not
  // fail by bad luck.
  std::vector<int> drawn(6, 0);
  for (int i = 0; i < 200; ++i) w->BtnClicked_StartAPack();
  ASSERT_EQ(UI_Window_PackAllegiance::opened.size(), 200u);
  // The flag is false because the player is to choose here. The range is asserted before the value
  // is used as an index into drawn.
  for (const auto& [alpha, informationOnly] : UI_Window_PackAllegiance::opened) {
    EXPECT_FALSE(informationOnly);
    ASSERT_GE(static_cast<int>(alpha), 0);
    ASSERT_LE(static_cast<int>(alpha), 5);
    ++drawn[static_cast<size_t>(alpha)];
  }
  for (int alpha = 0; alpha < 5; ++alpha) EXPECT_GT(drawn[static_cast<size_t>(alpha)], 0) << alpha;
  EXPECT_EQ(drawn[5], 0) << "TUFFLE is never drawn";
  EXPECT_FALSE(tween->enabled());
  EXPECT_TRUE(RoomManager::LevelLoads().empty());

  // Any level other than 45959 will do: the press now loads 45959, and the allegiance window is
  // not opened there and then.
  InLevel("1446");
  w->BtnClicked_StartAPack();
  EXPECT_TRUE(tween->enabled());
  EXPECT_EQ(tween->direction, Engine::UITweener::Direction::Forward);
  EXPECT_EQ(RoomManager::LevelLoads(), std::vector<std::string>{"45959"});
  // Puts the tween at its end without waiting for it, since a toggle from the end runs backwards.
  tween->SetTweenFactor(1);
  w->BtnClicked_StartAPack();
  EXPECT_EQ(tween->direction, Engine::UITweener::Direction::Reverse) << "toggled back from its end";
}

}  // namespace
