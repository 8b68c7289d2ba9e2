/*
 * Each frame, reads the stick's axis, turns it into a ground direction seen from the camera, and
 * either shifts the target along it or points the target at it. It holds no state between frames.
 */
#include "ui/widgets/UI_JoystickMoveTarget.h"

#include "engine/BundleTypes.h"
#include "engine/Camera.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "ui/widgets/UI_Joystick.h"

namespace {
constexpr float kMoveNoLength = 0.00001f;
constexpr float kTurnAxisLength = 0.25f;
}  // namespace

Engine::MemberTable UI_JoystickMoveTarget::MakeMemberTable() {
  return Engine::MemberTableBuilder<UI_JoystickMoveTarget>("UI_JoystickMoveTarget")
      .Field("mode", &UI_JoystickMoveTarget::mode)
      .Field("uiJoystick", &UI_JoystickMoveTarget::uiJoystick)
      .Field("gameplayCamera", &UI_JoystickMoveTarget::gameplayCamera)
      .Field("moveTarget", &UI_JoystickMoveTarget::moveTarget)
      .Field("moveSpeed", &UI_JoystickMoveTarget::moveSpeed)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_JoystickMoveTarget);

void UI_JoystickMoveTarget::Update() {
  Engine::Transform* target = moveTarget.get();
  const UI_Joystick* stick = uiJoystick.get();
  const Engine::Camera* camera = gameplayCamera.get();
  if (!target || !stick || !camera) return;
  const Engine::Vector2 axis = stick->Axis();
  const Engine::Transform* view = camera->transform();
  Engine::Vector3 direction = view->forward() * axis.y + view->right() * axis.x;
  // Height is dropped before normalising so that camera pitch does not change the speed: a
  // flattened (0, 0, 0.8) is stretched back to length 1.
  direction.y = 0;
  const float length = direction.magnitude();
  direction = length > kMoveNoLength ? direction / length : Engine::Vector3::zero();
  if (mode == Mode::Move) {
    target->SetPosition(target->position() + direction * (moveSpeed * Engine::Time::deltaTime()));
  } else if (axis.magnitude() > kTurnAxisLength) {
    // Axis is zero or of unit length, so the threshold in effect tells released from held, and a
    // released stick never sends its zero direction to SetForward.
    target->SetForward(direction);
  }
}
