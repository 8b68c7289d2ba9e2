// The platform manager at the splash start on the sample charts: the device quality from the
// model lists, the settings entry applied to the engine, the resolution cap and the change
// message; the entries and the dynamic asset quality.
#include "core/CorePlatformManager.h"

#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "actors/Avatar_Local.h"
#include "core/DynamicAssetQualityLevel.h"
#include "core/SplashError.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/messaging/CoreMessages.h"
#include "data/ChartSession.h"
#include "util/core/CoreSharedUtils.h"
#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/QualitySettings.h"
#include "engine/Screen.h"

namespace {

// The vSync count is derived from the frame rate: 60 and -1 give 1, while 30 and also 120 give 2.
TEST(CoreDeviceQualitySettingsEntryTest, DerivedValues) {
  CoreDeviceQualitySettingsEntry entry;
  struct Case {
    int32_t fps;
    int32_t vSync;
  } cases[] = {{60, 1}, {-1, 1}, {30, 2}, {120, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fps);
    entry.targetFrameRate = c.fps;
    EXPECT_EQ(entry.TargetVSyncCount(), c.vSync);
  }
  // An entry whose audio quality was not set uses the high-quality folder.
  EXPECT_EQ(entry.AudioQualityPostfix(), "/HQ");
  entry.audioQuality = AudioQualityLevel::Low;
  EXPECT_EQ(entry.AudioQualityPostfix(), "/LQ");
}

// The cap limits the shorter side, whichever it is, and the longer one shrinks by the same ratio:
// 2960 * 1080 / 1440 = 2220. Fractions are cut, not rounded: 3001 * 999 / 1000 = 2997.999 gives
// 2997. A cap of -1, a side of 0 or a shorter side already at the cap leaves the size as it is.
TEST(CorePlatformManagerStaticsTest, ResolutionCap) {
  struct Case {
    int32_t w, h, cap, wantW, wantH;
  } cases[] = {
      {2960, 1440, 1080, 2220, 1080}, {2400, 1080, 1080, 2400, 1080}, {1440, 2960, 1080, 1080, 2220},
      {2960, 1440, -1, 2960, 1440},   {0, 1440, 1080, 0, 1440},       {2560, 1440, 1440, 2560, 1440},
      {1000, 3001, 999, 999, 2997},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " cap " + std::to_string(c.cap));
    EXPECT_EQ(CorePlatformManager::CappedResolution(c.w, c.h, c.cap), std::make_pair(c.wantW, c.wantH));
  }
}

// Starts the splash on a device chosen by the test. The model and the screen size are runtime
// options, so trying another device means building the runtime again.
class CorePlatformManagerTest : public charttest::ChartSession {
 protected:
  // Empty on purpose: it keeps the base class from starting a session before the test has named
  // its model.
  void SetUp() override {}
  void StartWith(const std::string& model, int width = 1920, int height = 1080) {
    // Order matters here. The old runtime goes before the chart host whose address it was given,
    // and both go before the shared state is reset. The new host must exist before the options,
    // which take its address.
    t_.reset();
    host_.reset();
    charttest::FreshState();
    host_ = std::make_unique<TestSupport::ChartHost>(TestSupport::SampleChartsPath("scrambled"));
    Engine::RuntimeOptions options = charttest::OptionsFor(host_->BaseUrl());
    options.device.deviceModel = model;
    options.device.screenWidth = width;
    options.device.screenHeight = height;
    // The options are handed over at construction, so the device fields have to be filled in
    // before this line.
    t_ = std::make_unique<TestRuntime>(1.0 / 60.0, options);
    charttest::StartSplash(*t_);
    t_->rt().RunFrames(3);
  }
};

TEST_F(CorePlatformManagerTest, ModelListsDecideTheQuality) {
  struct Case {
    const char* model;
    DeviceQualityLevel quality;
  } cases[] = {{"Both-Lists-Phone", DeviceQualityLevel::High},
               {"old-phone", DeviceQualityLevel::Lowest},
               {"Some Tablet", DeviceQualityLevel::Medium}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    // A full restart per case, so that no quality from the model before can carry over.
    StartWith(c.model);
    ASSERT_TRUE(SplashCore::Loaded()) << t_->log().Dump();
    EXPECT_EQ(CorePlatformManager::DeviceQuality(), c.quality);
  }
}

TEST_F(CorePlatformManagerTest, AnUnsupportedModelResetsTheGame) {
  StartWith("unsupported-phone");
  // Some frames beyond those of StartWith, to let the reset come up. Loaded() is not asserted
  // here, since the start is meant to end in an error.
  t_->rt().RunFrames(5);
  ASSERT_TRUE(UI_Reset::instance()->resetError().has_value()) << t_->log().Dump();
  EXPECT_EQ(*UI_Reset::instance()->resetError(), SplashError::UNSUPPORTED_DEVICE);
}

TEST_F(CorePlatformManagerTest, TheEntryReachesTheEngine) {
  StartWith("fast-phone", 2960, 1440);
  ASSERT_TRUE(SplashCore::Loaded()) << t_->log().Dump();
  EXPECT_EQ(CorePlatformManager::DeviceQuality(), DeviceQualityLevel::High);
  // The High entry caps the shorter side at 1080, so 2960 x 1440 becomes 2220 x 1080.
  // DeviceResolution() below still reports the size before the cap.
  EXPECT_EQ(Engine::Screen::width(), 2220);
  EXPECT_EQ(Engine::Screen::height(), 1080);
  EXPECT_EQ(Engine::Application::targetFrameRate(), 60);
  EXPECT_EQ(Engine::QualitySettings::vSyncCount(), 1);
  // The engine's level is an index into its list of names, so it is compared by name and not by
  // number.
  EXPECT_EQ(Engine::QualitySettings::names()[static_cast<size_t>(Engine::QualitySettings::GetQualityLevel())], "High");
  EXPECT_EQ(CorePlatformManager::DeviceResolution(), std::make_pair(2960, 1440));

  CorePlatformManager* platform = CorePlatformManager::coreInstance();
  ASSERT_NE(platform, nullptr);
  int changes = 0;
  DeviceQualityLevel heard = DeviceQualityLevel::Default;
  CoreMessageManager::AddListener<DeviceQualityChangedMessage>("OnDeviceQualityChanged",
                                                               [&](DeviceQualityChangedMessage& m) {
                                                                 ++changes;
                                                                 heard = m.QualityLevel;
                                                               });
  // The device is already at High, so setting it again must not send the message.
  platform->SetDeviceQuality(DeviceQualityLevel::High);
  EXPECT_EQ(changes, 0) << "no change, no message";
  platform->SetDeviceQuality(DeviceQualityLevel::Lowest);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(heard, DeviceQualityLevel::Lowest);
  EXPECT_EQ(Engine::Application::targetFrameRate(), 30);
  EXPECT_EQ(Engine::Application::backgroundLoadingPriority(), Engine::ThreadPriority::Low);
  EXPECT_EQ(Engine::QualitySettings::vSyncCount(), 2);
  EXPECT_TRUE(platform->CurrentDeviceQualitySettings()->useConstantCollection);
  // The level before was Lowest, so finding the Low entry shows that Default led to a lookup and
  // did not just keep the old settings.
  platform->SetDeviceQuality(DeviceQualityLevel::Default);
  EXPECT_EQ(platform->CurrentDeviceQualitySettings()->deviceQuality, DeviceQualityLevel::Low) << "the Low entry";
}

TEST_F(CorePlatformManagerTest, AssetQualityFollowsTheDeviceUnlessForced) {
  StartWith("Some Tablet");
  ASSERT_EQ(CorePlatformManager::DeviceQuality(), DeviceQualityLevel::Medium);
  DynamicAssetQualityLevel level;
  // The Device choices are weighed against the device: at Medium, DeviceHigh gives Medium and
  // DeviceLow gives Low. Plain High ignores the device.
  level.Set(EImageQuality::DeviceHigh);
  EXPECT_EQ(level.QualityLevel(), AssetQualityLevel::Medium);
  level.Set(EImageQuality::High);
  EXPECT_EQ(level.QualityLevel(), AssetQualityLevel::High);
  level.Set(EImageQuality::DeviceLow);
  EXPECT_EQ(level.QualityLevel(), AssetQualityLevel::Low);
  level.Set(static_cast<EImageQuality>(9));
  EXPECT_EQ(level.QualityLevel(), AssetQualityLevel::Low) << "an unknown choice keeps the target";
  // False means not forced, so the High target is brought down to what a Medium device gets.
  level.Set(AssetQualityLevel::High, false);
  EXPECT_EQ(level.QualityLevel(), AssetQualityLevel::Medium);
  // The level is worked out in Set and stored, so a later change of the device's quality does not
  // reach it.
  CorePlatformManager::coreInstance()->SetDeviceQuality(DeviceQualityLevel::Highest);
  EXPECT_EQ(level.QualityLevel(), AssetQualityLevel::Medium) << "kept until the next Set";
  // The static lookup uses the device's quality of the moment: DeviceMedium, on a device now at
  // Highest, gives High.
  EXPECT_EQ(DynamicAssetQualityLevel::GetImageQualityLevel(EImageQuality::DeviceMedium), AssetQualityLevel::High);
  // No mapping exists for None at Highest: the result is None, and the log names the pair, with
  // None printed as 0.
  level.Set(AssetQualityLevel::None, false);
  EXPECT_EQ(level.QualityLevel(), AssetQualityLevel::None);
  EXPECT_EQ(t_->log().Count("Issue with quality level mapping for device quality: Highest and target quality 0"), 1u);
}

TEST_F(CorePlatformManagerTest, RootResolutionByScreen) {
  struct Case {
    int width, height;
    int32_t root;
    bool phone;
  } cases[] = {{1920, 1080, 1400, true}, {2048, 1536, 1600, false}, {1280, 720, 1280, true}};
  // Only the 2048 x 1536 screen is changed by the cap; the other two have a shorter side of 1080
  // or less. The two 16:9 screens count as phones, the 4:3 one does not.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    StartWith("Some Tablet", c.width, c.height);
    // The screen after the Medium cap of 1080 on the shorter side (2048 x 1536 becomes 1440 x 1080).
    EXPECT_EQ(CoreSharedUtils::rootResolution(), c.root) << "per-screen entry, else global 28073";
    EXPECT_EQ(CorePlatformManager::IsPhone(), c.phone);
  }
}

// The per-frame pass runs once the main core has loaded; a fast phone is at High (60 frames,
// low-power mode and idle control on), and global 45253 switches the control on.
class PlatformFrameRateTest : public CorePlatformManagerTest {
 protected:
  // Battery and touches are set before the main core is made, so the first per-frame pass already
  // sees them. The two frames after it let that pass act before the test looks.
  void StartMain(float battery, int touches = 0) {
    StartWith("fast-phone");
    ASSERT_TRUE(SplashCore::Loaded()) << t_->log().Dump();
    t_->rt().device().batteryLevel = battery;
    Engine::Input::SetTouchCount(touches);
    coretest::MakeCore<Core>({});
    t_->rt().RunFrames(2);
  }
  // The runtime was built with a step of 1/60 s, so 2.5 seconds become 150 frames.
  void Seconds(float s) { t_->rt().RunFrames(static_cast<int>(s * 60)); }
  // Frame rate and vSync count are compared as a pair because they change together: 60 with 1, 30
  // with 2.
  static std::pair<int, int> Rate() { return {Engine::Application::targetFrameRate(), Engine::QualitySettings::vSyncCount()}; }
};

TEST_F(PlatformFrameRateTest, IdleDropsToThirtyUntilTheNextTouch) {
  StartMain(1);
  // The idle limit lies between this check and the next: 2.5 s without a touch still runs at 60,
  // another second brings 30.
  Seconds(2.5f);
  EXPECT_EQ(Rate(), std::make_pair(60, 1));
  Seconds(1);
  EXPECT_EQ(Rate(), std::make_pair(30, 2));
  Engine::Input::SetTouchCount(1);
  // One frame with a finger down is enough to bring the full rate back.
  t_->rt().RunFrames(1);
  EXPECT_EQ(Rate(), std::make_pair(60, 1));
}

TEST_F(PlatformFrameRateTest, AMovingAvatarIsNotIdle) {
  StartMain(1);
  Avatar_Local* avatar = Engine::GameObject::Create("Avatar")->AddComponent<Avatar_Local>();
  avatar->velocityMagnitude = 2;
  // Four seconds without a touch would be idle for a standing avatar, as the test above shows; the
  // movement alone keeps the rate at 60.
  Seconds(4);
  EXPECT_EQ(Rate(), std::make_pair(60, 1));
  avatar->velocityMagnitude = 0;
  // The idle time counts from the stop, not from the last touch, and so needs its own wait.
  Seconds(3.5f);
  EXPECT_EQ(Rate(), std::make_pair(30, 2));
}

TEST_F(PlatformFrameRateTest, LowBatteryHoldsThirtyUntilItRecovers) {
  // The finger stays down for the whole test. Otherwise idling would also give 30 and hide what
  // the battery does.
  StartMain(0.3f, 1);  // a finger down: not idle
  EXPECT_EQ(Rate(), std::make_pair(30, 2));
  EXPECT_TRUE(CorePlatformManager::coreInstance()->lowPowerMode);
  t_->rt().device().batteryLevel = 0.35f;
  // The wait of 61 s leaves room for a battery check made only once a minute.
  Seconds(61);
  EXPECT_EQ(Rate(), std::make_pair(30, 2)) << "0.35 is not enough";
  // Entering and leaving the mode use different levels: 0.3 switches it on, 0.35 does not end it,
  // 0.4 does. The gap keeps the rate from flipping when the charge hovers near one value.
  t_->rt().device().batteryLevel = 0.4f;
  Seconds(61);
  EXPECT_EQ(Rate(), std::make_pair(60, 1));
  EXPECT_FALSE(CorePlatformManager::coreInstance()->lowPowerMode);
}

}  // namespace
