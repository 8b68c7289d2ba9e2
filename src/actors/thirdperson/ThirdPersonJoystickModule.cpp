/*
 * Turns key presses and the drag of the joystick knob into a walking vector for the mover. A press
 * records where the pointer landed and moves the base there, JoystickUpdate measures the drag from
 * that point each frame, and a release puts knob and base back to rest. Positions are kept in
 * viewport form for the rest place and in touch space (x multiplied by the camera's aspect) for
 * the landing point. Ownership of the finger is shared with the input module through
 * usingJoystick, ignoreTouch and the joystick flag of the touch record.
 */
#include "actors/thirdperson/ThirdPersonJoystickModule.h"

#include "engine/BundleTypes.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Input.h"
#include "engine/MemberTableBuilder.h"
#include "engine/PointerInput.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "actors/thirdperson/ThirdPersonCameraModule.h"
#include "actors/thirdperson/ThirdPersonInputModule.h"
#include "actors/thirdperson/ThirdPersonSettings.h"

// The joystick walks the local avatar through its mover (actors, a layer up).
#include "actors/Actor_Mover_World.h"

namespace ThirdPersonController {

namespace {

// The first held record of the joystick finger.
std::shared_ptr<TPCTouch> JoystickRecord(ThirdPersonInputModule& input) {
  for (const auto& touch : input.Touches())
    if (touch->joystickTouch) return touch;
  return nullptr;
}

// Maps an offset of -maxDistance to maxDistance onto -1 to 1 and clamps beyond that. With
// maxDistance 0.1, an offset of 0.05 gives 0.15 / 0.2 = 0.75, then 0.75 * 2 - 1 = 0.5. maxDistance
// must be above 0.
float Deflection(float offset, float maxDistance) {
  return Engine::Mathf::Clamp01((offset + maxDistance) / (2 * maxDistance)) * 2 - 1;
}

}  // namespace

Engine::MemberTable ThirdPersonJoystickModule::MakeMemberTable() {
  using J = ThirdPersonJoystickModule;
  return Engine::MemberTableBuilder<J>("ThirdPersonController.ThirdPersonJoystickModule")
      .Field("joystick", &J::joystick)
      .Field("joystickBackground", &J::joystickBackground)
      .Field("uiCanvas", &J::uiCanvas)
      .Build();
}
KVRT_BUNDLE_COMPONENT(ThirdPersonJoystickModule);

void ThirdPersonJoystickModule::Initialize(ThirdPersonSettings* settings, Actor_Mover_World* mover,
                                           ThirdPersonCameraModule* camera, ThirdPersonInputModule* input) {
  _settings = settings;
  _playerMover = mover;
  _cameraModule = camera;
  _inputModule = input;
  Engine::Camera* lens = camera ? camera->MainCamera() : nullptr;
  // Stored as a viewport point, so that the rest place is worked out again for the current screen
  // size at each release.
  if (lens && joystick) _joystickDefaultPosition = lens->ScreenToViewportPoint(joystick->transform()->position());
  // The base's press and release come from the pointer trigger the scene puts on it.
  auto* trigger = joystickBackground ? joystickBackground->GetComponent<Engine::PointerPressTrigger>() : nullptr;
  // A repeated Initialize replaces the references but must not subscribe again, or one press would
  // run the handler twice.
  if (trigger && !_initialized) {
    const Engine::Ref<ThirdPersonJoystickModule> self(this);
    trigger->onPress.Add([self] {
      if (self) self->OnJoystickTouched();
    });
    trigger->onRelease.Add([self] {
      if (self) self->OnJoystickReleased();
    });
  }
  _initialized = true;
}

void ThirdPersonJoystickModule::EnableJoystick() {
  if (_playerMover) {
    _previousActorMoverState = static_cast<int32_t>(_playerMover->State());
    _playerMover->SetState(ActorMoverState::ThirdPersonController);
  }
  _joystickEnabled = true;
}

void ThirdPersonJoystickModule::DisableJoystick() {
  if (_inputModule && (_inputModule->usingJoystick || _inputModule->IsMobile())) {
    if (_inputModule->IsMobile()) {
      // Clearing joystickTouch before the release below keeps the record in the tracker:
      // OnJoystickReleased no longer finds it and so does not remove it. The finger that is still
      // down therefore stays known as ignored.
      if (const auto record = JoystickRecord(*_inputModule)) {
        record->ignoreTouch = true;
        record->joystickTouch = false;
      }
    } else {
      _inputModule->ignoreTouch = true;
    }
    // Has to come before _joystickEnabled is cleared, because the release handler returns at once
    // when the joystick is off.
    OnJoystickReleased();
  }
  if (_playerMover) _playerMover->SetState(static_cast<ActorMoverState>(_previousActorMoverState));
  _joystickEnabled = false;
}

void ThirdPersonJoystickModule::OnJoystickTouched() {
  if (!_joystickEnabled || !_inputModule) return;
  _inputModule->usingJoystick = true;
  // The base is itself an interface element, so InputUpdate may already have marked this same
  // press as ignored.
  _inputModule->ignoreTouch = false;
  Engine::Camera* camera = _inputModule->MainCamera();
  if (!camera) return;
  if (_inputModule->IsMobile()) {
    const auto& touches = Engine::Input::touches();
    // Searched from the end of the list, so when several fingers lie on the base the last one
    // listed is taken, and only that one.
    for (auto it = touches.rbegin(); it != touches.rend(); ++it) {
      if (!joystickBackground || !joystickBackground->worldRect().Contains(it->position)) continue;
      _previousPosition = camera->ScreenToViewportPoint(Engine::Vector3(it->position));
      if (TPCTouchHandler* tracker = _inputModule->TouchHandler())
        tracker->AddTouch(std::make_shared<TPCTouch>(*it, camera, true, false, false));
      break;
    }
  } else {
    _previousPosition = camera->ScreenToViewportPoint(Engine::Input::mousePosition());
  }
  // The base is placed while the point is still in viewport form. Only then is x multiplied by the
  // aspect, so that equal distances across and up the screen count the same when the drag is
  // measured.
  if (joystickBackground) joystickBackground->transform()->SetPosition(camera->ViewportToScreenPoint(_previousPosition));
  _previousPosition.x *= camera->aspect();
}

void ThirdPersonJoystickModule::OnJoystickReleased() {
  if (!_joystickEnabled || !_inputModule) return;
  _inputModule->usingJoystick = false;
  if (Engine::Camera* camera = _inputModule->MainCamera()) {
    const Engine::Vector3 rest = camera->ViewportToScreenPoint(_joystickDefaultPosition);
    if (joystick) joystick->transform()->SetPosition(rest);
    if (joystickBackground) joystickBackground->transform()->SetPosition(rest);
  }
  if (_inputModule->IsMobile())
    if (const auto record = JoystickRecord(*_inputModule))
      if (TPCTouchHandler* tracker = _inputModule->TouchHandler()) tracker->RemoveTouch(record);
}

void ThirdPersonJoystickModule::JoystickUpdate() {
  if (!_inputModule || !_settings) return;
  Engine::Vector3 k = ThirdPersonInputModule::GetKeyboardMovement();
  const bool noKeys = k.x == 0 && k.z == 0;
  // With no input the mover gets no call and the last steering value stays as it was.
  if (noKeys && (!_inputModule->usingJoystick || _inputModule->ignoreTouch)) return;
  Engine::Camera* camera = _inputModule->MainCamera();
  if (_inputModule->usingJoystick && camera) {
    bool havePointer = true;
    Engine::Vector3 now, previous;
    if (_inputModule->IsMobile()) {
      const auto record = JoystickRecord(*_inputModule);
      havePointer = record != nullptr;
      if (record) {
        now = record->GetPosition();
        previous = record->previousPosition;
      }
    } else {
      const Engine::Vector3 mouse = Engine::Input::mousePosition();
      now = TouchHandler::ToTouchSpace(camera, {mouse.x, mouse.y});
      previous = _previousPosition;
    }
    if (havePointer) {
      const float D = _settings->maxJoystickDistance;
      Engine::Vector3 o = now - previous;
      const float length = o.magnitude();
      // A drag beyond the limit is shortened but keeps its direction: with D 0.1, an offset of
      // (0.3, 0.4) has length 0.5 and becomes (0.06, 0.08).
      if (length > D) o = length <= 0.00001f ? Engine::Vector3::zero() : o * (D / length);
      PositionJoystick(o);
      k.x += Deflection(o.x, D);
      k.z += Deflection(o.y, D);
    }
  }
  // Only longer vectors are scaled down, so W and D together give 0.71 on each axis while a
  // half-pushed knob keeps its half length.
  if (k.magnitude() > 1) k = k / k.magnitude();
  lastSteering_ = k;
  const float yaw = camera ? camera->transform()->eulerAngles().y : 0;
  // Only the camera's yaw is applied; with its pitch included, looking down would tilt the walking
  // direction out of the horizontal plane.
  const Engine::Vector3 walk = Engine::Quaternion::Euler(0, yaw, 0) * k * _settings->PlayerMoveSpeed();
  if (_playerMover) _playerMover->NavigatePlayerUsingJoystick(walk);
  if (_cameraModule) _cameraModule->EnableSmoothFollowCamera = true;
}

void ThirdPersonJoystickModule::PositionJoystick(Engine::Vector3 offset) {
  Engine::Camera* camera = _inputModule ? _inputModule->MainCamera() : nullptr;
  if (!camera || !joystick) return;
  const Engine::Vector3 P = _previousPosition;
  // Reverses the touch-space scaling of x. With aspect 2, a landing x of 0.4 and an offset of 0.1
  // give 0.5 / 2 = 0.25 in the viewport.
  joystick->transform()->SetPosition(
      camera->ViewportToScreenPoint({(offset.x + P.x) / camera->aspect(), offset.y + P.y, offset.z + P.z}));
}

}  // namespace ThirdPersonController
