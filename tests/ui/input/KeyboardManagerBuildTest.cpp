/*
 * Runs a KeyboardManager built from sample bundle data through its whole life: build, open, slide,
 * type, send, close and destroy. The fixture starts a message bus first, then the manager, and
 * waits for the build before a test body begins. Time moves only as the TestRuntime is told to
 * advance frames, and tests that need the manager to poll input or selection also call its MUpdate
 * by hand. Opening and closing are seen through the "OnKeyboard" posts kept by the fixture. The
 * manager, the chat roads and the word-check answer hold static state, so it is reset around each
 * test.
 */
#include "ui/input/KeyboardManager.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "actors/Avatar_Local.h"
#include "core/GlobalSettingsManager.h"
#include "core/messaging/MessageManager.h"
#include "engine/AssetBundle.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/WidgetKit.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/replies/moderation/FacilitatorMessages.h"
#include "support/SourceTree.h"
#include "support/TestRuntime.h"
#include "ui/framework/BackButtonHandler.h"
#include "ui/input/KeyboardChat.h"
#include "ui/input/UIInputKV.h"
#include "ui/input/UI_UserInput.h"

namespace {

using Engine::GameObject;
using Engine::Input;

// The loader is a free function with no object to record into, so the paths live in a
// function-local static that outlasts each test. SetUp has to clear it, or the counts would
// include the builds of earlier tests.
std::vector<std::string>& AskedKeyboardPaths() {
  static std::vector<std::string> paths;
  return paths;
}

// Serves the keyboard data from the sample bundle the build writes, as the bundle manager does:
// a scene copy of its main template.
Engine::Routine LoadSampleKeyboardData(std::string path, std::function<void(GameObject*)> done) {
  // Recorded before any loading, so a request counts even if the bundle can't be read.
  AskedKeyboardPaths().push_back(path);
  GameObject* copy = nullptr;
  // The template is instantiated before the bundle is unloaded. If the bundle or its first asset
  // is missing, copy stays null.
  if (Engine::AssetBundle* bundle =
          Engine::AssetBundle::LoadFromFile(TestSupport::SampleBundlePath("android_ui_keyboarddata.bundle"))) {
    if (auto* tpl = bundle->LoadAsset<GameObject>(bundle->GetAllAssetNames().front())) copy = GameObject::Instantiate(*tpl);
    bundle->Unload(false);
  }
  // Runs on every path, with null on failure, so the build that waits for the data gets its answer
  // either way.
  done(copy);
  // Nothing here is awaited; this statement is what makes the function a coroutine and lets it
  // return a Routine.
  co_return;
}

// The direct children of parentTransform are the rows, from the top down, so index 0 is the
// highest one.
std::vector<float> RowHeights(const UI_Keyboard_Built_Layout& built) {
  std::vector<float> ys;
  for (int i = 0; i < built.parentTransform->childCount(); ++i) ys.push_back(built.parentTransform->GetChild(i)->localPosition().y);
  return ys;
}

// Reads the text shown on the keys at this moment, so the result follows the shift state: the same
// key gives "q" or "Q". For Qwerty, row 0 holds the digits and row 1 the first row of letters.
std::vector<std::string> RowLabels(const UI_Keyboard_Built_Layout& built, int row) {
  std::vector<std::string> labels;
  for (UI_Keyboard_Key* key : built.parentTransform->GetChild(row)->gameObject()->GetComponentsInChildren<UI_Keyboard_Key>(true))
    labels.push_back(key->label->text);
  return labels;
}

// A bus, the keyboard manager built from the sample keyboard data, and the "OnKeyboard" posts.
class KeyboardManagerBuildTest : public ::testing::Test {
 protected:
  // The step is the simulated length of one frame in seconds. With 0.01, thirty frames make 0.3 s
  // and the repeat times of a held key fall on whole frames.
  explicit KeyboardManagerBuildTest(double step = 0.01) : t(step) {}

  // The order matters: static state is reset and the sample loader set before a manager exists,
  // and the bus listens before the manager starts, so no early post is missed. The last call lets
  // the build finish, so test bodies find complete layouts.
  void SetUp() override {
    KeyboardManager::ResetForTests();
    AskedKeyboardPaths().clear();
    // With this answer a line stays in the field and isn't sent. Tests that send or report a line
    // set another answer first.
    ChatManager::answer = ChatAdjustResult::Invalid;
    KeyboardManager::dataLoader = &LoadSampleKeyboardData;
    bus = GameObject::Create("MessageManager")->AddComponent<MessageManager>();
    bus->InitInternal();
    bus->Init();
    CoreMessageManager::AddListener("OnKeyboard", MessageCallback<KeyboardMessage>([this](KeyboardMessage& m) {
                                      posts.emplace_back(m.opened, m.keyboardH);
                                    }));
    km = GameObject::Create("KeyboardManager")->AddComponent<KeyboardManager>();
    km->InitInternal();
    km->MStart();
    WaitForBuild();
  }
  // Takes things down in the reverse order of SetUp: the manager goes while the bus it listens on
  // still works.
  void TearDown() override {
    km->MOnDestroy();
    bus->DeinitInternal();
    KeyboardManager::ResetForTests();
    // Tests put lambdas here that capture their local variables by reference. Those locals are
    // gone by now, so the lambdas must not survive into the next test.
    KeyboardChat::Roads() = {};
    ChatManager::answer = ChatAdjustResult::Invalid;
  }
  // Gives the build at most 600 frames, 6 s of simulated time at the default step, so that a stuck
  // build fails with the log instead of hanging. It returns at once when no build is running, so a
  // caller must have started one already.
  void WaitForBuild() {
    for (int i = 0; i < 600 && km->buildingKeyboard(); ++i) t.Frames(1);
    ASSERT_FALSE(km->buildingKeyboard()) << t.log().Dump();
  }
  // The frame comes first, then the poll, so MUpdate sees input set just before the call.
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      t.Frames(1);
      km->MUpdate();
    }
  }
  // The sample data gives index 0 for Qwerty, 1 and 2 for the two chat layouts and 3 for Email. A
  // wrong index throws, since at() checks its range. A language change rebuilds the layouts, so
  // pointers should be fetched again after it.
  UI_Keyboard_Built_Layout* Layout(size_t i) { return km->builtLayouts().at(i).get(); }
  // The second chat layout, the same object as Layout(2), is the one that Open(KeyboardType::Chat)
  // shows.
  UI_Keyboard_Built_Layout* ChatBar() { return km->builtChatLayouts().at(1).get(); }
  // The chat bar's field edited by the game's own text field.
  UIInputKV* GiveChatBarATextField() {
    UI_UserInput* field = ChatBar()->userInput.get();
    auto* kv = field->gameObject()->AddComponent<UIInputKV>();
    field->inputKV = kv;
    return kv;
  }

  // Declared first, so it is built before the other members and destroyed after them.
  TestRuntime t;
  MessageManager* bus = nullptr;
  KeyboardManager* km = nullptr;
  // One pair for each "OnKeyboard" message, in order of arrival: whether the keyboard opened, and
  // the height sent with it.
  std::vector<std::pair<bool, int32_t>> posts;
};

// Checks the result of the build from SetUp: one data request, four hidden layouts in order, then
// the geometry, sprites and parents of the built objects.
TEST_F(KeyboardManagerBuildTest, BuildsEveryLayoutOfTheLanguageFromTheDataAssetAndHidesThem) {
  EXPECT_EQ(AskedKeyboardPaths(), std::vector<std::string>{"/UI/KeyboardData/"});
  std::vector<std::string> names;
  for (const auto& built : km->builtLayouts()) {
    names.push_back(built->name());
    EXPECT_FALSE(built->shown()) << built->name();
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Keyboard Layout: Qwerty", "Keyboard Layout: Chat", "Keyboard Layout: Chat",
                                             "Keyboard Layout: Email"}));
  ASSERT_EQ(km->builtChatLayouts().size(), 2u);
  // The chat list shares its objects with the full list, so a change made through one is seen
  // through the other.
  EXPECT_EQ(km->builtChatLayouts()[0].get(), Layout(1));
  EXPECT_EQ(km->builtChatLayouts()[1].get(), Layout(2));

  // Qwerty: the digits, the two base rows, the bottom two. Five rows of 80: each at
  // 2 × 400 − (80 i + 40), then down by 400 − 15, so the bottom row's centre sits at 15 + 40.
  UI_Keyboard_Built_Layout* qwerty = Layout(0);
  // For the top row, 2 × 400 − 40 = 760, then 760 − 385 = 375. Each row below it is 80 lower.
  EXPECT_EQ(RowHeights(*qwerty), (std::vector<float>{375, 295, 215, 135, 55}));
  EXPECT_EQ(qwerty->backgroundSprite->height, 445);  // top 375 + 40, plus 2 × 15
  EXPECT_EQ(km->qwertyKeyboardBackground.get(), qwerty->backgroundSprite.get());
  EXPECT_EQ(RowLabels(*qwerty, 1), (std::vector<std::string>{"q", "w", "e", "r", "t", "y", "u", "i", "o", "p"}));
  // The digits row (ten 93 px keys, 12 apart, centred at -519): its last key's left edge stands
  // at 425.5 and is widened to 512 - 425 = 87.
  std::vector<UI_Keyboard_Key*> digits =
      qwerty->parentTransform->GetChild(0)->gameObject()->GetComponentsInChildren<UI_Keyboard_Key>(true);
  ASSERT_EQ(digits.size(), 10u);
  EXPECT_EQ(digits[0]->width(), 93);
  EXPECT_EQ(digits[9]->width(), 87);
  // The switch key of the last row goes: the custom-keyboard switch is off.
  EXPECT_EQ(qwerty->builtKeys.size(), 10u + 10u + 9u + 9u + 5u);

  // The skin without a calendar window (no calendar chart here) is the first one.
  ASSERT_NE(km->activeSkin(), nullptr);
  EXPECT_EQ(qwerty->backgroundSprite->spriteName, "keyboard_bg");
  EXPECT_EQ(digits[0]->bgSprite->spriteName, "key_bg");

  // The chat layout's first top row shows the emote and repost icons.
  std::vector<UI_Keyboard_Key*> chatTop =
      Layout(1)->parentTransform->GetChild(0)->gameObject()->GetComponentsInChildren<UI_Keyboard_Key>(true);
  ASSERT_EQ(chatTop.size(), 3u);
  EXPECT_EQ(chatTop[0]->icon->spriteName, "icon_emote");
  EXPECT_EQ(chatTop[1]->icon->spriteName, "icon_action");
  EXPECT_EQ(chatTop[2]->icon->spriteName, "icon_repost");

  ASSERT_NE(km->uiCamera(), nullptr);
  EXPECT_TRUE(km->uiCamera()->enabled());
  ASSERT_NE(km->tween(), nullptr);
  const GameObject* group = qwerty->gameObject()->parentObject();
  EXPECT_EQ(group->name(), "Built Layouts");
  EXPECT_EQ(group->parentObject()->name(), "Slide");  // the slide tween's target
  EXPECT_EQ(group->transform()->localPosition(), Engine::Vector3::zero());
}

// The wait after the change returns at once unless a build is running, so the language message has
// to start the rebuild before SetLanguage returns. French is told from English by its second row,
// which starts with "a", "z".
TEST_F(KeyboardManagerBuildTest, ALanguageChangeRebuildsWithThatLanguagesLayouts) {
  auto* settings = GameObject::Create("GlobalSettingsManager")->AddComponent<GlobalSettingsManager>();
  settings->InitInternal();
  CoreGlobalSettingsManager::SetLanguage(Engine::SystemLanguage::French);  // posts "OnLanguageChanged"
  WaitForBuild();
  ASSERT_EQ(km->builtLayouts().size(), 4u);
  EXPECT_EQ(RowLabels(*Layout(0), 1), (std::vector<std::string>{"a", "z", "e", "r", "t", "y", "u", "i", "o", "p"}));
  // One request from SetUp and one from the rebuild: the data is asked for again, not kept.
  EXPECT_EQ(AskedKeyboardPaths().size(), 2u);
  settings->DeinitInternal();
}

// Follows one opening and closing. The post and the back-button entry change at once, while
// KeyboardOpen() turns true only when the slide has ended. On closing it turns false at once, but
// the bar stays visible until it has slid back.
TEST_F(KeyboardManagerBuildTest, OpenAndCloseSlideTheChatBarAndPostItsHeight) {
  km->Open(KeyboardType::Chat);
  UI_Keyboard_Built_Layout* bar = ChatBar();
  EXPECT_EQ(km->activeBuiltLayout(), bar);
  EXPECT_TRUE(bar->shown());
  EXPECT_FALSE(Layout(1)->shown());
  EXPECT_EQ(bar->backgroundSprite->height, 107);
  EXPECT_EQ(km->chatInputField.get(), bar->userInput.get());
  EXPECT_EQ(km->focusedInputField.get(), bar->userInput.get());
  EXPECT_TRUE(km->IsOpen());
  EXPECT_FALSE(KeyboardManager::KeyboardOpen());  // still sliding
  // 768 / 1536 (the root's design height) × 107 = 53.5: halves to even.
  EXPECT_EQ(posts, (std::vector<std::pair<bool, int32_t>>{{true, 54}}));
  // An open keyboard holds one entry on the back-button stack. It goes when the keyboard closes or
  // is set to stay open, and returns when that setting is lifted.
  ASSERT_EQ(BackButtonHandler::instance()->Stack().size(), 1u);

  km->Open(KeyboardType::Chat);  // open in Chat already: nothing
  km->SwitchLayout(KeyboardType::Qwerty);  // changes no active layout
  EXPECT_EQ(km->activeBuiltLayout(), bar);
  EXPECT_EQ(posts.size(), 1u);
  km->SwitchLayout(KeyboardType::Chat);
  // Thirty frames are 0.3 s, enough for the slide to finish.
  Step(30);
  EXPECT_TRUE(KeyboardManager::KeyboardOpen());

  km->SetAlwaysStayOpen(true);
  EXPECT_TRUE(BackButtonHandler::instance()->Stack().empty());
  // Ignored while the keyboard is set to stay open, so no closing post goes out either.
  KeyboardManager::Close();
  EXPECT_TRUE(km->IsOpen());
  km->SetAlwaysStayOpen(false);
  EXPECT_EQ(BackButtonHandler::instance()->Stack().size(), 1u);

  KeyboardManager::Close();
  EXPECT_FALSE(km->IsOpen());
  EXPECT_FALSE(KeyboardManager::KeyboardOpen());
  EXPECT_EQ(km->focusedInputField.get(), nullptr);
  EXPECT_TRUE(BackButtonHandler::instance()->Stack().empty());
  // The two heights are on different scales: opening sends the height scaled to the 768 unit
  // screen, 54, and closing sends the bar's own 107.
  EXPECT_EQ(posts, (std::vector<std::pair<bool, int32_t>>{{true, 54}, {false, 107}}));
  EXPECT_TRUE(bar->shown());  // until the slide is back
  t.Frames(30);
  EXPECT_FALSE(bar->shown());
  EXPECT_FALSE(km->uiCamera()->gameObject()->activeSelf());
  KeyboardManager::Close();  // closed already
  EXPECT_EQ(posts.size(), 2u);
}

// Each case feeds strokes to the engine's input, and MUpdate carries them to the focused field.
// The field needs a UIInputKV, because the cases move its cursor and read its text.
TEST_F(KeyboardManagerBuildTest, KeysTypedOnAPhysicalKeyboardEditTheFocusedField) {
  UIInputKV* kv = GiveChatBarATextField();
  km->Open(KeyboardType::Chat);
  ASSERT_EQ(km->focusedInputField.get(), ChatBar()->userInput.get());
  // Exactly one of the two pointers is set in each stroke; the other is null and skipped by the
  // loop.
  struct Stroke {
    const char* typed;  // text typed, or none for a key
    const char* key;
  };
  struct Case {
    const char* name;
    std::vector<Stroke> strokes;
    std::string text;
  };
  // In the full stop case, the second space turns the first one into a stop followed by a space.
  // In the last case, one character takes four UTF-8 bytes: the cursor steps left over "!", and
  // backspace must remove all four bytes together to leave "!".
  const Case cases[] = {
      {"letters", {{"hi", nullptr}}, "hi"},
      {"a double space types a full stop", {{"hi  ", nullptr}}, "hi. "},
      {"backspace", {{"abc", nullptr}, {nullptr, "backspace"}}, "ab"},
      {"left, then a letter", {{"abc", nullptr}, {nullptr, "left"}, {nullptr, "left"}, {"X", nullptr}}, "aXbc"},
      {"left, then delete", {{"ab", nullptr}, {nullptr, "left"}, {nullptr, "delete"}}, "a"},
      {"backspace on nothing", {{nullptr, "backspace"}}, ""},
      {"beyond the basic plane", {{"\xF0\x9F\x98\x80!", nullptr}, {nullptr, "left"}, {nullptr, "backspace"}}, "!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one field, so text and cursor both go back to the start.
    kv->SetText("");
    kv->SetCursorPos(0);
    for (const Stroke& s : c.strokes) {
      if (s.typed) Input::TypeText(s.typed);
      if (s.key) Input::SetKey(s.key, true);
      Step();
      // The key is released and a frame passes, so that the next stroke of the same key, as in the
      // two "left" strokes, counts as a new press and not as a held key.
      if (s.key) Input::SetKey(s.key, false);
      Step();
    }
    EXPECT_EQ(kv->text(), c.text);
  }
}

// Counts deletions by watching the text get shorter. Twelve letters lose one on the press, one at
// 0.5 s and five more up to 1.0 s, which is seven, so five letters remain.
TEST_F(KeyboardManagerBuildTest, AHeldKeyRepeatsAfterHalfASecondThenEveryTenth) {
  UIInputKV* kv = GiveChatBarATextField();
  km->Open(KeyboardType::Chat);
  kv->SetText("abcdefghijkl");
  kv->SetCursorPos(12);
  std::vector<float> fired;
  size_t length = kv->text().size();
  Input::SetKey("backspace", true);
  // The frame lets the press take effect before the start time is read, so the first poll happens
  // at 0.
  t.Frames(1);
  const float start = Engine::Time::time();
  // Polls before advancing, the other way round from Step, so that the first deletion is timed at
  // 0. The frames 0 to 100 include the one at 1.0 s, where the last repeat is due.
  for (int frame = 0; frame <= 100; ++frame) {  // 1 s of 0.01 s frames, the press included
    km->MUpdate();
    if (kv->text().size() < length) fired.push_back(Engine::Time::time() - start);
    length = kv->text().size();
    t.Frames(1);
  }
  Input::SetKey("backspace", false);
  const std::vector<float> expected = {0, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f};
  ASSERT_EQ(fired.size(), expected.size()) << ::testing::PrintToString(fired);
  // The tolerance is one frame of 0.01 s with a little room for float rounding.
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(fired[i], expected[i], 0.0101f) << i;
  EXPECT_EQ(kv->text(), "abcde");
}

// The labels are read from the Qwerty layout while the chat bar is the active one, which shows
// that shift reaches layouts that aren't on screen.
TEST_F(KeyboardManagerBuildTest, ShiftAndCapsLockReachEveryKey) {
  km->Open(KeyboardType::Chat);
  KeyboardKeyInfo shift;
  shift.isTypeable = false;
  shift.command = KeyboardKeyCommand::Shift;
  KeyboardKeyInfo letter;
  letter.keyString = "q";
  letter.keyString_alt = "Q";
  KeyboardManager::KeyPress(shift);
  EXPECT_EQ(RowLabels(*Layout(0), 1).front(), "Q");
  KeyboardManager::KeyPress(letter);  // types "Q", and a letter turns shift off
  EXPECT_EQ(RowLabels(*Layout(0), 1).front(), "q");
  KeyboardManager::KeyPress(letter);
  km->DoubleKeyPress(shift);  // caps lock stays on after a letter
  KeyboardManager::KeyPress(letter);
  KeyboardManager::KeyPress(letter);
  EXPECT_EQ(RowLabels(*Layout(0), 1).front(), "Q");
  // In order: "Q" with shift, "q" after shift has dropped, then "Q" twice under caps lock.
  EXPECT_EQ(ChatBar()->userInput->Text(), "QqQQ");
}

// Three ways for a line to go, in turn: to the local avatar, to the pack window when it is open,
// and to a report when the word check gives its worst answer.
TEST_F(KeyboardManagerBuildTest, TheChatBarSendsAfterTheWordCheckAndRunsItsChangeHandlerAgain) {
  auto* avatar = GameObject::Create("avatar")->AddComponent<Avatar_Local>();
  std::vector<std::string> heard;
  auto token = KeyboardChat::ChatInputChanged().Add([&](const std::string& s) { heard.push_back(s); });
  km->Open(KeyboardType::Chat);
  UI_UserInput* field = km->chatInputField.get();
  ChatManager::answer = ChatAdjustResult::Valid;
  field->SetText("hello @amy");  // the field's change handler strips "@" (mentions off)
  EXPECT_EQ(field->Text(), "hello amy");
  // Drops what SetText itself caused, so the later checks see only what sending does.
  heard.clear();
  km->Chat();
  EXPECT_EQ(avatar->chats, (std::vector<std::pair<std::string, int>>{{"hello amy", 0}}));
  EXPECT_EQ(field->Text(), "");
  // Sending empties the field. The list is cleared again so that only the delayed second run of
  // the handler is counted below.
  heard.clear();
  t.Frames(2);  // the first change handler again, after a zero delay
  EXPECT_EQ(heard, std::vector<std::string>{""});

  std::vector<std::string> pack;
  // An open pack window takes the line before the avatar does, which is why the avatar still has
  // one chat afterwards.
  KeyboardChat::Roads().packWindowOpen = [] { return true; };
  KeyboardChat::Roads().sendPackChat = [&](const std::string& s) { pack.push_back(s); };
  field->SetText("pack line");
  km->Chat();
  EXPECT_EQ(pack, std::vector<std::string>{"pack line"});
  EXPECT_EQ(avatar->chats.size(), 1u);

  ChatManager::answer = ChatAdjustResult::SuperNaughty;
  field->SetText("x");  // reported as typed, cleared, and the keyboard closes
  EXPECT_EQ(t.log().Count("Cmd: fsnw Params: ***"), 1u);  // offline: refused at the request entry
  EXPECT_EQ(field->Text(), "");
  EXPECT_FALSE(km->IsOpen());
  EXPECT_FALSE(t.log().Contains("hello"));
  // The event is static and the listener refers to a local list, so the listener has to go before
  // the list does.
  KeyboardChat::ChatInputChanged().Remove(token);
}

// The local user is number 77. The first number of a message is the user it is about, so the one
// for 78 gives no thought. The third is the risk: 4 picks one text and 3 the other.
TEST_F(KeyboardManagerBuildTest, ChatFilterWarningsAreHeardOnceBuiltAndOnlyForTheLocalPlayer) {
  auto* avatar = GameObject::Create("avatar")->AddComponent<Avatar_Local>();
  UserInfo::Me::SetUser(UserInfo::Create("Luna", UserNameStatus::Moderated, 77));
  FacilitatorWarningMessage mine(77, ChatSeverity::Medium, 4, 5);
  FacilitatorWarningMessage other(78, ChatSeverity::Medium, 4, 5);
  FacilitatorWarningMessage lowRisk(77, ChatSeverity::Medium, 3, 5);
  CoreMessageManager::SendMessage("Network.ucf", mine);
  CoreMessageManager::SendMessage("Network.ucf", other);
  CoreMessageManager::SendMessage("Network.ucf", lowRisk);
  // Localised "17431" (risk above 3) and "32666": without the chart each look-up is logged.
  ASSERT_EQ(avatar->thoughts.size(), 2u);
  EXPECT_EQ(t.log().Count("Unable to find Localization defID: 17431"), 1u);
  EXPECT_EQ(t.log().Count("Unable to find Localization defID: 32666"), 1u);
  // A severe warning about the local user is only logged here: the count of thoughts is still two
  // at the end.
  FacilitatorWarningMessage severe(77, ChatSeverity::Severe, 4, 5);
  CoreMessageManager::SendMessage("Network.ucf", severe);
  EXPECT_EQ(t.log().Count("Severe chat should NOT be handled here!"), 1u);
  // TearDown calls MOnDestroy once more, so the method must bear being called twice on one
  // manager.
  km->MOnDestroy();  // stops listening
  CoreMessageManager::SendMessage("Network.ucf", mine);
  EXPECT_EQ(avatar->thoughts.size(), 2u);
  // The current user is static and would otherwise be seen by the next test.
  UserInfo::Me::SetUser(nullptr);
}

// KeyboardManager::Close() does nothing while the keyboard is set to stay open. The field's close
// key lifts that setting first, so the closing goes through and is posted.
TEST_F(KeyboardManagerBuildTest, TheFieldsCloseKeyClosesEvenAKeyboardThatStaysOpen) {
  UIInputKV* kv = GiveChatBarATextField();
  km->Open(KeyboardType::Chat);
  km->SetAlwaysStayOpen(true);
  KeyboardKeyInfo close;
  close.isTypeable = false;
  close.command = KeyboardKeyCommand::Close;
  kv->KeyPress(close, false);
  EXPECT_FALSE(km->alwaysStayOpen());
  EXPECT_FALSE(km->IsOpen());
  EXPECT_EQ(posts.back(), (std::pair<bool, int32_t>{false, 107}));
}

// Outside the chat type, each poll looks at the selected object: one tagged "Keyboard" or carrying
// a text field keeps the keyboard open, another one closes it.
TEST_F(KeyboardManagerBuildTest, OutsideTheChatBarLosingTheSelectionClosesTheKeyboard) {
  km->Open(KeyboardType::Chat);
  // The requested type and the visible layout can differ: layoutType becomes Email while the chat
  // bar remains on screen.
  km->Open(KeyboardType::Email);  // an e-mail field asks: the chat bar stays the active layout
  EXPECT_EQ(KeyboardManager::layoutType, KeyboardType::Email);
  struct Case {
    const char* name;
    const char* tag;
    bool field;
    bool staysOpen;
  };
  // The cases run on one open keyboard and nothing reopens it between them, so the case that
  // closes it must be last.
  const Case cases[] = {
      {"a key of the keyboard", "Keyboard", false, true},
      {"another text field", "", true, true},
      {"anything else", "", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* selected = GameObject::Create(c.name);
    if (*c.tag) selected->SetTag(c.tag);
    if (c.field) selected->AddComponent<UIInputKV>();
    Engine::WidgetKit::SetSelectedObject(selected);
    Step();
    EXPECT_EQ(km->IsOpen(), c.staysOpen);
  }
  // In the chat bar nothing selected keeps it open.
  km->Open(KeyboardType::Chat);
  Step();
  EXPECT_EQ(Engine::WidgetKit::selectedObject(), nullptr);
  EXPECT_TRUE(km->IsOpen());
}

// A handler is run by its text name, and the result tells whether the name was known. An unknown
// one returns false and does nothing else.
TEST_F(KeyboardManagerBuildTest, HandlersAreFoundByNameInTheRegistry) {
  km->Open(KeyboardType::Chat);
  km->chatInputField->SetText("a@b");
  EXPECT_TRUE(KeyboardManager::RunHandler("OnChatInputChanged"));
  EXPECT_EQ(km->chatInputField->Text(), "ab");
  EXPECT_FALSE(KeyboardManager::RunHandler("DeleteEverything"));
}

// The actions and emotes windows find the key that opened them this way, and swap its icon.
TEST_F(KeyboardManagerBuildTest, AKeyRecordFindsItsWidgetOrTheFirstWithItsCommand) {
  KeyboardKeyInfo emote;
  emote.command = KeyboardKeyCommand::Emote;
  EXPECT_EQ(KeyboardManager::ActiveKeyWidget(emote), nullptr);  // no layout shown yet

  km->Open(KeyboardType::Chat);
  std::vector<UI_Keyboard_Key*> emoteKeys;
  // Entries of builtKeys can be null, hence the check before the record is read.
  for (const auto& k : ChatBar()->builtKeys)
    if (k && k->keyInfo.command == KeyboardKeyCommand::Emote) emoteKeys.push_back(k.get());
  ASSERT_FALSE(emoteKeys.empty());
  // Passes the widget's own record and not a copy; a copy would give the first emote key instead
  // of the last.
  EXPECT_EQ(KeyboardManager::ActiveKeyWidget(emoteKeys.back()->keyInfo), emoteKeys.back());  // its own record
  EXPECT_EQ(KeyboardManager::ActiveKeyWidget(emote), emoteKeys.front());                     // a copy: by command
  KeyboardKeyInfo tab;
  tab.command = KeyboardKeyCommand::PrevTab;
  EXPECT_EQ(KeyboardManager::ActiveKeyWidget(tab), nullptr);

  KeyboardManager::SetKeyIcon(emoteKeys.front(), KeyboardSkinID::MenuCloseIcon);
  EXPECT_EQ(emoteKeys.front()->keyInfo.skinIconID, KeyboardSkinID::MenuCloseIcon);
  KeyboardManager::SetKeyIcon(nullptr, KeyboardSkinID::EmoteIcon);  // a key gone: only the skin again
  EXPECT_EQ(emoteKeys.front()->keyInfo.skinIconID, KeyboardSkinID::MenuCloseIcon);
}

}  // namespace
