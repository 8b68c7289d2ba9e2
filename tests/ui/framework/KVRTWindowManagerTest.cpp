/*
 * Exercises the window manager with hand-made templates, so that a test can see what was loaded,
 * where a window was placed and in which order its callbacks ran. A name that is not registered is
 * loaded from "UI/Windows/", put under the layer of its stack type, registered, handed to the
 * caller's callback and then opened; a registered window is used as it stands. Tests share the
 * fixture's templates, loads and Journal, and can hold loads back to look at the time in between.
 * StartCore comes before any open, and frames must run for coroutines to finish.
 */
#include "WindowTestHost.h"

#include <algorithm>

#include "actors/Avatar_Local.h"
#include "core/ManagedBehaviour.h"
#include "core/routines/GCR.h"
#include "engine/Material.h"
#include "engine/Transform.h"
#include "ui/framework/UIWindowId.h"
#include "ui/framework/UIWindowStack.h"
#include "util/core/CoreSharedUtils.h"

namespace {

using namespace uitest;

// A managed behaviour under a window template that counts its managed enables.
class EnableCounter : public ManagedBehaviour {
  KVRT_TYPE(EnableCounter, ManagedBehaviour, "uitest.EnableCounter")

 public:
  EnableCounter() = default;
  EnableCounter(const EnableCounter& other) = default;
  // Static because the enabled instance is a copy of the template's child, which the test has no
  // pointer to. A test sets it to zero before it counts.
  inline static int enables = 0;

 protected:
  void MOnEnable() override {
    ManagedBehaviour::MOnEnable();
    ++enables;
  }
};

class KVRTWindowManagerTest : public WindowTest {
 protected:
  // A closed window of the scene, registered by name.
  void SceneWindowRegistered(const std::string& name) {
    Engine::GameObject* go = Engine::GameObject::Create(name);
    go->AddComponent<Engine::UIPanel>();
    KVRTWindowManager::AddWindow(go->AddComponent<ProbeWindow>());
    // The window closes itself in its start, so these frames must pass before a test opens it.
    t.Frames(2);
  }
};

TEST_F(KVRTWindowManagerTest, OpenOfAnUnknownNameLoadsPlacesRegistersAndSetsUpBeforeOnOpen) {
  StartCore();
  AddTemplate("UI_Window_X");
  // Starts as false, so a callback that never runs fails the check below just as a late one does.
  bool setUpBeforeOpen = false;
  ProbeWindow* w = Open<ProbeWindow>("UI_Window_X", [&](ProbeWindow* win) {
    // A failed ASSERT inside the lambda leaves only the lambda, which is why the returned window
    // is checked again after the open.
    ASSERT_NE(win, nullptr);
    setUpBeforeOpen = Journal().empty();
    Journal().push_back("setup");
  });
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(setUpBeforeOpen);
  EXPECT_EQ(loads.back(), "UI/Windows/UI_Window_X");
  EXPECT_EQ(w->name(), "UI_Window_X");
  EXPECT_EQ(w->gameObject()->parentObject()->name(), "Windows");
  EXPECT_TRUE(w->DestroyOnClose());
  EXPECT_EQ(Journal(), (std::vector<std::string>{"setup", "OnOpen UI_Window_X", "OnOpenComplete UI_Window_X"}));
  ASSERT_EQ(AnalyticsCount("window_opened"), 1u);
  const auto& opened = t.remoteAnalytics().events.back();
  EXPECT_EQ(TestSupport::RemoteParamNames(opened),
            (std::vector<std::string>{"timestamp", "app_version", "device_type", "os_version", "window_name"}));
  EXPECT_EQ(TestSupport::RemoteText(opened, "window_name"), "UI_Window_X");
  EXPECT_EQ(KVRTWindowManager::instance()->OpenWindowCount(), 1);
}

// Opening stops the local avatar's navigation; a registered window spares a mover still entering
// the world, a load from the bundles does not.
TEST_F(KVRTWindowManagerTest, OpeningStopsTheLocalAvatarsNavigation) {
  StartCore();
  auto* avatar = Engine::GameObject::Create("Avatar")->AddComponent<Avatar_Local>();
  struct Case {
    const char* window;
    ActorMoverState state;
    size_t nodesLeft;  // of two queued: a stop keeps only the one being walked
  } cases[] = {{"UI_Window_Walk", ActorMoverState::MoveInWorld, 1},
               {"UI_Window_Enter", ActorMoverState::WorldEnterTransition, 2},
               {"UI_Window_Load", ActorMoverState::WorldEnterTransition, 1}};
  SceneWindowRegistered("UI_Window_Walk");
  SceneWindowRegistered("UI_Window_Enter");
  AddTemplate("UI_Window_Load");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    Actor_Mover_World* mover = avatar->Mover();
    mover->SetState(c.state);
    // One mover serves every case. What the last case left must go before two new nodes are
    // queued, or the count after the open would include it.
    mover->ClearNavigationQueue();
    AvatarUpdateNode node;
    node.updateType = AvatarUpdateType::Move;
    mover->AddAvatarUpdateNode(node);
    mover->AddAvatarUpdateNode(node);
    Open(c.window);
    EXPECT_EQ(mover->UpdateNodeQueue().size(), c.nodesLeft);
  }
}

TEST_F(KVRTWindowManagerTest, StackTypeChoosesTheLayer) {
  StartCore();
  // The types are plain numbers so that the table can hold 5, which has no layer of its own here
  // and ends up in "Windows" like 0.
  struct Case {
    int stackType;
    const char* layer;
  } cases[] = {{0, "Windows"}, {10, "Non-Windows"}, {30, "Keyboard"}, {20, "Popups"}, {5, "Windows"}};
  int i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stackType);
    // Each case needs a new name, because a name already registered would give back the earlier
    // window instead of loading this template.
    const std::string name = "UI_Window_Layer" + std::to_string(i++);
    AddTemplate(name, static_cast<StackType>(c.stackType));
    ProbeWindow* w = Open(name);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->gameObject()->parentObject()->name(), c.layer);
    EXPECT_EQ(w->WindowStack()->name(), c.layer);
  }
}

TEST_F(KVRTWindowManagerTest, MissingAssetOrComponentIsLoggedAndNeverCrashes) {
  StartCore();
  // This template loads but carries no window component, while "UI_Window_Missing" has no template
  // at all. The two opens thus fail at different steps.
  Engine::GameObject* bare = Engine::GameObject::CreateTemplate("UI_Window_Bare");
  templates["UI/Windows/UI_Window_Bare"] = bare;
  int calls = 0;
  KVRTWindowManager::OpenWindow<KVRTWindow>("UI_Window_Missing", [&](KVRTWindow*) { ++calls; });
  KVRTWindowManager::OpenWindow<KVRTWindow>("UI_Window_Bare", [&](KVRTWindow*) { ++calls; });
  t.Frames(2);
  // A failed open leaves the caller's callback uncalled, so a caller cannot wait for it as a sign
  // that the open is over.
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(t.log().Contains("Unable to load bundled window: UI_Window_Missing"));
  EXPECT_TRUE(t.log().Contains("Window is NULL: UI_Window_Missing"));
  EXPECT_TRUE(t.log().Contains("No UIWindow found: UI_Window_Bare"));
  EXPECT_EQ(KVRTWindowManager::GetWindow("UI_Window_Bare"), nullptr);

  // Loading alone hands "none" on to its caller.
  KVRTWindow* reported = reinterpret_cast<KVRTWindow*>(1);
  GCR::instance()->StartCoroutine(KVRTWindowManager::LoadBundledWindow("UI_Window_Missing", [&](KVRTWindow* w) { reported = w; }));
  t.Frames(1);
  // The variable began as a non-null dummy, so null here proves that the callback ran. That
  // differs from OpenWindow, which drops its callback on failure.
  EXPECT_EQ(reported, nullptr);
  // The names were released: a later open of a name that now exists goes through.
  AddTemplate("UI_Window_Missing");
  // If a failed load kept its name marked as loading, this open would be dropped as a second
  // request.
  EXPECT_NE(Open("UI_Window_Missing"), nullptr);
}

TEST_F(KVRTWindowManagerTest, SecondOpenOfANameStillLoadingIsDropped) {
  StartCore();
  AddTemplate("UI_Window_Slow");
  // Held loads keep the first request pending, so the second one meets a name that is still
  // loading.
  holdLoads = true;
  std::vector<std::string> calls;
  KVRTWindowManager::OpenWindow<ProbeWindow>("UI_Window_Slow", [&](ProbeWindow*) { calls.push_back("first"); });
  KVRTWindowManager::OpenWindow<ProbeWindow>("UI_Window_Slow", [&](ProbeWindow*) { calls.push_back("second"); });
  t.Frames(2);
  EXPECT_TRUE(t.log().Contains("request dropped: UI_Window_Slow"));
  ReleaseHeld();
  t.Frames(2);
  // The second request is not queued behind the first: its callback never runs, even after the
  // window has arrived.
  EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
  EXPECT_EQ(std::count(loads.begin(), loads.end(), "UI/Windows/UI_Window_Slow"), 1);
}

// A window whose bundle arrives while frames run: its start comes before the opener takes it over,
// and the window is neither hidden nor shown again in between, so what it holds is enabled once.
// A window loaded without an open is still closed by its start.
TEST_F(KVRTWindowManagerTest, ABundledWindowIsShownOnceWhateverFramesItsLoadTakes) {
  StartCore();
  for (const char* name : {"UI_Window_Listed", "UI_Window_Kept"}) {
    ProbeWindow* tpl = AddTemplate(name);
    Engine::GameObject* child = Engine::GameObject::Create("List");
    child->transform()->SetParent(tpl->transform(), false);
    child->AddComponent<EnableCounter>();
  }
  // Set to zero only after both templates are built, so that enables counted during the building
  // stay out.
  EnableCounter::enables = 0;
  holdLoads = true;
  KVRTWindowManager::OpenWindow<ProbeWindow>("UI_Window_Listed", nullptr);
  t.Frames(2);
  ReleaseHeld();  // instantiated now; the opener sees it in a later frame
  t.Frames(4);
  ProbeWindow* w = KVRTWindowManager::GetWindow<ProbeWindow>("UI_Window_Listed");
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->IsOpen());
  EXPECT_TRUE(w->gameObject()->activeSelf());
  // Hiding the window and showing it again would enable the child twice and give 2.
  EXPECT_EQ(EnableCounter::enables, 1);
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "OnOpen UI_Window_Listed"), 1);

  EnableCounter::enables = 0;
  // Goes to the loader directly, without an opener to take the window over, so the window's own
  // start closes it.
  GCR::instance()->StartCoroutine(KVRTWindowManager::LoadBundledWindow("UI_Window_Kept", nullptr));
  t.Frames(2);
  ReleaseHeld();
  t.Frames(4);
  ProbeWindow* kept = KVRTWindowManager::GetWindow<ProbeWindow>("UI_Window_Kept");
  ASSERT_NE(kept, nullptr);
  EXPECT_FALSE(kept->IsOpen());
  EXPECT_FALSE(kept->gameObject()->activeSelf()) << "a load alone leaves the window closed";
}

TEST_F(KVRTWindowManagerTest, RegisteredWindowReopensWithSetUpAfterOpenAndPopupsLoadAfresh) {
  StartCore();
  AddTemplate("UI_Window_Again");
  ProbeWindow* w = Open("UI_Window_Again");
  // Cleared so that an empty journal after the second open proves that no OnOpen ran again.
  Journal().clear();
  int calls = 0;
  // With a registered window the callback runs inside the call and the window is returned at once,
  // so no frames are needed before the checks.
  EXPECT_EQ(KVRTWindowManager::OpenWindow<ProbeWindow>("UI_Window_Again", [&](ProbeWindow* again) {
    EXPECT_EQ(again, w);
    ++calls;
  }), w);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(Journal().empty());  // already open: not reopened

  AddPopupTemplate("UI_Popup_Fresh");
  UIPopup* first = Open<UIPopup>("UI_Popup_Fresh");
  ASSERT_NE(first, nullptr);
  // This path loads a new copy although the first popup is still registered under the name. From
  // then on the name leads to the newer copy.
  GCR::instance()->StartCoroutine(KVRTWindowManager::OpenBundledWindow("UI_Popup_Fresh", nullptr));
  t.Frames(2);
  auto* second = KVRTWindowManager::GetWindow<UIPopup>("UI_Popup_Fresh");
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  EXPECT_EQ(KVRTWindowManager::GetWindow("UI_Popup_Fresh"), second);
}

TEST_F(KVRTWindowManagerTest, CloseAllKeepsWhatItsModeSpares) {
  StartCore();
  // The last two fields are the expected results for CloseAll(true) and CloseAll(false). "UI_HUD"
  // has the same stack type as "UI_Window_Bar" and no keep mark, yet it outlives both modes; only
  // its name sets it apart.
  struct Case {
    const char* name;
    StackType stack;
    bool keep;
    bool closedWindowsOnly, closedAll;
  } cases[] = {
      {"UI_Window_Plain", StackType::Window, false, true, true},
      {"UI_Window_Kept", StackType::Window, true, false, false},
      {"UI_Window_Pop", StackType::Popup, false, false, true},
      {"UI_Window_Bar", StackType::HUD, false, false, true},
      {"UI_Window_Keys", StackType::Keyboard, false, false, true},
      {"UI_HUD", StackType::HUD, false, false, false},
  };
  // The narrower mode runs first. In the second round the windows it closed are loaded anew from
  // their templates and those it spared are still there, so all six are open again.
  for (bool windowsOnly : {true, false}) {
    SCOPED_TRACE(windowsOnly);
    for (const Case& c : cases) {
      // The keep mark is set on the template, and each copy loaded from it carries the mark.
      // Adding a template only once leaves it the same for both rounds.
      if (!templates.count(std::string("UI/Windows/") + c.name)) AddTemplate(c.name, c.stack)->doNotCloseOnCloseAll = c.keep;
      Open(c.name);
    }
    KVRTWindowManager::CloseAll(windowsOnly, nullptr);
    t.Frames(2);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      KVRTWindow* w = KVRTWindowManager::GetWindow(c.name);
      EXPECT_EQ(w == nullptr, windowsOnly ? c.closedWindowsOnly : c.closedAll);  // closed windows were destroyed
    }
  }
  EXPECT_EQ(KVRTWindowManager::ToggleWindow("UI_Window_Nope"), nullptr);
  EXPECT_TRUE(t.log().Contains("Unable to toggle window: UI_Window_Nope"));
}

struct GlobalsCase {
  int quality;
  bool download;
  // The expected outcome, not an input: whether the high-quality atlases are taken.
  bool hq;
};

class KVRTWindowManagerGlobalsTest : public WindowTest, public ::testing::WithParamInterface<GlobalsCase> {};

// The loads of the global assets begin with StartCore, so the seams, the atlas templates and the
// earlier replacement must all be in place before it. With high quality on, each reference atlas
// is pointed at its HQ atlas and the old replacement is destroyed; otherwise the references stay
// as they were.
TEST_P(KVRTWindowManagerGlobalsTest, HighQualityAtlasesOnlyOnGoodDevicesWithDownloadedBundles) {
  const GlobalsCase c = GetParam();
  WindowSeams::Get().deviceQuality = [q = c.quality] { return q; };
  WindowSeams::Get().downloadBundles = [d = c.download] { return d; };
  int clears = 0;
  // Counts only calls that collect and are not deferred, so a clear of another kind would leave
  // the count at 0.
  WindowSeams::Get().clearAssets = [&](bool collect, bool deferred) { clears += collect && !deferred; };
  // The reference atlases, the HUD one still pointing at an earlier replacement with a material.
  auto atlas = [&](const char* path) {
    Engine::GameObject* go = Engine::GameObject::CreateTemplate(path);
    templates[path] = go;
    return go->AddComponent<Engine::UIAtlas>();
  };
  Engine::UIAtlas* hudRef = atlas("UI/Global_Atlas_HUD_Reference");
  Engine::UIAtlas* hudHQ = atlas("UI/Global_Atlas_HUD_HQ");
  Engine::UIAtlas* sharedRef = atlas("UI/Global_Atlas_Shared_Reference");
  Engine::UIAtlas* sharedHQ = atlas("UI/Global_Atlas_Shared_HQ");
  // A Ref turns false once its object is destroyed, which lets the checks below ask after the
  // atlas and its material without touching freed objects.
  Engine::Ref<Engine::UIAtlas> earlier = Engine::GameObject::Create("Earlier")->AddComponent<Engine::UIAtlas>();
  Engine::Ref<Engine::Material> earlierMaterial = Engine::Asset::Make<Engine::Material>(nullptr);
  earlier->spriteMaterial = earlierMaterial.get();
  hudRef->replacement = earlier.get();
  StartCore();
  t.Frames(3);
  EXPECT_EQ(hudRef->replacement.get(), c.hq ? hudHQ : earlier.get());
  // The shared reference never had a replacement, so it stays null when the quality is low.
  EXPECT_EQ(sharedRef->replacement.get(), c.hq ? sharedHQ : nullptr);
  EXPECT_EQ(static_cast<bool>(earlier), !c.hq) << "an earlier replacement is destroyed";
  EXPECT_EQ(static_cast<bool>(earlierMaterial), !c.hq) << "with its sprite material";
  // Two atlases are swapped but the assets are cleared once.
  EXPECT_EQ(clears, c.hq ? 1 : 0);
  const auto loaded = [&](const char* path) { return std::find(loads.begin(), loads.end(), path) != loads.end(); };
  EXPECT_EQ(loaded("UI/Global_Atlas_HUD_HQ"), c.hq);
  EXPECT_EQ(loaded("UI/Global_Atlas_Shared_HQ"), c.hq);
  EXPECT_TRUE(loaded("UI/Global_Atlas_HUD_Reference"));
  // No font template was added, so its load fails. The failure is logged and the loads after it
  // still run.
  EXPECT_TRUE(t.log().Contains("GLOBAL UI/Global_Font_1 IS NULL"));
  // The shared templates follow, one after another, in their order.
  ASSERT_GE(loads.size(), 5u);
  // Only the last five loads are compared, because the earlier ones differ with the HQ atlases.
  // The size check above keeps end() - 5 inside the list.
  std::vector<std::string> tail(loads.end() - 5, loads.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"UI/Windows/UI_Inventory_Item", "UI/Windows/UI_Actor_Loading",
                                            "UI/Windows/UI_Actor", "UI/Actor_SpinArrow", "UI/Windows/UI_Btn_EnterStore"}));
}

// Quality 20 with downloads turns HQ on; lowering the quality to 10 or taking the downloads away
// turns it off, so both are needed.
INSTANTIATE_TEST_SUITE_P(Devices, KVRTWindowManagerGlobalsTest,
                         ::testing::Values(GlobalsCase{20, true, true}, GlobalsCase{10, true, false},
                                           GlobalsCase{20, false, false}));

TEST_F(KVRTWindowManagerTest, HooksCloseTheCurrentPopupAndQueueYesNo) {
  StartCore();
  AddPopupTemplate(std::string(UIWindowId::YesNo));
  auto& env = CoreSharedUtils::Env();
  ASSERT_TRUE(env.sceneCoreExists && env.closeCurrentPopup && env.queuePopupYesNo);
  EXPECT_TRUE(env.sceneCoreExists());
  // The result tells whether there was a popup to close: false here, true once the question below
  // is showing.
  EXPECT_FALSE(env.closeCurrentPopup());
  env.queuePopupYesNo("Quit?", "Title", nullptr, "Yes", "No");
  t.Frames(2);
  // Held as a Ref because the popup may be destroyed within the next frame. The last check then
  // passes for a popup that is closed as well as for one that is gone.
  Engine::Ref<KVRTWindow> popup = KVRTWindowManager::CurrentPopup();
  ASSERT_TRUE(popup);
  EXPECT_TRUE(env.closeCurrentPopup());
  t.Frames(1);
  // Closed, and destroyed once its close completes.
  EXPECT_FALSE(popup && popup->IsOpen());
}

TEST_F(KVRTWindowManagerTest, DumpShowsTheRootItsFourStacksAndOpenWindows) {
  StartCore();
  auto* w = AddTemplate("UI_Window_Dump");
  Engine::GameObject* field = Engine::GameObject::Create("Password");
  field->transform()->SetParent(w->transform(), false);
  auto* label = field->AddComponent<Engine::UILabel>();
  // The dump prints one star for each character, not for each byte: this text takes six bytes in
  // UTF-8 and appears as five stars.
  label->text = "héllo";
  label->hidesCharacters = true;
  label->depth = 4;
  Open("UI_Window_Dump");
  EXPECT_EQ(DumpUi(),
            "UI Root [UIRoot] active=1\n"
            "  Camera active=1\n"
            "    Windows [UIWindowStack] active=1\n"
            "      UI_Window_Dump [UIPanel,ProbeWindow] active=1 depth=1000 state=Open\n"
            "        Password [UILabel] active=1 depth=4 text=\"*****\"\n"
            "    Non-Windows [UIWindowStack] active=1\n"
            "    Keyboard [UIWindowStack] active=1\n"
            "  CameraPopups active=1\n"
            "    Popups [UIWindowStack] active=1\n");
}

}  // namespace
