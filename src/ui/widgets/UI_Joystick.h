#pragma once
// An on-screen thumb stick that gives a direction. While pressed, the thumb follows the pointer
// within `clampThumbDistance` of the stick's centre (in the widget root's units) and `Axis` is the
// unit direction from the centre to the thumb; released, the thumb is back at the centre and
// `Axis` is zero. The axis carries no magnitude.
//
// The stick works in the units of the widget root among its ancestors (its manual height) and
// reads the aspect of the kit's event camera under that root; without that camera it logs
// "Cannot find UICam" once at start, and every pointer position then reads as the root's centre.
//
// Not the claw machine's `UIJoystick` (src/ui/input/): this one feeds `UI_JoystickMoveTarget`.
// Threads: main thread only.
#include "core/SceneBehaviour.h"
#include "engine/Math.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

namespace Engine {
class Camera;
class GameObject;
class UIRoot;
}  // namespace Engine

class UI_Joystick : public SceneBehaviour {
  KVRT_TYPE(UI_Joystick, SceneBehaviour, "UI_Joystick")
  KVRT_MEMBERS(UI_Joystick)

 public:
  UI_Joystick() = default;
  UI_Joystick(const UI_Joystick& other)
      : SceneBehaviour(other), joystickThumb(other.joystickThumb), clampThumbDistance(other.clampThumbDistance) {}

  Engine::Ref<Engine::GameObject> joystickThumb;
  float clampThumbDistance = 128;

  // The unit direction from the stick to its thumb while pressed; zero otherwise.
  Engine::Vector2 Axis() const;
  // The kit's press (true) and release (false) on the stick; a release centres the thumb.
  void OnPress(bool isDown);
  // A screen position in the root's units, at the stick's own world z; zero without a root or camera.
  Engine::Vector3 GetUIPos(Engine::Vector3 screenPosition) const;
  bool active() const { return _joystickActive; }

 protected:
  void Start() override;
  void Update() override;

 private:
  void CentreThumb();

  Engine::Ref<Engine::UIRoot> _root;
  Engine::Ref<Engine::Camera> _camera;
  bool _joystickActive = false;
};
