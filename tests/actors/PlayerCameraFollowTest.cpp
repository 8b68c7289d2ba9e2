// The player camera's frame following the local avatar: the snapped frame behind the focus of a
// level without camera meshes, the frozen rig of the smooth-stop mode, and the den border drag.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "actors/Avatar_Local.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "support/TestRuntime.h"
#include "world/PlayerCamera.h"

namespace {

using Engine::GameObject;
using Engine::Transform;
using Engine::Vector3;

// Compares each axis on its own so a failure names the component that is off. The tolerance of
// 1e-3 also absorbs the rounding of expected values written to four decimals.
void ExpectNear(Vector3 got, Vector3 want) {
  EXPECT_NEAR(got.x, want.x, 1e-3f);
  EXPECT_NEAR(got.y, want.y, 1e-3f);
  EXPECT_NEAR(got.z, want.z, 1e-3f);
}

// Builds an avatar at (1, 0, 2) and a camera rig whose transforms are wired by hand. The runtime
// is a member because it has to exist before SetUp creates the first GameObject.
class PlayerCameraFollowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    avatar_ = GameObject::Create("(Avatar_Local) me")->AddComponent<Avatar_Local>();
    avatar_->transform()->SetPosition({1, 0, 2});
    GameObject* rig = GameObject::Create("PlayerCamera");
    view_ = rig->AddComponent<Engine::Camera>();
    camera_ = rig->AddComponent<PlayerCamera>();
    camera_->cachedCamera = view_;
    // Children are attached with false, so they take their local identity under the parent. A null
    // parent leaves the transform at the scene root, where nothing but the camera moves it.
    auto child = [](const char* name, Transform* parent) {
      Transform* t = GameObject::Create(name)->transform();
      if (parent) t->SetParent(parent, false);
      return t;
    };
    camera_->targetPlayerTransform = child("TargetPlayer", nullptr);
    camera_->targetPlayerCameraPositionTransform = child("CameraFrame", camera_->targetPlayerTransform.get());
    camera_->targetPlayerCameraZoomedPositionTransform =
        child("Zoomed", camera_->targetPlayerCameraPositionTransform.get());
    camera_->targetPlayerCameraZoomedWorldHeightPositionTransform = child("ZoomedWorldHeight", nullptr);
    camera_->targetDenCustomizeCameraTransform = child("DenFocus", nullptr);
    // Both option sets get the same numbers, so the expected frame does not depend on which of the
    // two the camera picks.
    for (PlayerCameraOptions_CM* options : {&camera_->optionsWorld, &camera_->optionsWorldPhone}) {
      options->tilt = 30;
      options->distance = 10;
      options->height = 4;
      options->maxZoomLevel = 6;
    }
  }
  void Frame() {
    t_.Frames(1);
  }

  TestRuntime t_{0.2};
  Avatar_Local* avatar_ = nullptr;
  Engine::Camera* view_ = nullptr;
  PlayerCamera* camera_ = nullptr;
};

// The focus F is the avatar's (1, 0, 2). Height gives y = 4 × 0.866 + 10 × 0.5 = 8.4641, and depth
// gives z = 2 + 4 × 0.5 - 10 × 0.866 = -4.6603; x stays 1 because the yaw is 0.
TEST_F(PlayerCameraFollowTest, ASnapWithoutCameraMeshesPutsTheFrameExactlyBehindTheFocus) {
  ASSERT_TRUE(camera_->SnapNextUpdate());
  Frame();
  // Pitch 30: forward (0, -0.5, 0.866), up (0, 0.866, 0.5); D = F + 4 up - 10 forward.
  ExpectNear(camera_->targetPlayerCameraPositionTransform->position(), {1, 8.4641f, -4.6603f});
  // This transform is a root object, so the matching position cannot be inherited from the frame
  // and has to be written by the camera.
  ExpectNear(camera_->targetPlayerCameraZoomedWorldHeightPositionTransform->position(), {1, 8.4641f, -4.6603f});
  EXPECT_NEAR(camera_->targetPlayerCameraPositionTransform->eulerAngles().x, 30, 1e-3f);
}

TEST_F(PlayerCameraFollowTest, TheSmoothStopModeFreezesTheRig) {
  // One frame lets the rig reach the avatar before the freeze, so the recorded position is a
  // followed one and not the untouched start.
  Frame();
  const Vector3 frame = camera_->targetPlayerCameraPositionTransform->position();
  camera_->SetMode(PlayerCameraMode::SmoothStop);
  avatar_->transform()->SetPosition({6, 0, 9});
  // Five frames of 0.2 s give a rig that still followed a full second to show movement towards (6,
  // 0, 9).
  for (int i = 0; i < 5; ++i) Frame();
  ExpectNear(camera_->targetPlayerTransform->position(), {1, 0, 2});
  ExpectNear(camera_->targetPlayerCameraPositionTransform->position(), frame);
  camera_->SetMode(PlayerCameraMode::TargetLocalPlayer);
  // Back in the following mode a single frame closes the whole gap of 5 and 7 units.
  Frame();
  ExpectNear(camera_->targetPlayerTransform->position(), {6, 0, 9});
}

// The step is 10 × frame time: 0.02 s gives 0.2, while 0.2 s would give 2 and is held at 1. The
// cap applies per axis, so the corner case moves by (1, 0, -1). Screen x pans along world x, and
// screen y along world z.
TEST(PlayerCameraBorderDragTest, ABorderDragPansTenUnitsASecondAtMostOnePerFrame) {
  struct Case {
    double frameSeconds;
    float viewportX, viewportY;
    Vector3 moved;
  };
  const Case cases[] = {
      {0.02, 0.8f, 0.5f, {0.2f, 0, 0}},
      {0.02, 0.1f, 0.5f, {-0.2f, 0, 0}},
      {0.02, 0.5f, 0.9f, {0, 0, 0.2f}},
      {0.02, 0.5f, 0.5f, {0, 0, 0}},
      {0.2, 0.8f, 0.2f, {1, 0, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.viewportX << " " << c.viewportY << " " << c.frameSeconds);
    // A runtime per case sets that case's frame time and lets the focus start at the origin, so
    // its position equals the distance moved.
    TestRuntime run{c.frameSeconds};
    GameObject* rig = GameObject::Create("PlayerCamera");
    auto* view = rig->AddComponent<Engine::Camera>();
    auto* camera = rig->AddComponent<PlayerCamera>();
    camera->cachedCamera = view;
    Transform* focus = GameObject::Create("DenFocus")->transform();
    camera->targetDenCustomizeCameraTransform = focus;
    run.Frames(1);
    // Cases are written as viewport fractions and scaled by the view's pixel size, which keeps
    // them valid at any resolution.
    const Vector3 screen{c.viewportX * static_cast<float>(view->pixelWidth()),
                         c.viewportY * static_cast<float>(view->pixelHeight()), 0};
    camera->ProcessBorderDrag(screen.x, screen.y);
    ExpectNear(focus->position(), c.moved);
    EXPECT_FALSE(camera->IsPanning());
  }
}

}  // namespace
