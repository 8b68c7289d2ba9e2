// The camera-effect owner: the rain levels and the status-effect logic key; showing an effect moves
// its grading (with the 1-s fade-in) and, above Medium quality, its bloom onto the camera; removal
// with fade waits max(1, stopAudioLength) before destroying the effect and the camera's grading;
// the invasion controller stays inert as a second instance and adds nothing without its data.
// The effect chosen: the level's own by its calendar, the rain of the rain levels on the server's
// even hours (gone with fade at an odd hour; a flower gives way to it), the avatar viewer's by the
// local player's status effects and their "=su"/"=sr", the den's and back to the level's. Without
// an object cache every load brings nothing, so the id asked is what these tests read.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/CorePlatformManager.h"
#include "core/GlobalSettingsManager.h"
#include "core/audio/CoreAudioSource.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/messaging/EventID.h"
#include "core/messaging/MessageManager.h"
#include "data/catalogue/OfferDefs.h"
#include "data/catalogue/WorldFeatureDefs.h"
#include "data/charts/BundleIDChartData.h"
#include "data/charts/CalendarChartData.h"
#include "data/charts/GlobalChartData.h"
#include "data/charts/MiniGameChartData.h"
#include "data/charts/StatusEffectChartData.h"
#include "data/defs/CalendarDef.h"
#include "data/defs/GlobalDef.h"
#include "data/defs/LevelDef.h"
#include "data/features/MiniGameDefs.h"
#include "dens/DenManager.h"
#include "economy/StatusEffectManager.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/ImageEffects.h"
#include "engine/ParticleSystem.h"
#include "minigames/phantomadventure/PhDData.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/replies/den/DenReplyMessages.h"
#include "net/replies/potion/PotionMessages.h"
#include "net/wire/XtReader.h"
#include "support/TestRuntime.h"
#include "util/DateTime.h"
#include "util/core/CoreDateUtils.h"
#include "world/LevelBase.h"
#include "world/PlayerCamera.h"
#include "world/RoomManager.h"
#include "world/fx/PhantomInvasionPostProcessController.h"
#include "world/fx/PlayerCameraFX.h"
#include "world/fx/PlayerCameraFx_Audio.h"

namespace {

using Engine::GameObject;

// Holds what the camera tests share: a runtime with a fixed step, the global settings and a ready
// effect template. The fixtures further down derive from it and add the data from which an effect
// is chosen.
class PlayerCameraFXTest : public ::testing::Test {
 protected:
  PlayerCameraFXTest() {
    settings_ = GameObject::Create("GlobalSettingsManager")->AddComponent<GlobalSettingsManager>();
    settings_->InitInternal();
  }
  // The controller's instance and its allowed flag are static, so they are reset here or the next
  // test would begin with them. Derived destructors run before this one, while the settings are
  // still up.
  ~PlayerCameraFXTest() override {
    settings_->DeinitInternal();
    PhantomInvasionPostProcessController::ResetStatics();
  }
  // An effect template with grading (blend 0.35) and bloom (1.5, 0.8, lens dirt).
  GameObject* Template(float stopAudioLength = 1) {
    // The template is left switched off, and SetCameraFX shows a copy of it. That is why one
    // template can be shown twice in a test and still have its grading and bloom to give.
    GameObject* fx = GameObject::Create("FX_Test");
    auto* grading = fx->AddComponent<Engine::ColorGradingEffect>();
    grading->blend = 0.35f;
    auto* bloom = fx->AddComponent<Engine::BloomEffect>();
    bloom->intensity = 1.5f;
    bloom->threshold = 0.8f;
    bloom->lensDirt = true;
    fx->AddComponent<PlayerCameraFx_Audio>()->stopAudioLength = stopAudioLength;
    // The name matters: a test looks up "Drops" under the shown copy to watch its particles stop.
    GameObject::Create("Drops")->transform()->SetParent(fx->transform(), false);
    fx->transform()->Find("Drops")->gameObject()->AddComponent<Engine::ParticleSystem>()->Play();
    fx->SetActive(false);
    return fx;
  }
  // Adding the component to an active object enables it at once, so with a level in place the
  // choice of effect has already been made when this returns, before a frame has run.
  PlayerCameraFX* Camera() {
    auto* fx = GameObject::Create("Camera")->AddComponent<PlayerCameraFX>();
    fx->cameraType = PlayerCameraFX::CameraType::PLAYERCAM;
    return fx;
  }
  // Adding 0.5 rounds to the nearest whole frame, so 1.2 s gives 12 frames even if the float
  // division lands just under 12. The 0.1 here has to match the step given to t_.
  void Seconds(float s) { t_.Frames(static_cast<int>(s / 0.1f + 0.5f)); }

  TestRuntime t_{0.1};
  GlobalSettingsManager* settings_ = nullptr;
};

TEST_F(PlayerCameraFXTest, RainLevelsAndTheLogicKey) {
  for (const char* level : {"37842", "57093", "1433", "1434", "1446", "1438", "1454", "1453", "1448", "17317"})
    EXPECT_TRUE(PlayerCameraFX::CanRainInLevel(level)) << level;
  for (const char* level : {"1449", "90700", ""}) EXPECT_FALSE(PlayerCameraFX::CanRainInLevel(level)) << level;

  StatusEffectDef def;
  def.defID = "7001";
  struct Case {
    const char* logic;
    const char* bundle;
  };
  // The id may be a JSON string or a number and comes back as text either way. A missing key, text
  // that does not parse and JSON that is not an object all give an empty id.
  for (const Case& c : {Case{R"({"camfxbundleid":"40001"})", "40001"}, Case{R"({"camfxbundleid":40002})", "40002"},
                        Case{R"({"speed":2})", ""}, Case{"Missing", ""}, Case{"[1,2]", ""}}) {
    def.logic = c.logic;
    EXPECT_EQ(PlayerCameraFX::CamFxBundleID(&def), c.bundle) << c.logic;
  }
  EXPECT_EQ(PlayerCameraFX::CamFxBundleID(nullptr), "");
  // "Missing" is the text that fails to parse. The check asks for at least one line, so it does
  // not matter whether the array is logged as well.
  EXPECT_GE(t_.log().Count("status effect 7001 logic is no JSON"), 1u);
}

TEST_F(PlayerCameraFXTest, ShowingMovesGradingWithItsFadeInAndBloomOnlyAboveMedium) {
  // Set before the effect is shown, because the quality is consulted at that moment to decide
  // about the bloom.
  CorePlatformManager::SetDeviceQualityValue(DeviceQualityLevel::Medium);
  PlayerCameraFX* camera = Camera();
  // SetCameraFX is called directly instead of through a load by id, so the id of the shown effect
  // is filled in by hand.
  camera->currentBundleID = "40001";
  GameObject* fx = Template();
  camera->SetCameraFX(fx, true, {0, 2, 3}, Engine::Quaternion::identity(), {1, 1, 1});
  ASSERT_NE(camera->cameraFX(), nullptr);
  EXPECT_TRUE(camera->cameraFX()->activeSelf());
  EXPECT_EQ(camera->cameraFX()->transform()->parent(), camera->transform());
  auto* grading = camera->gameObject()->GetComponent<Engine::ColorGradingEffect>();
  ASSERT_NE(grading, nullptr);
  EXPECT_FLOAT_EQ(grading->blend, 1) << "the fade starts at 1";
  EXPECT_EQ(camera->gameObject()->GetComponent<Engine::BloomEffect>(), nullptr) << "Medium keeps bloom off the camera";
  // The blend runs from 1 down to the template's 0.35 within 1 s; 12 frames pass that end with two
  // to spare.
  Seconds(1.2f);
  EXPECT_NEAR(grading->blend, 0.35f, 1e-4);
  EXPECT_EQ(camera->cameraFX()->GetComponent<Engine::ColorGradingEffect>(), nullptr) << "the copy's grading is gone";

  // The second showing differs in two ways, High quality and no fade, so bloom now reaches the
  // camera and the blend stands at 0.35 without a frame having run.
  CorePlatformManager::SetDeviceQualityValue(DeviceQualityLevel::High);
  camera->SetCameraFX(fx, false, {}, Engine::Quaternion::identity(), {1, 1, 1});
  auto* bloom = camera->gameObject()->GetComponent<Engine::BloomEffect>();
  ASSERT_NE(bloom, nullptr);
  EXPECT_FLOAT_EQ(bloom->intensity, 1.5f);
  EXPECT_FLOAT_EQ(bloom->threshold, 0.8f);
  EXPECT_TRUE(bloom->lensDirt);
  // Read through the pointer taken at the first showing, so this relies on the camera keeping its
  // grading component when one effect replaces another.
  EXPECT_FLOAT_EQ(grading->blend, 0.35f) << "no fade asked";
}

TEST_F(PlayerCameraFXTest, RemovingWithFadeWaitsTheStopLengthThenDropsTheCamerasGrading) {
  PlayerCameraFX* camera = Camera();
  camera->currentBundleID = "40001";
  // Its start sound plays when it is shown, its stop sound (after its delay) when it is removed;
  // a source starts setting itself up when first played.
  GameObject* fx = Template(2.5f);
  auto* sounds = fx->GetComponent<PlayerCameraFx_Audio>();
  CoreAudioSource* start = GameObject::Create("StartSfx")->AddComponent<CoreAudioSource>();
  CoreAudioSource* stop = GameObject::Create("StopSfx")->AddComponent<CoreAudioSource>();
  // Each entry pairs a source with its delay in seconds. The stop source is set up within one
  // frame of the removal although its delay is 0.5 s, so the delay does not put off the call to
  // play it.
  sounds->startSfxList = {{start, 0}};
  sounds->stopSfxList = {{stop, 0.5f}};
  camera->SetCameraFX(fx, false, {}, Engine::Quaternion::identity(), {1, 1, 1});
  t_.Frames(1);
  EXPECT_TRUE(start->_initialized);
  EXPECT_FALSE(stop->_initialized);
  // An engine reference turns false once its object is destroyed, which lets the test ask about
  // the effect after the camera has let go of it.
  Engine::Ref<GameObject> shown = camera->cameraFX();
  auto* drops = shown->transform()->Find("Drops")->gameObject()->GetComponent<Engine::ParticleSystem>();
  // The second argument names the effect to bring in afterwards. Timeline from here: 0.1 s after
  // the next frame, 1.6 s at the "still fading" checks and 2.9 s after the last wait, with the end
  // due at max(1, 2.5) = 2.5 s.
  camera->RemoveCameraFX(true, "40001");
  t_.Frames(1);
  EXPECT_TRUE(stop->_initialized) << "the stop sounds play on a removal with fade";
  EXPECT_TRUE(drops->isStopped() || !drops->isEmitting()) << "emission stops at once";
  Seconds(1.5f);
  EXPECT_TRUE(shown) << "still fading";
  // This fixture has no bundle chart, so a request for an effect by id ends in this log line. Its
  // count therefore marks the moment the replacement is asked for: 0 during the fade, 1 after it.
  EXPECT_EQ(t_.log().Count("#CameraFX# no bundle id def 40001"), 0u) << "the replacement waits for the fade";
  auto* grading = camera->gameObject()->GetComponent<Engine::ColorGradingEffect>();
  ASSERT_NE(grading, nullptr);
  // Removal runs the blend the other way, from 0.35 back towards 1, so partway through it lies
  // strictly between the two.
  EXPECT_GT(grading->blend, 0.35f);
  EXPECT_LT(grading->blend, 1);
  Seconds(1.3f);
  EXPECT_FALSE(shown) << "destroyed after 2.5 s";
  EXPECT_EQ(camera->cameraFX(), nullptr);
  // The camera's grading and bloom are checked two frames later than the effect itself, which
  // leaves time for the removal of the components to take effect.
  t_.Frames(2);
  EXPECT_EQ(camera->gameObject()->GetComponent<Engine::ColorGradingEffect>(), nullptr);
  EXPECT_EQ(camera->gameObject()->GetComponent<Engine::BloomEffect>(), nullptr);
  EXPECT_EQ(t_.log().Count("#CameraFX# no bundle id def 40001"), 1u) << "then the replacement is asked for";
}

TEST_F(PlayerCameraFXTest, AnUnknownBundleIdStartsNothingAndIsLogged) {
  PlayerCameraFX* camera = Camera();
  // The id cannot be resolved, so it must not be kept as the current one: a stale id would make
  // the camera look as if it had an effect.
  camera->SetCameraFXWithBundleID("99999999", false);
  t_.Frames(2);
  EXPECT_EQ(camera->cameraFX(), nullptr);
  EXPECT_EQ(camera->currentBundleID, "");
  EXPECT_EQ(t_.log().Count("#CameraFX# no bundle id def 99999999"), 1u);
}

TEST_F(PlayerCameraFXTest, TheInvasionLookHasOneInstanceAndAddsNothingWithoutItsData) {
  auto* first = GameObject::Create("Look")->AddComponent<PhantomInvasionPostProcessController>();
  first->colorGradingStub = first->gameObject()->AddComponent<Engine::ColorGradingEffect>();
  // The second controller comes up while the first holds the instance, and it has to leave that
  // alone both now and when it is destroyed at the end of the test.
  auto* second = GameObject::Create("Look2")->AddComponent<PhantomInvasionPostProcessController>();
  t_.Frames(2);
  EXPECT_EQ(PhantomInvasionPostProcessController::Instance(), first);
  PhantomInvasionPostProcessController::SetEffectAllowed(true);
  first->ActivateEffect(false, true);
  // The grading template is assigned, so its absence is not the cause here: without the def there
  // are no quality flags saying that grading may be used.
  EXPECT_EQ(first->_colorGrading.get(), nullptr) << "no def 52021: no quality record";
  PhantomInvasionPostProcessController::SetEffectAllowed(false);
  EXPECT_FALSE(first->_isActive);
  Engine::Object::DestroyImmediate(second->gameObject());
  EXPECT_EQ(PhantomInvasionPostProcessController::Instance(), first);
}

}  // namespace

namespace {

using Engine::GameObject;

// Bundle-id defs for the level, status and weather effects; an unavailable calendar "5001"; the
// status effects "9001" (no camera effect), "9002" and "9003" (with one); the local player 77.
class CameraEffectChoiceTest : public PlayerCameraFXTest {
 protected:
  // The message bus comes up first because the cameras and the tests' messages go through it. The
  // charts follow, so that ids can be resolved by the time a test creates a camera.
  CameraEffectChoiceTest() {
    bus_ = GameObject::Create("MessageManager")->AddComponent<MessageManager>();
    bus_->InitInternal();
    bus_->Init();
    auto* bundles = GameObject::Create("bundles")->AddComponent<BundleIDChartData>();
    bundles->SetInstance();
    // These ids resolve to a path, unlike in the base fixture, but the load brings nothing. The
    // camera therefore logs "did not load" while currentBundleID still shows which effect it
    // chose.
    for (const char* id : {"40001", "40002", "40003", "54929", "66761"}) {
      auto def = std::make_shared<BundleIDDef>();
      def->defID = id;
      def->path = std::string("FX/") + id;
      bundles->CacheDef(def);
    }
    auto* calendars = GameObject::Create("calendars")->AddComponent<CalendarChartData>();
    calendars->SetInstance();
    auto past = std::make_shared<CalendarDef>();
    past->defID = "5001";
    past->dateType = CalendarDef::EDate::RANGE;
    // The range lies far in the past, so the calendar exists but is over. That is a different case
    // from id 5009, which is not in the chart at all.
    past->SetRange(1, 2);
    calendars->CacheDef(past);
    auto* effects = GameObject::Create("effects")->AddComponent<StatusEffectChartData>();
    effects->SetInstance();
    for (const auto& [id, logic] : std::vector<std::pair<const char*, const char*>>{
             {"9001", R"({"speed":2})"}, {"9002", R"({"camfxbundleid":"40002"})"}, {"9003", R"({"camfxbundleid":"40003"})"}}) {
      auto def = std::make_shared<StatusEffectDef>();
      def->defID = id;
      def->logic = logic;
      effects->CacheDef(def);
    }
    globals_ = GameObject::Create("globals")->AddComponent<GlobalChartData>();
    globals_->SetInstance();
    // The fixture keeps its own pointer to the cached def, so a test can change the value later
    // without caching it again.
    viewerColour_->defID = "54942";
    globals_->CacheDef(viewerColour_);
    rooms_ = GameObject::Create("RoomManager")->AddComponent<RoomManager>();
    rooms_->InitInternal();
    // The manager is a member of this fixture and is registered by address, so the destructor has
    // to take it out again before the member is destroyed.
    StatusEffectManager::SetInstance(&statusEffects_);
    UserInfo::Me::SetUser(UserInfo::Create("kid", UserNameStatus::Moderated, 77));
  }
  // Undoes the static state set by the constructor and by Level and Clock. The clock holds a
  // function and the status manager a pointer into this object, and neither may be left for the
  // next test.
  ~CameraEffectChoiceTest() override {
    UserInfo::Me::SetUser(nullptr);
    StatusEffectManager::SetInstance(nullptr);
    CoreDateUtils::SetWorldClock({});
    RoomManager::currentLevelDef = nullptr;
    bus_->DeinitInternal();
  }
  // The level root of level `id` with its own effect.
  LevelBase* Level(const char* id, const char* fxBundleID, const char* fxCalendarID) {
    // Each call makes a new def but reuses the one level root. The current def is set before the
    // root is first switched on, so the level is enabled with its def in place.
    auto def = std::make_shared<LevelDef>();
    def->defID = id;
    RoomManager::currentLevelDef = def;
    if (!level_) {
      GameObject* root = GameObject::Create("Level");
      // Adding the component while the root is off delays its enabling until SetActive(true), by
      // which time level_ is assigned.
      root->SetActive(false);
      level_ = root->AddComponent<LevelBase>();
      root->SetActive(true);
    }
    // Written on each call because the rain puts its own id into the level's fxBundleID; without
    // this a later case would start from the rain of an earlier one.
    level_->fxBundleID = fxBundleID;
    level_->fxCalendarID = fxCalendarID;
    return level_;
  }
  // The clock stands still at the given time. Running frames does not move the hour, so a test
  // turns it by calling this again.
  static void Clock(DateTime now) {
    CoreDateUtils::SetWorldClock([now] { return now; });
  }
  void AvatarViewerColour(bool allowed) { viewerColour_->boolValue = allowed; }
  // Fields are split at "%". In "=su%-1%77%9003%50%30%7" the third is the player, 77, and the
  // fourth the status effect, 9003.
  static void StatusUpdate(const char* payload) {
    StatusEffectUpdateMessage message(XtReader::Split(payload));
    CoreMessageManager::SendTaggedMessage("Network.=su", message);
  }
  // Uses the same places for player and effect as the update, with nothing after them.
  static void StatusRemove(const char* payload) {
    StatusEffectRemoveMessage message(XtReader::Split(payload));
    CoreMessageManager::SendTaggedMessage("Network.=sr", message);
  }
  // 3 January 2027 is a weather day: its even hours rain.
  static DateTime kRainHour() { return DateTime(2027, 1, 3, 14, 30, 0); }
  static DateTime kDryHour() { return DateTime(2027, 1, 3, 15, 10, 0); }

  MessageManager* bus_ = nullptr;
  GlobalChartData* globals_ = nullptr;
  std::shared_ptr<GlobalDef> viewerColour_ = std::make_shared<GlobalDef>();
  RoomManager* rooms_ = nullptr;
  LevelBase* level_ = nullptr;
  StatusEffectManager statusEffects_;
};

TEST_F(CameraEffectChoiceTest, TheLevelEffectFollowsItsCalendarAndTheRainLevelsRainHours) {
  struct Case {
    const char* level;
    const char* calendar;
    bool rainHour;
    const char* asked;     // the effect asked for; "" for none
    const char* levelsFx;  // the level's fxBundleID afterwards
  };
  const Case cases[] = {
      {"90700", "-1", true, "40001", "40001"},    // no calendar, not a rain level
      {"90700", "", false, "40001", "40001"},     // no calendar at all
      {"90700", "5001", false, "", "40001"},      // its calendar is over
      {"90700", "5009", false, "", "40001"},      // its calendar is missing
      {"1446", "-1", true, "54929", "54929"},     // a rain level at an even hour rains
      {"1446", "5001", true, "54929", "54929"},   // ... whatever its own effect's calendar
      {"1446", "-1", false, "40001", "40001"},    // ... and at an odd hour shows its own
  };
  // The clock and the level have to be ready before Camera(), since the choice is made as the
  // camera is enabled. For level 1446 at 14:30 with calendar 5001 the rain is chosen although that
  // calendar is over; at 15:10 with "-1" it is the level's 40001.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.level << " calendar " << c.calendar << (c.rainHour ? " rain" : " dry"));
    Clock(c.rainHour ? kRainHour() : kDryHour());
    Level(c.level, "40001", c.calendar);
    PlayerCameraFX* camera = Camera();  // enabled: the check runs
    EXPECT_EQ(camera->currentBundleID, c.asked);
    EXPECT_EQ(level_->fxBundleID, c.levelsFx);
    // Destroyed at once, so that the camera of one case is not still there reacting to the clock
    // and level of the next.
    Engine::Object::DestroyImmediate(camera->gameObject());
  }
}

TEST_F(CameraEffectChoiceTest, TheRainGoesWithFadeAtAnOddHourAndAFlowerGivesWayToIt) {
  Clock(kRainHour());
  Level("1446", "40001", "-1");
  PlayerCameraFX* camera = Camera();
  ASSERT_EQ(camera->currentBundleID, "54929");
  // The load brings nothing, so the template is shown by hand under the rain's id. That gives the
  // test an object whose removal it can watch.
  camera->SetCameraFX(Template(), false, {}, Engine::Quaternion::identity(), {1, 1, 1});
  Engine::Ref<GameObject> rain = camera->cameraFX();
  t_.Frames(5);
  EXPECT_EQ(camera->cameraFX(), rain.get()) << "it still rains";
  // Five frames at a raining hour pass without a second request, so an effect that already matches
  // is not loaded again.
  EXPECT_EQ(t_.log().Count("#CameraFX# effect 54929 did not load"), 1u) << "asked once";

  // The next frame notices the odd hour by itself. The template's stop length is 1, so the wait is
  // max(1, 1) = 1 s and 1.1 s is enough to see the object gone.
  Clock(kDryHour());
  t_.Frames(1);
  EXPECT_EQ(t_.log().Count("#CameraFX# 54929 removed with fade"), 1u);
  Seconds(1.1f);
  EXPECT_FALSE(rain) << "gone 1 s after the hour turned";

  // The next even hour brings the rain back; a flower shown over it gives way to the rain again.
  Clock(kRainHour());
  t_.Frames(1);
  EXPECT_EQ(t_.log().Count("#CameraFX# effect 54929 did not load"), 2u);
  // Puts the flower in place by its id and a shown object, while the clock still says 14:30. The
  // frames that follow would bring the rain back if the hourly check replaced a flower.
  camera->currentBundleID = PlayerCameraFX::kFlowerFX;
  camera->SetCameraFX(Template(), false, {}, Engine::Quaternion::identity(), {1, 1, 1});
  t_.Frames(3);
  EXPECT_EQ(camera->currentBundleID, PlayerCameraFX::kFlowerFX) << "rain tracking leaves a flower alone";
  // No replacement is named, yet the rain's id is current straight after the call, with no frame
  // in between: during a rain hour the end of a flower leads to the rain.
  camera->RemoveCameraFX(true, {});
  EXPECT_EQ(camera->currentBundleID, "54929");
  EXPECT_EQ(t_.log().Count("#CameraFX# 66761 removed"), 0u) << "the flower is replaced, not faded to nothing";
}

TEST_F(CameraEffectChoiceTest, TheAvatarViewerFollowsTheLocalPlayersStatusEffects) {
  // The order decides: 9001 is passed over because its logic names no camera effect, and 9002
  // comes before 9003, so 40002 is chosen.
  statusEffects_.myStatusEffects = {"9001", "9002", "9003"};
  // Not made with Camera(), which would set the other type. The type is set before the first
  // frame, so the component starts as an avatar viewer.
  auto* viewer = GameObject::Create("Viewer")->AddComponent<PlayerCameraFX>();
  viewer->cameraType = PlayerCameraFX::CameraType::AVATARVIEWER;
  t_.Frames(1);  // started: listening
  viewer->CheckStatusEffectsAndSetFX();
  EXPECT_EQ(viewer->currentBundleID, "40002") << "the first effect with a camera effect";

  StatusUpdate("=su%-1%78%9003%50%30%7");
  EXPECT_EQ(viewer->currentBundleID, "40002") << "another player's effect";
  StatusUpdate("=su%-1%77%9001%50%30%7");
  EXPECT_EQ(viewer->currentBundleID, "40002") << "no camera effect in its logic";
  // An update naming the local player and an effect with a camera effect takes over at once, even
  // though 9002 is still in the list.
  StatusUpdate("=su%-1%77%9003%50%30%7");
  EXPECT_EQ(viewer->currentBundleID, "40003");

  // Without global "54942" the viewer's effect keeps its grading and adds none to the camera.
  AvatarViewerColour(false);
  // The two checks belong together: the copy keeps its grading just because the camera did not
  // take it. In the usual case the grading moves and the copy loses it.
  viewer->SetCameraFX(Template(), false, {}, Engine::Quaternion::identity(), {1, 1, 1});
  EXPECT_EQ(viewer->gameObject()->GetComponent<Engine::ColorGradingEffect>(), nullptr);
  EXPECT_NE(viewer->cameraFX()->GetComponent<Engine::ColorGradingEffect>(), nullptr);

  StatusRemove("=sr%-1%78%9003");
  StatusRemove("=sr%-1%77%9001");
  ASSERT_NE(viewer->cameraFX(), nullptr) << "another player's, or an effect without a camera effect";
  // Effect 9003 is the one behind the current 40003, so this removal counts. The object is gone
  // before a frame has run, and the log shows no fade.
  StatusRemove("=sr%-1%77%9003");
  EXPECT_EQ(viewer->cameraFX(), nullptr) << "removed at once";
  EXPECT_EQ(t_.log().Count("#CameraFX# 40003 removed with fade"), 0u);

  // With "54942" set the viewer's camera takes the grading.
  AvatarViewerColour(true);
  viewer->SetCameraFX(Template(), false, {}, Engine::Quaternion::identity(), {1, 1, 1});
  EXPECT_NE(viewer->gameObject()->GetComponent<Engine::ColorGradingEffect>(), nullptr);
}

TEST_F(CameraEffectChoiceTest, WithoutADenEffectThePlayerCameraReturnsToTheLevelEffect) {
  Clock(kDryHour());
  Level("90700", "40001", "-1");
  PlayerCameraFX* camera = Camera();
  t_.Frames(1);
  // Sends the den's status effect as its reply would arrive. The last field is the effect id, and
  // "-1" says that the den has none.
  auto denEffect = [](const char* defId) {
    DenStatusEffectMessage message(XtReader::Split(std::string("dse%-1%") + defId));
    CoreMessageManager::SendMessage(EventID::OnDenStatusEffectProcessed, message);
  };
  // The den names a status effect, not a camera effect: 9003 is looked up in the chart and its
  // logic gives 40003.
  denEffect("9003");
  EXPECT_EQ(camera->currentBundleID, "40003");
  camera->SetCameraFX(Template(), false, {}, Engine::Quaternion::identity(), {1, 1, 1});
  denEffect("-1");
  EXPECT_EQ(camera->currentBundleID, "40001") << "the level's own";
  // With the level's id empty there is nothing to return to. The current id is set back to the
  // den's, so the second "-1" has to remove the effect and not just replace it.
  level_->fxBundleID.clear();
  camera->currentBundleID = "40003";
  denEffect("-1");
  EXPECT_EQ(camera->cameraFX(), nullptr) << "a level without an effect: removed";
}

}  // namespace

namespace {

using Engine::GameObject;

// The invasion look's tuning data: grading and bloom at Medium, everything at High.
class InvasionLookTest : public CameraEffectChoiceTest {
 protected:
  // Adds what the look needs in order to appear: the def with its quality flags, a camera reached
  // through PlayerCamera, and one template component for each of the three effects.
  InvasionLookTest() {
    auto* games = GameObject::Create("games")->AddComponent<MiniGameChartData>();
    games->SetInstance();
    auto def = std::make_shared<MiniGameDef>();
    def->defID = "52021";
    def->gameDataJson = R"({"_androidPlatformPP":{)"
                        R"("lowQuality":{"useColorGrading":false,"useBloom":false,"useBeautify":false},)"
                        R"("mediumQuality":{"useColorGrading":true,"useBloom":true,"useBeautify":false},)"
                        R"("highQuality":{"useColorGrading":true,"useBloom":true,"useBeautify":true}}})";
    games->CacheDef(def);
    GameObject* lens = GameObject::Create("Camera");
    lens_ = lens->AddComponent<Engine::Camera>();
    auto* rig = GameObject::Create("PlayerCamera")->AddComponent<PlayerCamera>();
    // The look finds its target camera through the player camera, so live effects are expected on
    // lens_ and not on the object that holds the controller.
    rig->cachedCamera = lens_;
    GameObject* holder = GameObject::Create("InvasionLook");
    // Kept off so that a test can set the level, and a den if it wants one, before the controller
    // is enabled.
    holder->SetActive(false);
    look_ = holder->AddComponent<PhantomInvasionPostProcessController>();
    GameObject* stubs = GameObject::Create("Stubs");
    auto* grading = stubs->AddComponent<Engine::ColorGradingEffect>();
    // These values are unlike those the look sets itself, so a test can tell what was copied from
    // a template and what was overwritten. The exposure 1.8 is copied, while the blend 0.6 gives
    // way to 0 in the main look.
    grading->exposure = 1.8f;
    grading->blend = 0.6f;
    auto* bloom = stubs->AddComponent<Engine::BloomEffect>();
    bloom->intensity = 0.9f;
    bloom->threshold = 0.4f;
    bloom->lensDirt = true;
    look_->colorGradingStub = grading;
    look_->bloomStub = bloom;
    look_->beautifyStub = stubs->AddComponent<Engine::EnhancementEffect>();
    CorePlatformManager::SetDeviceQualityValue(DeviceQualityLevel::Medium);
  }

  Engine::Camera* lens_ = nullptr;
  PhantomInvasionPostProcessController* look_ = nullptr;
};

TEST_F(InvasionLookTest, InADenNothingLiveIsAddedAndInTheEventLevelTheMediumSetIsCopied) {
  // The presence of a den manager makes this a den, even with the event level as the current
  // level.
  auto* den = GameObject::Create("DenManager")->AddComponent<DenManager>();
  den->InitInternal();
  Level("84276", "", "");
  look_->gameObject()->SetActive(true);
  PhantomInvasionPostProcessController::SetEffectAllowed(true);
  t_.Frames(2);
  EXPECT_EQ(look_->_colorGrading.get(), nullptr) << "a den";
  EXPECT_EQ(lens_->gameObject()->GetComponent<Engine::ColorGradingEffect>(), nullptr);
  den->DeinitInternal();
  Engine::Object::DestroyImmediate(den->gameObject());

  // Allowing the effect again makes the controller try once more, although it was allowed already.
  // The components are there without another frame.
  PhantomInvasionPostProcessController::SetEffectAllowed(true);
  auto* grading = lens_->gameObject()->GetComponent<Engine::ColorGradingEffect>();
  auto* bloom = lens_->gameObject()->GetComponent<Engine::BloomEffect>();
  ASSERT_NE(grading, nullptr);
  ASSERT_NE(bloom, nullptr);
  EXPECT_EQ(look_->_colorGrading.get(), grading);
  EXPECT_EQ(lens_->gameObject()->GetComponent<Engine::EnhancementEffect>(), nullptr) << "Medium: no enhancement";
  EXPECT_FALSE(look_->beautifyStub->enabled());
  EXPECT_TRUE(grading->enabled());
  EXPECT_TRUE(bloom->enabled());
  EXPECT_FLOAT_EQ(grading->exposure, 1.8f);
  EXPECT_TRUE(bloom->lensDirt);
  // The main look: no grading, the template's bloom.
  EXPECT_FLOAT_EQ(grading->blend, 0);
  EXPECT_FLOAT_EQ(bloom->intensity, 0.9f);
  EXPECT_FLOAT_EQ(bloom->threshold, 0.4f);

  // Camera effects leave the look's grading alone while it is allowed.
  PlayerCameraFX* camera = Camera();
  camera->SetCameraFX(Template(), true, {}, Engine::Quaternion::identity(), {1, 1, 1});
  EXPECT_EQ(camera->gameObject()->GetComponent<Engine::ColorGradingEffect>(), nullptr);

  // A first argument of false selects the battle look and true the main look. The bloom changes in
  // the same call, to 1.5 and 0.7, while the grading fades in over 0.5 s.
  look_->ActivateEffect(false, false);
  EXPECT_FLOAT_EQ(bloom->intensity, 1.5f);
  EXPECT_FLOAT_EQ(bloom->threshold, 0.7f);
  // After 0.3 s of 0.5 s an even fade stands near 0.6, so the bounds 0.4 and 0.8 allow a frame or
  // so either way. At 0.6 s the fade is over.
  Seconds(0.3f);
  EXPECT_GT(grading->blend, 0.4f);
  EXPECT_LT(grading->blend, 0.8f);
  Seconds(0.3f);
  EXPECT_FLOAT_EQ(grading->blend, 1) << "the battle look after 0.5 s";
  look_->ActivateEffect(true, false);
  EXPECT_FLOAT_EQ(grading->blend, 0) << "the main look at once";

  // Set to Depth by hand so that the None expected below can come from nothing but the switching
  // off.
  lens_->depthTextureMode = Engine::DepthTextureMode::Depth;
  // Withdrawing permission disables the live components without destroying them, so both pointers
  // can still be read here.
  PhantomInvasionPostProcessController::SetEffectAllowed(false);
  EXPECT_FALSE(grading->enabled());
  EXPECT_FALSE(bloom->enabled());
  EXPECT_EQ(lens_->depthTextureMode, Engine::DepthTextureMode::None);
  EXPECT_FALSE(look_->_isActive);
}

TEST_F(InvasionLookTest, TheSetUpFollowsTheDeviceQuality) {
  struct Case {
    DeviceQualityLevel quality;
    bool grading, bloom, enhancement;
  };
  // The data has records for low, medium and high quality. Highest has none of its own and is
  // expected to get the full set that the high record describes.
  const Case cases[] = {{DeviceQualityLevel::Low, false, false, false},
                        {DeviceQualityLevel::Medium, true, true, false},
                        {DeviceQualityLevel::Highest, true, true, true}};
  Level("84276", "", "");
  look_->gameObject()->SetActive(true);
  t_.Frames(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.quality));
    CorePlatformManager::SetDeviceQualityValue(c.quality);
    // The set-up from the previous round has to go first, or its components would still be there
    // under the new quality. The frame lets the destruction finish before the effect is allowed
    // again and built anew.
    look_->DestroyEffect();
    t_.Frames(1);
    PhantomInvasionPostProcessController::SetEffectAllowed(true);
    EXPECT_EQ(look_->_colorGrading.get() != nullptr, c.grading);
    EXPECT_EQ(look_->_bloom.get() != nullptr, c.bloom);
    EXPECT_EQ(look_->_beautify.get() != nullptr, c.enhancement);
    EXPECT_EQ(look_->GetPostProcessing().useBeautify, c.enhancement) << "the templates follow the flags";
  }
}

}  // namespace
