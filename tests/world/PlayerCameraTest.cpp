// The player camera and the level root: yaw by mode, the mode switch run again for the current
// mode, the zoom clamp, the options' combination, the registry's unknown ids, and the level's
// spawn point chosen once.
#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "support/TestRuntime.h"
#include "world/LevelBase.h"
#include "world/PlayerCamera.h"

namespace {

using Engine::GameObject;

// A camera comes from Rig() on demand, so a test that needs just the static helpers can do without
// one. The runtime member exists before a test body starts, so Rig() has it in place when it
// creates objects.
class PlayerCameraTest : public ::testing::Test {
 protected:
  PlayerCamera* Rig() { return GameObject::Create("PlayerCamera")->AddComponent<PlayerCamera>(); }
  TestRuntime t_;
};

TEST_F(PlayerCameraTest, YawIsReadOnlyInTheModesThatTurnWithThePlayer) {
  PlayerCamera* camera = Rig();
  struct Case {
    PlayerCameraMode mode;
    float yaw;
  };
  const Case cases[] = {
      {PlayerCameraMode::TargetLocalPlayer, 30},
      {PlayerCameraMode::TargetTransform, 0},
      {PlayerCameraMode::DenCustomize, 30},
      {PlayerCameraMode::GameControlled, 0},
      {PlayerCameraMode::SmoothStop, 0},
      {PlayerCameraMode::TargetLocalPlayerNoCollide, 30},
      {PlayerCameraMode::TargetTransformNoCollide, 0},
      {PlayerCameraMode::HotSpot, 0},
      {PlayerCameraMode::TargetLocalPlayerTerrain, 30},
      {PlayerCameraMode::ManualCameraControl, 0},
      {PlayerCameraMode::Off, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    // The mode goes first because setting a mode puts yaw back to 0, as the next test shows. In
    // the other order the 30 would be lost before it is read, and the rows that expect 30 would
    // fail.
    camera->SetMode(c.mode);
    camera->SetYaw(30);
    EXPECT_EQ(camera->Yaw(), c.yaw);
  }
}

TEST_F(PlayerCameraTest, SettingTheCurrentModeAgainResetsYawAndPanning) {
  PlayerCamera* camera = Rig();
  camera->SetMode(PlayerCameraMode::TargetLocalPlayer);
  camera->SetYaw(45);
  camera->PanStart();
  // Without this check the two false readings at the end would also pass if PanStart had done
  // nothing.
  ASSERT_TRUE(camera->isPanning);
  camera->SetMode(PlayerCameraMode::TargetLocalPlayer);
  EXPECT_EQ(camera->Yaw(), 0);
  EXPECT_FALSE(camera->isPanning);
  EXPECT_FALSE(camera->IsPanning());
}

// With limits 0.2 to 0.8 and multiplier 1, 0.5 stays, 0.1 rises to 0.2 and 1.5 drops to 0.8. With
// multiplier 0 even 0.5, which lies inside the limits, gives 0.2.
TEST_F(PlayerCameraTest, ZoomLevelsAreClampedAndAZeroMultiplierPinsTheMinimum) {
  PlayerCameraOptions_CM options;
  options.minZoomLevel = 0.2f;
  options.maxZoomLevel = 0.8f;
  options.zoomMultiply = 1;
  EXPECT_FLOAT_EQ(PlayerCamera::GetClampedZoomLevel(0.5f, options), 0.5f);
  EXPECT_FLOAT_EQ(PlayerCamera::GetClampedZoomLevel(0.1f, options), 0.2f);
  EXPECT_FLOAT_EQ(PlayerCamera::GetClampedZoomLevel(1.5f, options), 0.8f);
  options.zoomMultiply = 0;
  EXPECT_FLOAT_EQ(PlayerCamera::GetClampedZoomLevel(0.5f, options), 0.2f);

  PlayerCamera* camera = Rig();
  // Both option sets get the same values, so the result does not depend on which of them the
  // camera picks.
  camera->optionsWorld = camera->optionsWorldPhone = options;
  camera->SetMode(PlayerCameraMode::TargetLocalPlayer);
  camera->SetWorldZoomLevel(0.6f);
  EXPECT_FLOAT_EQ(camera->WorldZoomLevel(), 0.2f) << "a level without zoom reads its minimum";
}

TEST_F(PlayerCameraTest, OptionsCombineAsTheFirstPlusTheSecondTimesItsStrength) {
  PlayerCameraOptions_CM first, second, out;
  first.yaw = 10;
  first.distance = 8;
  first.fov = 40;
  second.yaw = 4;
  second.distance = -2;
  second.fov = 20;
  second.useFOV = true;
  second.strength = 0.5f;
  // Worked through with strength 0.5: yaw 10 + 4 * 0.5 = 12, distance 8 - 2 * 0.5 = 7, fov 40 + 20
  // * 0.5 = 50. The result tells whether the output changed, so the same call repeated on the
  // filled output returns false.
  EXPECT_TRUE(PlayerCameraOptions_CM::Combine(out, first, second));
  EXPECT_FLOAT_EQ(out.yaw, 12);
  EXPECT_FLOAT_EQ(out.distance, 7);
  EXPECT_FLOAT_EQ(out.fov, 50);
  EXPECT_TRUE(out.useFOV);
  EXPECT_FALSE(PlayerCameraOptions_CM::Combine(out, first, second)) << "nothing changed the second time";
}

TEST_F(PlayerCameraTest, AnUnknownVirtualCameraIsLoggedAndActivatingItChangesNothing) {
  PlayerCamera* camera = Rig();
  EXPECT_EQ(camera->GetVirtualCameraWithID("Nowhere"), nullptr);
  // Counted before the activation below, so a further lookup made there cannot disturb the count.
  EXPECT_EQ(t_.log().Count("Unable to find virtual camera with ID: Nowhere"), 1u);
  camera->ActivateVirtualCameraWithID("Nowhere", true);
  EXPECT_EQ(camera->ActiveVirtualCamera(), nullptr);
}

TEST_F(PlayerCameraTest, TheLevelChoosesItsSpawnPointOnce) {
  GameObject* root = GameObject::Create("Level");
  auto* level = root->AddComponent<LevelBase>();
  for (int i = 0; i < 4; ++i) {
    GameObject* point = GameObject::Create("Spawn" + std::to_string(i));
    point->transform()->SetParent(root->transform(), false);
    level->randomSpawnPoints.emplace_back(point->transform());
  }
  Engine::Transform* first = level->spawnPoint();
  ASSERT_NE(first, nullptr);
  // Were one of the four points drawn evenly at each call, five more calls would all match the
  // first about once in 1024 runs.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(level->spawnPoint(), first);
}

}  // namespace
