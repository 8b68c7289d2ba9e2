#pragma once
// Turns `targetTransform` like an arcball with the drags of the `Touchable` on the same object:
// touches map onto a sphere of 5 world units around the widget (facing `_camera`), and the turn
// that carries the start point to the current one, tripled, is applied to the rotation the target
// had at the touch start, with its roll dropped (pitch and yaw only). With `constrainToAxis` the
// sphere points lose their part along `constrainAxis`.
#include "core/SceneBehaviour.h"
#include "engine/Delegate.h"
#include "engine/Math.h"
#include "engine/Object.h"

class Touchable;
namespace Engine {
class Camera;
class Transform;
}  // namespace Engine

class UI_Trackball : public SceneBehaviour {
  KVRT_TYPE(UI_Trackball, SceneBehaviour, "UI_Trackball")

 public:
  UI_Trackball() = default;
  UI_Trackball(const UI_Trackball& other) = default;

  Engine::Ref<Engine::Transform> targetTransform;
  bool constrainToAxis = false;
  Engine::Vector3 constrainAxis{0, 1, 0};
  float raycastDist = 1000;
  Engine::Delegate<void()> onTrackball;

  // The camera touches are mapped through; it also becomes the touchable's custom camera, and
  // the touchable's start and drag callbacks drive the widget.
  void Setup(Engine::Camera* camera, Touchable* touchable);
  void TouchStart(Touchable* touchable);
  void TouchDrag(Touchable* touchable);
  // The unit sphere point of a screen position.
  Engine::Vector3 SpherePoint(Engine::Vector2 screen) const;

 private:
  Engine::Vector2 _dragPosition, _prevMousePosition;
  float _radius = 5;
  Engine::Vector3 _startDrag, _endDrag;
  Engine::Quaternion _startRotation, _newRotation;
  Engine::Ref<Engine::Camera> _camera;
};
