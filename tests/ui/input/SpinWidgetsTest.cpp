/*
 * Drives the spin, swipe and trackball widgets by hand and checks the angles they give to a model.
 * Each test starts a TestRuntime, creates its objects in it, then feeds pointer positions or touch
 * events and, where momentum matters, steps frames. The two rigs hold the shared set-up: one moves
 * the kit's last touch position, the other projects world points through a camera to get screen
 * positions. The expected spinner angles follow from half a degree per pixel, with the sign turned
 * round.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/WidgetKit.h"
#include "support/TestRuntime.h"
#include "ui/input/SpinRotation.h"
#include "ui/input/UI_SpinWithMouse.h"
#include "ui/input/UI_Swipeable.h"
#include "ui/input/UI_TouchableSpinWithMouse.h"
#include "ui/input/UI_Trackball.h"
#include "world/Touchable.h"

namespace {

using Engine::Vector2;
using Engine::Vector3;

TEST(SpinRotationTest, TheRotationStaysWithinOneTurnEitherWay) {
  TestRuntime t;
  struct Case {
    float from, by, want;
  };
  // A sum past 360 either way loses a turn and keeps its sign: 359 - 725 = -366 gives -6. Exactly
  // 360 is not past the limit and stays 360.
  const Case cases[] = {{359, 5, 4}, {359, -725, -6}, {-359, -5, -4}, {10, 350, 360}};
  auto* model = Engine::GameObject::Create("model");
  const Engine::Ref<Engine::Transform> targets[] = {model->transform()};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.by);
    SpinRotation spin;
    spin.rotation = c.from;
    spin.RotateBy(targets, c.by);
    EXPECT_FLOAT_EQ(spin.rotation, c.want);
  }
}

class SpinWithMouseRig {
 public:
  SpinWithMouseRig() {
    model = Engine::GameObject::Create("model")->transform();
    spinner = Engine::GameObject::Create("spinner")->AddComponent<UI_SpinWithMouse>();
    spinner->target = model;
    Engine::WidgetKit::SetLastTouchPosition({100, 50});
  }
  // Folds the upper half of the circle back, so a model turned by -5, which reads as 355, gives -5
  // again. Expected values must therefore lie within half a turn of zero.
  float Yaw() const {
    const float y = model->localEulerAngles().y;
    return y > 180 ? y - 360 : y;
  }
  TestRuntime t;
  Engine::Transform* model = nullptr;
  UI_SpinWithMouse* spinner = nullptr;
};

TEST(SpinWidgetsTest, ADragLeavesMomentumThatFadesByATenthEachFrame) {
  SpinWithMouseRig rig;
  rig.spinner->OnPress(true);
  Engine::WidgetKit::SetLastTouchPosition({110, 50});
  rig.t.Frames(1);
  EXPECT_NEAR(rig.Yaw(), -5, 1e-3f);
  rig.spinner->OnPress(false);  // released at once: -5 more
  EXPECT_NEAR(rig.Yaw(), -10, 1e-3f);
  // After the release each frame turns by nine tenths of the one before: 5 * 0.9 = 4.5, then 4.05,
  // then 3.645.
  const float steps[] = {-4.5f, -4.05f, -3.645f};
  float want = -10;
  for (float s : steps) {
    rig.t.Frames(1);
    want += s;
    EXPECT_NEAR(rig.Yaw(), want, 1e-3f);
  }
  // The velocity starts at 10 pixels, and 10 * 0.9^n falls under 0.05 at about n = 51, so 60 more
  // frames are enough.
  rig.t.Frames(60);
  EXPECT_LE(std::fabs(rig.spinner->velocity()), 0.05f);
  const float rest = rig.Yaw();
  rig.t.Frames(5);
  EXPECT_FLOAT_EQ(rig.Yaw(), rest) << "stopped";
}

TEST(SpinWidgetsTest, APressWithoutMovementOrAFingerAtRestLeavesNoMomentum) {
  SpinWithMouseRig rig;
  std::vector<bool> pressed;
  rig.spinner->OnPressed.Add([&](bool p) { pressed.push_back(p); });
  rig.spinner->OnPress(true);
  rig.t.Frames(3);
  EXPECT_EQ(rig.spinner->velocity(), 0);
  Engine::WidgetKit::SetLastTouchPosition({130, 50});
  rig.t.Frames(1);
  EXPECT_FLOAT_EQ(rig.spinner->velocity(), 30);
  // The velocity is the movement of the latest frame alone, so one frame without movement takes it
  // from 30 to 0.
  rig.t.Frames(1);  // the finger rests
  EXPECT_EQ(rig.spinner->velocity(), 0);
  int dragged = 0;
  // The release still counts as dragged, because the finger moved earlier in the press, although
  // no momentum is left.
  rig.spinner->OnReleaseWasDragged.Add([&] { ++dragged; });
  rig.spinner->OnPress(false);
  const float yaw = rig.Yaw();
  rig.t.Frames(3);
  EXPECT_FLOAT_EQ(rig.Yaw(), yaw);
  EXPECT_EQ(dragged, 1);
  EXPECT_EQ(pressed, (std::vector<bool>{true, false}));
}

TEST(SpinWidgetsTest, ReturnToZeroEasesTheModelBack) {
  SpinWithMouseRig rig;
  rig.spinner->returnToZero = true;
  rig.spinner->OnPress(true);
  Engine::WidgetKit::SetLastTouchPosition({160, 50});
  rig.t.Frames(1);
  rig.spinner->OnPress(false);
  rig.t.Frames(20);
  // 60 pixels give -30 in the drag, -30 at the release and about -237 over 20 fading frames, near
  // -297 in all. Easing that started during the momentum would leave less.
  EXPECT_LT(rig.spinner->rotation(), -250);  // the momentum first
  rig.t.Frames(600);
  EXPECT_NEAR(rig.spinner->rotation(), 0, 1e-6f);
  EXPECT_NEAR(rig.Yaw(), 0, 1e-3f);
}

TEST(SpinWidgetsTest, ATouchableSpinnerWithoutTargetsSpinsItself) {
  TestRuntime t;
  auto* go = Engine::GameObject::Create("preview");
  auto* touchable = go->AddComponent<Touchable>();
  auto* spinner = go->AddComponent<UI_TouchableSpinWithMouse>();
  spinner->SetAxis(EAxis::Z);
  spinner->Bind(touchable);
  touchable->TouchStart();
  touchable->deltaFromPreviousTouch = {8, 0};
  touchable->TouchDrag();
  // No target was given, so the spinner has entered its own transform in the list.
  ASSERT_EQ(spinner->targets.size(), 1u);
  EXPECT_EQ(spinner->targets[0].get(), go->transform());
  // About the back axis (0, 0, -1): -4 degrees there is +4 about z.
  EXPECT_NEAR(go->transform()->localEulerAngles().z, 4, 1e-3f);
  touchable->TouchDragRelease();
  EXPECT_NEAR(go->transform()->localEulerAngles().z, 8, 1e-3f);
}

TEST(SpinWidgetsTest, TheSwipeableFiresOnEveryMovePastItsThreshold) {
  TestRuntime t;
  auto* swipe = Engine::GameObject::Create("swipe")->AddComponent<UI_Swipeable>();
  std::vector<char> fired;
  swipe->OnSwipeLeft.Add([&] { fired.push_back('L'); });
  swipe->OnSwipeRight.Add([&] { fired.push_back('R'); });
  // Each move is judged alone: 0.02 fires, 0.01 does not, and two equal moves fire twice because
  // nothing latches between them.
  for (float dx : {0.02f, 0.02f, 0.01f, -0.01f, -0.5f, 0.0f}) swipe->OnDragMove({dx, 0});
  EXPECT_EQ(fired, (std::vector<char>{'R', 'R', 'L'}));
}

class TrackballRig {
 public:
  TrackballRig() {
    auto* camGo = Engine::GameObject::Create("HUD Camera");
    camera = camGo->AddComponent<Engine::Camera>();
    camGo->transform()->SetPosition({0, 0, -10});
    auto* go = Engine::GameObject::Create("trackball");
    touchable = go->AddComponent<Touchable>();
    ball = go->AddComponent<UI_Trackball>();
    ball->targetTransform = Engine::GameObject::Create("model")->transform();
    ball->Setup(camera, touchable);
  }
  Vector2 Screen(Vector3 world) const {
    const Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  void Touch(Vector2 at, bool start) {
    // The position is written before the event is raised, so a handler that reads it gets the new
    // point.
    touchable->currentTouchPos = at;
    if (start)
      touchable->TouchStart();
    else
      touchable->TouchDrag();
  }
  TestRuntime t;
  Engine::Camera* camera = nullptr;
  Touchable* touchable = nullptr;
  UI_Trackball* ball = nullptr;
};

TEST(UI_TrackballTest, ACentreTouchPointsAtTheCameraAndThirtyDegreesTurnNinety) {
  TrackballRig rig;
  EXPECT_EQ(rig.touchable->customCamera.get(), rig.camera);
  const Vector3 centre = rig.ball->SpherePoint(rig.Screen({0, 0, 0}));
  EXPECT_NEAR(centre.x, 0, 1e-4f);
  EXPECT_NEAR(centre.z, -1, 1e-4f);
  // On the plane, D from the centre maps to (D, 0, -sqrt(5 - D)): 30 degrees at D = (sqrt(61) - 1) / 6.
  const float d = (std::sqrt(61.0f) - 1.0f) / 6.0f;
  int changes = 0;
  rig.ball->onTrackball.Add([&] { ++changes; });
  rig.Touch(rig.Screen({0, 0, 0}), true);
  rig.Touch(rig.Screen({d, 0, 0}), false);
  const Engine::Quaternion turned = rig.ball->targetTransform->rotation();
  EXPECT_NEAR(Engine::Quaternion::Angle(Engine::Quaternion::identity(), turned), 90, 0.05f);
  EXPECT_EQ(changes, 1);
}

TEST(UI_TrackballTest, RollingTheFingerAroundNeverIntroducesRollAndTheAxisKeepsItToYaw) {
  for (bool constrained : {false, true}) {
    SCOPED_TRACE(constrained);
    TrackballRig rig;
    rig.ball->constrainToAxis = constrained;
    rig.Touch(rig.Screen({0.5f, 0, 0}), true);
    // Twelve steps of 30 degrees take the finger once round a circle of radius 2, so the drag runs
    // in every direction.
    for (int i = 1; i <= 12; ++i) {
      const float a = static_cast<float>(i) * 0.5235988f;
      rig.Touch(rig.Screen({std::cos(a) * 2.0f, std::sin(a) * 2.0f, 0}), false);
      const Vector3 e = rig.ball->targetTransform->eulerAngles();
      EXPECT_NEAR(std::fmod(e.z + 360.0f, 360.0f), 0, 1e-3f) << i;
      if (constrained) {
        EXPECT_NEAR(std::fmod(e.x + 360.0f, 360.0f), 0, 1e-2f) << i;
      }
    }
  }
}

}  // namespace
