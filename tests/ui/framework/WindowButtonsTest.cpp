/*
 * Tests click behaviours and small utility windows against a running core. A test builds window
 * templates in code, opens copies of them through the window manager, presses buttons by calling
 * Click, and moves time on by running frames of 1/16 s. Results are read from the journal that
 * probe windows write to, from replaced window seams, or from the live window itself. Journal
 * counts add up over a whole test, so later expectations include earlier opens.
 */
#include "WindowTestHost.h"

#include "core/messaging/CoreMessageManager.h"
#include "engine/Collider.h"
#include "ui/framework/FrameworkWindows.h"
#include "ui/framework/WindowButtons.h"

namespace {

using namespace uitest;

// Matches whole entries, so "OnOpenComplete UI_Window_Old" is not counted as "OnOpen
// UI_Window_Old".
size_t Count(const std::vector<std::string>& journal, const std::string& step) {
  return static_cast<size_t>(std::count(journal.begin(), journal.end(), step));
}

Engine::GameObject* ChildOf(Engine::GameObject* parent, const std::string& name) {
  Engine::GameObject* go = Engine::GameObject::Create(name);
  go->transform()->SetParent(parent->transform(), false);
  return go;
}

class WindowButtonsTest : public WindowTest {
 protected:
  // Returns the behaviour on an object that is still inactive, so the caller can fill in its
  // fields before activating it. Each call also points button at the new object, so a test with
  // two behaviours clicks the one made last.
  template <class T>
  T* ButtonBehaviour(const std::string& name) {
    Engine::GameObject* go = Engine::GameObject::Create(name);
    go->SetActive(false);
    button = go->AddComponent<Engine::UIButton>();
    T* b = go->AddComponent<T>();
    return b;
  }
  Engine::UIButton* button = nullptr;
};

// The first two clicks fall in the same frame, so one open is logged. By the third click 3 + 1 = 4
// frames, or 0.25 s, have passed, which is beyond the tenth of a second, and the count goes to 2.
TEST_F(WindowButtonsTest, OpenOnClickIgnoresASecondClickWithinATenthOfASecond) {
  StartCore();
  AddTemplate("UI_Window_Target");
  auto* open = ButtonBehaviour<UIOpenOnClick>("Open");
  open->ToOpen = {"UI_Window_Target"};
  open->gameObject()->SetActive(true);
  button->Click();
  button->Click();
  t.Frames(3);
  EXPECT_EQ(Count(Journal(), "OnOpen UI_Window_Target"), 1u);
  KVRTWindowManager::CloseWindow("UI_Window_Target", false, false);
  t.Frames(1);
  button->Click();
  t.Frames(3);
  EXPECT_EQ(Count(Journal(), "OnOpen UI_Window_Target"), 2u);
}

TEST_F(WindowButtonsTest, OpenOnClickWaitsForTheLongestClosingWindow) {
  StartCore();
  AddTemplate("UI_Window_New");
  ProbeWindow* oldTpl = AddTemplate("UI_Window_Old");
  oldTpl->OpenTweenID = "old";
  // Half a second is 8 frames. The opening gets 2 + 10 = 12 frames to finish; the close is then
  // checked 3 frames after the click, still running, and at 3 + 8 = 11 frames (0.6875 s), done.
  oldTpl->CloseAnimDuration = 0.5f;
  AddOpenTween(oldTpl->gameObject(), "old", 0.5f);
  Open("UI_Window_Old");
  t.Frames(10);
  auto* swap = ButtonBehaviour<UIOpenOnClick>("Swap");
  // The unknown id has no window behind it and must not hold up the swap; the old window alone
  // sets the wait.
  swap->ToClose = {"UI_Window_Old", "UI_Window_Unknown"};
  swap->ToOpen = {"UI_Window_New"};
  swap->gameObject()->SetActive(true);
  button->Click();
  t.Frames(3);
  button->Click();  // ignored: the press is still being carried out
  EXPECT_EQ(Count(Journal(), "OnOpen UI_Window_New"), 0u);
  t.Frames(8);
  EXPECT_EQ(Count(Journal(), "OnCloseComplete UI_Window_Old"), 1u);
  t.Frames(2);
  EXPECT_EQ(Count(Journal(), "OnOpen UI_Window_New"), 1u);
  EXPECT_FALSE(swap->mPressed);

  // Nothing registered to close: the windows open at once.
  auto* direct = ButtonBehaviour<UIOpenOnClick>("Direct");
  direct->ToClose = {"UI_Window_Gone"};
  direct->ToOpen = {"UI_Window_Old"};
  direct->gameObject()->SetActive(true);
  button->Click();
  t.Frames(2);
  EXPECT_EQ(Count(Journal(), "OnOpen UI_Window_Old"), 2u);
}

TEST_F(WindowButtonsTest, CloseButtonCountsDownAndBlocksClosingMeanwhile) {
  StartCore();
  ProbeWindow* tpl = AddTemplate("UI_Window_Timer");
  Engine::GameObject* btn = ChildOf(tpl->gameObject(), "btn_close");
  // Kept inactive while the group and the label are attached, so the close button first wakes with
  // its references set.
  btn->SetActive(false);
  btn->AddComponent<Engine::UIButton>();
  auto* close = btn->AddComponent<UICloseButton>();
  close->_groupNotAvailable = ChildOf(btn, "NotYet");
  close->_notAvailableTimer = ChildOf(btn, "Count")->AddComponent<Engine::UILabel>();
  btn->SetActive(true);
  ProbeWindow* w = Open("UI_Window_Timer");
  ASSERT_NE(w, nullptr);
  // The window on show is a copy of the template, so the count is read from the copy's close
  // button; close still points at the template's.
  auto* live = w->GetComponentInChildren<UICloseButton>();
  Engine::UIButton* liveButton = live->GetComponent<Engine::UIButton>();
  std::vector<std::string> shown{live->_notAvailableTimer->text};
  for (int second = 0; second < 2; ++second) {
    // Sixteen frames are one second, so the label is read about 0, 1 and 2 s into the count. The
    // later wait of 17 frames brings the total to 2 + 32 + 17 = 51 frames, 3.1875 s, just past the
    // three seconds.
    t.Frames(16);
    shown.push_back(live->_notAvailableTimer->text);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1"}));
  liveButton->Click();
  EXPECT_TRUE(w->IsOpen());
  t.Frames(17);
  EXPECT_FALSE(live->_groupNotAvailable->activeSelf());
  liveButton->Click();
  EXPECT_FALSE(w->IsOpen());
}

TEST_F(WindowButtonsTest, SpecificWindowsAndHudButtons) {
  StartCore();
  AddTemplate("UI_Window_One");
  AddTemplate("UI_Window_Two");
  ProbeWindow* one = Open("UI_Window_One");
  ProbeWindow* two = Open("UI_Window_Two");
  auto* closer = ButtonBehaviour<UICloseButton_SpecificWindows>("CloseSome");
  closer->windowID = {"UI_Window_One", ""};
  closer->gameObject()->SetActive(true);
  button->Click();
  EXPECT_FALSE(one->IsOpen());
  EXPECT_TRUE(two->IsOpen());

  int heard = 0;
  // The message is delivered inside Click, so heard is checked without running a frame.
  CoreMessageManager::AddListener("OnHUDButtonPress", [&](Message&) { ++heard; });
  auto* hud = ButtonBehaviour<UIHUDButton>("Hud");
  hud->gameObject()->SetActive(true);
  button->Click();
  EXPECT_EQ(heard, 1);
}

class FrameworkWindowsTest : public WindowTest {};

TEST_F(FrameworkWindowsTest, NotificationShowsImageAndButtonOnlyWhenGivenAndSlidesAway) {
  StartCore();
  auto* tpl = AddTemplate<UI_Window_Notification>(UI_Window_Notification::_windowId);
  Engine::GameObject* slide = ChildOf(tpl->gameObject(), "Slide");
  tpl->tween = slide->transform();
  tpl->label = ChildOf(slide, "Text")->AddComponent<Engine::UILabel>();
  tpl->texture = ChildOf(slide, "Image")->AddComponent<Engine::UITexture>();
  tpl->groupButton = ChildOf(slide, "Button");
  tpl->labelButton = ChildOf(tpl->groupButton.get(), "Label")->AddComponent<Engine::UILabel>();
  std::vector<std::string> iconsAsked;
  // Stands in for fetching the image: it notes the id asked for and reports arrival at once, so
  // the picture can show within the few frames run below.
  WindowSeams::Get().setIconUsingImageDefID = [&](Engine::UITexture*, const std::string& id, std::function<void()> arrived) {
    iconsAsked.push_back(id);
    arrived();
  };
  // An id of "-1" asks for no image. The second case has a button text but no action and so gets
  // no button; the third has an action and still gets none, so an action alone is not enough.
  struct Case {
    const char* image;
    bool action;
    const char* buttonText;
    bool showsImage, showsButton;
  } cases[] = {{"-1", true, "Go", false, true}, {"", false, "Go", false, false}, {"77", true, "", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.image);
    std::function<void()> action = c.action ? std::function<void()>([] {}) : nullptr;
    UI_Window_Notification::OpenWindow("[ff0000]Hi[-]", c.image, 0.25f, c.buttonText, action);
    t.Frames(2);
    auto* n = UI_Window_Notification::instance();
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->texture->gameObject()->activeSelf(), c.showsImage);
    EXPECT_EQ(n->groupButton->activeSelf(), c.showsButton);
    EXPECT_EQ(n->label->color, Engine::Color::white());
    // With the 2 frames above this makes 10 frames, 0.625 s, enough for the slide to bring the
    // panel to y 0.
    t.Frames(8);
    EXPECT_FLOAT_EQ(n->tween->localPosition().y, 0);
    t.Frames(16);  // stays a quarter second, slides out and closes
    EXPECT_EQ(UI_Window_Notification::instance(), nullptr);
  }
  EXPECT_EQ(iconsAsked, (std::vector<std::string>{"77"}));
}

TEST_F(FrameworkWindowsTest, BlankWindowShowsTheActorsAgainBeforeItsCloseCallback) {
  StartCore();
  AddTemplate<UI_Window_Empty>(UI_Window_Empty::_windowId);
  std::vector<std::string> steps;
  WindowSeams::Get().toggleActors = [&](bool on) { steps.push_back(on ? "actors on" : "actors off"); };
  // Without hiding, the actors are not touched at all. With it they go off before the open
  // callback and are back before the close callback, so code in onClose finds them switched on.
  for (bool hide : {false, true}) {
    SCOPED_TRACE(hide);
    steps.clear();
    UI_Window_Empty::OpenWindow([&] { steps.push_back("onOpen"); }, [&] { steps.push_back("onClose"); }, hide);
    t.Frames(2);
    EXPECT_NE(UI_Window_Empty::instance(), nullptr);
    UI_Window_Empty::CloseWindow();
    t.Frames(1);
    const std::vector<std::string> expected =
        hide ? std::vector<std::string>{"actors off", "onOpen", "actors on", "onClose"}
             : std::vector<std::string>{"onOpen", "onClose"};
    EXPECT_EQ(steps, expected);
    EXPECT_EQ(UI_Window_Empty::instance(), nullptr);
  }
}

TEST_F(FrameworkWindowsTest, FadeEnablesItsBlockerOnlyWhileOpen) {
  StartCore();
  auto* tpl = AddTemplate<UI_Window_Fade>("UI_Window_Fade_screen", StackType::HUD);
  auto* collider = ChildOf(tpl->gameObject(), "Blocker")->AddComponent<Engine::BoxCollider>();
  collider->SetEnabled(false);
  tpl->_inputBlocker = collider;
  auto* fade = Open<UI_Window_Fade>("UI_Window_Fade_screen");
  ASSERT_NE(fade, nullptr);
  ASSERT_TRUE(fade->_inputBlocker);
  EXPECT_NE(fade->_inputBlocker.get(), collider) << "the copy's own collider";
  EXPECT_TRUE(fade->_inputBlocker->enabled());
  // The blocker goes off within this call; no frame is run before the check.
  fade->Close();
  EXPECT_FALSE(fade->_inputBlocker->enabled());
}

TEST_F(FrameworkWindowsTest, ParticleOverlayWithoutStarsClosesAfterItsTemplateDuration) {
  StartCore();
  auto* tpl = AddTemplate<UI_Popup_Particles>("UI_Popup_Particles", StackType::Popup);
  // Half a second is 8 frames: the overlay is still open after 2 and gone after 2 + 10 = 12.
  tpl->duration = 0.5f;
  bool opened = false;
  UI_Popup_Particles::Open(UI_Popup_Particles::Style::None, [&] { opened = true; });
  t.Frames(2);
  EXPECT_TRUE(opened);
  auto* p = KVRTWindowManager::GetWindow<UI_Popup_Particles>("UI_Popup_Particles");
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->IsOpen());
  t.Frames(10);
  EXPECT_EQ(KVRTWindowManager::GetWindow("UI_Popup_Particles"), nullptr);
}

}  // namespace
