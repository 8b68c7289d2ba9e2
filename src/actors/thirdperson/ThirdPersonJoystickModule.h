#pragma once
// The on-screen joystick (or the keyboard) as the local avatar's walking direction. While it
// is enabled the mover is in state ThirdPersonController (its earlier state comes back when it
// is disabled); each frame the keys plus the knob's deflection (full at `maxJoystickDistance`
// touch-space units from where the finger landed), capped at length 1, turned by the camera's
// yaw and scaled by the walking speed go to the mover, and the camera may swing back behind
// the avatar. Disabling while the finger is still down leaves that finger ignored until lifted.
#include <cstdint>

#include "core/ManagedBehaviour.h"
#include "engine/Math.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

class Actor_Mover_World;
class ThirdPersonSettings;
enum class ActorMoverState : int32_t;
namespace Engine {
class Canvas;
class RectTransform;
}  // namespace Engine

namespace ThirdPersonController {

class ThirdPersonCameraModule;
class ThirdPersonInputModule;

class ThirdPersonJoystickModule : public ManagedBehaviour {
  KVRT_TYPE(ThirdPersonJoystickModule, ManagedBehaviour, "ThirdPersonController.ThirdPersonJoystickModule")
  KVRT_MEMBERS(ThirdPersonJoystickModule)

 public:
  ThirdPersonJoystickModule() = default;
  ThirdPersonJoystickModule(const ThirdPersonJoystickModule&) = default;

  Engine::Ref<Engine::RectTransform> joystick;
  Engine::Ref<Engine::RectTransform> joystickBackground;
  Engine::Ref<Engine::Canvas> uiCanvas;

  void Initialize(ThirdPersonSettings* settings, Actor_Mover_World* mover, ThirdPersonCameraModule* camera,
                  ThirdPersonInputModule* input);
  void EnableJoystick();
  void DisableJoystick();
  bool JoystickEnabled() const { return _joystickEnabled; }
  // Press and release of the joystick base.
  void OnJoystickTouched();
  void OnJoystickReleased();
  void JoystickUpdate();
  // The knob at the touch-space offset `o` from where the joystick was touched.
  void PositionJoystick(Engine::Vector3 offset);
  // The steering of the last JoystickUpdate, before the camera's yaw and the speed (tests).
  Engine::Vector3 LastSteering() const { return lastSteering_; }

 private:
  Engine::Ref<Actor_Mover_World> _playerMover;
  Engine::Ref<ThirdPersonSettings> _settings;
  Engine::Ref<ThirdPersonCameraModule> _cameraModule;
  Engine::Ref<ThirdPersonInputModule> _inputModule;
  bool _initialized = false;
  bool _joystickEnabled = false;
  Engine::Vector3 _joystickDefaultPosition;
  Engine::Vector3 _previousPosition;
  int32_t _previousActorMoverState = 1;
  Engine::Vector3 lastSteering_;
};

}  // namespace ThirdPersonController
