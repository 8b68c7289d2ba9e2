// Device and build facts: a phone build, the editor's test platform, Chromebooks and sensors, the
// phone/tablet line, and the values kept for the run.
#include "core/CorePlatformUtils.h"

#include <gtest/gtest.h>

#include "shared/CoreStatics.h"
#include "core/GlobalSettingsManager.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "support/TestRuntime.h"

namespace {

// The device type is kept in static state once worked out, so the core statics are reset before
// and after each test; otherwise one test's device would answer for the next.
class CorePlatformUtilsTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetCoreStatics(); }
  void TearDown() override { ResetCoreStatics(); }
  // The settings manager with the editor's test platform, registered as the core's.
  void TestPlatform(EEditorPlatform platform) {
    // The platform loop calls this after ResetCoreStatics, so that each row registers its own
    // settings manager on fresh statics.
    auto* settings = Engine::GameObject::Create("GlobalSettingsManager")->AddComponent<GlobalSettingsManager>();
    settings->InitInternal();
    settings->useEditorTestPlatform = true;
    settings->editorTestPlatform = platform;
  }
  TestRuntime t;
};

// Sets no device field itself: the expectations rest on TestRuntime starting out as an Android
// phone outside the editor.
TEST_F(CorePlatformUtilsTest, AnAndroidPhone) {
  EXPECT_TRUE(CorePlatformUtils::IsMobile());
  EXPECT_FALSE(CorePlatformUtils::IsStandalone());
  EXPECT_FALSE(CorePlatformUtils::IsConsole());
  EXPECT_TRUE(CorePlatformUtils::IsGooglePlay());
  EXPECT_FALSE(CorePlatformUtils::IsEditor());
  EXPECT_EQ(CorePlatformUtils::DeviceType(), "phone");
  EXPECT_TRUE(CorePlatformUtils::RotationSupported());

  // The test platform acts only inside the editor.
  TestPlatform(EEditorPlatform::CONSOLE);
  // The settings now say CONSOLE, but isEditor is still false, so the answers stay those of the
  // phone.
  EXPECT_TRUE(CorePlatformUtils::IsMobile());
  EXPECT_FALSE(CorePlatformUtils::IsConsole());
}

// Each row turns on at most one of the three families. WEBPLAYER belongs to none of them and so
// reports "unknown".
TEST_F(CorePlatformUtilsTest, TheEditorsTestPlatform) {
  t.rt().device().isEditor = true;
  struct Case {
    EEditorPlatform platform;
    bool mobile, standalone, console;
    const char* type;
  } cases[] = {{EEditorPlatform::MOBILE, true, false, false, "phone"},
               {EEditorPlatform::STANDALONE, false, true, false, "standalone"},
               {EEditorPlatform::CONSOLE, false, false, true, "console"},
               {EEditorPlatform::WEBPLAYER, false, false, false, "unknown"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    // Without this the type kept from the first row, "phone", would also answer for the later
    // rows.
    ResetCoreStatics();
    TestPlatform(c.platform);
    EXPECT_EQ(CorePlatformUtils::IsMobile(), c.mobile);
    EXPECT_EQ(CorePlatformUtils::IsStandalone(), c.standalone);
    EXPECT_EQ(CorePlatformUtils::IsConsole(), c.console);
    EXPECT_EQ(CorePlatformUtils::DeviceType(), c.type);
    // Standalone is the one platform here without rotation; console and web player report it as
    // supported.
    EXPECT_EQ(CorePlatformUtils::RotationSupported(), !c.standalone);
  }
}

// Either sensor alone is enough for motion control. A model name that contains "chromebook" in any
// letter case rules it out whatever the sensors say, and rotation support follows the same answer.
TEST_F(CorePlatformUtilsTest, ChromebooksAndSensors) {
  struct Case {
    const char* model;
    bool gyroscope, accelerometer;
    bool motion;
  } cases[] = {{"Pixel 7", true, true, true},
               {"Pixel 7", false, true, true},
               {"Pixel 7", true, false, true},
               {"Pixel 7", false, false, false},
               {"Acer CHROMEBOOK Spin", true, true, false},
               {"chromebook", false, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.model) + (c.gyroscope ? " gyro" : "") + (c.accelerometer ? " accel" : ""));
    ResetCoreStatics();
    t.rt().device().deviceModel = c.model;
    t.rt().device().supportsAccelerometer = c.accelerometer;
    // The gyroscope is set through Input and the accelerometer through the device record; both
    // must be in place before the first query.
    Engine::Input::SetGyroSupported(c.gyroscope);
    EXPECT_EQ(CorePlatformUtils::MotionControlSupported(), c.motion);
    EXPECT_EQ(CorePlatformUtils::RotationSupported(), c.motion);
  }
  // Worked out once: a later change of the sensors is not seen.
  t.rt().device().supportsAccelerometer = true;
  EXPECT_FALSE(CorePlatformUtils::MotionControlSupported());
}

// The diagonal in inches decides. 390 x 520 at 100 dpi is 650 / 100 = 6.5 and still a phone, while
// 391 x 520 comes to about 6.51 and is a tablet. 1080 x 1920 is about 5.2 inches at 420 dpi, but
// at 0 dpi it counts as a tablet.
TEST_F(CorePlatformUtilsTest, PhonesAndTabletsByTheDiagonal) {
  struct Case {
    int width, height;
    float dpi;
    const char* type;
  } cases[] = {{1080, 1920, 420, "phone"}, {390, 520, 100, "phone"}, {391, 520, 100, "tablet"}, {1080, 1920, 0, "tablet"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    ResetCoreStatics();
    t.rt().device().screenDpi = c.dpi;
    Engine::Screen::SetSize(c.width, c.height);
    EXPECT_EQ(CorePlatformUtils::DeviceType(), c.type);
  }
  Engine::Screen::SetSize(1080, 1920);
  t.rt().device().screenDpi = 420;
  // The last row left "tablet" behind. This screen alone would be a phone, but with no reset in
  // between the kept value wins.
  EXPECT_EQ(CorePlatformUtils::DeviceType(), "tablet") << "kept for the run";
}

}  // namespace
