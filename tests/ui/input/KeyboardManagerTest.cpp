/*
 * Checks the parts of the on-screen keyboard that work without built layouts. Row widths and the
 * opened height are plain arithmetic and are called directly. The chat functions get the field as
 * a string that they edit in place, and their result says whether the keyboard should close. A
 * preset word-check answer decides each line's fate, and the avatar, the roads or the log show
 * where it went. The last tests run window keys against a window host, first straight on a field
 * and then through the manager.
 */
#include "ui/input/KeyboardManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/Avatar_Local.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "ui/input/UIInputKV.h"
#include "ui/input/UI_UserInput.h"
#include "net/replies/moderation/FacilitatorMessages.h"
#include "social/UI_Window_ProtectiveChat.h"
#include "support/TestRuntime.h"
#include "ui/framework/WindowTestHost.h"
#include "ui/input/KeyboardChat.h"
#include "ui/hud/UI_Window_Actions.h"
#include "ui/hud/UI_Window_Emotes.h"

namespace {

// The size is in key units, where one unit is 93 px in a row that isn't squeezed.
KeyboardKeyInfo SizedKey(const char* text, float size, KeyboardKeyCommand command = KeyboardKeyCommand::Letter) {
  KeyboardKeyInfo k;
  k.keyString = text;
  k.sizeMult = size;
  k.command = command;
  return k;
}

// A full row is 11 units of 93 px, 1023 px without the 12 px gaps. A shorter row gives the missing
// units to its space key if it has one, and a longer row makes the unit smaller.
TEST(KeyboardManagerTest, RowsGrowTheirSpaceKeyAndShareElevenUnits) {
  struct Case {
    const char* name;
    std::vector<KeyboardKeyInfo> keys;
    bool switchOn;
    std::vector<int32_t> widths;
    std::vector<int32_t> xs;
    int32_t rowX;
  };
  // Six keys of one unit and one of two. Only the text of the last key differs, so the two cases
  // show that the space character alone makes it grow.
  const auto eight = [](bool space) {
    std::vector<KeyboardKeyInfo> keys;
    for (int i = 0; i < 6; ++i) keys.push_back(SizedKey("a", 1));
    keys.push_back(SizedKey(space ? " " : "b", 2));
    return keys;
  };
  // Case one: the space key gets 2 + 3 = 5 units, 465 px. Its left edge is at 6 × 105 = 630 and
  // its centre at 630 + 232.5, cut to 862. The row is 1023 + 72 = 1095 px wide, so it starts at
  // −547.5, cut to −547. Case three: 1023 / 12 = 85.25, so 10.5 units give 895 px. Widths are
  // rounded, halves to even, while positions drop the fraction.
  const Case cases[] = {
      {"8 units with a space key", eight(true), true, {93, 93, 93, 93, 93, 93, 465},
       {46, 151, 256, 361, 466, 571, 862}, -547},
      {"8 units without one stays narrower", eight(false), true, {93, 93, 93, 93, 93, 93, 186},
       {46, 151, 256, 361, 466, 571, 723}, -408},
      {"12 units: 85.25 px each", {SizedKey("a", 10.5f), SizedKey("b", 1.5f)}, true, {895, 128}, {447, 971}, -517},
      {"92.5 px rounds to 92, 93.5 to 94", {SizedKey("a", 92.5f / 93), SizedKey(" ", 93.5f / 93), SizedKey("b", 9)}, true,
       {92, 94, 837}, {46, 151, 628}, -523},
      {"the switch key goes without the switch, the next one stays",
       {SizedKey("", 1, KeyboardKeyCommand::SwitchToCustom), SizedKey("", 10, KeyboardKeyCommand::SwitchToCustom)}, false,
       {930}, {465}, -465},
  };
  // Each case is copied because the table is const and LayoutRow gets a key list it may change.
  for (Case c : cases) {
    SCOPED_TRACE(c.name);
    const KeyboardManager::RowLayout row = KeyboardManager::LayoutRow(c.keys, c.switchOn);
    EXPECT_EQ(row.widths, c.widths);
    EXPECT_EQ(row.xs, c.xs);
    EXPECT_EQ(row.rowX, c.rowX);
  }
}

// The height is multiplied by 768 and divided by the first argument: 768 / 1536 × 425 = 212.5.
// With 768 the scale is 1 and the height comes back unchanged.
TEST(KeyboardManagerTest, TheOpenedHeightIsScaledToA768UnitScreen) {
  EXPECT_EQ(KeyboardManager::OpenedHeight(1536, 425), 212);  // 212.5: halves to even
  EXPECT_EQ(KeyboardManager::OpenedHeight(1536, 427), 214);  // 213.5
  EXPECT_EQ(KeyboardManager::OpenedHeight(768, 107), 107);
}

class KeyboardChatTest : public ::testing::Test {
 protected:
  // The avatar has to exist before a line is sent, since chats and thoughts go to the local avatar
  // when there is one.
  void SetUp() override {
    ChatManager::answer = ChatAdjustResult::Invalid;
    avatar = Engine::GameObject::Create("avatar")->AddComponent<Avatar_Local>();
  }
  // The answer is static, so a value left here would decide the word check in later tests.
  void TearDown() override { ChatManager::answer.reset(); }
  TestRuntime t;
  Avatar_Local* avatar = nullptr;
};

// Only a valid, non-blank line is sent and cleared. An invalid one stays for the player to edit,
// and the worst answer clears the field, reports the line and asks for the keyboard to close.
TEST_F(KeyboardChatTest, ALineGoesOutOnlyAfterTheWordCheck) {
  struct Case {
    ChatAdjustResult answer;
    std::string typed;
    std::string fieldAfter;
    bool closes;
    std::vector<std::pair<std::string, int>> said;
    bool reported;  // the severe-word notice reached the request entry (offline: refused there)
  };
  // The blank line keeps its spaces: trimming serves the test for emptiness and doesn't touch the
  // field.
  const Case cases[] = {
      {ChatAdjustResult::Valid, "  \t ", "  \t ", false, {}, false},  // blank after trimming: ignored
      {ChatAdjustResult::Invalid, "hello", "hello", false, {}, false},
      {ChatAdjustResult::SuperNaughty, "bad words", "", true, {}, true},
      {ChatAdjustResult::Valid, "hello", "", false, {{"hello", 0}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    ChatManager::answer = c.answer;
    avatar->chats.clear();
    // The log grows over all the cases, so each one compares against the count taken before it.
    const size_t before = t.log().Count("Cmd: fsnw Params: ***");
    std::string field = c.typed;
    EXPECT_EQ(KeyboardChat::Chat(field), c.closes);
    EXPECT_EQ(field, c.fieldAfter);
    EXPECT_EQ(avatar->chats, c.said);
    EXPECT_EQ(t.log().Count("Cmd: fsnw Params: ***") - before, c.reported ? 1u : 0u);
  }
  // What the player typed must not reach the log, whether it was sent, refused or reported.
  EXPECT_FALSE(t.log().Contains("hello"));
  EXPECT_FALSE(t.log().Contains("bad words"));
}

// The last argument switches mentions on. Without them "@amy hi @@" becomes "amy hi ", keeping the
// trailing space; with them "@amy" passes unchanged.
TEST_F(KeyboardChatTest, WithMentionsOffEveryAtSignGoes) {
  std::vector<std::string> heard;
  auto token = KeyboardChat::ChatInputChanged().Add([&](const std::string& s) { heard.push_back(s); });
  ChatManager::answer = ChatAdjustResult::Valid;
  std::string field = "@amy hi @@";
  EXPECT_FALSE(KeyboardChat::OnChatInputChanged(field, CommunicationMethod::Chat, false));
  EXPECT_EQ(field, "amy hi ");
  field = "@amy";
  KeyboardChat::OnChatInputChanged(field, CommunicationMethod::Chat, true);
  EXPECT_EQ(field, "@amy");
  ChatManager::answer = ChatAdjustResult::SuperNaughty;
  EXPECT_TRUE(KeyboardChat::OnChatInputChanged(field, CommunicationMethod::QUIB, true));
  EXPECT_EQ(field, "");
  // Listeners get the text after the signs are stripped. The reported line isn't announced at all,
  // so there are two entries for three calls.
  EXPECT_EQ(heard, (std::vector<std::string>{"amy hi ", "@amy"}));
  KeyboardChat::ChatInputChanged().Remove(token);
}

// The user is compared before the severity, so even a severe warning about user 7 leaves no log
// line. Of the two medium ones about the local user, both give a thought, whatever their risk.
TEST_F(KeyboardChatTest, WarningsAboutTheLocalPlayerAreAnswered) {
  const int32_t me = 42;
  KeyboardChat::OnFacilitatorWarning({me, ChatSeverity::Medium, 4, 0}, me, "");
  KeyboardChat::OnFacilitatorWarning({me, ChatSeverity::Medium, 3, 0}, me, "");
  KeyboardChat::OnFacilitatorWarning({7, ChatSeverity::Medium, 4, 0}, me, "");  // another user
  KeyboardChat::OnFacilitatorWarning({7, ChatSeverity::Severe, 4, 0}, me, "");
  ASSERT_EQ(avatar->thoughts.size(), 2u);
  EXPECT_EQ(t.log().Count("Severe chat should NOT be handled here!"), 0u);
  KeyboardChat::OnFacilitatorWarning({me, ChatSeverity::Severe, 4, 0}, me, "");
  EXPECT_EQ(t.log().Count("Severe chat should NOT be handled here!"), 1u);
}

// Uses no fixture, because the chat fixture creates an avatar, and that would take the line before
// the dungeon road.
TEST(KeyboardChatRoadsTest, WithoutALocalAvatarTheDungeonUiTakesTheLineAndTheThought) {
  TestRuntime t;
  ChatManager::answer = ChatAdjustResult::Valid;
  std::vector<std::string> said, thought;
  KeyboardChat::Roads().inDungeonLevel = [] { return true; };
  KeyboardChat::Roads().sendDungeonChat = [&](const std::string& s) { said.push_back(s); };
  KeyboardChat::Roads().showDungeonThought = [&](const std::string& s) { thought.push_back(s); };
  std::string field = "down the stairs";
  EXPECT_FALSE(KeyboardChat::Chat(field));
  EXPECT_EQ(field, "");
  KeyboardChat::OnFacilitatorWarning({42, ChatSeverity::Medium, 4, 0}, 42, "");
  EXPECT_EQ(said, std::vector<std::string>{"down the stairs"});
  EXPECT_EQ(thought.size(), 1u);
  // The field is submitted with no avatar and no dungeon, so the count of sent lines has to stay
  // at one.
  KeyboardChat::Roads().inDungeonLevel = [] { return false; };  // elsewhere the line goes nowhere
  field = "hello";
  KeyboardChat::Chat(field);
  EXPECT_EQ(said.size(), 1u);
  // The roads hold lambdas that refer to locals of this test, and no TearDown clears them here.
  KeyboardChat::Roads() = {};
  ChatManager::answer = ChatAdjustResult::Invalid;
}

// Adds nothing to the window host but a suite name of its own.
class KeyboardChatWindowTest : public uitest::WindowTest {};

// The warning about user 7 comes first, so if it opened a notice, the wrong line would show up in
// the checks below.
TEST_F(KeyboardChatWindowTest, AHighRiskWarningOpensTheProtectiveChatNoticeSetUpWithTheLine) {
  AddTemplate<UI_Window_ProtectiveChat>("UI_Window_ProtectiveChat");
  StartCore();
  KeyboardChat::OnFacilitatorWarning({7, ChatSeverity::High, 5, 7}, 42, "about someone else");
  KeyboardChat::OnFacilitatorWarning({42, ChatSeverity::High, 5, 42}, 42, "what I typed");
  // The notice isn't expected at once; it gets two frames to open.
  t.Frames(2);
  auto* notice = KVRTWindowManager::GetWindow<UI_Window_ProtectiveChat>("UI_Window_ProtectiveChat");
  ASSERT_NE(notice, nullptr) << t.log().Dump();
  EXPECT_EQ(notice->severity(), 3);
  EXPECT_EQ(notice->tag(), "42");
  EXPECT_EQ(notice->text(), "what I typed");
  EXPECT_FALSE(t.log().Contains("what I typed"));
}

// The keys go straight to a UIInputKV with no keyboard manager present, so the field itself has to
// handle them.
TEST_F(KeyboardChatWindowTest, TheFieldsWindowKeysToggleTheirWindowsAndTheSwitchKeyAsksFirst) {
  AddTemplate<UI_Window_Emotes>("UI_Window_Emotes");
  AddTemplate<UI_Window_Actions>("UI_Window_Actions");
  AddTemplate("UI_Window_RepostChat");
  AddPopupTemplate("UI_Popup_YesNo");
  StartCore();
  std::vector<bool> standalone;
  CoreMessageManager::AddListener("OnStandaloneKeyboardChanged", MessageCallback<StandaloneKeyboardChangeMessage>(
                                                                     [&](StandaloneKeyboardChangeMessage& m) {
                                                                       standalone.push_back(m.useStandalone);
                                                                     }));
  auto* field = Engine::GameObject::Create("field")->AddComponent<UIInputKV>();
  // Eight frames after each key let a window finish opening or closing before it is looked up.
  const auto press = [&](KeyboardKeyCommand command) {
    KeyboardKeyInfo key;
    key.isTypeable = false;
    key.command = command;
    field->KeyPress(key, false);
    t.Frames(8);
  };
  struct Case {
    KeyboardKeyCommand key;
    const char* window;
  };
  for (const Case c : {Case{KeyboardKeyCommand::Emote, "UI_Window_Emotes"}, Case{KeyboardKeyCommand::Action, "UI_Window_Actions"},
                       Case{KeyboardKeyCommand::RepostChat, "UI_Window_RepostChat"}}) {
    SCOPED_TRACE(c.window);
    press(c.key);
    EXPECT_NE(KVRTWindowManager::GetWindow(c.window), nullptr);
    press(c.key);
    EXPECT_EQ(KVRTWindowManager::GetWindow(c.window), nullptr);
  }

  // Opens a window first, so that the switch key has one to close.
  press(KeyboardKeyCommand::Action);
  press(KeyboardKeyCommand::SwitchToCustom);  // asks, and closes the actions window
  EXPECT_EQ(KVRTWindowManager::GetWindow("UI_Window_Actions"), nullptr);
  auto* popup = dynamic_cast<UIPopup*>(KVRTWindowManager::CurrentPopup());
  ASSERT_NE(popup, nullptr) << t.log().Dump();
  // The choice takes effect only on "yes": until then no message goes out. After it the preference
  // is stored as 1 and the message carries true.
  EXPECT_TRUE(standalone.empty());
  popup->_buttons[0]->Click();  // "btn_yes"
  EXPECT_EQ(Engine::PlayerPrefs::GetInt("UseCustomKeyboard", 0), 1);
  EXPECT_EQ(standalone, std::vector<bool>{true});
}

// The keys reach the focused field through the keyboard manager; each window key acts once,
// whichever widget the field types into.
TEST_F(KeyboardChatWindowTest, AFocusedFieldsWindowKeysActOnceThroughTheKeyboard) {
  AddTemplate<UI_Window_Emotes>("UI_Window_Emotes");
  AddTemplate<UI_Window_Actions>("UI_Window_Actions");
  AddTemplate("UI_Window_RepostChat");
  StartCore();
  auto* keyboard = Engine::GameObject::Create("KeyboardManager")->AddComponent<KeyboardManager>();
  // MStart isn't called, unlike in the build tests. The focus is set by hand below instead of
  // coming from a chat layout.
  keyboard->InitInternal();
  const auto press = [&](KeyboardKeyCommand command) {
    KeyboardKeyInfo key;
    key.isTypeable = false;
    key.command = command;
    KeyboardManager::KeyPress(key);
    t.Frames(8);
  };
  // Being found isn't enough: the window must also report itself open, so one that is still known
  // but closed counts as closed.
  const auto open = [](const char* id) {
    const KVRTWindow* window = KVRTWindowManager::GetWindow(id);
    return window && window->IsOpen();
  };
  // The first pass has a bare UI_UserInput and the second adds a UIInputKV to it, so both ways of
  // handling a key get the same checks.
  for (bool own : {false, true}) {
    SCOPED_TRACE(own ? "the game's own widget" : "the standard input");
    Engine::GameObject* go = Engine::GameObject::Create("field");
    auto* field = go->AddComponent<UI_UserInput>();
    if (own) field->inputKV = go->AddComponent<UIInputKV>();
    keyboard->focusedInputField = field;
    struct Case {
      KeyboardKeyCommand key;
      const char* window;
    };
    for (const Case c : {Case{KeyboardKeyCommand::Emote, "UI_Window_Emotes"}, Case{KeyboardKeyCommand::Action, "UI_Window_Actions"},
                         Case{KeyboardKeyCommand::RepostChat, "UI_Window_RepostChat"}}) {
      SCOPED_TRACE(c.window);
      press(c.key);
      EXPECT_TRUE(open(c.window)) << t.log().Dump();
      press(c.key);
      EXPECT_FALSE(open(c.window));
    }
    press(KeyboardKeyCommand::Action);
    keyboard->Open(KeyboardType::Chat);
    keyboard->SetAlwaysStayOpen(true);
    // Opening can move the focus to the chat bar's own field, so it is put back before the close
    // key is pressed.
    keyboard->focusedInputField = field;
    // One key has three effects: it lifts the stay-open setting, closes the keyboard and closes
    // the actions window opened above.
    press(KeyboardKeyCommand::Close);
    EXPECT_FALSE(keyboard->alwaysStayOpen());
    EXPECT_FALSE(keyboard->IsOpen());
    EXPECT_FALSE(open("UI_Window_Actions"));
    EXPECT_EQ(field->Text(), "") << "a window key types nothing";
    // The field of this pass goes away, and the next pass sets the focus to a new one before it
    // presses a key.
    Engine::Object::Destroy(go);
  }
  keyboard->DeinitInternal();
}

}  // namespace
