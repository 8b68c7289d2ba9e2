// The thumb stick and the target it moves or turns: the thumb follows the pointer within its
// reach in the widget root's units, the axis is a unit direction, and the target moves along or
// faces the camera's flattened axes.
#include "ui/widgets/UI_Joystick.h"

#include <cmath>

#include "WidgetTestHost.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "ui/widgets/UI_JoystickMoveTarget.h"

namespace {

using namespace widgettest;

// A 1280 x 720 screen under a root of manual height 720: one root unit per pixel, the root's
// centre at pixel (640, 360).
class UI_JoystickTest : public WidgetTest {
 protected:
  UI_JoystickTest() {
    Engine::Screen::SetSize(1280, 720);
    root = Engine::GameObject::Create("UIRoot");
    root->AddComponent<Engine::UIRoot>()->manualHeight = 720;
    ChildWith<Engine::Camera>("UICamera", root)->SetAspect(1280.0f / 720.0f);
  }
  UI_Joystick* MakeStick(Engine::Vector3 at) {
    Engine::GameObject* go = ChildObject("Joystick", root);
    go->transform()->SetLocalPosition(at);
    auto* stick = go->AddComponent<UI_Joystick>();
    stick->joystickThumb = ChildObject("Thumb", go);
    t.Frames(1);
    return stick;
  }
  // The pointer `distance` root units from the root's centre at `degrees` from screen right.
  static void PointAt(float distance, float degrees) {
    const float rad = degrees * 3.14159265f / 180.0f;
    Engine::Input::SetMousePosition({640 + distance * std::cos(rad), 360 + distance * std::sin(rad)});
  }
  static Engine::Vector3 ThumbOf(const UI_Joystick* stick) {
    return stick->joystickThumb->transform()->localPosition();
  }

  Engine::GameObject* root = nullptr;
};

TEST_F(UI_JoystickTest, TheThumbFollowsThePointerWithinItsReachAndTheAxisIsAUnitDirection) {
  UI_Joystick* stick = MakeStick(Engine::Vector3::zero());
  struct Case {
    const char* name;
    float distance, degrees;
    Engine::Vector3 thumb;
    Engine::Vector2 axis;
  };
  const Case cases[] = {
      {"200 at 45 degrees: on the rim", 200, 45, {90.50967f, 90.50967f, 0}, {0.70710678f, 0.70710678f}},
      {"300 to the right: on the rim", 300, 0, {128, 0, 0}, {1, 0}},
      {"50 up: inside the reach", 50, 90, {0, 50, 0}, {0, 1}},
      {"on the centre", 0, 0, {0, 0, 0}, {0, 0}},
  };
  stick->OnPress(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PointAt(c.distance, c.degrees);
    t.Frames(1);
    const Engine::Vector3 thumb = ThumbOf(stick);
    EXPECT_NEAR(thumb.x, c.thumb.x, 1e-3f);
    EXPECT_NEAR(thumb.y, c.thumb.y, 1e-3f);
    EXPECT_NEAR(thumb.z, 0, 1e-6f);
    EXPECT_NEAR(stick->Axis().x, c.axis.x, 1e-5f);
    EXPECT_NEAR(stick->Axis().y, c.axis.y, 1e-5f);
  }
  PointAt(200, 45);
  t.Frames(1);
  stick->OnPress(false);
  EXPECT_EQ(ThumbOf(stick), Engine::Vector3::zero()) << "released: back in the centre";
  EXPECT_EQ(stick->Axis(), Engine::Vector2::zero());
  t.Frames(1);
  EXPECT_EQ(ThumbOf(stick), Engine::Vector3::zero()) << "an inactive stick does not follow the pointer";
}

TEST_F(UI_JoystickTest, WithoutTheInterfaceCameraEveryPointerReadsAsTheRootsCentre) {
  Engine::GameObject* bare = Engine::GameObject::Create("BareRoot");
  bare->AddComponent<Engine::UIRoot>()->manualHeight = 720;
  Engine::GameObject* go = ChildObject("Joystick", bare);
  go->transform()->SetLocalPosition({100, 0, 0});
  auto* stick = go->AddComponent<UI_Joystick>();
  stick->joystickThumb = ChildObject("Thumb", go);
  t.Frames(1);
  EXPECT_EQ(t.log().Count("Cannot find UICam"), 1u);
  EXPECT_EQ(stick->GetUIPos({900, 700, 0}), Engine::Vector3::zero());
  stick->OnPress(true);
  PointAt(300, 90);
  t.Frames(1);
  const Engine::Vector3 thumb = ThumbOf(stick);
  EXPECT_NEAR(thumb.x, -100, 1e-3f) << "toward the root's centre, whatever the pointer";
  EXPECT_NEAR(thumb.y, 0, 1e-3f);
}

// The camera looks along +x, tilted down 30 degrees: the stick's up is +x on the ground, its
// right is -z.
class UI_JoystickMoveTargetTest : public UI_JoystickTest {
 protected:
  UI_JoystickMoveTargetTest() {
    stick = MakeStick(Engine::Vector3::zero());
    Engine::GameObject* view = Engine::GameObject::Create("GameplayCamera");
    view->transform()->SetEulerAngles({30, 90, 0});
    Engine::GameObject* go = Engine::GameObject::Create("Mover");
    mover = go->AddComponent<UI_JoystickMoveTarget>();
    mover->uiJoystick = stick;
    mover->gameplayCamera = view->AddComponent<Engine::Camera>();
    target = Engine::GameObject::Create("Target")->transform();
    target->SetPosition({1, 0, 2});
    mover->moveSpeed = 3;
  }
  UI_Joystick* stick = nullptr;
  UI_JoystickMoveTarget* mover = nullptr;
  Engine::Transform* target = nullptr;
};

TEST_F(UI_JoystickMoveTargetTest, MoveModeMovesAtItsSpeedAlongTheCamerasFlattenedAxes) {
  mover->moveTarget = target;
  t.Frames(30);
  EXPECT_EQ(target->position(), Engine::Vector3(1, 0, 2)) << "a centred stick moves nothing";
  stick->OnPress(true);
  PointAt(200, 90);  // up
  t.Frames(60);      // one second
  // The target may read the stick a frame late: within one frame's 0.05 units.
  EXPECT_NEAR(target->position().x, 4, 0.1f) << "3 units along the camera's flattened forward";
  EXPECT_NEAR(target->position().y, 0, 1e-4f);
  EXPECT_NEAR(target->position().z, 2, 1e-4f);
  PointAt(200, 0);  // right
  t.Frames(60);
  EXPECT_NEAR(target->position().z, -1, 0.1f) << "the camera's right is -z";
}

TEST_F(UI_JoystickMoveTargetTest, RotateModeFacesTheDirectionAndACentredStickKeepsTheHeading) {
  mover->mode = UI_JoystickMoveTarget::Mode::Rotate;
  mover->moveTarget = target;
  target->SetEulerAngles({0, 45, 0});
  stick->OnPress(true);
  PointAt(0, 0);
  t.Frames(2);
  EXPECT_NEAR(target->eulerAngles().y, 45, 1e-3f) << "centred: heading unchanged";
  PointAt(200, 90);
  t.Frames(2);
  EXPECT_NEAR(target->eulerAngles().y, 90, 1e-3f) << "faces the camera's flattened forward (+x)";
  EXPECT_EQ(target->position(), Engine::Vector3(1, 0, 2)) << "turning moves nothing";
}

TEST_F(UI_JoystickMoveTargetTest, NothingMovesUntilTheTargetIsSet) {
  stick->OnPress(true);
  PointAt(200, 90);
  t.Frames(10);
  EXPECT_EQ(target->position(), Engine::Vector3(1, 0, 2));
}

}  // namespace
