// Camera effects loaded through the object cache from a real bundle: a spawner shows its effect
// after its wait, removes it after its duration, brings back the effect shown before and switches
// itself off.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/BundleSession.h"
#include "core/routines/WaitController.h"
#include "data/catalogue/OfferDefs.h"
#include "data/charts/BundleIDChartData.h"
#include "engine/GameObject.h"
#include "world/PlayerCamera.h"
#include "world/fx/PlayerCameraFX.h"
#include "world/fx/PlayerCameraFX_Spawner.h"

namespace {

using bundletest::EncodeBundle;
using bundletest::WriteBytes;
using Engine::GameObject;

// Lower-case folder of the prefab inside the bundle, matching the path RoomObjects/Chest that the
// id defs give.
constexpr const char* kPrefix = "assets/bundledassets/roomobjects/chest/";

class CameraEffectLoadTest : public bundletest::BundleSession {
 protected:
  void SetUp() override {
    BundleSession::SetUp();
    // A fatal failure inside the base SetUp only returns from that function, so it has to be asked
    // for here; otherwise the set-up would go on with a half-made session.
    if (HasFatalFailure()) return;
    OV::Waiters::WaitController::Init();
    // One effect model serves both ids (the cache answers the second request at once).
    WriteBytes(*Def("android_roomobjects_chest")->BundleCacheFilePath(),
               EncodeBundle({{1, std::string(kPrefix) + "chest.prefab", "",
                              R"({"name":"FX_Weather","components":[{"type":"PlayerCameraFx_Audio","fields":{"stopAudioLength":1}}]})"}}));
    auto* bundleIds = GameObject::Create("bundleIds")->AddComponent<BundleIDChartData>();
    // The chart has to be in place, with both ids, before an effect is requested by id.
    bundleIds->SetInstance();
    for (const char* id : {"99001", "99002"}) {
      auto def = std::make_shared<BundleIDDef>();
      def->defID = id;
      def->path = "RoomObjects/Chest";
      bundleIds->CacheDef(def);
    }
    StartObjectCache();
    GameObject* rig = GameObject::Create("PlayerCamera");
    rig->AddComponent<PlayerCamera>();
    camera_ = rig->AddComponent<PlayerCameraFX>();
    camera_->cameraType = PlayerCameraFX::CameraType::PLAYERCAM;
  }
  // Counts 60 frames to the second. The added half rounds to the nearest frame, so that 1.9 s
  // gives 114 frames even if the float product falls just below 114 and would be cut to 113.
  void Seconds(float seconds) { t_->Frames(static_cast<int>(seconds * 60 + 0.5f)); }

  PlayerCameraFX* camera_ = nullptr;
};

TEST_F(CameraEffectLoadTest, ASpawnerShowsItsEffectAfterItsWaitAndRestoresTheOneBeforeAfterItsDuration) {
  camera_->SetCameraFXWithBundleID("99001", false);
  // Loading takes a varying number of frames, so the test waits for the condition instead of a
  // fixed time.
  ASSERT_TRUE(Frames([&] { return camera_->cameraFX() != nullptr; }));
  EXPECT_EQ(Logged("#CameraFX# 99001 shown on PlayerCamera"), 1u);

  GameObject* holder = GameObject::Create("Spawner");
  // The spawner starts its wait when enabled, so the object stays inactive until the id and both
  // times are set.
  holder->SetActive(false);
  auto* spawner = holder->AddComponent<PlayerCameraFX_Spawner>();
  spawner->bundleID = "99002";
  spawner->timeToSpawn = 2;
  spawner->duration = 4;
  holder->SetActive(true);
  Seconds(1.9f);
  EXPECT_EQ(camera_->currentBundleID, "99001") << "still waiting";
  Seconds(0.2f);
  EXPECT_EQ(camera_->currentBundleID, "99002");
  EXPECT_EQ(spawner->_prevFXID, "99001");
  // A wait of 2 s and a duration of 4 s put the removal at 6 s. The checks after this step and
  // after the next one stand on either side of that moment.
  Seconds(3.6f);
  EXPECT_EQ(Logged("#CameraFX# 99002 shown on PlayerCamera"), 1u);
  EXPECT_EQ(Logged("#CameraFX# 99002 removed"), 0u) << "5.8 s after enabling";
  EXPECT_TRUE(holder->activeSelf());
  Seconds(0.4f);
  EXPECT_EQ(Logged("#CameraFX# 99002 removed with fade"), 1u) << "6.2 s after enabling";
  EXPECT_FALSE(holder->activeSelf()) << "the spawner switches itself off";
  // The count is 2 because this effect was already shown once at the start; the spawner brings it
  // back by the id it kept in _prevFXID.
  ASSERT_TRUE(Frames([&] { return Logged("#CameraFX# 99001 shown on PlayerCamera") == 2; })) << "the one before is back";
  EXPECT_EQ(camera_->currentBundleID, "99001");
  // Runs longer than the one second the prefab gives as stopAudioLength, so a late removal caused
  // by the spawner's disabling would show in the log.
  Seconds(1.2f);
  EXPECT_EQ(Logged("#CameraFX# 99001 removed"), 0u) << "disabling the spent spawner removes nothing more";
}

}  // namespace
