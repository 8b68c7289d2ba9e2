#pragma once
// The third-person mode of a scene: one manager with its settings, four modules (input,
// joystick, paint seeds, camera) and two groups of on-screen controls under one canvas group.
// It waits for the local avatar and the player camera, then `Initialize` registers it (a
// second manager logs an error and stays inert), wires the modules and switches on what the
// scene asks for, after the start delays.
//
// Per frame (MUpdate): while a popup is open or more than `maxWindowCountBeforeHidingUI`
// windows are, the controls are invisible and not interactive (the modules keep running);
// then, unless input is paused, the input update; the joystick and paint-seed updates while
// they are on; the camera input while camera control is on and input is not paused. The camera
// module places the camera itself in the late pass.
//
// Camera control, joystick and fire button are three switches; the joystick group slides in
// from (and out to) 0.2 viewport widths left of its place, the fire-button group from the right.
#include <cstdint>
#include <map>

#include "core/ManagedBehaviour.h"
#include "engine/Math.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Tween.h"

class Actor_Mover_World;
class PlayerCamera;
class ThirdPersonSettings;
namespace Engine {
class CanvasGroup;
class RectTransform;
}  // namespace Engine
namespace ThirdPersonController {
class ThirdPersonCameraModule;
class ThirdPersonInputModule;
class ThirdPersonJoystickModule;
class ThirdPersonPaintseedModule;
}  // namespace ThirdPersonController

class ThirdPersonControllerManager : public ManagedBehaviour {
  KVRT_TYPE(ThirdPersonControllerManager, ManagedBehaviour, "ThirdPersonControllerManager")
  KVRT_MEMBERS(ThirdPersonControllerManager)

 public:
  static constexpr const char* kSecondManagerError =
      "A Third Person Controller already exists in the scene! Make sure there is only one third person controller!";
  static constexpr float kGroupSlide = 0.2f;

  ThirdPersonControllerManager() = default;
  ThirdPersonControllerManager(const ThirdPersonControllerManager& other);

  static ThirdPersonControllerManager* instance() { return instance_.get(); }
  static bool Exists() { return instance_.get() != nullptr; }
  bool Initialized() const { return _initialized; }
  ThirdPersonSettings* Settings() const;
  bool UsePaintseedLauncher() const { return equipPaintseedLauncher; }

  // --- scene values ---
  Engine::Ref<ThirdPersonSettings> settings;
  Engine::Ref<ThirdPersonController::ThirdPersonInputModule> inputModule;
  Engine::Ref<ThirdPersonController::ThirdPersonJoystickModule> joystickModule;
  Engine::Ref<ThirdPersonController::ThirdPersonCameraModule> cameraModule;
  Engine::Ref<ThirdPersonController::ThirdPersonPaintseedModule> paintseedModule;
  float uiTweenTime = 0;
  Engine::Ref<Engine::RectTransform> groupJoystick;
  Engine::Ref<Engine::RectTransform> groupFireButton;
  Engine::Ref<Engine::CanvasGroup> canvasGroup;
  bool enableJoystickOnStart = false;
  float joystickEnableDelay = 5;
  bool enableCameraControlOnStart = false;
  float cameraControlEnableDelay = 0;
  bool enablePaintseedLaunchingOnStart = false;
  bool equipPaintseedLauncher = false;
  int32_t maxWindowCountBeforeHidingUI = 0;

  void Initialize(Actor_Mover_World* mover, PlayerCamera* playerCamera);

  void EnableCameraControl();
  void DisableCameraControl();
  void EnablePaintseedLaunching();
  void DisablePaintseedLaunching();
  void EnableJoystick();
  // A speed other than 0 first becomes the settings' walking speed.
  void EnableJoystick(float playerSpeed);
  void DisableJoystick();
  void EnableEverything();
  void DisableEverything();
  void SetCameraLookDirection(Engine::Vector3 direction);
  // True pauses the input and camera input (joystick and paint seeds go on).
  void ToggleInputProcessing(bool pause) { _pauseInput = pause; }
  bool InputPaused() const { return _pauseInput; }
  bool HiddenByWindow() const { return _hideByWindow; }

  // Slides a control group to its place from `offset` viewport widths beside it (in), or away.
  void TweenInUI(Engine::RectTransform* rect, Engine::Vector3 viewportPosition, float offset);
  void TweenOutUI(Engine::RectTransform* rect, Engine::Vector3 viewportPosition, float offset);

  void MStart() override;
  void MUpdate() override;
  void MOnDestroy() override;

 private:
  static Engine::Routine WaitForAvatarAndCamera(Engine::Ref<ThirdPersonControllerManager> self);
  void UpdateWindowHiding();
  Engine::Vector3 ScreenPointOfViewport(Engine::Vector3 viewport) const;

  inline static Engine::Ref<ThirdPersonControllerManager> instance_;
  bool _initialized = false;
  bool _hideByWindow = false;
  bool _pauseInput = false;
  Engine::Vector3 _joystickGroupPosition;
  Engine::Vector3 _fireButtonGroupPosition;
  std::map<const Engine::RectTransform*, Engine::TweenPtr> _tweens;
};
