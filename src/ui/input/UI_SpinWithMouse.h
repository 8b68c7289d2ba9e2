#pragma once
// Spins `target` with horizontal drags of a press on the widget: while pressed, each frame the
// touch moved sets the velocity to the x movement × `speed` and turns one step; a frame without
// movement zeroes the velocity (so a finger that rests before release leaves no momentum). A
// release runs the momentum (SpinRotation) and tells `OnReleaseWasDragged` when it dragged.
// The kit's press events arrive through OnPress; the touch is the kit's last touch position.
#include "core/SceneBehaviour.h"
#include "engine/Delegate.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "ui/input/SpinRotation.h"

namespace Engine {
class Transform;
}

class UI_SpinWithMouse : public SceneBehaviour {
  KVRT_TYPE(UI_SpinWithMouse, SceneBehaviour, "UI_SpinWithMouse")

 public:
  UI_SpinWithMouse() = default;
  UI_SpinWithMouse(const UI_SpinWithMouse& other)
      : SceneBehaviour(other), target(other.target), speed(other.speed), returnToZero(other.returnToZero) {
    spin_.axis = other.spin_.axis;
  }

  Engine::Ref<Engine::Transform> target;
  float speed = 1;
  bool returnToZero = false;
  Engine::Delegate<void(bool)> OnPressed;
  Engine::Delegate<void()> OnReleaseWasDragged;

  void SetAxis(EAxis axis) { spin_.axis = axis; }
  float velocity() const { return spin_.velocity; }
  float rotation() const { return spin_.rotation; }
  void OnPress(bool pressed);

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  enum class Run { None, Drag, Friction };
  void DragFrame();
  void Tick();

  SpinRotation spin_;
  Run run_ = Run::None;
  bool isPressed_ = false, dragging_ = false, draggedThisFrame_ = false;
  Engine::Vector2 lastTouchPos_;
};
