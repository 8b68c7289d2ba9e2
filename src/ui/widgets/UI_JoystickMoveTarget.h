#pragma once
// Moves or turns a scene transform by the direction of a `UI_Joystick`, relative to a camera:
// the stick's up is the camera's forward and its right the camera's right, both flattened onto
// the ground. In Move mode the target moves `moveSpeed` units a second that way; in Rotate mode
// it faces that way while the stick's axis is longer than 0.25 and keeps its heading otherwise.
// Does nothing until the stick, the camera and the target are all set (by the scene).
// Threads: main thread only.
#include <cstdint>

#include "core/SceneBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

namespace Engine {
class Camera;
class Transform;
}  // namespace Engine
class UI_Joystick;

class UI_JoystickMoveTarget : public SceneBehaviour {
  KVRT_TYPE(UI_JoystickMoveTarget, SceneBehaviour, "UI_JoystickMoveTarget")
  KVRT_MEMBERS(UI_JoystickMoveTarget)

 public:
  enum class Mode : int32_t { Move = 0, Rotate = 1 };
  UI_JoystickMoveTarget() = default;
  UI_JoystickMoveTarget(const UI_JoystickMoveTarget&) = default;

  Mode mode = Mode::Move;
  Engine::Ref<UI_Joystick> uiJoystick;
  Engine::Ref<Engine::Camera> gameplayCamera;
  Engine::Ref<Engine::Transform> moveTarget;
  float moveSpeed = 0;

 protected:
  void Update() override;
};
