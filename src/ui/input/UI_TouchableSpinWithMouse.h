#pragma once
// Spins `targets` (none: the widget's own transform) with the drags of the `Touchable` on the
// same object: a touch start stops the spin, each drag sets the velocity to the drag's x movement
// × `speed` and turns one step, a drag release runs the momentum (SpinRotation).
#include <vector>

#include "core/SceneBehaviour.h"
#include "engine/Object.h"
#include "ui/input/SpinRotation.h"

class Touchable;
namespace Engine {
class Transform;
}

class UI_TouchableSpinWithMouse : public SceneBehaviour {
  KVRT_TYPE(UI_TouchableSpinWithMouse, SceneBehaviour, "UI_TouchableSpinWithMouse")

 public:
  UI_TouchableSpinWithMouse() = default;
  UI_TouchableSpinWithMouse(const UI_TouchableSpinWithMouse& other)
      : SceneBehaviour(other), targets(other.targets), speed(other.speed), returnToZero(other.returnToZero) {
    spin_.axis = other.spin_.axis;
  }

  std::vector<Engine::Ref<Engine::Transform>> targets;
  float speed = 1;
  bool returnToZero = false;

  void SetAxis(EAxis axis) { spin_.axis = axis; }
  float velocity() const { return spin_.velocity; }
  float rotation() const { return spin_.rotation; }
  // Subscribes to the touchable's start, drag and drag-release callbacks.
  void Bind(Touchable* touchable);
  void TouchStart(Touchable* touchable);
  void TouchDrag(Touchable* touchable);
  void TouchDragRelease(Touchable* touchable);

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  void FillTargets();

  SpinRotation spin_;
  bool friction_ = false;
};
