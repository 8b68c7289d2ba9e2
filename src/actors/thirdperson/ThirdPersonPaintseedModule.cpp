/*
 * Turns a downward drag on the fire button into a launch angle and speed, previews the flight path
 * and sends the shot as a message on release. A press resets angle and speed and shows the aim,
 * PaintseedUpdate recomputes both from the drag each frame, and the release hides the aim and may
 * call FirePaintseed. Preview and shot use the same launch point, the same marker and the same
 * direction formula, so they have to be changed together. The cooldown is counted in
 * PaintseedUpdate and blocks only the firing, not the aiming.
 */
#include "actors/thirdperson/ThirdPersonPaintseedModule.h"

#include <cmath>
#include <string>

#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "engine/BundleTypes.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/CanvasGraphic.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/LineRenderer.h"
#include "engine/MemberTableBuilder.h"
#include "engine/PointerInput.h"
#include "engine/Physics.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "ui/framework/FeatureWindows.h"
#include "util/InvariantNumber.h"
#include "actors/InteractiveAccessoryLauncher.h"
#include "actors/thirdperson/ThirdPersonCameraModule.h"
#include "actors/thirdperson/ThirdPersonControllerManager.h"
#include "actors/thirdperson/ThirdPersonInputModule.h"
#include "actors/thirdperson/ThirdPersonPaintseedFireMessage.h"
#include "actors/thirdperson/ThirdPersonSettings.h"

// The launch frame is the local avatar's mover and its body (actors), and a release marks the
// one-time firing hint of the settings windows as seen (ui), layers up.
#include "actors/Actor_Mover_World.h"
#include "engine/CharacterController.h"

namespace ThirdPersonController {

namespace {

// Null means that no finger holds the button; the release handler relies on that to tell a real
// release from a cancelled one.
std::shared_ptr<TPCTouch> FireButtonRecord(ThirdPersonInputModule& input) {
  for (const auto& touch : input.Touches())
    if (touch->fireButtonTouch) return touch;
  return nullptr;
}

void SetShown(Engine::Component* component, bool shown) {
  if (component) component->gameObject()->SetActive(shown);
}

std::string SeedShotText(Engine::Vector3 v) {
  return "(" + Invariant::ToString(v.x, "F2") + ", " + Invariant::ToString(v.y, "F2") + ", " +
         Invariant::ToString(v.z, "F2") + ")";
}

}  // namespace

Engine::MemberTable ThirdPersonPaintseedModule::MakeMemberTable() {
  using P = ThirdPersonPaintseedModule;
  return Engine::MemberTableBuilder<P>("ThirdPersonController.ThirdPersonPaintseedModule")
      .Field("fireButton", &P::fireButton)
      .Field("dimDuringFireCooldown", &P::dimDuringFireCooldown)
      .Field("hitIndicator", &P::hitIndicator)
      .Field("aimLine", &P::aimLine)
      .Field("paintseedLaunchOffset", &P::paintseedLaunchOffset)
      .Field("paintseedAimingLayerMask", &P::paintseedAimingLayerMask)
      .Field("uiCanvas", &P::uiCanvas)
      .Build();
}
KVRT_BUNDLE_COMPONENT(ThirdPersonPaintseedModule);

// Gives a unit vector from angles in degrees. Negative pitch aims upwards: pitch -30 with yaw 0
// gives (0, 0.5, 0.87). Yaw 0 points along +z, and yaw 90 with pitch 0 gives (1, 0, 0).
Engine::Vector3 ThirdPersonPaintseedModule::LaunchDirection(float pitch, float yaw) {
  const float p = pitch * Engine::Mathf::Deg2Rad;
  const float y = yaw * Engine::Mathf::Deg2Rad;
  return {std::cos(p) * std::sin(y), -std::sin(p), std::cos(p) * std::cos(y)};
}

void ThirdPersonPaintseedModule::Initialize(ThirdPersonSettings* settings, ThirdPersonInputModule* input,
                                            ThirdPersonCameraModule* camera, Actor_Mover_World* mover) {
  _settings = settings;
  _inputModule = input;
  _cameraModule = camera;
  _playerMover = mover;
  Engine::Camera* lens = camera ? camera->MainCamera() : nullptr;
  if (lens && fireButton) _fireButtonDefaultPosition = lens->ScreenToViewportPoint(fireButton->transform()->position());
  // The button's press and release come from the pointer trigger the scene puts on it.
  auto* trigger = fireButton ? fireButton->GetComponent<Engine::PointerPressTrigger>() : nullptr;
  if (trigger && !_initialized) {
    const Engine::Ref<ThirdPersonPaintseedModule> self(this);
    trigger->onPress.Add([self] {
      if (self) self->OnFireButtonPressed();
    });
    trigger->onRelease.Add([self] {
      if (self) self->OnFireButtonReleased();
    });
  }
  _initialized = true;
}

void ThirdPersonPaintseedModule::SetAimShown(bool shown) {
  SetShown(hitIndicator.get(), shown);
  SetShown(aimLine.get(), shown);
}

void ThirdPersonPaintseedModule::OnFireButtonPressed() {
  if (!_paintseedsEnabled || !_inputModule || !_settings) return;
  _inputModule->usingFireButton = true;
  _inputModule->ignoreTouch = false;
  SetAimShown(true);
  // Starting from the initial values means that a tap released before the next update counts as no
  // drag at all, instead of reusing the strength of the previous shot.
  _currentAngle = _settings->initialAngle;
  _currentSpeed = _settings->initialSpeed;
  Engine::Camera* camera = _inputModule->MainCamera();
  if (_inputModule->IsMobile()) {
    const auto& touches = Engine::Input::touches();
    for (auto it = touches.rbegin(); it != touches.rend(); ++it) {
      if (!fireButton || !fireButton->worldRect().Contains(it->position)) continue;
      if (TPCTouchHandler* tracker = _inputModule->TouchHandler())
        tracker->AddTouch(std::make_shared<TPCTouch>(*it, camera, false, true, false));
      break;
    }
  } else {
    const Engine::Vector3 mouse = Engine::Input::mousePosition();
    // Only y of this point is used later, as the zero height of the drag on desktop; on mobile the
    // touch record carries its own.
    _previousPosition = TouchHandler::ToTouchSpace(camera, {mouse.x, mouse.y});
  }
}

void ThirdPersonPaintseedModule::UpdateFireCooldownStatus() {
  const Engine::Color tint = fireCooldownTime_ > 0 ? kCooldownTint : Engine::Color::white();
  for (const auto& image : dimDuringFireCooldown)
    if (image) image->color = tint;
}

Engine::Vector3 ThirdPersonPaintseedModule::PointerViewport() const {
  Engine::Camera* camera = _inputModule->MainCamera();
  if (!camera) return {};
  const Engine::Vector3 mouse = Engine::Input::mousePosition();
  return camera->ScreenToViewportPoint(mouse);
}

void ThirdPersonPaintseedModule::PaintseedUpdate() {
  if (!_settings || !_inputModule) return;
  // Counted before the early return below, so the wait also runs down while the button is not
  // held. The value may end slightly below zero, which is why the tests ask for more than 0.
  if (fireCooldownTime_ > 0) fireCooldownTime_ -= Engine::Time::deltaTime();
  UpdateFireCooldownStatus();
  if (!_inputModule->usingFireButton || _inputModule->ignoreTouch) return;
  float dy = 0;
  if (_inputModule->IsMobile()) {
    if (const auto record = FireButtonRecord(*_inputModule)) dy = record->GetPosition().y - record->previousPosition.y;
  } else {
    dy = PointerViewport().y - _previousPosition.y;
  }
  const ThirdPersonSettings& s = *_settings;
  // Only downward movement counts, up to maxFireButtonDistance. With a limit of 0.2 and dy -0.05,
  // p is 0.25; an initial speed of 4 and a maximum of 12 then give 6. Dragging up gives p 0, and a
  // limit of 0 also gives 0 instead of a division by zero.
  const float distance = Engine::Mathf::Clamp(dy, -s.maxFireButtonDistance, 0.0f);
  const float p = s.maxFireButtonDistance > 0 ? -distance / s.maxFireButtonDistance : 0;
  _currentAngle = s.initialAngle + (s.maxAngle - s.initialAngle) * p;
  _currentSpeed = s.initialSpeed + (s.maxSpeed - s.initialSpeed) * p;
  PositionFireButton(distance);
  // minSpeedToLaunch is compared with the share p from 0 to 1, not with a speed. FirePaintseed
  // applies the same limit, so the line is drawn just for drags strong enough to launch.
  if (p >= s.minSpeedToLaunch) MoveAimLine();
  else if (aimLine && aimLine->gameObject()->activeSelf()) SetShown(aimLine.get(), false);
  Engine::Camera* camera = _inputModule->MainCamera();
  if (_playerMover && camera) {
    // The character controller's transform is turned when there is one, otherwise the mover's own.
    // Taking only the yaw keeps the avatar upright while it faces the camera's direction.
    Engine::Transform* body =
        _playerMover->CharController() ? _playerMover->CharController()->transform() : _playerMover->transform();
    body->SetRotation(Engine::Quaternion::Euler(0, camera->transform()->eulerAngles().y, 0));
  }
}

// The distance is in viewport heights from the rest place, zero or negative in PaintseedUpdate; 0
// puts the button back.
void ThirdPersonPaintseedModule::PositionFireButton(float distance) {
  Engine::Camera* camera = _inputModule ? _inputModule->MainCamera() : nullptr;
  if (!camera || !fireButton) return;
  fireButton->transform()->SetPosition(camera->ViewportToScreenPoint(
      {_fireButtonDefaultPosition.x, _fireButtonDefaultPosition.y + distance, _fireButtonDefaultPosition.z}));
}

// The offset is in the mover's own axes, so the point turns with the mover. Without the sideways
// part it lies in the mover's middle plane. Callers must have checked _playerMover first.
Engine::Vector3 ThirdPersonPaintseedModule::LaunchPoint(bool withSideways) const {
  Engine::Transform* frame = _playerMover->transform();
  const Engine::Vector3 offset =
      withSideways ? paintseedLaunchOffset : Engine::Vector3(0, paintseedLaunchOffset.y, paintseedLaunchOffset.z);
  return frame->position() + frame->rotation() * offset;
}

// Heights are ignored. The argument order x, z makes 0 degrees point along +z and 90 along +x,
// matching LaunchDirection.
float ThirdPersonPaintseedModule::YawToward(Engine::Vector3 from, Engine::Vector3 to) const {
  const Engine::Vector3 d = to - from;
  return std::atan2(d.x, d.z) * Engine::Mathf::Rad2Deg;
}

// Samples start + v * t + G * t * t / 2 at fixed time steps until something is hit, a point falls
// below floorHeight or the iterations run out. With a step of 0.1 and 30 iterations the last
// sample is at 2.9 seconds, giving at most 30 points. The list is cleared but always gets the
// start point, so callers may use back() on it.
void ThirdPersonPaintseedModule::Arc(Engine::Vector3 start, Engine::Vector3 velocity, float floorHeight,
                                     std::vector<Engine::Vector3>& points) {
  const ThirdPersonSettings& s = *_settings;
  const Engine::Vector3 G = Engine::Physics::gravity();
  points.clear();
  points.push_back(start);
  Engine::Vector3 previous = start;
  for (int32_t i = 1; i < s.maxAimLineIterations; ++i) {
    const float t = s.aimLineTimeStep * static_cast<float>(i);
    const Engine::Vector3 point = start + velocity * t + G * (0.5f * t * t);
    Engine::RaycastHit hit;
    // Each ray starts at the previous sample and reaches as far as the launch speed covers in one
    // step: 1 unit for 0.1 seconds at speed 10. On a hit, the hit point replaces the sample and
    // ends the path.
    if (Engine::Physics::Raycast(previous, (point - previous).normalized(), hit, s.aimLineTimeStep * _currentSpeed,
                                 paintseedAimingLayerMask)) {
      points.push_back(hit.point);
      return;
    }
    // Added before the floor test, so that the path runs through floor height instead of stopping
    // above it.
    points.push_back(point);
    if (point.y < floorHeight) return;
    previous = point;
  }
}

// Two passes are needed because the launch point sits to one side of the avatar. The first starts
// without the sideways offset, follows the camera's yaw and places the marker where that path
// ends. The second starts at the real launch point and is turned towards the marker, so the drawn
// line begins at the side yet heads for the place the camera faces.
void ThirdPersonPaintseedModule::MoveAimLine() {
  if (!_settings || !_playerMover || !_inputModule) return;
  Engine::Camera* camera = _inputModule->MainCamera();
  SetShown(aimLine.get(), true);
  const float floor = _playerMover->transform()->position().y;
  const float cameraYaw = camera ? camera->transform()->eulerAngles().y : 0;
  Arc(LaunchPoint(false), LaunchDirection(_currentAngle, cameraYaw) * _currentSpeed, floor, pass1_);
  if (hitIndicator) hitIndicator->SetPosition(pass1_.back());
  const Engine::Vector3 start = LaunchPoint(true);
  const Engine::Vector3 marker = hitIndicator ? hitIndicator->position() : pass1_.back();
  Arc(start, LaunchDirection(_currentAngle, YawToward(start, marker)) * _currentSpeed, floor, pass2_);
  if (aimLine) {
    // The count is set first because the positions are then written by index, and the new path may
    // be longer than the last one.
    aimLine->SetPositionCount(static_cast<int>(pass2_.size()));
    for (size_t i = 0; i < pass2_.size(); ++i) aimLine->SetPosition(static_cast<int>(i), pass2_[i]);
  }
}

void ThirdPersonPaintseedModule::OnFireButtonReleased() {
  if (!_paintseedsEnabled || !_inputModule) return;
  SetAimShown(false);
  PositionFireButton(0);
  _inputModule->usingFireButton = false;
  // A shot needs a record still flagged for the button on mobile, or a press that is not ignored
  // on desktop. DisableFireButton removes that condition beforehand to release without firing.
  if (_inputModule->IsMobile()) {
    if (const auto record = FireButtonRecord(*_inputModule)) {
      if (TPCTouchHandler* tracker = _inputModule->TouchHandler()) tracker->RemoveTouch(record);
      FirePaintseed();
    }
  } else if (!_inputModule->ignoreTouch) {
    FirePaintseed();
  }
  // Reached whether or not a seed was launched, so a release that was too weak or fell in the
  // cooldown marks the hint as well.
  if (ThirdPersonControllerManager* manager = ThirdPersonControllerManager::instance())
    FeatureWindows::MarkTutorialHintSeen(manager->gameObject());
}

void ThirdPersonPaintseedModule::FirePaintseed() {
  if (!_settings || !_playerMover) return;
  if (fireCooldownTime_ > 0) return;
  const ThirdPersonSettings& s = *_settings;
  // Set before the strength test, so a release too weak to launch starts the wait too.
  fireCooldownTime_ = s.fireCooldownTime;
  // Recovers the drag share from the speed: with speeds 4 to 12, a current speed of 6 gives 2 / 8
  // = 0.25, which a minSpeedToLaunch of 0.3 would reject.
  if ((_currentSpeed - s.initialSpeed) / (s.maxSpeed - s.initialSpeed) < s.minSpeedToLaunch) return;
  const Engine::Vector3 start = LaunchPoint(true);
  const Engine::Vector3 marker = hitIndicator ? hitIndicator->position() : start;
  // The yaw is worked out again from the marker left by the last MoveAimLine, so the seed leaves
  // in the direction of the drawn line.
  const Engine::Vector3 velocity = LaunchDirection(_currentAngle, YawToward(start, marker)) * _currentSpeed;
  CoreMessageManager::SendMessage(Messages::ThirdPersonPaintseedFireMessage(start, velocity));
  DBG_LOG("#ThirdPerson# Paint seed fired from " + SeedShotText(start) + " at " + SeedShotText(velocity));
  if (paintseedLauncher) paintseedLauncher->PlayLaunchAnimation();
}

// Cancels a press in progress without a shot. Marking it as ignored, or clearing the record's
// button flag, has to come before the release call, which would otherwise fire. On mobile the
// record stays in the tracker, so the finger remains ignored while it is held.
void ThirdPersonPaintseedModule::DisableFireButton() {
  if (_inputModule) {
    if (!_inputModule->IsMobile()) {
      if (_inputModule->usingFireButton) {
        _inputModule->ignoreTouch = true;
        OnFireButtonReleased();
      }
    } else if (const auto record = FireButtonRecord(*_inputModule)) {
      record->fireButtonTouch = false;
      record->ignoreTouch = true;
      OnFireButtonReleased();
    }
  }
  // Cleared last, because OnFireButtonReleased does nothing once this is false and the aim would
  // stay visible.
  _paintseedsEnabled = false;
}

}  // namespace ThirdPersonController
