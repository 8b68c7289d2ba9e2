/*
 * Follows single windows through opening, closing, the back key, stack depths, tabs, sounds and
 * skins. SceneWindow gives a registered window that is closed and can be opened again after a
 * close; BundleWindow gives one that is already opening and is destroyed after its close. Windows
 * write their steps into the shared Journal, and tests run a set number of frames and then look at
 * what has or has not been written. Timing matters: an open tween delays the completion step,
 * while a window without one completes inside the call.
 */
#include "WindowTestHost.h"

#include <span>

#include "actors/Avatar_Local.h"
#include "core/audio/CoreAudioManager.h"
#include "core/audio/CoreAudioSource.h"
#include "engine/AssetBundle.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Texture2D.h"
#include "support/BundleBytes.h"
#include "core/routines/GCR.h"
#include "world/ConditionalEventManager.h"
#include "world/RoomManager.h"
#include "engine/WidgetKitInput.h"
#include "support/client/NetHarness.h"
#include "ui/framework/SingletonUIWindow.h"
#include "ui/framework/UIToggleWindow.h"
#include "ui/framework/UIWindowStack.h"
#include "ui/inventory/UI_Btn_InventorySearch.h"

namespace {

using namespace uitest;

// Tells only that a step occurred, not when or how often. Tests that care about the order compare
// the whole journal.
bool Logged(const std::vector<std::string>& journal, const std::string& step) {
  return std::find(journal.begin(), journal.end(), step) != journal.end();
}

class KVRTWindowTest : public WindowTest {
 protected:
  // A window of the scene (not from the bundles) with an open tween of `seconds` under id `id`;
  // it wakes, deactivates itself at start and is registered.
  ProbeWindow* SceneWindow(const std::string& name, const std::string& id = "", float seconds = 0.5f) {
    Engine::GameObject* go = Engine::GameObject::Create(name);
    go->AddComponent<Engine::UIPanel>();
    auto* w = go->AddComponent<ProbeWindow>();
    // The id and its tween are given before any frame runs, so both are there when the window
    // starts.
    w->OpenTweenID = id;
    if (!id.empty()) AddOpenTween(go, id, seconds);
    t.Frames(2);
    KVRTWindowManager::AddWindow(w);
    return w;
  }
  // The same from the bundles: placed in "Windows", destroyed when its close completes.
  ProbeWindow* BundleWindow(const std::string& name, const std::string& id, float seconds = 0.5f) {
    ProbeWindow* tpl = AddTemplate(name);
    // Id and tween go on the template, since Open returns a copy that begins to open with what the
    // template had.
    tpl->OpenTweenID = id;
    AddOpenTween(tpl->gameObject(), id, seconds);
    return Open(name);
  }
};

TEST_F(KVRTWindowTest, WithoutAnOpenTweenTheOpenCompletesInsideOpen) {
  StartCore();
  // The id "0" counts as no tween, just like an empty one.
  for (const char* id : {"", "0"}) {
    SCOPED_TRACE(id);
    ProbeWindow* w = SceneWindow(std::string("UI_Window_Plain") + id);
    w->OpenTweenID = id;
    Journal().clear();
    w->Open(false);
    // No frame has run since Open, so both steps came from within the call.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"OnOpen " + w->name(), "OnOpenComplete " + w->name()}));
    EXPECT_TRUE(w->IsOpen());
    EXPECT_FALSE(w->IsAnimating());
  }
}

TEST_F(KVRTWindowTest, CloseWhileOpeningRunsTheTweenBackAndCompletesOneDurationLater) {
  StartCore();
  ProbeWindow* w = BundleWindow("UI_Window_Anim", "anim");
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->IsOpening());
  EXPECT_FALSE(Logged(Journal(), "OnOpenComplete UI_Window_Anim"));
  t.Frames(2);  // about 0.25 s into the half-second open
  w->Close();
  EXPECT_TRUE(w->IsClosing());
  EXPECT_TRUE(w->LongestOpenTween()->IsBackwards());
  t.Frames(6);  // the backwards run has reached the start; the completion waits for the full duration
  EXPECT_FALSE(w->LongestOpenTween()->IsPlaying());
  EXPECT_FALSE(Logged(Journal(), "OnCloseComplete UI_Window_Anim"));
  // Sixteen frames measure as 1.0 in the duration test below, so the half-second tween takes
  // eight. After six frames the completion is still due, and after ten it has come.
  t.Frames(4);
  EXPECT_TRUE(Logged(Journal(), "OnCloseComplete UI_Window_Anim"));
  // The close replaces the pending completion of the open, so an opening that was cut short never
  // reports itself complete.
  EXPECT_FALSE(Logged(Journal(), "OnOpenComplete UI_Window_Anim"));
  t.Frames(1);
  EXPECT_EQ(KVRTWindowManager::GetWindow("UI_Window_Anim"), nullptr);  // destroyed on close
}

TEST_F(KVRTWindowTest, ReopeningDuringTheCloseCancelsIt) {
  StartCore();
  ProbeWindow* w = BundleWindow("UI_Window_Back", "back");
  t.Frames(12);
  ASSERT_TRUE(Logged(Journal(), "OnOpenComplete UI_Window_Back"));
  w->Close();
  t.Frames(2);
  ASSERT_TRUE(w->IsClosing());
  w->Open(false);
  EXPECT_TRUE(w->IsOpening());
  // Twenty frames outlast both the cancelled close and the new open. A close completion that was
  // still pending would show in the journal and destroy this window.
  t.Frames(20);
  EXPECT_FALSE(Logged(Journal(), "OnCloseComplete UI_Window_Back"));
  EXPECT_TRUE(w->IsOpen());
  EXPECT_TRUE(w->gameObject()->activeSelf());
}

TEST_F(KVRTWindowTest, ForcedCloseOfAClosedWindowStillRaisesBothCloseEvents) {
  StartCore();
  ProbeWindow* w = SceneWindow("UI_Window_Shut");
  ASSERT_FALSE(w->gameObject()->activeSelf());
  std::vector<std::string> events;
  w->OnCloseEvent.Add([&](KVRTWindow*) { events.push_back("close"); });
  w->OnCloseCompleteEvent.Add([&](KVRTWindow*) { events.push_back("complete"); });
  // A plain close of a closed window does nothing. The forced one below skips that check and
  // raises both events within the call.
  w->Close();
  EXPECT_TRUE(events.empty());
  w->Close(true, false);
  EXPECT_EQ(events, (std::vector<std::string>{"close", "complete"}));
  EXPECT_FALSE(w->gameObject()->activeSelf());
}

TEST_F(KVRTWindowTest, ClosedEventCarriesTheOpenDurationAndPopupsAreNotLogged) {
  StartCore();
  ProbeWindow* w = SceneWindow("UI_Window_Timed");
  w->Open(false);
  // Sixteen frames give the duration of 1.0 expected below.
  t.Frames(16);
  w->Close();
  ProbeWindow* unlogged = SceneWindow("UI_Window_Unlogged");
  // Marks the window open without going through Open, so no opening time is recorded and the close
  // reports -1.0 as its duration.
  unlogged->SetIsOpen(true);
  unlogged->Close(true, false);
  std::vector<std::pair<std::string, double>> closed;
  for (const auto& e : t.remoteAnalytics().events)
    if (e.name == "window_closed")
      closed.emplace_back(TestSupport::RemoteText(e, "window_name"),
                          std::get<double>(*TestSupport::RemoteParam(e, "duration")));
  EXPECT_EQ(closed, (std::vector<std::pair<std::string, double>>{{"UI_Window_Timed", 1.0}, {"UI_Window_Unlogged", -1.0}}));

  AddPopupTemplate("UI_Popup_Quiet");
  UIPopup* popup = Open<UIPopup>("UI_Popup_Quiet");
  ASSERT_NE(popup, nullptr);
  popup->Close();
  t.Frames(1);
  // Looks at events of every name, so this covers the opening of the popup as well as its closing.
  for (const auto& e : t.remoteAnalytics().events) EXPECT_NE(TestSupport::RemoteText(e, "window_name"), "UI_Popup_Quiet");
}

TEST_F(KVRTWindowTest, OpenSendsTheEmoteClosesTheKeyboardAndAsksForARecheck) {
  StartCore();
  auto* real = Engine::GameObject::Create("RealServerManager")->AddComponent<TestSupport::RecordingRealServer>();
  real->InitInternal();
  auto* network = Engine::GameObject::Create("NetworkManager")->AddComponent<NetworkManager>();
  network->InitInternal();
  network->Init();
  // In this mode the emote messages reach the recording server, whose list is checked below.
  network->SetServerMode(ServerMode::RealServer);
  KeyboardManager::SetExists(true);
  auto* conditionals = Engine::GameObject::Create("ConditionalEventManager")->AddComponent<ConditionalEventManager>();
  conditionals->InitInternal();
  conditionals->Init();
  Engine::RecordingLogSink log;
  Engine::Debug::AddSink(&log);
  auto* avatar = Engine::GameObject::Create("Avatar")->AddComponent<Avatar_Local>();
  // The avatar shows the same emote that the window names. Closing the window clears it, and
  // opening alone leaves it on.
  avatar->emoteShown = true;
  avatar->activeEmote = "42";
  ProbeWindow* w = SceneWindow("UI_Window_Emote");
  w->activeEmoteDefID = "42";
  ProbeWindow* keeps = SceneWindow("UI_Window_KeepKeys");
  keeps->doNotCloseKeyboardOnOpen = true;
  w->Open(false);
  keeps->Open(false);
  EXPECT_TRUE(avatar->emoteShown);
  w->Close(false, false);
  EXPECT_FALSE(avatar->emoteShown);
  EXPECT_EQ(avatar->activeEmote, "");
  // Opening sends the window's emote id and closing sends "-1". The second window names no emote
  // and adds no message.
  EXPECT_EQ(real->messages, (std::vector<std::pair<std::string, int32_t>>{{"42%2", -2}, {"-1%2", -2}}));
  // Two windows were opened, but the second asked to keep the keyboard.
  EXPECT_EQ(KeyboardManager::CloseCount(), 1);
  // The sink is a local object, so it must be taken out before the test ends. What it recorded can
  // still be counted.
  Engine::Debug::RemoveSink(&log);
  EXPECT_EQ(log.Count("#Conditional# Check in 2 s"), 2u) << "each opening asks for a check";
  EXPECT_EQ(log.Count("#Conditional# Check in 0.5 s"), 1u) << "the closing too";
  // Taken down in the reverse of the set-up order: the conditional events, then the network, then
  // the server behind it.
  conditionals->DeinitInternal();
  network->MOnDestroy();
  network->DeinitInternal();
  real->DeinitInternal();
  Engine::Object::DestroyImmediate(network->gameObject());
  Engine::Object::DestroyImmediate(real->gameObject());
}

TEST_F(KVRTWindowTest, BackKeyRunsTheTopWindowsActionUnlessItAnimatesOrASearchIsOn) {
  StartCore();
  ProbeWindow* custom = SceneWindow("UI_Window_Custom");
  custom->backButtonBehavior = BackButtonBehavior::Custom;
  custom->Open(false);
  // With the Custom behavior the key only calls the window's handler, and closing is left to that
  // handler.
  PressBack();
  EXPECT_TRUE(Logged(Journal(), "OnBackButton UI_Window_Custom"));
  EXPECT_TRUE(custom->IsOpen());

  Engine::GameObject* searchObject = Engine::GameObject::Create("Search");
  searchObject->AddComponent<Engine::UIInput>();
  auto* search = searchObject->AddComponent<UI_Btn_InventorySearch>();
  t.Frames(1);
  // Switches the search on. The next back press is then used up by ending the search, and the
  // window on top stays open.
  search->BtnCLicked_ToggleSearch(false);
  ProbeWindow* plain = SceneWindow("UI_Window_Closes");
  plain->Open(false);
  Journal().clear();
  // Presses that follow too soon are ignored, so frames must pass between two presses that should
  // both count.
  t.Frames(5);
  PressBack();
  EXPECT_FALSE(search->searchOn());
  EXPECT_TRUE(plain->IsOpen());
  t.Frames(5);
  PressBack();
  EXPECT_FALSE(plain->IsOpen());
  EXPECT_TRUE(Logged(Journal(), "OnBackButton UI_Window_Closes"));

  ProbeWindow* animating = BundleWindow("UI_Window_Busy", "busy");
  ASSERT_TRUE(animating->IsOpening());
  // One frame is far less than the half-second tween, so the window is still opening when the key
  // is pressed.
  t.Frames(1);
  Journal().clear();
  PressBack();
  EXPECT_TRUE(Journal().empty());
  EXPECT_TRUE(animating->IsOpen());
}

TEST_F(KVRTWindowTest, StackDepthsFollowTheTopAndDestroyedEntriesCountAsAbsent) {
  StartCore();
  auto* stack = Engine::GameObject::Create("Stack")->AddComponent<UIWindowStack>();
  std::vector<ProbeWindow*> w;
  for (const char* n : {"A", "B", "C", "D"}) w.push_back(SceneWindow(std::string("UI_Window_") + n));
  Engine::GameObject* depthChild = Engine::GameObject::Create("Depth");
  depthChild->transform()->SetParent(w[0]->transform(), false);
  w[0]->_depthTransform = depthChild->transform();
  for (int i = 0; i < 3; ++i) stack->Push(w[static_cast<size_t>(i)]);
  EXPECT_EQ(w[0]->Depth(), 1000);
  EXPECT_EQ(w[1]->Depth(), 2000);
  EXPECT_EQ(w[2]->Depth(), 3000);
  // The depth child is moved along with the window's depth: 1000 puts it at z -1500.
  EXPECT_FLOAT_EQ(depthChild->transform()->localPosition().z, -1500);
  // B leaves from the middle and the others keep their depths. The next push adds 1000 to the
  // top's 3000 and gives 4000, although only two windows were left to count.
  stack->Pop(w[1]);
  stack->Push(w[3]);
  EXPECT_EQ(w[3]->Depth(), 4000);
  // Pushing the window that is already on top changes neither its depth nor the number of entries,
  // which stays at A, C and D.
  stack->Push(w[3]);
  EXPECT_EQ(w[3]->Depth(), 4000);
  EXPECT_EQ(stack->Stack().size(), 3u);
  // D is destroyed without being popped, so its entry stays on top and reads as null. The next
  // push finds no depth to build on and starts again at 1000, even though A and C are still below.
  Engine::Object::DestroyImmediate(w[3]->gameObject());
  EXPECT_EQ(stack->Top(), nullptr);
  stack->Push(w[1]);
  EXPECT_EQ(w[1]->Depth(), 1000);
}

class UIToggleWindowTest : public KVRTWindowTest {
 protected:
  UIToggleWindow* Tab(const std::string& window, UIToggleWindowGroup* group) {
    Engine::GameObject* go = Engine::GameObject::Create("Tab" + window);
    go->AddComponent<Engine::UIToggle>();
    auto* tab = go->AddComponent<UIToggleWindow>();
    // The window id must be set before the first frame, because the tab looks its window up as it
    // starts.
    tab->WindowId = window;
    tab->Group = group;
    return tab;
  }
  void Click(UIToggleWindow* tab) {
    // No input event is sent here, so the helper sets the toggle's value and then calls the
    // handler itself.
    tab->Button->Set(true);
    tab->OnClick();
  }
};

TEST_F(UIToggleWindowTest, TabsWaitForTheOldWindowsCloseAndASkippedTabNeverOpens) {
  StartCore();
  ProbeWindow* a = SceneWindow("UI_Window_TabA", "tabA");
  ProbeWindow* b = SceneWindow("UI_Window_TabB", "tabB");
  ProbeWindow* c = SceneWindow("UI_Window_TabC", "tabC");
  auto* group = Engine::GameObject::Create("Tabs")->AddComponent<UIToggleWindowGroup>();
  UIToggleWindow* ta = Tab(a->name(), group);
  UIToggleWindow* tb = Tab(b->name(), group);
  UIToggleWindow* tc = Tab(c->name(), group);
  // No window has this name, so the tab logs that and disables itself as it starts.
  UIToggleWindow* lost = Tab("UI_Window_None", nullptr);
  t.Frames(2);
  EXPECT_TRUE(t.log().Contains("Couldn't find window[UI_Window_None]"));
  EXPECT_FALSE(lost->enabled());

  Click(ta);
  t.Frames(12);
  ASSERT_TRUE(a->IsOpen());
  Click(tb);
  // The active tab changes with the click, ahead of its window, which has to wait for the old one
  // to close.
  EXPECT_EQ(group->ActiveToggle(), tb);
  // Half of the eight frames that the close of A takes, so B must not have begun to open.
  t.Frames(4);
  EXPECT_FALSE(b->IsOpenOrOpening());
  t.Frames(8);
  EXPECT_TRUE(Logged(Journal(), "OnCloseComplete UI_Window_TabA"));
  EXPECT_TRUE(b->IsOpen()) << ::testing::PrintToString(Journal());

  Journal().clear();
  Click(tc);  // from b, which is open: wait for its close
  t.Frames(2);
  Click(ta);  // before b closed: c never opened, so a opens at once
  EXPECT_TRUE(a->IsOpen());
  // Long enough for the close of B to finish. An open of C that was still waiting for it would
  // show in the journal by now.
  t.Frames(20);
  EXPECT_FALSE(Logged(Journal(), "OnOpen UI_Window_TabC"));
  EXPECT_TRUE(a->IsOpen());
  EXPECT_EQ(group->ActiveToggle(), ta);
}

TEST_F(UIToggleWindowTest, WithoutWaitingTheSwitchHappensInOneCall) {
  StartCore();
  ProbeWindow* a = SceneWindow("UI_Window_NowA");
  ProbeWindow* b = SceneWindow("UI_Window_NowB");
  auto* group = Engine::GameObject::Create("Tabs")->AddComponent<UIToggleWindowGroup>();
  group->WaitForAnimations = false;
  UIToggleWindow* ta = Tab(a->name(), group);
  UIToggleWindow* tb = Tab(b->name(), group);
  t.Frames(2);
  // No frames run between the clicks and the checks, so the close of A and the open of B must both
  // happen within the second click.
  Click(ta);
  Click(tb);
  EXPECT_FALSE(a->IsOpen());
  EXPECT_TRUE(b->IsOpen());
  // The click on B also turned the toggle of A off, though the test never touched it.
  EXPECT_FALSE(ta->Button->value());
}

class BackButtonHandlerTest : public WindowTest {
 protected:
  struct Owner {
    // Points to one list for all owners, so the order of runs across them can be read from it.
    std::vector<std::string>* runs;
    std::string name;
    void Run() { runs->push_back(name); }
  };
};

TEST_F(BackButtonHandlerTest, TopActionRunsOncePerIntervalAndAnEmptyStackStartsNoInterval) {
  std::vector<std::string> runs;
  Owner a{&runs, "A"}, b{&runs, "B"};
  PressBack();  // empty: nothing, and no interval begins
  BackButtonHandler::Push(BackAction::Bind(&a, &Owner::Run));
  BackButtonHandler::Push(BackAction::Bind(&b, &Owner::Run));
  // Binding the same owner and method gives an equal action. Pushing it again moves it to the top
  // instead of adding it, so the stack holds B and then A.
  BackButtonHandler::Push(BackAction::Bind(&a, &Owner::Run));
  EXPECT_EQ(BackButtonHandler::instance()->Stack().size(), 2u);
  PressBack();
  EXPECT_EQ(runs, (std::vector<std::string>{"A"}));
  PressBack();  // 0.125 s later: ignored
  EXPECT_EQ(runs.size(), 1u);
  t.Frames(2);
  PressBack();  // 0.375 s after the first
  EXPECT_EQ(runs, (std::vector<std::string>{"A", "A"}));
  BackButtonHandler::Pop(BackAction::Bind(&b, &Owner::Run));
  // Popping an action that is no longer on the stack does nothing, and A stays.
  BackButtonHandler::Pop(BackAction::Bind(&b, &Owner::Run));
  EXPECT_EQ(BackButtonHandler::instance()->Stack().size(), 1u);
  // In this scene the handler's object outlives a change of level, and the stack with it.
  EXPECT_EQ(BackButtonHandler::instance()->gameObject()->scene()->name(), "DontDestroyOnLoad");

  // Has an owner but nothing to call. Pressing back logs that instead of calling an empty
  // function.
  BackButtonHandler::Push(BackAction{&b, {}, nullptr});
  // Lets the interval since the last accepted press run out, or this press would be ignored and
  // nothing logged.
  t.Frames(4);
  PressBack();
  EXPECT_TRUE(t.log().Contains("NULL Backbutton Action!"));
}

}  // namespace

namespace {

// Passes itself to the base template, so the instance pointer belongs to this class alone.
class SoloWindow : public SingletonUIWindow<SoloWindow> {
  KVRT_TYPE(SoloWindow, SingletonUIWindow<SoloWindow>, "uitest.SoloWindow")

 public:
  SoloWindow() = default;
  SoloWindow(const SoloWindow& other) = default;
};

class SingletonUIWindowTest : public uitest::WindowTest {};

TEST_F(SingletonUIWindowTest, InstanceLivesFromWakeToDestruction) {
  StartCore();
  EXPECT_EQ(SoloWindow::instance(), nullptr);
  auto* solo = Engine::GameObject::Create("UI_Window_Solo")->AddComponent<SoloWindow>();
  t.Frames(2);
  EXPECT_EQ(SoloWindow::instance(), solo);
  Engine::Object::DestroyImmediate(solo->gameObject());
  // Destroying the window clears the pointer, so callers get null instead of a dead window.
  EXPECT_EQ(SoloWindow::instance(), nullptr);
}

}  // namespace

namespace {

using namespace uitest;

// Each call makes a separate texture even for a name used before. The skin tests rely on this to
// tell a swap from a mere match of names.
Engine::Texture2D* NamedTexture(const std::string& name) {
  auto* tex = Engine::Asset::Make<Engine::Texture2D>(2, 2, Engine::TextureFormat::RGBA32, false);
  tex->SetName(name);
  return tex;
}

Engine::UITexture* AddTextureWidget(Engine::GameObject* parent, const std::string& name) {
  Engine::GameObject* go = Engine::GameObject::Create(name);
  go->transform()->SetParent(parent->transform(), false);
  return go->AddComponent<Engine::UITexture>();
}

TEST_F(KVRTWindowTest, SoundsPlayWhenOpenAndCloseBeginAndOnlyForARealStep) {
  StartCore();
  std::vector<std::string> sounds;
  CoreAudioManager::playWatcher = [&](const std::string& call) { sounds.push_back(call); };
  ProbeWindow* w = SceneWindow("UI_Window_Loud", "loud", 0.5f);
  w->openSoundSource = Engine::GameObject::Create("open")->AddComponent<CoreAudioSource>();
  w->closeSoundSource = Engine::GameObject::Create("close")->AddComponent<CoreAudioSource>();
  // Has no sound sources, so opening and closing it must add nothing to the list.
  ProbeWindow* quiet = SceneWindow("UI_Window_Quiet");

  w->Open(false);
  EXPECT_EQ(sounds, std::vector<std::string>{"PlayUISound open"}) << "at the start of the open tween";
  EXPECT_FALSE(Logged(Journal(), "OnOpenComplete UI_Window_Loud"));
  w->Open(false);  // already opening: no second open, no second sound
  quiet->Open(false);
  quiet->Close();
  // Nine frames are one more than the half-second tween needs, so the window is fully open before
  // it is closed.
  t.Frames(9);
  w->Close();
  w->Close();  // already closing
  t.Frames(9);
  w->Close(true, false);  // forced on a closed window: the close steps run again
  // The watcher is shared and refers to the local list, so it must be cleared before the test
  // ends.
  CoreAudioManager::playWatcher = nullptr;
  EXPECT_EQ(sounds, (std::vector<std::string>{"PlayUISound open", "PlayUISound close", "PlayUISound close"}));
}

// A skin swaps the texture a widget shows for the skin's texture of the same name: inactive
// widgets too, and widgets that only name a texture not yet loaded.
TEST_F(KVRTWindowTest, SkinShowsItsOwnTextureOnWidgetsShowingOneOfTheSameName) {
  StartCore();
  Engine::Texture2D* plainFrame = NamedTexture("frame");
  Engine::Texture2D* skinFrame = NamedTexture("frame");
  Engine::Texture2D* shared = NamedTexture("banner");
  Engine::Texture2D* badge = NamedTexture("badge");
  auto* skin = Engine::Asset::Make<WindowSkin>();
  // The empty first entry must be passed over. "banner" is the very texture one of the widgets
  // already shows, so that swap changes nothing.
  skin->skinTextures = {nullptr, skinFrame, shared};

  Engine::GameObject* window = Engine::GameObject::Create("UI_Window_Skinned");
  Engine::GameObject* hidden = Engine::GameObject::Create("Hidden");
  hidden->transform()->SetParent(window->transform(), false);
  hidden->SetActive(false);
  struct Case {
    const char* widget;
    Engine::GameObject* parent;
    Engine::Texture* shown;  // none: only `named`
    std::string named;
    Engine::Texture* expected;
    std::string expectedName;
  } cases[] = {
      {"Frame", window, plainFrame, "", skinFrame, "frame"},
      {"HiddenFrame", hidden, plainFrame, "", skinFrame, "frame"},
      {"NamedOnly", window, nullptr, "frame", skinFrame, "frame"},
      {"AlreadySkinned", window, shared, "", shared, "banner"},
      {"OtherName", window, badge, "", badge, "badge"},
      {"Blank", window, nullptr, "", nullptr, ""},
  };
  // Kept in the order of the cases, since the check loop pairs widget i with case i.
  std::vector<Engine::UITexture*> widgets;
  for (const Case& c : cases) {
    Engine::UITexture* tex = AddTextureWidget(c.parent, c.widget);
    if (c.shown) tex->SetMainTexture(c.shown);
    else tex->mainTexture = c.named;
    widgets.push_back(tex);
  }
  KVRTWindow::SetUITextures(*skin, window);
  for (size_t i = 0; i < widgets.size(); ++i) {
    SCOPED_TRACE(cases[i].widget);
    EXPECT_EQ(widgets[i]->texture.get(), cases[i].expected);
    // The name is checked beside the texture, because a widget that had only a name must keep it
    // once the skin has filled in the texture.
    EXPECT_EQ(widgets[i]->mainTexture, cases[i].expectedName);
  }
  widgets[0]->MakePixelPerfect();
  // The width comes from the 2x2 texture the widget now shows.
  EXPECT_EQ(widgets[0]->width, 2);
}

// The skin arrives a frame after it was asked for, and only for the level it was asked in.
TEST_F(KVRTWindowTest, SkinAppliesAFrameLaterUnlessTheLevelChanged) {
  StartCore();
  Engine::Texture2D* plainFrame = NamedTexture("frame");
  Engine::Texture2D* skinFrame = NamedTexture("frame");
  auto* skin = Engine::Asset::Make<WindowSkin>();
  skin->skinTextures = {skinFrame};
  struct Case {
    const char* name;
    std::optional<std::string> levelAsked;
    std::optional<std::string> levelAfter;
    bool swapped;
  } cases[] = {
      {"same level", "Jamaa", "Jamaa", true},
      {"level left", "Jamaa", "Coral", false},
      {"no room yet", std::nullopt, std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::GameObject* window = Engine::GameObject::Create(std::string("UI_Window_") + c.name);
    Engine::UITexture* tex = AddTextureWidget(window, "Frame");
    tex->SetMainTexture(plainFrame);
    // The level is set before the coroutine starts and may change before it goes on a frame later.
    // The skin is applied only if a level was set and is still the same; two unset levels are
    // equal but do not count.
    RoomManager::currentLevelID = c.levelAsked;
    GCR::instance()->StartCoroutine(KVRTWindow::DownloadAndSetSkin(Engine::Ref<WindowSkin>(skin), window));
    EXPECT_EQ(tex->texture.get(), plainFrame) << "not in the same frame";
    RoomManager::currentLevelID = c.levelAfter;
    t.Frames(2);
    EXPECT_EQ(tex->texture.get(), c.swapped ? skinFrame : plainFrame);
  }
  // The level is static and would otherwise carry over into later tests.
  RoomManager::currentLevelID.reset();
}

// A skin bundle: the skin names texture records of its bundle.
TEST_F(KVRTWindowTest, SkinFromABundleCarriesItsTextures) {
  StartCore();
  const std::vector<uint8_t> png = NamedTexture("pixels")->EncodeToPNG();
  const std::string root = "assets/bundledassets/skins/winter/";
  // Packs two records, the skin and "frame.png". The skin also names "missing.png", which has no
  // record in the bundle.
  const std::string bytes = TestSupport::EncodeBundle(
      {{7, root + "winterskin.asset", R"({"type":"WindowSkin"})",
        R"({"skinTextures":[{"asset":")" + root + R"(frame.png"},{"asset":")" + root + R"(missing.png"}]})"},
       {3, root + "frame.png", "", std::string(png.begin(), png.end())}});
  Engine::AssetBundle* bundle = Engine::AssetBundle::LoadFromMemory(
      std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), "winter");
  ASSERT_NE(bundle, nullptr) << t.log().Dump();
  auto* skin = bundle->LoadAsset<WindowSkin>(root + "winterskin.asset");
  ASSERT_NE(skin, nullptr) << t.log().Dump();
  // A texture that cannot be found keeps its place as an empty entry, so the list still has two
  // and the first is not moved.
  ASSERT_EQ(skin->skinTextures.size(), 2u);
  ASSERT_TRUE(skin->skinTextures[0]);
  EXPECT_EQ(skin->skinTextures[0]->name(), "frame");
  EXPECT_FALSE(skin->skinTextures[1]) << "a missing texture is left empty";

  Engine::GameObject* window = Engine::GameObject::Create("UI_Window_Winter");
  Engine::UITexture* tex = AddTextureWidget(window, "Frame");
  // Another texture named "frame", so the check below passes only if the one from the bundle has
  // replaced it.
  tex->SetMainTexture(NamedTexture("frame"));
  KVRTWindow::SetUITextures(*skin, window);
  EXPECT_EQ(tex->texture.get(), skin->skinTextures[0].get());
  bundle->Unload(false);
}

}  // namespace
