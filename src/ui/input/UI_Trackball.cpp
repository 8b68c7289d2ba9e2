/*
 * Maps touches to directions from the widget's centre and turns the target by the rotation between
 * two of them. TouchStart records the target's rotation and the first direction, and each
 * TouchDrag computes the result afresh from those, so errors do not build up during a drag.
 * Without a camera SpherePoint returns zero and the turn angle is 0.
 */
#include "ui/input/UI_Trackball.h"

#include <cmath>

#include "engine/Camera.h"
#include "engine/Geometry.h"
#include "engine/Transform.h"
#include "world/Touchable.h"

namespace {

constexpr float kSphereRadius = 5;
constexpr float kAngleScale = 3;

Engine::Vector3 UnitOrZero(Engine::Vector3 v) { return v.magnitude() < 1e-5f ? Engine::Vector3() : v.normalized(); }

// Moves a negative angle up by one full turn: -30 becomes 330, which is the same direction.
float PositiveDegrees(float d) { return d < 0 ? d + 360.0f : d; }

}  // namespace

void UI_Trackball::Setup(Engine::Camera* camera, Touchable* touchable) {
  _camera = camera;
  touchable->customCamera = camera;
  touchable->onTouchStart.Add(this, &UI_Trackball::TouchStart);
  touchable->onTouchDrag.Add(this, &UI_Trackball::TouchDrag);
}

void UI_Trackball::TouchStart(Touchable* touchable) {
  _radius = kSphereRadius;
  if (targetTransform) _startRotation = targetTransform->rotation();
  _dragPosition = _prevMousePosition = touchable->currentTouchPos;
  _startDrag = SpherePoint(_dragPosition);
}

void UI_Trackball::TouchDrag(Touchable* touchable) {
  _dragPosition = _dragPosition + (touchable->currentTouchPos - _prevMousePosition);
  _endDrag = SpherePoint(_dragPosition);
  const Engine::Vector3 axis = UnitOrZero(Engine::Vector3::Cross(_startDrag, _endDrag));
  // A zero point has no direction to measure an angle from, so the turn stays 0; otherwise points
  // 10 degrees apart turn the target by 30.
  const bool both = _startDrag.magnitude() > 0 && _endDrag.magnitude() > 0;
  const float angle = both ? kAngleScale * Engine::Vector3::Angle(_startDrag, _endDrag) : 0.0f;
  _newRotation = Engine::Quaternion::AngleAxis(angle, axis) * _startRotation;
  const Engine::Vector3 e = _newRotation.eulerAngles();
  _newRotation = Engine::Quaternion::Euler(PositiveDegrees(e.x), PositiveDegrees(e.y), 0);
  if (targetTransform) targetTransform->SetRotation(_newRotation);
  _prevMousePosition = touchable->currentTouchPos;
  onTrackball();
}

Engine::Vector3 UI_Trackball::SpherePoint(Engine::Vector2 screen) const {
  Engine::Camera* camera = _camera.get();
  if (camera == nullptr) return {};
  const Engine::Vector3 centre = transform()->position();
  const Engine::Ray ray = camera->ScreenPointToRay({screen.x, screen.y, 0});
  const Engine::Vector3 n = UnitOrZero(centre - camera->transform()->position());
  // This plane passes through the centre and faces the camera.
  const Engine::Plane plane(n, centre);
  float enter = 0;
  plane.Raycast(ray, enter);
  Engine::Vector3 p = ray.GetPoint(enter);
  const float d = (p - centre).magnitude();
  if (d < _radius)
    p = p - n * std::sqrt(_radius - d);
  else
    p = centre + (p - centre).normalized() * _radius;
  Engine::Vector3 v = p - centre;
  // Both drag points end up perpendicular to constrainAxis, so their cross product lies along it
  // and the turn before roll removal is about that axis alone.
  if (constrainToAxis) v = v - Engine::Vector3::Project(v, constrainAxis);
  return UnitOrZero(v);
}
