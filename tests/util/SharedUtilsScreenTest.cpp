// Limits from the global chart (read once per process, never before the chart exists), the den
// room's extra size, language, the screen root height, the notch and screen points.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/CoreGlobalSettingsManager.h"
#include "data/charts/GlobalChartData.h"
#include "data/defs/GlobalDef.h"
#include "dens/DenManager.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/WidgetKit.h"
#include "engine/Matrix4x4.h"
#include "engine/Runtime.h"
#include "model/ItemRecords.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "support/TestRuntime.h"
#include "util/SharedUtils.h"
#include "world/PlayerCamera.h"

namespace {

// The values under test are cached for the whole process, so the fixture clears them on both sides
// of each test. Without that, the first test to read a limit would fix it for the tests that
// follow.
class SharedUtilsScreenTest : public ::testing::Test {
 protected:
  void SetUp() override { SharedUtils::ResetProcessCaches(); }
  // The shown den and its room record are static too. They are put back here so that a test which
  // opens the own den does not raise the item limit in a later one.
  void TearDown() override {
    SharedUtils::ResetProcessCaches();
    DenManager::SetShownDen(false, nullptr);
    DenManager::denInfo.reset();
  }
  // Call this before Setting, which uses chart_ without a check. It is not part of SetUp because
  // one test needs the time before the chart exists.
  void LoadChart() {
    chart_ = Engine::GameObject::Create("globals")->AddComponent<GlobalChartData>();
    chart_->SetInstance();
  }
  // The chart keeps the same shared def that is returned, so a value assigned after CacheDef is
  // still seen by later look-ups. The name matters just for settings found by name, such as the
  // root height.
  std::shared_ptr<GlobalDef> Setting(const char* id, const char* name = "-1") {
    auto def = std::make_shared<GlobalDef>();
    def->defID = id;
    def->defName = name;
    chart_->CacheDef(def);
    return def;
  }
  size_t NotReadyLines() { return t_.log().Count("GlobalChartData not ready"); }

  TestRuntime t_;
  GlobalChartData* chart_ = nullptr;
};

TEST_F(SharedUtilsScreenTest, LimitsWaitForTheChartThenKeepTheirFirstValue) {
  // With no chart each call returns -1 and logs one line, hence two lines for two calls.
  EXPECT_EQ(SharedUtils::UserNameLengthMax(), -1);
  EXPECT_EQ(SharedUtils::MaintenanceModeTimer(), -1.0f);
  EXPECT_EQ(NotReadyLines(), 2u);

  LoadChart();
  auto nameMax = Setting("17487");
  nameMax->intValue = 16;
  Setting("17484")->intValue = 3;
  EXPECT_EQ(SharedUtils::UserNameLengthMax(), 16) << "the miss before the chart was not cached";
  EXPECT_EQ(SharedUtils::PasswordLengthMax(), 16) << "the same setting as the user name";
  EXPECT_EQ(SharedUtils::UserNameLengthMin(), 3);
  EXPECT_EQ(SharedUtils::PasswordLengthMin(), 0) << "missing: the fallback";
  // No setting for the timer was added, so 60 is its fallback. The earlier -1 was not kept either.
  EXPECT_EQ(SharedUtils::MaintenanceModeTimer(), 60.0f);

  // Both changes reach the live chart after the values were first read: the maximum stays at 16
  // instead of 30, and the password minimum stays at 0 instead of 8.
  nameMax->intValue = 30;
  Setting("76842")->intValue = 8;
  EXPECT_EQ(SharedUtils::UserNameLengthMax(), 16) << "a later chart change is not seen";
  EXPECT_EQ(SharedUtils::PasswordLengthMin(), 0) << "the fallback stays cached";
  EXPECT_EQ(NotReadyLines(), 2u);
}

TEST_F(SharedUtilsScreenTest, DenItemLimitGrowsOnlyInTheOwnDen) {
  LoadChart();
  // The base limit of 80 is cached, while the room's addition is read on each call: 80 + 20 = 100,
  // then 80 + 25 = 105 after the record changes.
  Setting("21811")->intValue = 80;
  auto room = std::make_shared<DenRoomItemInfo>();
  room->increasedDenSize = 20;
  DenManager::denInfo = room;
  DenManager::SetShownDen(true, nullptr);
  EXPECT_EQ(SharedUtils::DenAccessoriesRoomMax(), 100);
  room->increasedDenSize = 25;
  EXPECT_EQ(SharedUtils::DenAccessoriesRoomMax(), 105) << "the addition is not cached";
  // The room record is still set at this point, so it is the shown-den flag alone that takes the
  // addition away and brings the result back to 80.
  DenManager::SetShownDen(false, nullptr);
  EXPECT_EQ(SharedUtils::DenAccessoriesRoomMax(), 80);
  DenManager::SetShownDen(true, nullptr);
  DenManager::denInfo.reset();
  EXPECT_EQ(SharedUtils::DenAccessoriesRoomMax(), 80) << "no room record";
}

TEST_F(SharedUtilsScreenTest, RussianByTheInterfaceLanguageWithOrWithoutAnAccount) {
  // The fixture does not reset the interface language, so the test saves it and restores it at the
  // end. The loop uses EXPECT, which does not leave the function, so the restore is reached even
  // after a mismatch.
  const Engine::SystemLanguage before = CoreGlobalSettingsManager::language();
  struct Case {
    const char* what;
    bool loggedIn;
    Engine::SystemLanguage language;
    bool russian;
  } cases[] = {
      {"before log-in, Russian", false, Engine::SystemLanguage::Russian, true},
      {"before log-in, English", false, Engine::SystemLanguage::English, false},
      {"logged in, Russian", true, Engine::SystemLanguage::Russian, true},
      {"logged in, Ukrainian", true, Engine::SystemLanguage::Ukrainian, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each round starts without an account, so a user set in one row cannot carry over into a row
    // that runs before log-in.
    UserInfo::Me::Clear();
    if (c.loggedIn) UserInfo::Me::SetUser(std::make_shared<UserInfo>("me"));
    CoreGlobalSettingsManager::SetLanguage(c.language);
    EXPECT_EQ(SharedUtils::IsRussian(), c.russian);
  }
  UserInfo::Me::Clear();
  CoreGlobalSettingsManager::SetLanguage(before);
}

TEST_F(SharedUtilsScreenTest, NotchModelsMatchTheListEntriesThatContainTheModel) {
  struct Case {
    const char* model;
    bool notch;
  };
  // The comparison ignores case and asks whether a list entry contains the device's model, not the
  // other way round. That is why the short name Pixel 3 matches and the longer Pixel 3 XL 2 does
  // not.
  const Case cases[] = {
      {"Pixel 3", true},        // "pixel 3 xl" contains "pixel 3"
      {"Pixel 3 XL 2", false},  // longer than every entry
      {"IPHONE X", true},
      {"Galaxy S9", false},
  };
  LoadChart();
  Setting("53595")->stringValue = "pixel 3 xl|iphone x";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    // The answer is decided once per process, so each row needs a reset before it sets its own
    // model.
    SharedUtils::ResetProcessCaches();
    t_.rt().device().deviceModel = c.model;
    EXPECT_EQ(SharedUtils::isNotchModel(), c.notch);
    EXPECT_EQ(SharedUtils::hasNotch(), c.notch);
    // Pixel 3 would match if it were looked up again. For the rows that expect false, this shows
    // that the first answer is kept.
    t_.rt().device().deviceModel = "Pixel 3";
    EXPECT_EQ(SharedUtils::isNotchModel(), c.notch) << "decided once";
  }
}

TEST_F(SharedUtilsScreenTest, NotchSizeDividesOnlyWhenRelative) {
  LoadChart();
  struct Case {
    bool width, height, relative;
    float size;
  };
  // With no notch setting in the chart the size is 64. The relative results fit divisors of 1024
  // for width and 768 for height: 64 / 1024 = 0.0625 and 64 / 768 = 0.0833. With both flags, 64 is
  // divided by their product, 786432. Without relative, the width and height flags change nothing.
  const Case cases[] = {
      {true, false, true, 0.0625f},
      {false, true, true, 0.083333336f},
      {true, true, true, 8.1380208e-05f},
      {true, true, false, 64.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << c.height << c.relative);
    EXPECT_FLOAT_EQ(SharedUtils::GetNotchSize(c.width, c.height, c.relative), c.size);
  }
}

TEST_F(SharedUtilsScreenTest, RootHeightByScreenSizeIsSampledOnce) {
  LoadChart();
  Setting("28073")->intValue = 768;
  Setting("27353")->intValue = 1334;
  // This setting is found by its name, which contains the screen size in pixels, and it wins over
  // the general ones while the screen is 1920x1080.
  Setting("9001", "RootManualHeight_Android_1920x1080")->intValue = 900;
  EXPECT_EQ(SharedUtils::rootResolution(), 900);
  t_.rt().device().screenWidth = 2400;
  EXPECT_EQ(SharedUtils::rootResolution(), 900) << "a later resize does not count";
  // After the reset the size is sampled again as 2400x1080. No setting has that name, so the
  // result falls back to the 768 of setting 28073.
  SharedUtils::ResetProcessCaches();
  EXPECT_EQ(SharedUtils::rootResolution(), 768) << "no setting for 2400x1080";
}

TEST_F(SharedUtilsScreenTest, DpiIsCachedEvenWhenZero) {
  // Zero is a valid cached answer here, so the cache cannot use zero as its mark for a value not
  // read yet.
  t_.rt().device().screenDpi = 0;
  EXPECT_EQ(SharedUtils::dpi(), 0.0f);
  t_.rt().device().screenDpi = 320;
  EXPECT_EQ(SharedUtils::dpi(), 0.0f);
}

TEST_F(SharedUtilsScreenTest, PointsOnScreenExcludeTheFarEdges) {
  struct Case {
    Engine::Vector3 point;
    bool on;
  };
  // The range is half open: 0 is on the screen and 1920 or 1080 is not, while 1919.5 and 1079.5
  // still are. The z of -3 in one accepted point shows that depth is ignored.
  const Case cases[] = {
      {{-0.5f, 10, 0}, false}, {{0, 0, 0}, true},       {{1920, 0, 0}, false},
      {{1919.5f, 1079.5f, -3}, true}, {{10, 1080, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y);
    EXPECT_EQ(SharedUtils::PointOnScreen(c.point), c.on);
  }
}

TEST_F(SharedUtilsScreenTest, RectsThroughAnAffineMatrix) {
  // The corner is scaled and then moved: x is 10 + 2 * 1 = 12 and y is 20 + 3 * 2 = 26. The size
  // is only scaled: 4 * 2 = 8 and 5 * 3 = 15.
  const Engine::Matrix4x4 m = Engine::Matrix4x4::TRS(Engine::Vector3(10, 20, 0), Engine::Quaternion::identity(),
                                                     Engine::Vector3(2, 3, 1));
  const Engine::Rect r = SharedUtils::TransformRectWithMatrix(Engine::Rect(1, 2, 4, 5), m);
  EXPECT_FLOAT_EQ(r.x, 12);
  EXPECT_FLOAT_EQ(r.y, 26);
  EXPECT_FLOAT_EQ(r.width, 8);
  EXPECT_FLOAT_EQ(r.height, 15);
}

// An orthographic player camera showing one world unit per pixel of the 1920 x 1080 screen.
Engine::Camera* PixelCamera() {
  auto* object = Engine::GameObject::Create("PlayerCamera");
  object->transform()->SetPosition(Engine::Vector3(0, 0, -10));
  auto* camera = object->AddComponent<Engine::Camera>();
  camera->orthographic = true;
  // The orthographic size is half the visible height, so 540 covers the 1080 pixels.
  camera->orthographicSize = 540;
  // The touch check takes no camera argument, so the camera is made available through the
  // PlayerCamera component.
  object->AddComponent<PlayerCamera>()->cachedCamera = camera;
  return camera;
}

TEST_F(SharedUtilsScreenTest, TouchTargetsBelow48DpWithAButtonAreLogged) {
  const Engine::Camera* camera = PixelCamera();
  struct Case {
    const char* name;
    Engine::Vector3 size;
    bool button;
    const char* logged;  // the end of the logged line, or none
  };
  // At 320 dpi a pixel is half a dp.
  const Case cases[] = {
      {"small button", {60, 30, 1}, true, "dpX: 30 dpY: 15"},
      {"small plain", {60, 30, 1}, false, nullptr},
      {"one side small", {200, 60, 1}, true, "dpX: 100 dpY: 30"},
      {"exactly 48 by 100", {96, 200, 1}, true, nullptr},
      {"large button", {200, 200, 1}, true, nullptr},
  };
  // A dp is a pixel at 160 dpi, so 60 by 30 pixels become 30 by 15 dp. One side below 48 is enough
  // for a line, as with 200 by 60. The limit itself passes: 96 pixels are exactly 48 dp.
  t_.rt().device().screenDpi = 320;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* target = Engine::GameObject::Create(c.name);
    target->AddComponent<Engine::BoxCollider>()->SetSize(c.size);
    if (c.button) target->AddComponent<Engine::UIButton>();
    // Confirms first that the camera maps one unit to one pixel. Otherwise a wrong dp value below
    // could come from the projection and not from the check.
    const Engine::Rect rect = SharedUtils::RectWithObject(*target->GetComponent<Engine::BoxCollider>(), *camera);
    EXPECT_NEAR(rect.width, c.size.x, 0.01f);
    EXPECT_NEAR(rect.height, c.size.y, 0.01f);
    t_.log().Clear();
    SharedUtils::SetGooglePlayMinimumTouchRequirements(target);
    // The check does its work over frames, so the log is read after two of them.
    t_.Frames(2);
    const std::string line = std::string(c.name) +
                             " is too small [smaller than 48dp]! Scale up to meet Google requirements ************* " +
                             (c.logged ? c.logged : "");
    EXPECT_EQ(t_.log().Count(line), c.logged ? 1u : 0u) << t_.log().Dump();
    // Counts the general text as well, so a line with other numbers or for another object would
    // also fail the row.
    EXPECT_EQ(t_.log().Count("is too small"), c.logged ? 1u : 0u);
  }
}

TEST_F(SharedUtilsScreenTest, TouchCheckWithoutDpiLogsTheFailure) {
  PixelCamera();
  // A zero dpi gives no usable scale. The button of 10 by 10 pixels would be 5 dp wide at 320 dpi,
  // so the missing size line shows that the check stops before measuring.
  t_.rt().device().screenDpi = 0;
  auto* target = Engine::GameObject::Create("button");
  target->AddComponent<Engine::BoxCollider>()->SetSize(Engine::Vector3(10, 10, 1));
  target->AddComponent<Engine::UIButton>();
  SharedUtils::SetGooglePlayMinimumTouchRequirements(target);
  t_.Frames(2);
  EXPECT_EQ(t_.log().Count("SetGooglePlayMinimumTouchRequirements: Screen.dpi FAILURE!"), 1u);
  EXPECT_EQ(t_.log().Count("is too small"), 0u);
}

}  // namespace
