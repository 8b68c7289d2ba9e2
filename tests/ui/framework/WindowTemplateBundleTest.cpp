/*
 * Loads window templates from sample asset bundles and checks that the window manager opens them
 * with the expected classes, references, layers and timing. The fixture replaces the seam that
 * loads assets and then starts the core, so the manager's own start-up loads come from the bundles
 * too. That seam answers before it returns, so popups can be checked with no frame run, while
 * slides and lifetimes are stepped through in frames of 1/16 s.
 */
#include "WindowTestHost.h"

#include <cctype>

#include "core/routines/GCR.h"
#include "engine/AssetBundle.h"
#include "engine/Collider.h"
#include "engine/ParticleSystem.h"
#include "engine/Physics.h"
#include "ui/account/UI_Window_ParentChallenge.h"
#include "ui/framework/FrameworkWindows.h"
#include "support/SourceTree.h"
#include "ui/framework/UIWindowId.h"

namespace {

using namespace uitest;

// Serves bundle paths from the sample bundles the build writes ("UI/Windows/UI_Popup_OK" is
// "android_ui_windows_ui_popup_ok.bundle"), as the bundle manager would: a copy of the main asset.
class WindowTemplateBundleTest : public WindowTest {
 protected:
  // The seams have to be in place before StartCore, because the window manager loads its globals
  // while the core starts. This loadAsset takes the place of the one the base class installed, so
  // templates added with AddTemplate would not be served here.
  void SetUp() override {
    WindowSeams::Get().deviceQuality = [] { return 20; };
    WindowSeams::Get().downloadBundles = [] { return true; };
    WindowSeams::Get().loadAsset = [](const std::string& path, WindowAssetLoad load, WindowSeams::AssetDone done) {
      std::string file = "android_" + path + ".bundle";
      // The cast to unsigned char is needed because tolower is undefined for negative char values.
      for (char& c : file) c = c == '/' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      Engine::AssetBundle* bundle = Engine::AssetBundle::LoadFromFile(TestSupport::SampleBundlePath(file));
      // A missing bundle is answered with null rather than left unanswered, so the caller still
      // hears that the load has ended.
      if (!bundle) return done(nullptr);
      const std::string first = bundle->GetAllAssetNames().front();
      // A global asset is handed over as it is; a window gets its own instance, so changes to an
      // open window do not reach the loaded asset.
      if (load == WindowAssetLoad::GlobalAsset) {
        done(bundle->LoadAsset(first));
      } else {
        auto* tpl = bundle->LoadAsset<Engine::GameObject>(first);
        done(tpl ? Engine::GameObject::Instantiate(*tpl) : nullptr);
      }
      // Comes after done, which still uses the asset. The global assets have to outlive this call,
      // since the manager keeps them in its fields.
      bundle->Unload(false);
    };
    StartCore();
  }
};

// The message length picks the template: 14 characters get the normal popup, 71 the large one.
TEST_F(WindowTemplateBundleTest, SampleYesNoPopupsShowTheirTextsAndReportTheButton) {
  struct Case {
    std::string message;
    const char* window;
  } cases[] = {{"Leave the den?", "UI_Popup_YesNo"}, {std::string(71, 'x'), "UI_Popup_YesNo_Large"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    std::string heard;
    KVRTWindowManager::QueuePopupYesNo(c.message, "Leaving", [&](const std::string& b) { heard = b; }, "", "Stay");
    // No frame is needed first, since the load is answered inside the queue call.
    auto* popup = dynamic_cast<UIPopup*>(KVRTWindowManager::CurrentPopup());
    ASSERT_NE(popup, nullptr) << t.log().Dump();
    EXPECT_EQ(popup->name(), c.window);
    EXPECT_EQ(popup->Title(), "Leaving");
    EXPECT_EQ(popup->Message(), c.message);
    EXPECT_TRUE(popup->_groupTitle->activeSelf());
    ASSERT_EQ(popup->_buttons.size(), 2u);
    ASSERT_TRUE(popup->_buttons[0] && popup->_buttons[1]) << t.log().Dump();
    EXPECT_EQ(popup->_buttons[0]->GetComponentInChildren<Engine::UILabel>()->text, "");
    EXPECT_EQ(popup->_buttons[1]->GetComponentInChildren<Engine::UILabel>()->text, "Stay");
    EXPECT_EQ(popup->gameObject()->parentObject()->name(), "Popups");
    EXPECT_EQ(popup->Depth(), 1000);
    popup->_buttons[0]->Click();
    EXPECT_EQ(heard, "btn_yes");
    // Gives the answered popup time to close, so that CurrentPopup and the depth of 1000 belong to
    // the new popup in the next round.
    t.Frames(2);
  }
}

TEST_F(WindowTemplateBundleTest, SampleOkPopupAndInputBlockerLoad) {
  KVRTWindowManager::QueuePopupOK("Saved.");
  auto* ok = dynamic_cast<UIPopup*>(KVRTWindowManager::CurrentPopup());
  ASSERT_NE(ok, nullptr) << t.log().Dump();
  ASSERT_EQ(ok->_buttons.size(), 1u);
  EXPECT_EQ(ok->_buttons[0]->name(), "btn_ok");
  EXPECT_TRUE(ok->closeOnEnter);
  EXPECT_FALSE(ok->_groupTitle->activeSelf());  // no title given

  KVRTWindow* blocker = nullptr;
  // The routine has to be handed to GCR to run, and its result is read a frame later. The callback
  // writes to a local, so it must have run before the test ends.
  GCR::instance()->StartCoroutine(
      KVRTWindowManager::LoadBundledWindow(std::string(UIWindowId::InputBlocker), [&](KVRTWindow* w) { blocker = w; }));
  t.Frames(1);
  ASSERT_NE(blocker, nullptr) << t.log().Dump();
  EXPECT_EQ(blocker->backButtonBehavior, BackButtonBehavior::None);
  EXPECT_TRUE(blocker->dontCountTowardsGlobalOpenWindowCount);
  EXPECT_EQ(KVRTWindowManager::GetWindow(UIWindowId::InputBlocker), blocker);
}

// Every global the window manager loads at start has its sample bundle, and the shared templates
// arrive in their fields.
TEST_F(WindowTemplateBundleTest, SampleGlobalsAndSharedTemplatesLoad) {
  t.Frames(2);
  // Covers the globals that are not among the five templates compared by field below.
  EXPECT_FALSE(t.log().Contains("IS NULL")) << t.log().Dump();
  KVRTWindowManager* m = KVRTWindowManager::instance();
  ASSERT_NE(m, nullptr);
  struct Case {
    Engine::GameObject* got;
    const char* name;
  } cases[] = {{m->inventoryItemTemplate(), "UI_Inventory_Item"},
               {m->uiActorLoadingTemplate(), "UI_Actor_Loading"},
               {m->uiActorTemplate(), "UI_Actor"},
               {m->uiActorSpinArrowTemplate(), "Actor_SpinArrow"},
               {m->uiBtnEnterStoreTemplate(), "UI_Btn_EnterStore"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(c.got, nullptr);
    EXPECT_EQ(c.got->name(), c.name);
  }
}

TEST_F(WindowTemplateBundleTest, SampleUtilityWindowsOpenWithTheirClassesInTheirLayers) {
  struct Case {
    const char* name;
    const char* layer;
    // The windows are opened as plain KVRTWindow, so their real class is checked through this
    // pointer. The lambdas must stay without captures to convert to it.
    bool (*isClass)(KVRTWindow*);
  } cases[] = {
      {"UI_Window_Empty", "Windows", [](KVRTWindow* w) { return dynamic_cast<UI_Window_Empty*>(w) != nullptr; }},
      {"UI_Window_Fade_screen", "Non-Windows", [](KVRTWindow* w) { return dynamic_cast<UI_Window_Fade*>(w) != nullptr; }},
      {"UI_Window_HUDScrim", "Non-Windows",
       [](KVRTWindow* w) { return dynamic_cast<UI_Window_HUDScrim*>(w) != nullptr; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KVRTWindow* w = Open<KVRTWindow>(c.name);
    ASSERT_NE(w, nullptr) << t.log().Dump();
    EXPECT_TRUE(c.isClass(w));
    EXPECT_TRUE(w->IsOpen());
    EXPECT_EQ(w->gameObject()->parentObject()->name(), c.layer);
  }
  // Still open from the loop, which closes none of its windows.
  auto* scrim = KVRTWindowManager::GetWindow<UI_Window_HUDScrim>("UI_Window_HUDScrim");
  ASSERT_NE(scrim, nullptr);
  EXPECT_EQ(UI_Window_HUDScrim::instance(), scrim);
  ASSERT_TRUE(scrim->_spinner);
  scrim->Setup(true);
  EXPECT_TRUE(scrim->_spinner->activeSelf());
}

TEST_F(WindowTemplateBundleTest, SampleParticleOverlayEndsTheParentGateLoadingAndClosesAfterItsDuration) {
  // This gate is not opened through the window manager, yet opening the overlay has to end its
  // loading state.
  auto* gate = Engine::GameObject::Create("Gate")->AddComponent<UI_Window_ParentChallenge>();
  gate->Loading(true);
  int opened = 0;
  UI_Popup_Particles::Open(UI_Popup_Particles::Style::None, [&] { ++opened; });
  t.Frames(2);
  auto* overlay = KVRTWindowManager::GetWindow<UI_Popup_Particles>("UI_Popup_Particles");
  ASSERT_NE(overlay, nullptr) << t.log().Dump();
  EXPECT_EQ(overlay->gameObject()->parentObject()->name(), "Non-Windows");
  EXPECT_EQ(opened, 1);
  EXPECT_FALSE(gate->IsLoading());
  // The template's style None has no stars: it closes after the template's 3 s (frames of 1/16 s).
  t.Frames(44);
  EXPECT_NE(KVRTWindowManager::GetWindow("UI_Popup_Particles"), nullptr);
  t.Frames(6);
  EXPECT_EQ(KVRTWindowManager::GetWindow("UI_Popup_Particles"), nullptr);
}

// The fade's full-screen collider stops rays aimed through the screen while the fade is open.
TEST_F(WindowTemplateBundleTest, SampleFadeBlocksTouchesOnlyWhileOpen) {
  auto* fade = Open<UI_Window_Fade>(std::string(UIWindowId::Fade));
  ASSERT_NE(fade, nullptr) << t.log().Dump();
  Engine::Ref<Engine::Collider> blocker = fade->_inputBlocker;
  ASSERT_TRUE(blocker) << t.log().Dump();
  EXPECT_EQ(blocker->gameObject()->name(), "Fade");
  auto* box = dynamic_cast<Engine::BoxCollider*>(blocker.get());
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->size(), Engine::Vector3(4000, 4000, 1));
  EXPECT_TRUE(blocker->enabled());

  const Engine::Vector3 at = blocker->transform()->position();
  // Starts 100 units in front of the collider and looks along +z, so it meets the box. The same
  // ray is cast again after closing, where a miss shows that nothing but the blocker was in its
  // way.
  const Engine::Vector3 from{at.x, at.y, at.z - 100};
  Engine::RaycastHit hit;
  ASSERT_TRUE(Engine::Physics::Raycast(from, {0, 0, 1}, hit)) << "the screen is covered";
  EXPECT_EQ(hit.collider, blocker.get());

  // No frame is run before the checks below, so the collider has to go off within this call.
  KVRTWindowManager::CloseWindow(std::string(UIWindowId::Fade), false, true);
  ASSERT_TRUE(blocker);
  EXPECT_FALSE(blocker->enabled());
  EXPECT_FALSE(Engine::Physics::Raycast(from, {0, 0, 1}, hit));
}

// With stars the overlay lasts as long as its particle system plays, not its template's 3 s.
TEST_F(WindowTemplateBundleTest, SampleParticleOverlayWithStarsPlaysThemForTheirDuration) {
  UI_Popup_Particles::Open(UI_Popup_Particles::Style::Stars, nullptr);
  t.Frames(2);
  auto* overlay = KVRTWindowManager::GetWindow<UI_Popup_Particles>("UI_Popup_Particles");
  ASSERT_NE(overlay, nullptr) << t.log().Dump();
  Engine::Ref<Engine::ParticleSystem> stars = overlay->particleStars;
  ASSERT_TRUE(stars) << t.log().Dump();
  EXPECT_EQ(stars->gameObject()->name(), "Stars");
  EXPECT_TRUE(stars->gameObject()->activeSelf());
  // The play time is written into the duration of the opened copy, replacing the value it had from
  // the template.
  EXPECT_FLOAT_EQ(overlay->duration, 2);
  t.Frames(2);
  EXPECT_EQ(stars->particleCount(), 40) << "the burst of the sample's system";
  t.Frames(26);  // 1.75 s after the particles were enabled
  EXPECT_NE(KVRTWindowManager::GetWindow("UI_Popup_Particles"), nullptr);
  // This makes 34 frames, 2.125 s, since the particles were enabled: past the 2 s of the stars but
  // short of the template's 3 s, so the two durations can be told apart.
  t.Frames(6);
  EXPECT_EQ(KVRTWindowManager::GetWindow("UI_Popup_Particles"), nullptr);
}

TEST_F(WindowTemplateBundleTest, SampleNotificationSlidesInWithItsTextAndButton) {
  int pressed = 0;
  // The stay of one second keeps the window open for the press, which comes 2 + 9 = 11 frames,
  // 0.6875 s, after this call.
  UI_Window_Notification::OpenWindow("[ff0000]Gift![-]", "-1", 1, "Open", [&] { ++pressed; });
  t.Frames(2);
  UI_Window_Notification* n = UI_Window_Notification::instance();
  ASSERT_NE(n, nullptr) << t.log().Dump();
  ASSERT_TRUE(n->label && n->texture && n->tween && n->groupButton && n->labelButton);
  // The label keeps the raw text, colour tags included.
  EXPECT_EQ(n->label->text, "[ff0000]Gift![-]");
  EXPECT_FALSE(n->texture->gameObject()->activeSelf());
  EXPECT_TRUE(n->groupButton->activeSelf());
  EXPECT_EQ(n->labelButton->text, "Open");
  t.Frames(9);  // 0.5 s of slide
  EXPECT_FLOAT_EQ(n->tween->localPosition().y, 0);
  n->BtnClicked_Button();
  EXPECT_EQ(pressed, 1);
}

}  // namespace
