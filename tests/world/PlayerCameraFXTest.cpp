// The camera-effect owner: the rain levels and the status-effect logic key; showing an effect moves
// its grading (with the 1-s fade-in) and, above Medium quality, its bloom onto the camera; removal
// with fade waits max(1, stopAudioLength) before destroying the effect and the camera's grading;
// the invasion controller stays inert as a second instance and adds nothing without its data.
#include <gtest/gtest.h>

#include <string>

#include "core/CorePlatformManager.h"
#include "core/GlobalSettingsManager.h"
#include "data/catalogue/WorldFeatureDefs.h"
#include "engine/GameObject.h"
#include "engine/ImageEffects.h"
#include "engine/ParticleSystem.h"
#include "support/TestRuntime.h"
#include "world/fx/PhantomInvasionPostProcessController.h"
#include "world/fx/PlayerCameraFX.h"
#include "world/fx/PlayerCameraFx_Audio.h"

namespace {

using Engine::GameObject;

class PlayerCameraFXTest : public ::testing::Test {
 protected:
  PlayerCameraFXTest() {
    settings_ = GameObject::Create("GlobalSettingsManager")->AddComponent<GlobalSettingsManager>();
    settings_->InitInternal();
  }
  ~PlayerCameraFXTest() override {
    settings_->DeinitInternal();
    PhantomInvasionPostProcessController::ResetStatics();
  }
  // An effect template with grading (blend 0.35) and bloom (1.5, 0.8, lens dirt).
  GameObject* Template(float stopAudioLength = 1) {
    GameObject* fx = GameObject::Create("FX_Test");
    auto* grading = fx->AddComponent<Engine::ColorGradingEffect>();
    grading->blend = 0.35f;
    auto* bloom = fx->AddComponent<Engine::BloomEffect>();
    bloom->intensity = 1.5f;
    bloom->threshold = 0.8f;
    bloom->lensDirt = true;
    fx->AddComponent<PlayerCameraFx_Audio>()->stopAudioLength = stopAudioLength;
    GameObject::Create("Drops")->transform()->SetParent(fx->transform(), false);
    fx->transform()->Find("Drops")->gameObject()->AddComponent<Engine::ParticleSystem>()->Play();
    fx->SetActive(false);
    return fx;
  }
  PlayerCameraFX* Camera() {
    auto* fx = GameObject::Create("Camera")->AddComponent<PlayerCameraFX>();
    fx->cameraType = PlayerCameraFX::CameraType::PLAYERCAM;
    return fx;
  }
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
  for (const Case& c : {Case{R"({"camfxbundleid":"40001"})", "40001"}, Case{R"({"camfxbundleid":40002})", "40002"},
                        Case{R"({"speed":2})", ""}, Case{"Missing", ""}, Case{"[1,2]", ""}}) {
    def.logic = c.logic;
    EXPECT_EQ(PlayerCameraFX::CamFxBundleID(&def), c.bundle) << c.logic;
  }
  EXPECT_EQ(PlayerCameraFX::CamFxBundleID(nullptr), "");
  EXPECT_GE(t_.log().Count("status effect 7001 logic is no JSON"), 1u);
}

TEST_F(PlayerCameraFXTest, ShowingMovesGradingWithItsFadeInAndBloomOnlyAboveMedium) {
  CorePlatformManager::SetDeviceQualityValue(DeviceQualityLevel::Medium);
  PlayerCameraFX* camera = Camera();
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
  Seconds(1.2f);
  EXPECT_NEAR(grading->blend, 0.35f, 1e-4);
  EXPECT_EQ(camera->cameraFX()->GetComponent<Engine::ColorGradingEffect>(), nullptr) << "the copy's grading is gone";

  CorePlatformManager::SetDeviceQualityValue(DeviceQualityLevel::High);
  camera->SetCameraFX(fx, false, {}, Engine::Quaternion::identity(), {1, 1, 1});
  auto* bloom = camera->gameObject()->GetComponent<Engine::BloomEffect>();
  ASSERT_NE(bloom, nullptr);
  EXPECT_FLOAT_EQ(bloom->intensity, 1.5f);
  EXPECT_FLOAT_EQ(bloom->threshold, 0.8f);
  EXPECT_TRUE(bloom->lensDirt);
  EXPECT_FLOAT_EQ(grading->blend, 0.35f) << "no fade asked";
}

TEST_F(PlayerCameraFXTest, RemovingWithFadeWaitsTheStopLengthThenDropsTheCamerasGrading) {
  PlayerCameraFX* camera = Camera();
  camera->currentBundleID = "40001";
  camera->SetCameraFX(Template(2.5f), false, {}, Engine::Quaternion::identity(), {1, 1, 1});
  Engine::Ref<GameObject> shown = camera->cameraFX();
  auto* drops = shown->transform()->Find("Drops")->gameObject()->GetComponent<Engine::ParticleSystem>();
  camera->RemoveCameraFX(true, {});
  EXPECT_TRUE(drops->isStopped() || !drops->isEmitting()) << "emission stops at once";
  Seconds(1.5f);
  EXPECT_TRUE(shown) << "still fading";
  auto* grading = camera->gameObject()->GetComponent<Engine::ColorGradingEffect>();
  ASSERT_NE(grading, nullptr);
  EXPECT_GT(grading->blend, 0.35f);
  EXPECT_LT(grading->blend, 1);
  Seconds(1.3f);
  EXPECT_FALSE(shown) << "destroyed after 2.5 s";
  EXPECT_EQ(camera->cameraFX(), nullptr);
  t_.Frames(2);
  EXPECT_EQ(camera->gameObject()->GetComponent<Engine::ColorGradingEffect>(), nullptr);
  EXPECT_EQ(camera->gameObject()->GetComponent<Engine::BloomEffect>(), nullptr);
}

TEST_F(PlayerCameraFXTest, AnUnknownBundleIdStartsNothingAndIsLogged) {
  PlayerCameraFX* camera = Camera();
  camera->SetCameraFXWithBundleID("99999999", false);
  t_.Frames(2);
  EXPECT_EQ(camera->cameraFX(), nullptr);
  EXPECT_EQ(camera->currentBundleID, "");
  EXPECT_EQ(t_.log().Count("#CameraFX# no bundle id def 99999999"), 1u);
}

TEST_F(PlayerCameraFXTest, TheInvasionLookHasOneInstanceAndAddsNothingWithoutItsData) {
  auto* first = GameObject::Create("Look")->AddComponent<PhantomInvasionPostProcessController>();
  first->colorGradingStub = first->gameObject()->AddComponent<Engine::ColorGradingEffect>();
  auto* second = GameObject::Create("Look2")->AddComponent<PhantomInvasionPostProcessController>();
  t_.Frames(2);
  EXPECT_EQ(PhantomInvasionPostProcessController::Instance(), first);
  PhantomInvasionPostProcessController::SetEffectAllowed(true);
  first->ActivateEffect(false, true);
  EXPECT_EQ(first->_colorGrading.get(), nullptr) << "no def 52021: no quality record";
  PhantomInvasionPostProcessController::SetEffectAllowed(false);
  EXPECT_FALSE(first->_isActive);
  Engine::Object::DestroyImmediate(second->gameObject());
  EXPECT_EQ(PhantomInvasionPostProcessController::Instance(), first);
}

}  // namespace
