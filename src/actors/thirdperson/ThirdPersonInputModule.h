#pragma once
// Third-person input: the touch tracker of the player camera's camera (no automatic previous
// positions, no mouse, no screen-size multiplier), which touches belong to which control, the
// keyboard walking vector and the scroll-wheel zoom. A finger that lands on an interface
// element is flagged `ignoreTouch` and never turns the camera; on desktop a press over an
// interface element sets the module's own `ignoreTouch` until the button comes up.
#include <memory>

#include "core/ManagedBehaviour.h"
#include "engine/Math.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "actors/thirdperson/TouchHandler.h"

class ThirdPersonSettings;

namespace ThirdPersonController {

// A tracked touch with the three flags of the controls.
class TPCTouch : public TouchHandler::StoredTouch {
 public:
  TPCTouch() = default;
  TPCTouch(const Engine::Input::Touch& first, Engine::Camera* camera, bool joystick, bool fireButton, bool ignore);

  bool fireButtonTouch = false;
  bool ignoreTouch = false;
  bool joystickTouch = false;

  int32_t GetHashCode() const;
};

using TPCTouchHandler = TouchHandler::TouchHandler<TPCTouch>;

class ThirdPersonInputModule : public ManagedBehaviour {
  KVRT_TYPE(ThirdPersonInputModule, ManagedBehaviour, "ThirdPersonController.ThirdPersonInputModule")
  KVRT_MEMBERS(ThirdPersonInputModule)

 public:
  ThirdPersonInputModule() = default;
  // A copy starts without a tracker.
  ThirdPersonInputModule(const ThirdPersonInputModule& other);

  bool usingJoystick = false;
  bool usingFireButton = false;
  bool ignoreTouch = false;

  void Initialize(ThirdPersonSettings* settings, Engine::Camera* mainCamera);
  // Mobile: the tracker's update; desktop: a press over an interface element sets ignoreTouch;
  // both: a release clears it.
  void InputUpdate();
  void OnNewTouch(const std::shared_ptr<TPCTouch>& touch);
  // (x, 0, z) of W/A/S/D and the arrows; zero while the on-screen keyboard is open.
  static Engine::Vector3 GetKeyboardMovement();
  // Scrolling forward zooms in.
  float GetCameraZoom() const;

  bool IsMobile() const { return _isMobile; }
  TPCTouchHandler* TouchHandler() const { return _touchHandler.get(); }
  // The held touches (empty without a tracker).
  TPCTouchHandler::List& Touches();
  Engine::Camera* MainCamera() const { return _mainCamera.get(); }

 private:
  bool _isMobile = false;
  std::unique_ptr<TPCTouchHandler> _touchHandler;
  Engine::Ref<ThirdPersonSettings> _settings;
  Engine::Ref<Engine::Camera> _mainCamera;
};

}  // namespace ThirdPersonController
