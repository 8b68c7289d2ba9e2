// Orientation switches with their callbacks, the last valid device orientation, and the desktop
// resolution choice with its stored settings and confirmation popup.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/Input.h"
#include "engine/PlayerPrefs.h"
#include "engine/Screen.h"
#include "support/TestRuntime.h"
#include "core/OrientationUtils.h"
#include "util/ResolutionChecker.h"
#include "core/CorePlatformUtils.h"

namespace {

using Engine::DeviceOrientation;
using Engine::Resolution;
using Engine::Screen;
using Engine::ScreenOrientation;

// The four autorotation switches as one value, so a test can compare them all in a single check
// and also notice a switch it did not expect to move.
struct Switches {
  bool ll, lr, p, pud;
  bool operator==(const Switches&) const = default;
};
// The values are filled by position, so the getters must stay in the order of the fields:
// landscape left, landscape right, portrait, upside down.
Switches Now() {
  return {Screen::autorotateToLandscapeLeft(), Screen::autorotateToLandscapeRight(), Screen::autorotateToPortrait(),
          Screen::autorotateToPortraitUpsideDown()};
}

// Gives each test a device with an accelerometer and fresh statics. The capability is set before
// the reset, so whatever is worked out afterwards sees the new device and not one left by an
// earlier test.
class OrientationUtilsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    t_.rt().device().supportsAccelerometer = true;
    CorePlatformUtils::ResetStatics();
    OrientationUtils::ResetStatics();
  }
  void TearDown() override { CorePlatformUtils::ResetStatics(); }
  TestRuntime t_;
};

// The screen is already in landscape here, so there is nothing to wait for: the callback has run
// by the time the call returns, without a frame passing. The second call leaves the callback out
// and only has to get through without one.
TEST_F(OrientationUtilsTest, EnableWhileAlreadyThereCallsBackAtOnceAndLeavesTheSwitches) {
  ASSERT_TRUE(CorePlatformUtils::RotationSupported());
  Screen::SetAutorotateToPortrait(false);
  const Switches before = Now();
  int calls = 0;
  OrientationUtils::EnableAutoRotate(true, false, ScreenOrientation::LandscapeLeft, [&] { ++calls; });
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(Now(), before);
  OrientationUtils::EnableAutoRotate(true, false, ScreenOrientation::LandscapeLeft);  // no callback
}

// The switches and the requested orientation change within the call, but the callback waits for
// the next frame. The screen ends in landscape right although landscape left was passed, because
// with both landscape switches on the device's own position decides.
TEST_F(OrientationUtilsTest, EnableFromPortraitSwitchesThenCallsBackOneFrameLater) {
  Screen::SetOrientation(ScreenOrientation::Portrait);
  Screen::SetDeviceOrientation(DeviceOrientation::LandscapeRight);
  int calls = 0;
  OrientationUtils::EnableAutoRotate(true, false, ScreenOrientation::LandscapeLeft, [&] { ++calls; });
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(Now(), (Switches{true, true, false, false}));
  EXPECT_EQ(Screen::requestedOrientation(), ScreenOrientation::AutoRotation);
  EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeRight) << "follows the device";
  t_.Frames(1);
  EXPECT_EQ(calls, 1);
  // Further frames show that the callback is spent after one run and not repeated every frame.
  t_.Frames(2);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(OrientationUtils::IsLandscapeOnlyRotationEnabled());
  EXPECT_TRUE(OrientationUtils::IsValidLandscapeRight());
}

// Unlike the switch from portrait above, the callback here has run when the call returns. The one
// switch left on is that of the requested orientation, so it replaces the earlier choice:
// landscape right first gives {false, true, false, false}, then portrait gives {false, false,
// true, false}.
TEST_F(OrientationUtilsTest, DisableLeavesOnlyThatSwitchOn) {
  int calls = 0;
  OrientationUtils::DisableAutoRotate(ScreenOrientation::LandscapeRight, [&] { ++calls; });
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(Now(), (Switches{false, true, false, false}));
  EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeRight) << "held in the one orientation";
  OrientationUtils::DisableAutoRotate(ScreenOrientation::Portrait);
  EXPECT_EQ(Now(), (Switches{false, false, true, false}));
  // The portrait-only answer needs both portrait switches on, and the all-disabled answer needs
  // all four off. With a single switch on, neither holds.
  EXPECT_FALSE(OrientationUtils::IsPortraitOnlyRotationEnabled()) << "upside down is off";
  EXPECT_FALSE(OrientationUtils::IsAllRotationDisabled());
}

TEST_F(OrientationUtilsTest, WithoutRotationSupportNothingSwitchesAndCallbacksRun) {
  // Both sensors have to be absent, as either may count as rotation support. The statics are reset
  // again because SetUp already ran with the accelerometer present.
  t_.rt().device().supportsAccelerometer = false;
  Engine::Input::SetGyroSupported(false);
  CorePlatformUtils::ResetStatics();
  Screen::SetOrientation(ScreenOrientation::Portrait);
  const Switches before = Now();
  int calls = 0;
  OrientationUtils::EnableAutoRotate(true, false, ScreenOrientation::LandscapeLeft, [&] { ++calls; });
  OrientationUtils::DisableAutoRotate(ScreenOrientation::LandscapeRight, [&] { ++calls; });
  // Callers may continue their work in the callback, so it must run even when no rotation can
  // happen.
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(Now(), before);
  EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
}

TEST_F(OrientationUtilsTest, FamiliesAndTheLastValidDeviceOrientation) {
  struct Case {
    ScreenOrientation o;
    bool landscape, portrait;
  };
  // AutoRotation belongs to neither family, so code must not take "not landscape" to mean
  // portrait.
  for (const Case& c : std::vector<Case>{{ScreenOrientation::LandscapeLeft, true, false},
                                          {ScreenOrientation::LandscapeRight, true, false},
                                          {ScreenOrientation::Portrait, false, true},
                                          {ScreenOrientation::PortraitUpsideDown, false, true},
                                          {ScreenOrientation::AutoRotation, false, false}}) {
    SCOPED_TRACE(static_cast<int>(c.o));
    EXPECT_EQ(OrientationUtils::IsLandscape(c.o), c.landscape);
    EXPECT_EQ(OrientationUtils::IsPortrait(c.o), c.portrait);
  }
  // The steps from here build on each other. An orientation becomes the last valid one when screen
  // and device agree on it. Screen portrait with the device face up has no agreement yet, so the
  // answer is landscape left. Once the device is portrait too, that is remembered, and turning
  // only the device to landscape left does not replace it.
  Screen::SetOrientation(ScreenOrientation::Portrait);
  Screen::SetDeviceOrientation(DeviceOrientation::FaceUp);
  EXPECT_TRUE(OrientationUtils::IsValidLandscapeLeft()) << "before they ever agree";
  Screen::SetDeviceOrientation(DeviceOrientation::Portrait);
  EXPECT_TRUE(OrientationUtils::IsValidPortrait());
  Screen::SetDeviceOrientation(DeviceOrientation::LandscapeLeft);
  EXPECT_TRUE(OrientationUtils::IsValidPortrait()) << "kept while they disagree";
  Screen::SetAutorotateToLandscapeLeft(false);
  Screen::SetAutorotateToLandscapeRight(false);
  Screen::SetAutorotateToPortrait(false);
  Screen::SetAutorotateToPortraitUpsideDown(false);
  EXPECT_TRUE(OrientationUtils::IsAllRotationDisabled());
}

// Runs each test against the same four listed modes, two of which share a size and differ in
// refresh rate. The statics are reset on both sides of a test, and the environment hooks are
// cleared afterwards because a test may install a lambda that refers to its own local variables.
class ResolutionCheckerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResolutionChecker::ResetStatics();
    Screen::SetResolutionsForTesting({{1280, 720, 60}, {1280, 720, 75}, {1600, 900, 60}, {1920, 1080, 60}});
  }
  void TearDown() override {
    ResolutionChecker::ResetStatics();
    ResolutionChecker::Env() = {};
  }
  TestRuntime t_;
};

// Duplicates are judged by width and height alone, so 1280x720 at 75 Hz is dropped in favour of
// the 60 Hz entry before it. Formatting a resolution does not need it to be in the list, as the 75
// Hz texts show.
TEST_F(ResolutionCheckerTest, ListKeepsTheFirstOfEachSize) {
  EXPECT_EQ(ResolutionChecker::Resolutions(),
            (std::vector<Resolution>{{1280, 720, 60}, {1600, 900, 60}, {1920, 1080, 60}}));
  EXPECT_TRUE(ResolutionChecker::CanSetResolution());
  EXPECT_EQ(ResolutionChecker::ResolutionText({1280, 720, 75}, false), "1280x720");
  EXPECT_EQ(ResolutionChecker::ResolutionText({1280, 720, 75}, true), "1280 x 720 @ 75Hz");
  EXPECT_EQ(ResolutionChecker::ScreenModeText(true), "") << "no localised-text chart";
}

// A stored size is taken only if it is exactly two integers joined by "x" and names a listed size.
// Everything else falls back to the last entry, here 1920x1080. "1280x720x60" is refused as a
// whole, although its first two parts would match a listed size.
TEST_F(ResolutionCheckerTest, LoadSettingsReadsTheStoredSizeOrKeepsTheLastListed) {
  struct Case {
    const char* label;
    std::optional<std::string> stored;
    Resolution expected;
  };
  const std::vector<Case> cases{
      {"absent", std::nullopt, {1920, 1080, 60}},
      {"listed", "1280x720", {1280, 720, 60}},
      {"three parts", "1280x720x60", {1920, 1080, 60}},
      {"not integers", "1280xabc", {1920, 1080, 60}},
      {"decimal", "1280.0x720", {1920, 1080, 60}},
      {"not listed", "800x600", {1920, 1080, 60}},
      {"empty", "", {1920, 1080, 60}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Clears the previous case's size, which would otherwise still be stored when the "absent"
    // case or a later one is read.
    Engine::PlayerPrefs::DeleteAll();
    if (c.stored) Engine::PlayerPrefs::SetString("StandaloneResolutionSetting", *c.stored);
    ResolutionChecker::LoadSettings();
    EXPECT_EQ(ResolutionChecker::Resolution(), c.expected);
    EXPECT_TRUE(ResolutionChecker::IsFullscreen()) << "absent fullscreen reads 1";
  }
  // The mode is stored as an integer apart from the size, so it can be changed and read back on
  // its own.
  Engine::PlayerPrefs::SetInt("StandaloneIsFullscreenSetting", 0);
  ResolutionChecker::LoadSettings();
  EXPECT_FALSE(ResolutionChecker::IsFullscreen());
}

// One call has to do three things: store size and mode, switch the screen, and log the result. The
// -1 default makes a missing mode setting differ from both stored values.
TEST_F(ResolutionCheckerTest, ApplyStoresSwitchesAndLogs) {
  ResolutionChecker::ApplyResolutionSettings({1920, 1080, 60}, true);
  EXPECT_EQ(Engine::PlayerPrefs::GetString("StandaloneResolutionSetting"), "1920x1080");
  EXPECT_EQ(Engine::PlayerPrefs::GetInt("StandaloneIsFullscreenSetting", -1), 1);
  EXPECT_TRUE(t_.log().Contains("SetResolution 1920x1080 : True"));
  EXPECT_EQ(Screen::width(), 1920);
  EXPECT_TRUE(Screen::fullScreen());

  // The refresh rate counts when a choice is looked up: 1600x900 is listed at 60 Hz but not at 75,
  // so the size falls back to 1920x1080. The requested mode still applies, and the log names the
  // size really used.
  ResolutionChecker::ApplyResolutionSettings({1600, 900, 75}, false);
  EXPECT_EQ(ResolutionChecker::Resolution(), (Resolution{1920, 1080, 60})) << "unlisted refresh rate: the last listed";
  EXPECT_EQ(Engine::PlayerPrefs::GetInt("StandaloneIsFullscreenSetting", -1), 0);
  EXPECT_TRUE(t_.log().Contains("SetResolution 1920x1080 : False"));
}

TEST_F(ResolutionCheckerTest, ConfirmOpensThePopupWithThePreviousChoiceOnlyOnAChange) {
  std::vector<std::pair<Resolution, bool>> popups;
  // Records each popup with the size and mode it was given. The hook refers to a local vector, and
  // TearDown clears the hook.
  ResolutionChecker::Env().openConfirmGraphicsSettings = [&](Resolution r, bool f) { popups.emplace_back(r, f); };
  ResolutionChecker::ApplyResolutionSettings({1600, 900, 60}, true);
  ResolutionChecker::ConfirmAndApplyResolutionSettings({1600, 900, 60}, true);
  EXPECT_TRUE(popups.empty()) << "the current size and mode";
  // The new choice is applied straight away, while the popup receives the one before it, 1600x900
  // in full screen, so that the player can be taken back to it.
  ResolutionChecker::ConfirmAndApplyResolutionSettings({1280, 720, 60}, true);
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(popups[0].first, (Resolution{1600, 900, 60}));
  EXPECT_TRUE(popups[0].second);
  EXPECT_EQ(ResolutionChecker::Resolution(), (Resolution{1280, 720, 60}));
  ResolutionChecker::ConfirmAndApplyResolutionSettings({1280, 720, 60}, false);
  EXPECT_EQ(popups.size(), 2u) << "the mode alone is a change";

  // With no listed modes the call opens no popup, although the size and mode asked for differ from
  // the current ones.
  Screen::SetResolutionsForTesting({});
  ResolutionChecker::ConfirmAndApplyResolutionSettings({1920, 1080, 60}, true);
  EXPECT_EQ(popups.size(), 2u) << "nothing can be set";
}

}  // namespace
