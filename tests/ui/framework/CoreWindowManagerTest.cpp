/*
 * Exercises the canvas window manager through its static calls: queueing by level, opening by id,
 * closing, sounds and depth, then the popups, close buttons and tab stops used with it. The
 * fixtures build on CoreWindowManagerTest, which sets up the canvas root, blocker and manager and
 * then starts the core. A test stores a template under UI/Windows/ plus an id, asks the manager
 * for that id and looks the window up again by it. Closed windows go at the end of a frame and
 * queued successors come in a later one, so the number of frames run matters.
 */
#include <cctype>
#include <stdexcept>

#include "WindowTestHost.h"
#include "core/audio/CoreAudioManager.h"
#include "core/audio/CoreAudioSource.h"
#include "engine/AssetBundle.h"
#include "engine/Canvas.h"
#include "engine/EventSystem.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "ui/framework/CanvasPopups.h"
#include "ui/framework/CoreWindowManager.h"
#include "ui/framework/OVControls.h"
#include "ui/framework/UI_CanvasRoot.h"
#include "ui/framework/UI_CloseButton.h"
#include "ui/framework/UI_OnSelected.h"
#include "ui/framework/UI_TabStop.h"
#include "ui/framework/UI_LoadingBlocker.h"
#include "ui/framework/UI_WindowButtonHandler.h"
#include "support/SourceTree.h"

namespace {

using uitest::Journal;
using Priority = CoreWindowManager::QueuePriority;

// Writes to the shared Journal before the base handler runs, so the order of callbacks and
// openings can be compared. Opened windows are copies of the template: throwOnOpen set there
// reaches them through the copy constructor. The using declaration keeps other OnOpen overloads of
// the base visible, which the override would hide.
class CanvasProbe : public UI_Window {
  KVRT_TYPE(CanvasProbe, UI_Window, "uitest.CanvasProbe")

 public:
  CanvasProbe() = default;
  CanvasProbe(const CanvasProbe& other) = default;
  bool throwOnOpen = false;
  using UI_Window::OnOpen;
  void OnOpen() override {
    Journal().push_back("OnOpen " + name());
    if (throwOnOpen) throw std::runtime_error("boom");
    UI_Window::OnOpen();
  }
};

class CoreWindowManagerTest : public uitest::WindowTest {
 protected:
  // The canvas root, the blocker and the manager are in place before the core starts. A manager
  // missing after the two frames ends the test here, since later static calls would do nothing
  // without it.
  void SetUp() override {
    root = UI_CanvasRoot::Build();
    blocker = UI_LoadingBlocker::Build();
    Engine::GameObject::Create("WindowManager")->AddComponent<WindowManager>();
    StartCore();
    t.Frames(2);
    ASSERT_NE(WindowManager::instance(), nullptr) << t.log().Dump();
  }
  // The key must be UI/Windows/ plus the id the test opens. The returned pointer is the template's
  // own component, so changes made to it count for windows opened afterwards.
  CanvasProbe* CanvasTemplate(const std::string& name, UI_Window::UILayer layer = UI_Window::UILayer::Window) {
    Engine::GameObject* go = Engine::GameObject::CreateTemplate(name);
    auto* w = go->AddComponent<CanvasProbe>();
    w->_uiLayer = layer;
    templates["UI/Windows/" + name] = go;
    return w;
  }
  static UI_Window* W(const std::string& id) { return CoreWindowManager::GetWindow(id); }
  static bool Shown(const std::string& id) { return W(id) && W(id)->IsOpen(); }
  // The id is captured by value because the callback may run frames later, once another window has
  // closed. The suffix records whether the window was already open at that moment.
  static void Queue(const std::string& id, Priority p) {
    CoreWindowManager::QueueWindow(id, static_cast<int32_t>(p), [id](UI_Window* w) {
      Journal().push_back("callback " + id + (w->IsOpenOrOpening() ? " open" : " closed"));
    });
  }
  void CloseAndSettle(const std::string& id) {
    CoreWindowManager::CloseWindow(id, true);
    t.Frames(1);  // destroyed at the end of the frame
  }

  UI_CanvasRoot* root = nullptr;
  UI_LoadingBlocker* blocker = nullptr;
};

TEST_F(CoreWindowManagerTest, QueuedWindowsOfOneLevelFollowEachOther) {
  CanvasTemplate("A");
  CanvasTemplate("B");
  Queue("A", Priority::Lowest);
  Queue("B", Priority::Lowest);
  EXPECT_TRUE(Shown("A"));
  EXPECT_EQ(W("B"), nullptr);
  CloseAndSettle("A");
  EXPECT_EQ(W("A"), nullptr) << "destroyed on close";
  // The close ran between frames: its deferred call joins at the end of the next frame and runs
  // in the one after, as a close made inside a frame runs in the next.
  EXPECT_EQ(W("B"), nullptr);
  t.Frames(1);
  EXPECT_TRUE(Shown("B"));
  const std::vector<std::string> want = {"callback A closed", "OnOpen A", "callback B closed", "OnOpen B"};
  EXPECT_EQ(Journal(), want) << "queued windows get their callback before Open";
}

// A queued window opens when no window at its own or a higher level is shown; lower ones do not
// hold it back. So B at High opens over A at Lowest, C at Low waits for B but not for A, and D at
// Lowest waits first for C and then for A, which shares its level.
TEST_F(CoreWindowManagerTest, HigherLevelsOpenOverLowerOnesAndServeDownwards) {
  for (const char* n : {"A", "B", "C", "D"}) CanvasTemplate(n);
  Queue("A", Priority::Lowest);
  Queue("B", Priority::High);
  EXPECT_TRUE(Shown("A"));
  EXPECT_TRUE(Shown("B")) << "a higher level opens at once";
  Queue("C", Priority::Low);
  EXPECT_EQ(W("C"), nullptr) << "B at a higher level is shown";
  CloseAndSettle("B");
  EXPECT_FALSE(Shown("C"));
  t.Frames(1);
  EXPECT_TRUE(Shown("C")) << "though A is still shown";
  EXPECT_TRUE(Shown("A"));
  Queue("D", Priority::Lowest);
  EXPECT_EQ(W("D"), nullptr) << "C at Low blocks Lowest";
  CloseAndSettle("C");
  // Long enough for the deferred call to have run, so D's absence is due to A and not to timing.
  t.Frames(2);
  EXPECT_EQ(W("D"), nullptr) << "A still holds Lowest";
  CloseAndSettle("A");
  t.Frames(1);
  EXPECT_TRUE(Shown("D"));
}

TEST_F(CoreWindowManagerTest, OpenByIdBlocksInputUntilTheDelayedAnimationStarts) {
  CanvasTemplate("Delayed")->_delayOpenAnimation = true;
  std::string seen;
  // The callback runs before OpenWindow returns, since seen is read on the next line. The order is
  // the reverse of queued windows, whose callback finds them closed.
  CoreWindowManager::OpenWindow("Delayed", [&](UI_Window* w) { seen = w->IsOpenOrOpening() ? "open" : "closed"; });
  EXPECT_EQ(seen, "open") << "windows opened by id get their callback after Open";
  UI_Window* w = W("Delayed");
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->OpenAnimationIsDelaying());
  EXPECT_TRUE(root->InputBlocked());
  EXPECT_TRUE(blocker->IsVisible());
  EXPECT_EQ(w->transform()->parent(), root->windowCanvas()->transform());
  t.Frames(3);
  EXPECT_FALSE(w->OpenAnimationIsDelaying());
  EXPECT_TRUE(w->IsOpen());
  EXPECT_FALSE(root->InputBlocked());
  EXPECT_FALSE(blocker->IsVisible());
}

TEST_F(CoreWindowManagerTest, BundleRoadFailuresAreLogged) {
  CanvasTemplate("Slow");
  // Held loads keep Slow between request and window: the second request meets a load in progress
  // and is logged, while ExistsOrIsLoading already answers true.
  holdLoads = true;
  CoreWindowManager::OpenWindow("Slow", nullptr);
  CoreWindowManager::OpenWindow("Slow", nullptr);
  EXPECT_TRUE(t.log().Contains("Window already loading: Slow"));
  EXPECT_TRUE(CoreWindowManager::ExistsOrIsLoading("Slow"));
  ReleaseHeld();
  t.Frames(1);
  EXPECT_TRUE(Shown("Slow"));
  holdLoads = false;

  // This template has no window component, so an object is loaded but no window is found in it.
  // The log can be read without a frame because loads are no longer held.
  templates["UI/Windows/Plain"] = Engine::GameObject::CreateTemplate("Plain");
  CoreWindowManager::OpenWindow("Plain", nullptr);
  EXPECT_TRUE(t.log().Contains("Unable to load bundled window: Plain"));
  EXPECT_TRUE(t.log().Contains("Window is NULL: Plain"));
  EXPECT_FALSE(root->InputBlocked()) << "every road ends unblocked";

  CanvasTemplate("Thrower")->throwOnOpen = true;
  CoreWindowManager::OpenWindow("Thrower", nullptr);
  EXPECT_TRUE(t.log().Contains("Error during window OnOpen: boom"));
}

TEST_F(CoreWindowManagerTest, OpenAndCloseSoundsPlayWhenTheStepsStart) {
  std::vector<std::string> sounds;
  // The watcher is a static hook with a reference to the local list, so it must be cleared before
  // the test returns. A fatal assertion placed before that line could skip the clearing.
  CoreAudioManager::playWatcher = [&](const std::string& call) { sounds.push_back(call); };
  CanvasProbe* tpl = CanvasTemplate("Loud");
  tpl->_openSoundSource = Engine::GameObject::Create("open")->AddComponent<CoreAudioSource>();
  tpl->_closeSoundSource = Engine::GameObject::Create("close")->AddComponent<CoreAudioSource>();
  CanvasTemplate("Quiet");
  CoreWindowManager::OpenWindow("Loud", nullptr);
  CoreWindowManager::OpenWindow("Quiet", nullptr);
  CoreWindowManager::OpenWindow("Loud", nullptr);  // already open: no second sound
  EXPECT_EQ(sounds, std::vector<std::string>{"PlayUISound open"});
  CoreWindowManager::CloseWindow("Quiet", false);
  CoreWindowManager::CloseWindow("Loud", false);
  CoreAudioManager::playWatcher = nullptr;
  EXPECT_EQ(sounds, (std::vector<std::string>{"PlayUISound open", "PlayUISound close"}));
}

TEST_F(CoreWindowManagerTest, CloseAllSparesTheIgnoredLayers) {
  using L = UI_Window::UILayer;
  const std::pair<const char*, L> windows[] = {{"W", L::Window}, {"O", L::Overlay}, {"P", L::Popup}, {"R", L::Recording}};
  for (const auto& [name, layer] : windows) {
    CanvasTemplate(name, layer);
    CoreWindowManager::OpenWindow(name, nullptr);
  }
  ASSERT_TRUE(Shown("W") && Shown("O") && Shown("P") && Shown("R"));
  // The first flag spares the Window layer; the other two are off, so the overlay, popup and
  // recording windows close and are gone after the frame.
  CoreWindowManager::CloseAllWindows(nullptr, true, false, false);
  t.Frames(1);
  EXPECT_TRUE(Shown("W"));
  for (const char* gone : {"O", "P", "R"}) {
    SCOPED_TRACE(gone);
    EXPECT_EQ(W(gone), nullptr);
  }
}

TEST_F(CoreWindowManagerTest, LayersStackInDepth) {
  for (const char* n : {"W1", "W2"}) {
    CanvasTemplate(n);
    CoreWindowManager::OpenWindow(n, nullptr);
  }
  CanvasTemplate("O1", UI_Window::UILayer::Overlay);
  CoreWindowManager::OpenWindow("O1", nullptr);
  // Far clip 1000: the window canvas at 990, the overlay 2 windows × 500 nearer.
  EXPECT_FLOAT_EQ(root->windowCanvas()->planeDistance, 990);
  // W1 and W2 take 500 each, so 990 - 1000 = -10. Within the window canvas W2, the second, stands
  // one step of 500 nearer.
  EXPECT_FLOAT_EQ(root->overlayCanvas()->planeDistance, -10);
  EXPECT_FLOAT_EQ(W("W2")->transform()->localPosition().z, -500);
  EXPECT_EQ(root->GetForwardMostWindow(nullptr), W("O1"));
  // The window passed in is left out of the search, which gives the one next behind it.
  EXPECT_EQ(root->GetForwardMostWindow(W("O1")), W("W2"));
}

// A plain TEST without the fixture, so no manager exists. Queueing logs a line, lookups give null
// and closing everything returns without effect.
TEST(CoreWindowManagerAbsentTest, OperationsWithoutTheManagerDoNothing) {
  TestRuntime t;
  CoreWindowManager::QueueWindow("A", 0, nullptr);
  EXPECT_TRUE(t.log().Contains("No canvas window manager: cannot queue A"));
  EXPECT_EQ(CoreWindowManager::GetWindow("A"), nullptr);
  EXPECT_EQ(CoreWindowManager::ToggleWindow("A"), nullptr);
  CoreWindowManager::CloseAllWindows(nullptr, false, false, false);
}

}  // namespace

namespace {

class CanvasPopupsTest : public CoreWindowManagerTest {};

// The body width follows the text height at width 300. 108 characters make 108 / 12 = 9 lines, 450
// high: above the first threshold of 300 but within the second of 600, so the width becomes 800.
// 168 characters make 14 lines, 700 high, above both thresholds, and the width is 300.
TEST_F(CanvasPopupsTest, OkPopupKeepsTemplateTextsAndSizesItsBodyByBucket) {
  templates["UI/Windows/UI_Window_OkPopup"] = UI_Window_OkPopup::BuildTemplate({{300, 500}, {600, 800}})->gameObject();
  struct Case {
    size_t characters;  // 12 a line at width 300 and font size 50: 9 lines are 450 high, 14 are 700
    float width;
  };
  for (const Case& c : {Case{108, 800}, Case{168, 300}}) {
    SCOPED_TRACE(c.characters);
    int oks = 0;
    CoreWindowManager::QueueOkWindow(std::string(c.characters, 'm'), Priority::Lowest, [&] { ++oks; });
    auto* popup = CoreWindowManager::GetWindow<UI_Window_OkPopup>("UI_Window_OkPopup");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->_titleText->text(), "Notice");
    EXPECT_EQ(popup->_okBtnText->text(), "OK");
    popup->_messageText->fontSize = 50;
    popup->RefreshBodySize();
    EXPECT_FLOAT_EQ(popup->_body->rect().width, c.width);
    popup->BtnClicked_Ok();
    EXPECT_EQ(oks, 1);
    // Both cases use one id, so the popup must be gone before the next case queues its own.
    t.Frames(1);
    EXPECT_EQ(CoreWindowManager::GetWindow("UI_Window_OkPopup"), nullptr) << "destroyed on close";
  }
}

TEST_F(CanvasPopupsTest, YesNoWithoutTitleHidesItsHeaderAndAnswersBeforeClosing) {
  templates["UI/Windows/UI_Window_YesNoPopup"] = UI_Window_YesNoPopup::BuildTemplate()->gameObject();
  std::string seen;
  // The handler looks its window up itself, so seen tells whether the answer came before the
  // close. Both have happened by the time BtnClicked_Response returns.
  UI_Window_YesNoPopup::OpenWindow("", "Sure?", "Yes!", "", [&](bool yes) {
    UI_Window* w = CoreWindowManager::GetWindow("UI_Window_YesNoPopup");
    seen = std::string(yes ? "yes" : "no") + (w && w->IsOpen() ? " while open" : " after close");
  });
  auto* popup = CoreWindowManager::GetWindow<UI_Window_YesNoPopup>("UI_Window_YesNoPopup");
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->_headerGroup->activeSelf());
  EXPECT_EQ(popup->_yesBtnText->text(), "Yes!");
  EXPECT_EQ(popup->_noBtnText->text(), "No");
  popup->BtnClicked_Response(true);
  EXPECT_EQ(seen, "yes while open");
  EXPECT_FALSE(popup->IsOpenOrOpening());
}

// The sample template bundles ("UI/Windows/UI_Window_OkPopup" is
// "android_ui_windows_ui_window_okpopup.bundle"): their members read, the buttons reach the
// popup's handlers by name.
class SamplePopupTemplatesTest : public CoreWindowManagerTest {
 protected:
  // Loads the sample bundle for an id and serves its object as that id's template, in place of one
  // built in code. The ids have mixed case and the file names are lower case, hence the
  // conversion; the cast to unsigned char is there because std::tolower is undefined for negative
  // values.
  void ServeSample(const std::string& id) {
    std::string file = "android_ui_windows_" + id + ".bundle";
    for (char& c : file) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    Engine::AssetBundle* bundle = Engine::AssetBundle::LoadFromFile(TestSupport::SampleBundlePath(file));
    ASSERT_NE(bundle, nullptr) << file;
    templates["UI/Windows/" + id] = bundle->LoadAsset<Engine::GameObject>(bundle->GetAllAssetNames().front());
    // false keeps the objects loaded from the bundle; with true the template just stored would be
    // destroyed too.
    bundle->Unload(false);
    ASSERT_NE(templates["UI/Windows/" + id], nullptr) << t.log().Dump();
  }
  // The path is relative to the popup's root transform. Null means either no such child or no
  // button on it.
  static Engine::Button* ButtonOf(UI_Window* popup, const char* path) {
    Engine::Transform* at = popup->transform()->Find(path);
    return at ? at->GetComponent<Engine::Button>() : nullptr;
  }
};

TEST_F(SamplePopupTemplatesTest, OkPopupReadsItsMembersAndItsButtonAnswers) {
  ServeSample("UI_Window_OkPopup");
  int oks = 0;
  CoreWindowManager::QueueOkWindow("Saved", Priority::Lowest, [&] { ++oks; });
  auto* popup = CoreWindowManager::GetWindow<UI_Window_OkPopup>("UI_Window_OkPopup");
  ASSERT_NE(popup, nullptr) << t.log().Dump();
  EXPECT_EQ(popup->uiLayer(), UI_Window::UILayer::Popup);
  EXPECT_EQ(popup->transform()->parent(), root->GetCanvas(UI_Window::UILayer::Popup, UI_Window_OkPopup::StaticType())->transform());
  ASSERT_TRUE(popup->_titleText && popup->_messageText && popup->_okBtnText && popup->_body && popup->_rootLayout);
  EXPECT_EQ(popup->_titleText->text(), "Notice");
  EXPECT_EQ(popup->_okBtnText->text(), "OK");
  EXPECT_EQ(popup->_messageText->text(), "Saved");
  EXPECT_TRUE(popup->_messageText->wrap);
  ASSERT_EQ(popup->_sizeBuckets.size(), 2u);
  EXPECT_FLOAT_EQ(popup->_sizeBuckets[1].heightThreshold, 600);
  EXPECT_FLOAT_EQ(popup->_sizeBuckets[1].width, 800);
  EXPECT_FLOAT_EQ(popup->_body->sizeDelta().x, 300) << "set through the rect transform's setter";
  EXPECT_FLOAT_EQ(popup->_body->rect().width, 300);
  // 12 characters a line at width 300 and font size 50: 9 lines are 450 high.
  popup->_messageText->SetText(std::string(108, 'm'));
  popup->_messageText->fontSize = 50;
  popup->RefreshBodySize();
  EXPECT_FLOAT_EQ(popup->_body->rect().width, 800);

  Engine::Button* ok = ButtonOf(popup, "Layout/btn_ok");
  ASSERT_NE(ok, nullptr);
  // Invoke goes through the button's listeners, so the packaged handler has to find the popup's
  // method by name; the tests on built templates call the method directly.
  ok->onClick.Invoke();
  EXPECT_EQ(oks, 1);
  EXPECT_FALSE(popup->IsOpenOrOpening());
  t.Frames(1);
  EXPECT_EQ(CoreWindowManager::GetWindow("UI_Window_OkPopup"), nullptr) << "destroyed on close";
}

TEST_F(SamplePopupTemplatesTest, YesNoButtonsAnswerTrueAndFalse) {
  ServeSample("UI_Window_YesNoPopup");
  struct Case {
    const char* button;
    const char* heard;
  } cases[] = {{"btn_yes", "yes while open"}, {"btn_no", "no while open"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    std::string heard;
    CoreWindowManager::QueueYesNoWindow("Leave?", "The den stays.", "", "", Priority::Lowest, [&](bool yes) {
      UI_Window* w = CoreWindowManager::GetWindow("UI_Window_YesNoPopup");
      heard = std::string(yes ? "yes" : "no") + (w && w->IsOpen() ? " while open" : " after close");
    });
    auto* popup = CoreWindowManager::GetWindow<UI_Window_YesNoPopup>("UI_Window_YesNoPopup");
    ASSERT_NE(popup, nullptr) << t.log().Dump();
    ASSERT_TRUE(popup->_headerGroup && popup->_titleText && popup->_yesBtnText && popup->_noBtnText);
    EXPECT_TRUE(popup->_headerGroup->activeSelf());
    EXPECT_EQ(popup->_titleText->text(), "Leave?");
    EXPECT_EQ(popup->_yesBtnText->text(), "Yes");
    EXPECT_EQ(popup->_noBtnText->text(), "No");
    Engine::Button* button = ButtonOf(popup, c.button);
    ASSERT_NE(button, nullptr);
    button->onClick.Invoke();
    EXPECT_EQ(heard, c.heard);
    t.Frames(1);
    EXPECT_EQ(CoreWindowManager::GetWindow("UI_Window_YesNoPopup"), nullptr);
  }
}

TEST_F(SamplePopupTemplatesTest, HandlerWithoutSuchAMethodOrWindowIsLoggedAndRunsNothing) {
  ServeSample("UI_Window_OkPopup");
  CoreWindowManager::QueueOkWindow("Saved", Priority::Lowest, nullptr);
  auto* popup = CoreWindowManager::GetWindow<UI_Window_OkPopup>("UI_Window_OkPopup");
  ASSERT_NE(popup, nullptr);
  auto* handler = ButtonOf(popup, "Layout/btn_ok")->GetComponent<UI_WindowButtonHandler>();
  ASSERT_NE(handler, nullptr);
  // The name is looked up when the handler runs, so a change made after the opening counts. This
  // popup has no such method: Run gives false, logs the names and leaves the popup open.
  handler->_method = "BtnClicked_Response";  // the yes/no popup's, not this one's
  EXPECT_FALSE(handler->Run());
  EXPECT_TRUE(t.log().Contains("UI_WindowButtonHandler on btn_ok: no handler BtnClicked_Response on UI_Window_OkPopup"));
  EXPECT_TRUE(popup->IsOpenOrOpening());

  Engine::GameObject* stray = Engine::GameObject::Create("btn_stray");
  // No window stands above this object, so even a valid method name finds nothing to run on. The
  // press itself must still come through with just a log line.
  stray->AddComponent<OVButton>();
  auto* loose = stray->AddComponent<UI_WindowButtonHandler>();
  loose->_method = "BtnClicked_Ok";
  stray->GetComponent<Engine::Button>()->onClick.Invoke();
  EXPECT_TRUE(t.log().Contains("UI_WindowButtonHandler on btn_stray: no handler BtnClicked_Ok (no window above)"));
}

class UI_CloseButtonTest : public CoreWindowManagerTest {
 protected:
  // A close button of `type` under `parent` (none: a free object), started next frame.
  UI_CloseButton* CloseButton(UI_CloseButton::CloseButtonType type, Engine::GameObject* parent) {
    Engine::GameObject* go = Engine::GameObject::Create("btn_close");
    if (parent) go->transform()->SetParent(parent->transform(), false);
    auto* closer = go->AddComponent<UI_CloseButton>();
    // Type and button are set before the frame in which the closer starts, because it then looks
    // for its window and adds its click listener. The id list and the popup flag are read at the
    // click, so a test may set them after this returns.
    closer->_closeButtonType = type;
    closer->_button = go->AddComponent<OVButton>();
    t.Frames(1);
    return closer;
  }
  void OpenLayers() {
    using L = UI_Window::UILayer;
    for (const auto& [name, layer] : {std::pair{"W", L::Window}, {"O", L::Overlay}, {"P", L::Popup}}) {
      CanvasTemplate(name, layer);
      CoreWindowManager::OpenWindow(name, nullptr);
    }
    ASSERT_TRUE(Shown("W") && Shown("O") && Shown("P"));
  }
};

TEST_F(UI_CloseButtonTest, ParentWindowClosesOnlyAWindowThatCanClose) {
  CanvasTemplate("W");
  CoreWindowManager::OpenWindow("W", nullptr);
  UI_Window* w = W("W");
  ASSERT_NE(w, nullptr);
  int closes = 0;
  w->OnCloseEvent.Add([&](UI_Window*) { ++closes; });
  UI_CloseButton* closer = CloseButton(UI_CloseButton::CloseButtonType::ParentWindow, w->gameObject());
  EXPECT_EQ(closer->_window.get(), w);
  // Starts the close without the button: the event has fired once, and the click then finds a
  // window that can no longer close and must not fire it again.
  w->OnClose(true);
  ASSERT_EQ(closes, 1);
  closer->_button->onClick.Invoke();  // already closing
  EXPECT_EQ(closes, 1);
  // Without a window above it the button gets no listener.
  UI_CloseButton* stray = CloseButton(UI_CloseButton::CloseButtonType::ParentWindow, nullptr);
  EXPECT_EQ(stray->_button->onClick.Count(), 0u);
}

TEST_F(UI_CloseButtonTest, SpecificAndAllWindowsFollowTheirLists) {
  struct Case {
    const char* what;
    UI_CloseButton::CloseButtonType type;
    std::vector<std::string> ids;
    bool includePopups;
    std::vector<std::string> left;
  };
  using T = UI_CloseButton::CloseButtonType;
  // An id with no window, such as missing, is passed over and the ids after it are still closed: P
  // and W go and O is left. For AllWindows the popup flag decides whether P goes.
  const Case cases[] = {
      {"specific", T::SpecificWindows, {"P", "missing", "W"}, true, {"O"}},
      {"all", T::AllWindows, {}, true, {}},
      {"all but popups", T::AllWindows, {}, false, {"P"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OpenLayers();
    UI_CloseButton* closer = CloseButton(c.type, nullptr);
    closer->_windowIDs = c.ids;
    closer->_includePopupLayer = c.includePopups;
    closer->_button->onClick.Invoke();
    t.Frames(2);
    std::vector<std::string> left;
    for (const char* id : {"W", "O", "P"})
      if (Shown(id)) left.push_back(id);
    EXPECT_EQ(left, c.left);
    // Closes what the case left, asking for ids already gone as well, so the next case opens the
    // three layers anew.
    for (const char* id : {"W", "O", "P"}) CoreWindowManager::CloseWindow(id, false);
    Engine::Object::Destroy(closer->gameObject());
    t.Frames(2);
  }
}

class UI_TabStopTest : public CoreWindowManagerTest {
 protected:
  UI_TabStop* Stop(const char* name, UI_TabStop::NavigationMode mode, Engine::Vector2 at) {
    Engine::GameObject* go = Engine::GameObject::Create(name);
    // Kept inactive until the mode, place and button are set, so the stop wakes with them in place
    // and not at AddComponent, before navigation is assigned.
    go->SetActive(false);
    go->transform()->SetParent(root->_windowCanvas->transform(), false);
    auto* rect = go->AddComponent<Engine::RectTransform>();
    rect->SetSizeDelta({100, 30});
    rect->SetAnchoredPosition(at);
    go->AddComponent<Engine::Image>();
    go->AddComponent<OVButton>();
    auto* stop = go->AddComponent<UI_TabStop>();
    stop->navigation = mode;
    go->SetActive(true);
    return stop;
  }
  static Engine::Selectable* Sel(UI_TabStop* s) { return s->GetComponent<Engine::Selectable>(); }
  // Shift is set before the frame runs, so that it is seen together with tab. The second frame
  // runs with both keys up, which makes the next Press a new key-down and not a held key.
  void Press(bool shift) {
    Engine::Input::SetKey("left shift", shift);
    Engine::Input::SetKey("tab", true);
    t.Frames(1);
    Engine::Input::SetKey("tab", false);
    Engine::Input::SetKey("left shift", false);
    t.Frames(1);
  }
  static Engine::GameObject* Selected() { return Engine::EventSystem::current()->currentSelectedGameObject(); }
};

TEST_F(UI_TabStopTest, ManualStopTakesTheFirstInteractableCandidate) {
  UI_TabStop* from = Stop("from", UI_TabStop::NavigationMode::Manual, {0, 0});
  UI_TabStop* a = Stop("a", UI_TabStop::NavigationMode::Manual, {0, -100});
  UI_TabStop* b = Stop("b", UI_TabStop::NavigationMode::Manual, {0, -200});
  Sel(a)->interactable = false;
  // a comes first in the list but is not interactable, so tab passes over it to b. manualPrevious
  // has no such test: shift and tab select a all the same.
  from->manualNextCandidates = {Sel(a), Sel(b)};
  from->manualPrevious = Sel(a);
  t.Frames(2);
  Engine::EventSystem::current()->SetSelectedGameObject(from->gameObject());
  Press(false);
  EXPECT_EQ(Selected(), b->gameObject());
  Engine::EventSystem::current()->SetSelectedGameObject(from->gameObject());
  Press(true);  // the direct previous is taken as it is
  EXPECT_EQ(Selected(), a->gameObject());
}

// The key reads as pressed for the whole frame. If the stop just selected also acted on it, one
// press would run from first to third, so the test expects a single step per press. The order
// comes from the y positions 100, 0 and -100.
TEST_F(UI_TabStopTest, OneTabPressMovesTheSelectionOnceAndShiftGoesBack) {
  UI_TabStop* first = Stop("first", UI_TabStop::NavigationMode::Vertical, {0, 100});
  UI_TabStop* second = Stop("second", UI_TabStop::NavigationMode::Vertical, {0, 0});
  UI_TabStop* third = Stop("third", UI_TabStop::NavigationMode::Vertical, {0, -100});
  t.Frames(2);
  Engine::EventSystem::current()->SetSelectedGameObject(first->gameObject());
  Press(false);
  EXPECT_EQ(Selected(), second->gameObject());
  Press(false);
  EXPECT_EQ(Selected(), third->gameObject());
  Press(true);
  EXPECT_EQ(Selected(), second->gameObject());
  t.Frames(3);  // no key: no move
  EXPECT_EQ(Selected(), second->gameObject());
}

TEST_F(UI_TabStopTest, SelectionEventsReachTheirObject) {
  UI_TabStop* a = Stop("a", UI_TabStop::NavigationMode::Vertical, {0, 0});
  UI_TabStop* b = Stop("b", UI_TabStop::NavigationMode::Vertical, {0, -100});
  std::vector<std::string> seen;
  // The component sits on a alone, so selecting b shows up as a's deselection and nothing more.
  // Both events come inside SetSelectedGameObject, as no frame runs.
  auto* onA = a->gameObject()->AddComponent<UI_OnSelected>();
  onA->onSelectedEvent.Add([&] { seen.push_back("select a"); });
  onA->onDeselectedEvent.Add([&] { seen.push_back("deselect a"); });
  Engine::EventSystem::current()->SetSelectedGameObject(a->gameObject());
  Engine::EventSystem::current()->SetSelectedGameObject(b->gameObject());
  EXPECT_EQ(seen, (std::vector<std::string>{"select a", "deselect a"}));
}

}  // namespace
