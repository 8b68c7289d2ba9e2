/*
 * Drives a UI_ProgressScreen through a TestRuntime whose clock moves only when a test asks for
 * frames, so fades, slider speed and the stall timer can be checked at known times. The test
 * parameter chooses where the template comes from, and the fixture instantiates it and runs one
 * frame, so a test body starts with a screen that has already started. The tests then call the
 * screen's methods, step frames and read back its widgets, counters and log lines.
 */
#include <gtest/gtest.h>

#include "core/ErrorCode.h"
#include "engine/Canvas.h"
#include "engine/CanvasControls.h"
#include "engine/CanvasGraphic.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "support/SourceTree.h"
#include "support/TestRuntime.h"
#include "ui/framework/CanvasUi.h"
#include "ui/framework/UI_ProgressScreen.h"
#include "ui/framework/UI_Reset.h"

namespace {

// The runtime on the sample package when the screen is the packaged one.
Engine::RuntimeOptions ProgressScreenPackage(bool packaged) {
  Engine::RuntimeOptions options;
  if (packaged) options.packagedRoot = TestSupport::SamplePackagePath();
  return options;
}

// Frames of 1/16 s: 0.5 s is 8 frames. Each case runs on the screen built in code and on the
// sample package's template, which must behave alike.
class UI_ProgressScreenTest : public ::testing::TestWithParam<bool> {
 protected:
  // The runtime is built in the initializer list, so the engine is up before the body makes the
  // template and instantiates it. The single frame at the end lets the screen's start code run;
  // without it the first test could not expect the instance to be registered.
  UI_ProgressScreenTest() : t(0.0625, ProgressScreenPackage(GetParam())) {
    UI_ProgressScreen* tpl = GetParam() ? CanvasUi::MakeProgressScreenTemplate() : UI_ProgressScreen::BuildTemplate(3, 3);
    EXPECT_EQ(t.log().Count("Packaged template "), 0u) << t.log().Dump();
    screen = Engine::GameObject::Instantiate(*tpl);
    t.Frames(1);
  }
  float Slider() const { return screen->progressBarSlider->value(); }

  TestRuntime t;
  UI_ProgressScreen* screen = nullptr;
};

TEST_P(UI_ProgressScreenTest, OneLiveScreenKeptAcrossScenesThatStartsHidden) {
  EXPECT_EQ(UI_ProgressScreen::instance(), screen);
  EXPECT_EQ(screen->gameObject()->scene()->name(), "DontDestroyOnLoad");
  EXPECT_FALSE(screen->IsVisibleOrFading());
  EXPECT_FALSE(screen->mainCanvasGroup->gameObject()->activeSelf());
  // Held in a Ref because the object is expected to be gone two frames later. The Ref then tests
  // false, where a raw pointer would dangle.
  Engine::Ref<UI_ProgressScreen> second = Engine::GameObject::Instantiate(*UI_ProgressScreen::BuildTemplate(1, 1));
  t.Frames(2);
  EXPECT_FALSE(second) << "a second screen destroys itself at start";
  EXPECT_EQ(UI_ProgressScreen::instance(), screen);
}

TEST_P(UI_ProgressScreenTest, HideRightAfterShowEndsHiddenAfterHalfASecond) {
  screen->Show();
  EXPECT_TRUE(screen->IsVisible());
  EXPECT_TRUE(screen->groupBlocker->activeSelf());
  screen->Hide();
  EXPECT_FALSE(screen->IsVisible());
  EXPECT_TRUE(screen->IsFading());
  // Six frames are 0.375 s, inside the 0.5 s fade. Three more make 0.5625 s, one frame past its
  // end, so the check does not hang on the exact last frame.
  t.Frames(6);
  EXPECT_TRUE(screen->IsFading());
  t.Frames(3);
  EXPECT_FALSE(screen->IsVisible());
  EXPECT_FALSE(screen->IsFading());
  EXPECT_FALSE(screen->groupBlocker->activeSelf());
  // The first Show of the test counted one and the first of these two counts another; the last
  // finds the screen visible and adds nothing, giving 2. Hide in between does not lower the
  // counter.
  screen->Show();
  screen->Show();
  EXPECT_EQ(screen->loadScreenCounter(), 2) << "a show while visible counts nothing";
}

TEST_P(UI_ProgressScreenTest, ProgressBarTargetAndSliderSpeed) {
  screen->SetProgressBar(50);
  EXPECT_FLOAT_EQ(Slider(), 0) << "below 100 the slider is left to the frame update";
  // From 100 upwards the slider moves at once, with no frame in between. It stops at 100 while the
  // target keeps the raw 150.
  screen->SetProgressBar(150);
  EXPECT_FLOAT_EQ(Slider(), 100);
  EXPECT_FLOAT_EQ(screen->ProgressBarTarget(), 150);

  // Puts the slider back from 100 so that the climb checked below starts at a known point.
  screen->progressBarSlider->SetValue(0);
  screen->SetState(ProgressScreenState::ProgressBar);
  EXPECT_TRUE(screen->progressBarGroup->activeSelf());
  EXPECT_FALSE(screen->spinnerCanvasGroup->gameObject()->activeSelf());
  screen->SetProgressBar(50);
  t.Frames(2);  // 200 units a second for 0.125 s
  EXPECT_FLOAT_EQ(Slider(), 25);
  // Four more frames at that speed would add 50 and reach 75, so it is the target of 50 that stops
  // the slider.
  t.Frames(4);
  EXPECT_FLOAT_EQ(Slider(), 50) << "never past the target";
  screen->SetProgressBar(10);
  t.Frames(1);
  EXPECT_FLOAT_EQ(Slider(), 10) << "a lower target is taken at once";
  screen->SetState(ProgressScreenState::Spinner);
  EXPECT_FALSE(screen->progressBarGroup->activeSelf());
  EXPECT_TRUE(screen->spinnerCanvasGroup->gameObject()->activeSelf());
}

TEST_P(UI_ProgressScreenTest, TargetUnchangedForThirtySecondsResetsWithSlowInternet) {
  UI_Reset* dialog = Engine::GameObject::Create("UI_Reset")->AddComponent<UI_Reset>();
  screen->SetState(ProgressScreenState::ProgressBar);
  screen->SetProgressBar(40);
  t.Frames(16 * 29);
  screen->SetProgressBar(41);  // a change restarts the stall timer
  // 58 s have now passed in all, but only 29 since the target changed, so the 30 s limit is not
  // reached. The 2 s that follow make it 31.
  t.Frames(16 * 29);
  EXPECT_FALSE(dialog->resetError().has_value());
  t.Frames(16 * 2);
  // An assertion that stops the test, because the next line dereferences the optional.
  ASSERT_TRUE(dialog->resetError().has_value());
  EXPECT_EQ(*dialog->resetError(), SplashError::SLOW_INTERNET);
  EXPECT_EQ(dialog->resetErrorCode()->Code(), 27);
}

TEST_P(UI_ProgressScreenTest, LabelsFadeInOnceAndUnknownIndexesAreLogged) {
  Engine::Text* label = screen->labelListProgressBar[1].get();
  // Starts transparent, so that reaching full alpha later proves a fade ran.
  label->color.a = 0;
  screen->SetProgressLabelWithIndex(1, "abc");
  EXPECT_TRUE(label->gameObject()->activeSelf());
  EXPECT_TRUE(label->transform()->parent()->gameObject()->activeSelf());
  t.Frames(2);  // half of the 0.25 s fade
  screen->SetProgressLabelWithIndex(1, "abc");
  t.Frames(2);
  EXPECT_FLOAT_EQ(label->color.a, 1) << "the same text again does not restart the fade";
  EXPECT_EQ(screen->ProgressLabel(1), "abc");
  // An empty text switches the label off instead of showing it blank; the check allows two frames
  // for that.
  screen->SetProgressLabelWithIndex(1, "");
  t.Frames(2);
  EXPECT_FALSE(label->gameObject()->activeSelf());

  screen->SetSpinnerLabelWithIndex(3, "abc");
  EXPECT_TRUE(t.log().Contains("Unable to find Spinner label with index 3 for string abc"));
  screen->SetProgressLabelWithIndex(-1, "x");
  EXPECT_TRUE(t.log().Contains("Unable to find Progress Bar label with index -1 for string x"));
  // Clearing also switches off the label's parent, which setting a text had switched on.
  screen->ClearLabels();
  EXPECT_FALSE(label->transform()->parent()->gameObject()->activeSelf());
}

// Bool() yields false and then true. The naming function makes the test names end in Built or
// Packaged instead of an index.
INSTANTIATE_TEST_SUITE_P(BuiltAndPackaged, UI_ProgressScreenTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& param) { return param.param ? "Packaged" : "Built"; });

}  // namespace
