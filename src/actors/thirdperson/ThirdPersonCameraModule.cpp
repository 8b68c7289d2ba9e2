/*
 * Turns mouse, touch and zoom input into two orbit angles and a zoom factor, then turns those into
 * a camera pose. CameraUpdate only changes the stored values; PlaceCamera reads them in the late
 * pass and moves the transform, so the camera keeps following its focus in frames without input.
 * Initialize has to supply the settings, camera transform and focus, and EnableCamera has to be
 * called, before anything is placed. Smooth follow works on the same angles, and a manual turn
 * through SetCameraAngle switches it off.
 */
#include "actors/thirdperson/ThirdPersonCameraModule.h"

#include <cmath>

#include "core/CorePlatformManager.h"
#include "engine/BundleTypes.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Physics.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "world/PlayerCamera.h"
#include "actors/thirdperson/ThirdPersonInputModule.h"
#include "actors/thirdperson/ThirdPersonSettings.h"

namespace ThirdPersonController {

namespace {

// Wraps by whole turns, as many as needed: 725 becomes 5 and -30 becomes 330. Both 0 and 360 are
// left as they are.
float Into360(float angle) {
  while (angle > 360) angle -= 360;
  while (angle < 0) angle += 360;
  return angle;
}

// A finger counts for the camera only when neither the joystick nor the fire button has claimed it
// and it is not marked as ignored.
bool FreeTouch(const TPCTouch& touch) { return !touch.joystickTouch && !touch.fireButtonTouch && !touch.ignoreTouch; }

}  // namespace

Engine::MemberTable ThirdPersonCameraModule::MakeMemberTable() {
  return Engine::MemberTableBuilder<ThirdPersonCameraModule>("ThirdPersonController.ThirdPersonCameraModule").Build();
}
KVRT_BUNDLE_COMPONENT(ThirdPersonCameraModule);

ThirdPersonCameraModule::ThirdPersonCameraModule() { SetFrameEvents(kLateUpdate); }

// None of the references or angles are copied, so a copy needs its own Initialize call before it
// can place a camera.
ThirdPersonCameraModule::ThirdPersonCameraModule(const ThirdPersonCameraModule& other) : ManagedBehaviour(other) {
  SetFrameEvents(kLateUpdate);
}

// Takes the starting angles from the settings but does not switch camera control on; zoom stays at
// its current value.
void ThirdPersonCameraModule::Initialize(ThirdPersonSettings* settings, Engine::Transform* cameraTransform,
                                         PlayerCamera* playerCamera, Engine::Transform* focus,
                                         Engine::Transform* actorTransform, ThirdPersonInputModule* input) {
  _settings = settings;
  _cameraTransform = cameraTransform;
  _playerCamera = playerCamera;
  _cameraFocus = focus;
  _actorTransform = actorTransform;
  _inputModule = input;
  _mainCamera = playerCamera ? playerCamera->CachedCamera() : nullptr;
  if (settings) {
    _verticalAngle = settings->defaultVerticalAngle;
    _horizontalAngle = settings->defaultHorizontalAngle;
  }
  _initialized = true;
}

Engine::Camera* ThirdPersonCameraModule::MainCamera() const { return _mainCamera.get(); }

void ThirdPersonCameraModule::EnableCamera() {
  // A second call would record ManualCameraControl as the previous mode, and DisableCamera would
  // then restore that instead of the original one.
  if (_cameraEnabled) return;
  if (_playerCamera) {
    _previousCameraMode = static_cast<int32_t>(_playerCamera->Mode());
    _playerCamera->SetMode(PlayerCameraMode::ManualCameraControl);
  }
  _cameraEnabled = true;
}

void ThirdPersonCameraModule::DisableCamera() {
  if (!_cameraEnabled) return;
  if (_playerCamera) _playerCamera->SetMode(static_cast<PlayerCameraMode>(_previousCameraMode));
  _cameraEnabled = false;
}

void ThirdPersonCameraModule::SetCameraAngle(Engine::Vector2 angle) {
  float h = angle.x;
  _verticalAngle = _settings ? Engine::Mathf::Clamp(angle.y, _settings->verticalRange.x, _settings->verticalRange.y)
                             : angle.y;
  EnableSmoothFollowCamera = false;
  // One step is enough while the input lies within a turn of the range: 370 becomes 10 and -10
  // becomes 350.
  if (h > 360) h -= 360;
  else if (h < 0) h += 360;
  _horizontalAngle = h;
}

void ThirdPersonCameraModule::SetCameraZoom(float zoom) {
  _currentZoomValue =
      _settings ? Engine::Mathf::Clamp(zoom, _settings->cameraZoomRange.x, _settings->cameraZoomRange.y) : zoom;
}

// Stores the pitch and yaw of the direction. Unlike SetCameraAngle, it neither clamps the pitch to
// the vertical range nor stops the smooth follow.
void ThirdPersonCameraModule::SetLookDirection(Engine::Vector3 direction) {
  const Engine::Vector3 euler = Engine::Quaternion::LookRotation(direction, Engine::Vector3::up()).eulerAngles();
  _verticalAngle = euler.x;
  _horizontalAngle = Into360(euler.y);
}

void ThirdPersonCameraModule::CameraUpdate() {
  if (!_settings || !_inputModule) return;
  const ThirdPersonSettings& s = *_settings;
  if (!_inputModule->IsMobile()) {
    if (Engine::Input::GetMouseButton(0) && !_inputModule->usingJoystick && !_inputModule->usingFireButton &&
        !_inputModule->ignoreTouch) {
      const Engine::Vector3 mouse = Engine::Input::mousePosition();
      const Engine::Vector3 p = TouchHandler::ToTouchSpace(_mainCamera.get(), {mouse.x, mouse.y});
      // On the frame of the press the old position is set to the pointer, so the first difference
      // is zero and the view does not jump by the distance from the last drag.
      if (Engine::Input::GetMouseButtonDown(0)) _previousPosition = p;
      // isInverted acts as a factor on the vertical drag, not as a condition; the touch branch
      // below uses it with the opposite sign.
      SetCameraAngle({_horizontalAngle + (p.x - _previousPosition.x) * s.horizontalCameraSensitivity,
                      _verticalAngle + (p.y - _previousPosition.y) * s.verticalCameraSensitivity *
                                           static_cast<float>(s.isInverted)});
      _previousPosition = p;
    }
  } else if (TPCTouchHandler* tracker = _inputModule->TouchHandler()) {
    // Remembers the first free touch while counting them all; the pointer is used only when the
    // count ends at exactly one.
    const TPCTouch* only = nullptr;
    int free = 0;
    for (const auto& touch : tracker->CurrentTouches())
      if (FreeTouch(*touch) && free++ == 0) only = touch.get();
    if (free == 1) {
      const Engine::Vector2 drag = tracker->GetDrag(only);
      SetCameraAngle({_horizontalAngle + drag.x * s.horizontalCameraSensitivity,
                      _verticalAngle + drag.y * s.verticalCameraSensitivity * -static_cast<float>(s.isInverted)});
    } else if (free >= 2) {
      SetCameraZoom(_currentZoomValue + tracker->GetPinch() * s.touchZoomSensitivity);
    }
    // Done last, so GetDrag and GetPinch still find the previous frame's positions on the touches.
    // Fingers claimed by other controls are left alone.
    for (const auto& touch : tracker->CurrentTouches())
      if (FreeTouch(*touch)) touch->previousPosition = touch->GetPosition();
  }
  SetCameraZoom(_currentZoomValue + _inputModule->GetCameraZoom());
}

// Reduces the difference to 0..360, then takes the shorter way round. From 350 to 10: -340 becomes
// 20. From 10 to 350: 340 becomes -20. Exactly half a turn stays +180.
float ThirdPersonCameraModule::ShortestDelta(float a, float b) {
  float r = (b - a) - std::floor((b - a) / 360.0f) * 360.0f;
  r = Engine::Mathf::Clamp(r, 0.0f, 360.0f);
  return r > 180 ? r - 360 : r;
}

// Eases the pitch to its default and the yaw to the point behind the avatar. It reads _settings
// unchecked, relying on the test in PlaceCamera. Each damping target is the current angle plus the
// shortest difference, so going from 350 to 10 aims at 370 and crosses the seam instead of
// swinging back through 180.
void ThirdPersonCameraModule::SmoothFollow(float deltaTime) {
  const ThirdPersonSettings& s = *_settings;
  _verticalAngle = Engine::Mathf::SmoothDamp(_verticalAngle, _verticalAngle + ShortestDelta(_verticalAngle, s.defaultVerticalAngle),
                                             _verticalVelocity, s.verticalDampTime, s.verticalMaxVelocity, deltaTime);
  // The orbit places the camera on the side h points to, so behind the avatar is its yaw plus half
  // a turn: yaw 270 gives 450, wrapped to 90.
  const float b = Into360((_actorTransform ? _actorTransform->eulerAngles().y : 0) + 180);
  const float delta = ShortestDelta(_horizontalAngle, b);
  // Speed left over from turning the other way is dropped, so the camera does not first coast away
  // from its target.
  if ((_horizontalVelocity > 0 && delta < 0) || (_horizontalVelocity < 0 && delta > 0)) _horizontalVelocity = 0;
  const float t = Engine::Mathf::Clamp01((std::fabs(_horizontalAngle - b) - s.minAngleForExtraTurnSpeed) /
                                         (s.maxAngleForExtraTurnSpeed - s.minAngleForExtraTurnSpeed));
  _horizontalAngle = Into360(Engine::Mathf::SmoothDamp(_horizontalAngle, _horizontalAngle + delta, _horizontalVelocity,
                                                       s.horizontalDampTime,
                                                       s.horizontalMaxVelocity + s.extraTurnSpeed * t, deltaTime));
}

void ThirdPersonCameraModule::PlaceCamera(float deltaTime) {
  if (!_initialized || !_cameraEnabled || !_settings || !_cameraTransform || !_cameraFocus) return;
  const ThirdPersonSettings& s = *_settings;
  if (EnableSmoothFollowCamera && s.enableSmoothFollowCamera) SmoothFollow(deltaTime);
  const float d = s.distanceFromTarget * _currentZoomValue;
  const float v = _verticalAngle * Engine::Mathf::Deg2Rad;
  const float h = _horizontalAngle * Engine::Mathf::Deg2Rad;
  const Engine::Vector3 focus = _cameraFocus->position();
  // Angles of zero put the camera on the +z side of the focus; a v of 90 puts it straight above.
  const Engine::Vector3 orbit =
      focus + Engine::Vector3(std::cos(v) * std::sin(h), std::sin(v), std::cos(v) * std::cos(h)) * d;
  _cameraTransform->SetPosition(orbit);

  float wanted = d;
  Engine::RaycastHit hit;
  // The sweep starts at the focus and runs outwards, so it finds the first obstacle between focus
  // and camera. Contact point plus normal times radius is the sphere's centre at the hit, which
  // keeps the camera one cast radius off the surface.
  if (Engine::Physics::SphereCast(focus, s.castRadius, (orbit - focus).normalized(), hit, d, s.cameraCollisionLayers))
    wanted = Engine::Vector3::Distance(focus, hit.point + hit.normal * s.castRadius);
  _distanceFromTarget = Engine::Mathf::SmoothDamp(_distanceFromTarget, wanted, _cameraDistanceVelocity,
                                                  s.cameraDistanceSmoothTime, s.cameraDistanceMaxSpeed, deltaTime);
  // With zoom or distance at zero there is no direction to normalise; the zero vector then leaves
  // the camera on the focus instead of dividing by zero.
  const Engine::Vector3 towardFocus = focus - orbit;
  const Engine::Vector3 u =
      towardFocus.magnitude() <= 0.00001f ? Engine::Vector3::zero() : towardFocus / towardFocus.magnitude();
  _cameraTransform->SetPosition(focus - u * _distanceFromTarget);
  // Half a turn is added because the camera looks back from the orbit point towards the focus.
  _cameraTransform->SetRotation(Engine::Quaternion::Euler(_verticalAngle, _horizontalAngle + 180, 0));
}

void ThirdPersonCameraModule::LateUpdate() {
  ManagedBehaviour::LateUpdate();
  PlaceCamera(Engine::Time::deltaTime());
}

}  // namespace ThirdPersonController
