// The first scene's canvas interface on the sample package: the loading window, the blocker, the
// reset dialog and the progress screen come from their packaged templates (no bundle manager
// exists yet), a package that lacks them or holds damaged ones gives the built-in forms with a
// logged error, and the placed objects behave as their classes say.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/Core.h"
#include "shared/CoreStatics.h"
#include "core/CoreTestSupport.h"
#include "core/ErrorCode.h"
#include "shared/Reset.h"
#include "core/SplashError.h"
#include "core/messaging/CoreEventID.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/messaging/MessageManager.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/CanvasControls.h"
#include "engine/CanvasGraphic.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "support/SourceTree.h"
#include "support/TestRuntime.h"
#include "ui/framework/CanvasUi.h"
#include "ui/framework/UI_CanvasRoot.h"
#include "ui/framework/UI_GlobalWindow_Loading.h"
#include "ui/framework/UI_LoadingBlocker.h"
#include "ui/framework/UI_ProgressScreen.h"
#include "ui/framework/UI_Reset.h"
#include "ui/framework/WindowSeams.h"

namespace {

namespace fs = std::filesystem;

// Paths below the package root of the bundles that the damage cases cut short or overwrite. They
// must name files the sample package really has: fs::resize_file throws for a missing file, while
// fs::copy_file would merely add a file under the wrong name and leave the template undamaged.
constexpr const char* kBlockerFile = "BundleCache_android/android_ui_windows_ui_loadingblocker.cp3.bundle";
constexpr const char* kWindowFile = "BundleCache_android/android_ui_windows_ui_globalwindow_loading.g1.bundle";
constexpr const char* kDialogFile = "BundleCache_android/android_ui_windows_ui_reset.cp5.bundle";
constexpr const char* kScreenFile = "BundleCache_android/android_ui_windows_ui_progressscreen.cp4.bundle";
constexpr const char* kSlowInternetText =
    "There seems to be a problem with your device's connection to the internet. This may cause unexpected issues "
    "while playing Tarrowind - Brightmoss!";

// Holds one runtime at a time. Start may be called repeatedly within a test, and the log is
// reached through the runtime it replaces, so each start counts its lines from zero.
class CanvasUiTest : public ::testing::Test {
 protected:
  // The runtime goes first, while the seams and statics its objects use are still in place. Left
  // to member destruction it would go after this body, with the statics already reset under live
  // objects.
  ~CanvasUiTest() override {
    t_.reset();
    WindowSeams::Reset();
    ResetCoreStatics();
    UI_Reset::ResetStatics();
  }

  // A fresh runtime on `package`, the canvas interface placed as the first scene does, then
  // "Main"'s core started on the progress screen's template, as the client's cores are, so that
  // canvas windows get their managed calls.
  void Start(const fs::path& package) {
    // The old runtime has to be released before make_unique runs below: the assignment alone would
    // build the new runtime while the old one still lived.
    t_.reset();
    WindowSeams::Reset();
    ResetCoreStatics();
    UI_Reset::ResetStatics();
    Engine::RuntimeOptions options;
    options.packagedRoot = package;
    // Frames of 1/16 s, a step that binary floating point holds exactly, so times add up without
    // drift: 8 frames are 0.5 s. The frame counts in the tests rest on this value.
    t_ = std::make_unique<TestRuntime>(0.0625, options);
    WindowSeams::Get().isLoading = [] { return false; };
    CanvasUi::PlacePersistent();
    coretest::MakeCore<Core>(
        [](Core& c) {
          c.platformManager = coretest::MakeTemplate<coretest::FakePlatformManager>("tplPlatform");
          c.messageManager = coretest::MakeTemplate<MessageManager>("tplMessage");
          c.progressScreenTemplate = CanvasUi::MakeProgressScreenTemplate();
        },
        "Core", false);
    t_->Frames(2);
    // Waits at most 8 more frames, 10 in all or 0.625 s, so a core that does not load ends in the
    // assertion with its log rather than in an endless loop.
    for (int i = 0; i < 8 && !Core::Loaded(); ++i) t_->Frames(1);
    // A fatal assertion here leaves Start but not the calling test, which is why the damage loops
    // ask HasFatalFailure afterwards.
    ASSERT_TRUE(Core::Loaded()) << t_->log().Dump();
  }
  // A copy of the sample package to damage.
  fs::path CopyOfThePackage() {
    // The counter is raised first, giving package1, package2 and so on, so one case's damage does
    // not show in the next and the sample itself stays whole.
    const fs::path copy = dir_.path() / ("package" + std::to_string(++copies_));
    fs::copy(TestSupport::SamplePackagePath(), copy, fs::copy_options::recursive);
    return copy;
  }
  // Gives -1 when the spiral or its spinner is missing, a value no test expects, so the comparison
  // fails instead of following a null pointer.
  static float SpinSpeedOf(const UI_LoadingBlocker* blocker) {
    const UI_Spin* spin = blocker->_loadingSpiral ? blocker->_loadingSpiral->GetComponent<UI_Spin>() : nullptr;
    return spin ? spin->spinSpeed : -1;
  }

  // A SLOW_INTERNET reset (no connection check) on the live dialog, presented in the next frames.
  UI_Reset* PresentSlowInternet() {
    UI_Reset* dialog = UI_Reset::instance();
    if (!dialog) return nullptr;
    dialog->Reset(SplashError::SLOW_INTERNET, ErrorCode::HangingLoadingScreen());
    t_->Frames(2);
    return dialog;
  }

  std::unique_ptr<TestRuntime> t_;
  TempDir dir_;
  int copies_ = 0;
};

TEST_F(CanvasUiTest, TheLoadingWindowAndTheBlockerComeFromThePackage) {
  Start(TestSupport::SamplePackagePath());
  EXPECT_EQ(t_->log().Count("", Engine::LogLevel::Error), 0u) << t_->log().Dump();

  UI_LoadingBlocker* blocker = UI_LoadingBlocker::instance();
  ASSERT_NE(blocker, nullptr) << t_->log().Dump();
  EXPECT_EQ(blocker->gameObject()->name(), "UI_LoadingBlocker");
  EXPECT_EQ(blocker->transform()->parent(), nullptr);
  EXPECT_FLOAT_EQ(SpinSpeedOf(blocker), 270) << "the template's speed (the built-in spinner turns at 180)";
  ASSERT_TRUE(blocker->mainCanvasGroup);
  EXPECT_EQ(blocker->mainCanvasGroup->gameObject()->name(), "Root");
  EXPECT_FALSE(blocker->mainCanvasGroup->gameObject()->activeSelf()) << "reset to hidden at start";
  ASSERT_NE(blocker->GetComponent<Engine::Canvas>(), nullptr);
  EXPECT_EQ(blocker->GetComponent<Engine::Canvas>()->sortingOrder, 900);

  UI_GlobalWindow_Loading* window = UI_GlobalWindow_Loading::instance();
  ASSERT_NE(window, nullptr);
  UI_CanvasRoot* root = UI_CanvasRoot::instance();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(window->transform()->parent(), root->overlayCanvas()->transform());
  EXPECT_EQ(window->uiLayer(), UI_Window::UILayer::Overlay);
  EXPECT_FALSE(window->_destroyOnClose);
  EXPECT_EQ(window->canvas(), window->GetComponent<Engine::Canvas>());
  ASSERT_NE(window->GetComponent<Engine::CanvasGroup>(), nullptr);
  EXPECT_FLOAT_EQ(window->GetComponent<Engine::CanvasGroup>()->alpha, 0) << "cleared when it woke";
  ASSERT_TRUE(window->panelProgressBar && window->imageProgressBar && window->labelProgressBarPercentage);
  EXPECT_EQ(window->panelProgressBar->name(), "ProgressBar");
  EXPECT_EQ(window->imageProgressBar->type, Engine::ImageType::Filled);
  EXPECT_EQ(window->CurrentState(), UI_Window::WindowState::Closed);
}

// Each case runs on its own package and expects one matching error line and no exception. The two
// objects fall back differently: the blocker gets a built-in form, whereas the loading window is
// simply not placed and its instance stays null. An unreadable list takes both templates away; a
// wrong window bundle costs just the window, and the blocker still turns at 270.
TEST_F(CanvasUiTest, AMissingOrDamagedTemplateGivesTheBuiltInForm) {
  enum class Damage { NoPackage, BlockerCut, ListUnreadable, WindowWithoutItsClass };
  struct Case {
    const char* name;
    Damage damage;
    const char* error;  // the logged line
    bool windowPlaced;
    float blockerSpin;  // 270 packaged, 180 built in
  } cases[] = {
      {"no package", Damage::NoPackage, "Packaged template /UI/Windows/UI_LoadingBlocker/ unavailable: no packaged list ",
       false, 180},
      {"blocker bundle cut short", Damage::BlockerCut,
       "Packaged template /UI/Windows/UI_LoadingBlocker/ unavailable: the bundle ", true, 180},
      {"packaged list does not decipher", Damage::ListUnreadable,
       "Packaged template /UI/Windows/UI_GlobalWindow_Loading/ unavailable: the packaged list ", false, 180},
      {"window bundle holds the blocker", Damage::WindowWithoutItsClass,
       "Packaged template /UI/Windows/UI_GlobalWindow_Loading/ unavailable: it has no UI_GlobalWindow_Loading", false,
       270},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Nothing creates this folder, so the runtime gets a package root that does not exist.
    fs::path package = dir_.path() / "empty";
    if (c.damage != Damage::NoPackage) package = CopyOfThePackage();
    if (c.damage == Damage::BlockerCut) fs::resize_file(package / kBlockerFile, 100);
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // Start reads it.
    if (c.damage == Damage::ListUnreadable)
      std::ofstream(package / "StreamingAssetsManifest_android.txt", std::ios::trunc) << "%%Uj1JU1STBnL2%%not base64!";
    // An intact bundle under another's name: it can be read, and the failure comes when the
    // window's class is looked for in it.
    if (c.damage == Damage::WindowWithoutItsClass)
      fs::copy_file(package / kBlockerFile, package / kWindowFile, fs::copy_options::overwrite_existing);
    Start(package);
    if (HasFatalFailure()) return;
    EXPECT_EQ(t_->log().Count(c.error, Engine::LogLevel::Error), 1u) << t_->log().Dump();
    ASSERT_NE(UI_CanvasRoot::instance(), nullptr);
    EXPECT_EQ(UI_GlobalWindow_Loading::instance() != nullptr, c.windowPlaced);
    UI_LoadingBlocker* blocker = UI_LoadingBlocker::instance();
    ASSERT_NE(blocker, nullptr) << t_->log().Dump();
    EXPECT_FLOAT_EQ(SpinSpeedOf(blocker), c.blockerSpin);
    EXPECT_EQ(t_->log().Count("", Engine::LogLevel::Exception), 0u) << t_->log().Dump();
  }
}

TEST_F(CanvasUiTest, PackagedBlockerShowsOnceAndFadesOutOverHalfASecond) {
  Start(TestSupport::SamplePackagePath());
  UI_LoadingBlocker* blocker = UI_LoadingBlocker::instance();
  ASSERT_NE(blocker, nullptr);
  ASSERT_TRUE(blocker->_loadingSpiral && blocker->mainCanvasGroup);
  // Gives the blocker a camera, so the check below also covers the case in which (0, 0) might be
  // converted as a screen point and land off centre.
  blocker->_uiCamera = UI_CanvasRoot::instance()->uiCamera();
  int shows = 0, hidesComplete = 0;
  blocker->OnShowEvent.Add([&] { ++shows; });
  blocker->OnHideCompleteEvent.Add([&] { ++hidesComplete; });
  Engine::Transform* spiral = blocker->_loadingSpiral->transform();
  // Moved off centre first; otherwise a Show that left the spiral alone would pass too.
  spiral->SetLocalPosition({5, 5, 0});

  blocker->Show(0, 0);
  EXPECT_EQ(spiral->localPosition(), Engine::Vector3::zero()) << "(0, 0) is the centre, camera or not";
  EXPECT_TRUE(blocker->IsVisible());
  EXPECT_TRUE(blocker->mainCanvasGroup->gameObject()->activeSelf());
  t_->Frames(1);
  EXPECT_FALSE(blocker->IsFading());
  EXPECT_FLOAT_EQ(blocker->mainCanvasGroup->alpha, 1);

  spiral->SetLocalPosition({7, 0, 0});
  blocker->Show(0.5f, 0.5f);
  EXPECT_EQ(spiral->localPosition(), Engine::Vector3(7, 0, 0)) << "a second show moves nothing";
  EXPECT_FALSE(blocker->IsFading()) << "nor starts the fade again";
  EXPECT_EQ(shows, 1);

  // The template's spinner turns at 270 degrees a second while shown: 4 frames of 1/16 s.
  spiral->SetLocalEulerAngles({0, 0, 0});
  // 4/16 s at 270 degrees a second is 67.5 degrees, and the spinner turns towards negative z, so
  // the angle reads 360 - 67.5 = 292.5.
  t_->Frames(4);
  EXPECT_NEAR(spiral->localEulerAngles().z, 292.5f, 1e-3f);

  // Hide clears IsVisible at once, but the blocker counts as fading for 0.5 s. After 7 frames,
  // 0.4375 s, the fade still runs; after 9, 0.5625 s, it is over, the group is inactive and the
  // completion event has come once.
  blocker->Hide();
  EXPECT_FALSE(blocker->IsVisible());
  EXPECT_TRUE(blocker->IsFading());
  t_->Frames(7);
  EXPECT_TRUE(blocker->IsFading()) << "0.44 s into the half second";
  t_->Frames(2);
  EXPECT_FALSE(blocker->IsVisibleOrFading());
  EXPECT_FALSE(blocker->mainCanvasGroup->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(blocker->mainCanvasGroup->alpha, 0);
  EXPECT_EQ(hidesComplete, 1);
}

TEST_F(CanvasUiTest, PackagedLoadingWindowSmoothsItsBarAndReportsEachClose) {
  Start(TestSupport::SamplePackagePath());
  UI_GlobalWindow_Loading* window = UI_GlobalWindow_Loading::instance();
  ASSERT_NE(window, nullptr);
  int closed = 0;
  // The message arrives within the Close call: the count is compared right after it, with no frame
  // between.
  CoreMessageManager::AddListener(CoreEventID::OnLoadingUIClosed, [&](Message&) { ++closed; });
  window->Open(false, true);
  ASSERT_TRUE(window->IsOpen());
  t_->Frames(1);

  // Frames of 1/16 s: the shown value moves 0.0625 a frame towards the target.
  struct Step {
    const char* name;
    float set;  // < 0: leave the target
    int frames;
    float shown;
    bool barShown;
    const char* label;  // checked while the bar shows
  } steps[] = {
      {"up to 0.9", 0.9f, 16, 0.9f, true, "90%"},
      {"0.5 after 0.9 moves back at one bar a second", 0.5f, 1, 0.8375f, true, "84%"},
      {"and lands on it", -1, 6, 0.5f, true, "50%"},
      {"0 jumps to 0 and hides the bar", 0, 1, 0, false, ""},
      {"0.125 shows 12 (halves to even)", 0.125f, 2, 0.125f, true, "12%"},
      {"0.375 shows 38", 0.375f, 4, 0.375f, true, "38%"},
      {"1 hides the bar rather than showing 100", 1, 10, 1, false, ""},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    if (s.set >= 0) window->SetProgress(s.set);
    // A target of 0 skips the smoothing, so it is checked before a frame has run.
    if (s.set == 0) {
      EXPECT_FLOAT_EQ(window->shownProgress(), 0) << "at once";
    }
    t_->Frames(s.frames);
    EXPECT_NEAR(window->shownProgress(), s.shown, 1e-5f);
    EXPECT_EQ(window->panelProgressBar->activeSelf(), s.barShown);
    if (s.barShown) {
      EXPECT_NEAR(window->imageProgressBar->fillAmount, s.shown, 1e-5f);
      EXPECT_EQ(window->labelProgressBarPercentage->text(), s.label);
    }
  }

  window->Close(false, true);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(window->gameObject()->activeSelf()) << "a global window is kept";
  window->Open(false, true);
  window->Close(false, true);
  EXPECT_EQ(closed, 2);
  EXPECT_EQ(UI_GlobalWindow_Loading::instance(), window);
}

TEST_F(CanvasUiTest, PackagedResetDialogShowsTheTextsAndItsButtonRestarts) {
  Start(TestSupport::SamplePackagePath());
  EXPECT_EQ(t_->log().Count("", Engine::LogLevel::Error), 0u) << t_->log().Dump();
  // Held by Ref so that it can be tested after the press has destroyed the dialog; a raw pointer
  // would dangle there.
  Engine::Ref<UI_Reset> dialog = UI_Reset::instance();
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->gameObject()->name(), "UI_Reset");
  EXPECT_EQ(dialog->transform()->parent(), nullptr);
  ASSERT_TRUE(dialog->groupError && dialog->groupButton && dialog->labelMessage && dialog->labelButton);
  EXPECT_EQ(dialog->labelMessage->transform()->parent(), dialog->groupError->transform());
  EXPECT_EQ(dialog->labelButton->transform()->parent(), dialog->groupButton->transform());
  EXPECT_FLOAT_EQ(dialog->labelMessage->fontSize, 32) << "the template's (a built label has 20)";
  Engine::Canvas* canvas = dialog->GetComponentInChildren<Engine::Canvas>(true);
  ASSERT_NE(canvas, nullptr);
  // Higher than the blocker's 900, so the dialog draws in front of it.
  EXPECT_EQ(canvas->sortingOrder, 1100);
  EXPECT_FALSE(dialog->IsShown()) << "hidden when it woke";
  EXPECT_FALSE(canvas->enabled());
  EXPECT_FALSE(dialog->groupError->activeSelf());

  ASSERT_EQ(PresentSlowInternet(), dialog.get());
  EXPECT_EQ(t_->log().Count("Reset. splash error: SLOW_INTERNET. error code: Error Code: 27 Hanging loading screen."), 1u)
      << t_->log().Dump();
  EXPECT_TRUE(dialog->IsShown());
  EXPECT_TRUE(canvas->enabled());
  EXPECT_EQ(dialog->labelMessage->text(), kSlowInternetText);
  EXPECT_EQ(dialog->labelButton->text(), "Retry");
  EXPECT_TRUE(dialog->groupError->activeSelf());
  EXPECT_TRUE(dialog->groupButton->activeSelf());
  // The second call leaves the first error in place, and is dropped without the log line looked
  // for below.
  dialog->Reset(SplashError::TIMEOUT, ErrorCode::None());
  EXPECT_EQ(*dialog->resetError(), SplashError::SLOW_INTERNET) << "a reset while one is presented is ignored";
  EXPECT_EQ(t_->log().Count("Attempting to reset during a reset"), 0u);

  // Within the press the restart object appears and the popup reference is cleared; the dialog
  // itself goes during the frame that follows.
  dialog->BtnClicked_Button();
  EXPECT_NE(CoreReset::instance(), nullptr) << "the restart is under way";
  EXPECT_FALSE(UI_Reset::resetPopup());
  t_->Frames(1);
  EXPECT_FALSE(dialog) << "the pressed dialog is destroyed";
}

// An error string of nullptr marks a template that must come from the package, and the same field
// chooses the expected form: a built screen has width 100 against 1280, a built dialog font size
// 20 against 32. Damage to one of the two bundles must leave the other in its packaged form.
TEST_F(CanvasUiTest, AMissingOrDamagedDialogOrScreenTemplateGivesTheBuiltInForm) {
  enum class Damage { NoPackage, DialogWithoutItsClass, ScreenCut, ScreenWithoutItsClass };
  struct Case {
    const char* name;
    Damage damage;
    const char* dialogError;  // the logged line; nullptr: the packaged dialog
    const char* screenError;  // the same for the progress screen
  } cases[] = {
      {"no package", Damage::NoPackage, "Packaged template /UI/Windows/UI_Reset/ unavailable: no packaged list ",
       "Packaged template /UI/Windows/UI_ProgressScreen/ unavailable: no packaged list "},
      {"dialog bundle holds the blocker", Damage::DialogWithoutItsClass,
       "Packaged template /UI/Windows/UI_Reset/ unavailable: it has no UI_Reset", nullptr},
      {"progress screen bundle cut short", Damage::ScreenCut, nullptr,
       "Packaged template /UI/Windows/UI_ProgressScreen/ unavailable: the bundle "},
      {"progress screen bundle holds the blocker", Damage::ScreenWithoutItsClass, nullptr,
       "Packaged template /UI/Windows/UI_ProgressScreen/ unavailable: it has no UI_ProgressScreen"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::path package = dir_.path() / "empty";
    if (c.damage != Damage::NoPackage) package = CopyOfThePackage();
    if (c.damage == Damage::DialogWithoutItsClass)
      fs::copy_file(package / kBlockerFile, package / kDialogFile, fs::copy_options::overwrite_existing);
    if (c.damage == Damage::ScreenCut) fs::resize_file(package / kScreenFile, 100);
    if (c.damage == Damage::ScreenWithoutItsClass)
      fs::copy_file(package / kBlockerFile, package / kScreenFile, fs::copy_options::overwrite_existing);
    Start(package);
    if (HasFatalFailure()) return;
    Engine::Ref<UI_ProgressScreen> screen = UI_ProgressScreen::instance();
    for (const char* error : {c.dialogError, c.screenError}) {
      if (error) {
        EXPECT_EQ(t_->log().Count(error, Engine::LogLevel::Error), 1u) << t_->log().Dump();
      }
    }
    // Counts by the common prefix, to catch the failure of a template that the case did not touch.
    // Without a package the loading window, the blocker, the dialog and the screen log one line
    // each, 4 in all; a damaged copy logs 1.
    EXPECT_EQ(t_->log().Count("Packaged template ", Engine::LogLevel::Error),
              c.damage == Damage::NoPackage ? 4u : 1u)
        << t_->log().Dump();

    // The screen, packaged or built, has its bar and three labels of each list.
    ASSERT_TRUE(screen) << "the core made it";
    EXPECT_EQ(screen->GetComponent<Engine::RectTransform>()->sizeDelta().x, c.screenError ? 100 : 1280);
    screen->SetProgressBar(150);
    EXPECT_FLOAT_EQ(screen->ProgressBarValue(), 100);
    // With three labels the valid indexes are 0 to 2, so 2 is the last that works and 3 logs a
    // line instead of throwing.
    screen->SetProgressLabelWithIndex(2, "12 MB");
    EXPECT_EQ(screen->ProgressLabel(2), "12 MB");
    screen->SetSpinnerLabelWithIndex(3, "abc");
    EXPECT_EQ(t_->log().Count("Unable to find Spinner label with index 3 for string abc"), 1u);
    // The dialog, packaged or built, presents its texts.
    UI_Reset* dialog = PresentSlowInternet();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FLOAT_EQ(dialog->labelMessage->fontSize, c.dialogError ? 20 : 32);
    EXPECT_EQ(dialog->labelMessage->text(), kSlowInternetText);
    EXPECT_EQ(dialog->labelButton->text(), "Retry");
    EXPECT_EQ(t_->log().Count("", Engine::LogLevel::Exception), 0u) << t_->log().Dump();
  }
}

}  // namespace
