// The world game's small HUD on a live window manager: Return and the chat button open the chat
// keyboard (not over a window or popup, not on a Russian device without Russian chat), the
// social drawer slides, the drawer HUD follows the keyboard and hands the room's chat to the
// game's callbacks while enabled.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/CoreGlobalSettingsManager.h"
#include "core/LoadingManager.h"
#include "data/charts/LocalizationChartData.h"
#include "data/defs/LocalizationDef.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Transform.h"
#include "minigames/framework/WorldGameUIDrawer.h"
#include "minigames/framework/WorldGameUIManager.h"
#include "net/wire/XtReader.h"
#include "net/replies/XtRouter.h"
#include "net/replies/social/ChatMessages.h"
#include "social/UI_Window_BubbleChat.h"
#include "ui/framework/KVRTWindowManager.h"
#include "ui/framework/UIWindowId.h"
#include "ui/framework/WindowTestHost.h"
#include "ui/input/KeyboardManager.h"

namespace {

// The keyboard and loading managers are started by hand in SetUp and stopped by hand in TearDown,
// and the tests call MUpdate themselves, so the HUD reacts only at the points a test chooses.
class WorldGameUIManagerTest : public uitest::WindowTest {
 protected:
  void SetUp() override {
    StartCore();
    net_.Start();
    // The bubble chat window records its openings and closings in static lists; clearing them
    // before and after keeps the counts of one test out of the next.
    UI_Window_BubbleChat::Reset();
    keyboard_ = Engine::GameObject::Create("KeyboardManager")->AddComponent<KeyboardManager>();
    keyboard_->InitInternal();
    loading_ = Engine::GameObject::Create("LoadingManager")->AddComponent<LoadingManager>();
    loading_->InitInternal();
    // The chart holds a single text, the notice for a Russian device, so finding that wording in a
    // popup proves the text was looked up by this id.
    auto* texts = Engine::GameObject::Create("texts")->AddComponent<LocalizationChartData>();
    texts->SetInstance();
    auto notice = std::make_shared<LocalizationDef>();
    notice->defID = "43032";
    notice->localizedString = "No Russian chat here";
    texts->CacheDef(notice);
  }
  void TearDown() override {
    // The drawer test destroys the keyboard manager itself and clears the pointer, hence the
    // check.
    if (keyboard_) keyboard_->DeinitInternal();
    loading_->DeinitInternal();
    // The language is a static setting; left on Russian it would block the chat keyboard in later
    // tests.
    CoreGlobalSettingsManager::SetLanguage(Engine::SystemLanguage::English);
    UI_Window_BubbleChat::Reset();
    net_.Stop();
  }
  template <class T>
  T* Make() {
    // Works for any HUD component with these four public members. They are filled after
    // AddComponent, so a test must not run the HUD's update before Make returns.
    Engine::GameObject* go = Engine::GameObject::Create("WorldGameUI");
    T* ui = go->AddComponent<T>();
    ui->Group_HUD = Engine::GameObject::Create("Group_HUD");
    ui->groupSocialOpen = Engine::GameObject::Create("groupSocialOpen");
    ui->groupSocialClosed = Engine::GameObject::Create("groupSocialClosed");
    ui->tween = Engine::GameObject::Create("tween")->transform();
    return ui;
  }
  // The key goes down and a frame passes before the HUD looks at it. It is then released for
  // another frame, so the next call is a new press and not a key still held.
  void PressReturn(WorldGameUIManager* ui) {
    Engine::Input::SetKey("return", true);
    t.Frames(1);
    ui->MUpdate();
    Engine::Input::SetKey("return", false);
    t.Frames(1);
  }
  // Goes straight into the router without a connection, so the listeners have run by the time the
  // call returns and no frame is needed.
  static void Arrive(const std::string& line) { Xt::XtRouter::OnStringMessage(XtReader::Split(line)); }

  uitest::RecordingNetwork net_;
  KeyboardManager* keyboard_ = nullptr;
  LoadingManager* loading_ = nullptr;
};

TEST_F(WorldGameUIManagerTest, ReturnOpensTheChatKeyboardOnlyWithNoWindowOrPopupOpen) {
  auto* ui = Make<WorldGameUIManager>();
  AddTemplate("UI_Window_Probe");
  AddTemplate("UI_Popup_Probe", StackType::Popup);
  struct Case {
    const char* what;
    const char* open;  // a window opened first, or none
    bool opens;
  } cases[] = {{"a popup open", "UI_Popup_Probe", false}, {"a window open", "UI_Window_Probe", false},
               {"nothing open", nullptr, true}};
  // The blocked cases come first because nothing closes the keyboard afterwards: once the last
  // case has opened it, an IsOpen check could no longer show that Return was ignored.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.open) Open(c.open);
    PressReturn(ui);
    EXPECT_EQ(keyboard_->IsOpen(), c.opens);
    if (c.open) {
      KVRTWindowManager::CloseWindow(c.open, false, true);
      // Closing takes some frames; without them the next case could still count the old window as
      // open.
      t.Frames(4);
    }
  }
  EXPECT_EQ(KeyboardManager::layoutType, KeyboardType::Chat);
}

TEST_F(WorldGameUIManagerTest, ARussianDeviceWithoutRussianChatGetsTheNoticeInsteadOfTheKeyboard) {
  auto* ui = Make<WorldGameUIManager>();
  // The notice appears in the plain OK popup, so that template has to exist before the button is
  // clicked.
  AddPopupTemplate(std::string(UIWindowId::OK), {"btn_ok"});
  CoreGlobalSettingsManager::SetLanguage(Engine::SystemLanguage::Russian);
  ui->BtnClicked_Chat();
  t.Frames(3);
  EXPECT_FALSE(keyboard_->IsOpen());
  ASSERT_NE(Shown(), nullptr);
  EXPECT_NE(Shown()->_message->text.find("No Russian chat here"), std::string::npos) << Shown()->_message->text;
  // Dismissed before the second try, so that the language is the only thing left that could decide
  // whether the keyboard opens.
  Press("btn_ok");

  CoreGlobalSettingsManager::SetLanguage(Engine::SystemLanguage::English);
  ui->BtnClicked_Chat();
  EXPECT_TRUE(keyboard_->IsOpen());
}

TEST_F(WorldGameUIManagerTest, TheSocialDrawerSlidesClosedAndOpenAndItsLooksFollowAtTheEnd) {
  auto* ui = Make<WorldGameUIManager>();
  ASSERT_TRUE(ui->_drawerOpen) << "starts open";
  ui->BtnClicked_SocialDrawer();
  EXPECT_FALSE(ui->_drawerOpen);
  // A frame is 1/16 s, so two frames are 0.125 s and the drawer has to be strictly between 0 and
  // -220. The four frames further down make it 0.375 s, past the end of the slide.
  t.Frames(2);  // 0.125 s of 0.3 s
  EXPECT_LT(ui->tween->localPosition().y, 0.0f);
  EXPECT_GT(ui->tween->localPosition().y, -220.0f);
  EXPECT_TRUE(ui->groupSocialOpen->activeSelf()) << "the looks change when the slide ends";
  t.Frames(4);
  EXPECT_FLOAT_EQ(ui->tween->localPosition().y, -220.0f);
  EXPECT_FALSE(ui->groupSocialOpen->activeSelf());
  EXPECT_TRUE(ui->groupSocialClosed->activeSelf());

  ui->BtnClicked_SocialDrawer();
  // The two directions differ: closing keeps the open look until the slide ends, while opening
  // swaps the looks before the drawer has moved, so the contents are visible on the way up.
  EXPECT_TRUE(ui->groupSocialOpen->activeSelf()) << "opening shows the open look at once";
  EXPECT_FALSE(ui->groupSocialClosed->activeSelf());
  t.Frames(6);
  EXPECT_FLOAT_EQ(ui->tween->localPosition().y, 0.0f);
}

TEST_F(WorldGameUIManagerTest, TheButtonsOpenTheActionEmoteAndPhraseChatPickers) {
  auto* ui = Make<WorldGameUIManager>();
  ui->BtnClicked_BubbleChat();
  ui->BtnClicked_BubbleChatClose();
  // Comparing the whole list also proves that the close button did not open the window a second
  // time.
  EXPECT_EQ(UI_Window_BubbleChat::openings, (std::vector<UI_Window_BubbleChat::Opening>{{0, false}}));
  EXPECT_EQ(UI_Window_BubbleChat::closings, 1);
}

TEST_F(WorldGameUIManagerTest, TheDrawerHudFollowsTheKeyboardAndPassesChatToTheGameWhileEnabled) {
  auto* drawer = Make<WorldGameUIDrawer>();
  std::vector<std::string> heard;
  // Each callback writes its own prefix, so the one list shows which callback got a message and in
  // what order.
  drawer->OnChatTypedMessage = [&](const ChatTypedMessage& m) { heard.push_back("typed " + m.TypedMessage); };
  drawer->OnChatBubbleMessage = [&](const ChatBubbleMessage& m) { heard.push_back("bubble " + m.DefId); };
  drawer->OnAvatarEmote = [&](const ChatEmoteMessage& m) { heard.push_back("emote " + m.EmoteDefId); };
  drawer->MOnEnable();

  // The HUD's visibility is worked out anew in MUpdate and not pushed by the keyboard, so every
  // change of the keyboard needs an update before it shows.
  drawer->MUpdate();
  EXPECT_TRUE(drawer->Group_HUD->activeSelf());
  keyboard_->Open(KeyboardType::Chat);
  drawer->MUpdate();
  EXPECT_FALSE(drawer->Group_HUD->activeSelf()) << "hidden while the keyboard is open";
  KeyboardManager::Close();
  drawer->MUpdate();
  EXPECT_TRUE(drawer->Group_HUD->activeSelf());

  // The last field picks the callback: 0 is typed text, 1 a bubble and 2 an emote. For the emote
  // only the part before the bar is the id, so "55|x" is heard as 55.
  Arrive("uc%-1%7%hello%0");
  Arrive("uc%-1%7%3001%1");
  Arrive("uc%-1%8%55|x%2");
  EXPECT_EQ(heard, (std::vector<std::string>{"typed hello", "bubble 3001", "emote 55"}));

  drawer->MOnDisable();
  Arrive("uc%-1%7%again%0");
  EXPECT_EQ(heard.size(), 3u) << "no listener after disabling";

  keyboard_->DeinitInternal();
  // Destroyed at once, not at the end of a frame, so the next MUpdate already runs without a
  // manager.
  Engine::Object::DestroyImmediate(keyboard_->gameObject());
  // Tells TearDown that there is nothing left to stop.
  keyboard_ = nullptr;
  drawer->MUpdate();
  EXPECT_FALSE(drawer->Group_HUD->activeSelf()) << "no keyboard manager: hidden";
}

}  // namespace
