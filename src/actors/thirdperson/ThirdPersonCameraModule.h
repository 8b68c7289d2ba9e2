#pragma once
// The orbit camera of the third-person controls: angles (h wrapped by one step into 0..360, v
// clamped to the vertical range), zoom inside the zoom range, drags of the one free finger (or
// the mouse) turning it, two free fingers zooming, and the smooth swing back behind the avatar
// while it walks. In the late pass of every frame (when camera control is on) it places the
// manual-control camera at focus + d·(cos v sin h, sin v, cos v cos h), kept out of walls by a
// sphere cast and a smoothed distance that starts at 0, facing (v, h + 180, 0).
//
// Camera control on switches the player camera to ManualCameraControl; off restores the mode
// it had. Angles, zoom and the smoothed distance persist across the switches.
#include <cstdint>

#include "core/ManagedBehaviour.h"
#include "engine/Math.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

class PlayerCamera;
class ThirdPersonSettings;
enum class PlayerCameraMode : int32_t;
namespace Engine {
class Camera;
class Transform;
}  // namespace Engine

namespace ThirdPersonController {

class ThirdPersonInputModule;

class ThirdPersonCameraModule : public ManagedBehaviour {
  KVRT_TYPE(ThirdPersonCameraModule, ManagedBehaviour, "ThirdPersonController.ThirdPersonCameraModule")
  KVRT_MEMBERS(ThirdPersonCameraModule)

 public:
  // The placement runs in the engine's late pass.
  ThirdPersonCameraModule();
  ThirdPersonCameraModule(const ThirdPersonCameraModule& other);

  void Initialize(ThirdPersonSettings* settings, Engine::Transform* cameraTransform, PlayerCamera* playerCamera,
                  Engine::Transform* focus, Engine::Transform* actorTransform, ThirdPersonInputModule* input);
  void EnableCamera();
  void DisableCamera();
  bool CameraEnabled() const { return _cameraEnabled; }

  // (h, v) in degrees.
  Engine::Vector2 CameraAngle() const { return {_horizontalAngle, _verticalAngle}; }
  // v clamped to the vertical range, one wrap step for h; stops the smooth follow.
  void SetCameraAngle(Engine::Vector2 angle);
  float CameraZoom() const { return _currentZoomValue; }
  void SetCameraZoom(float zoom);
  void SetLookDirection(Engine::Vector3 direction);
  bool EnableSmoothFollowCamera = false;

  // The frame's camera input (the manager calls it while camera control is on).
  void CameraUpdate();
  // The smooth follow and the placement (the late pass runs it by itself).
  void PlaceCamera(float deltaTime);
  float DistanceFromTarget() const { return _distanceFromTarget; }
  Engine::Camera* MainCamera() const;

  // Signed shortest difference from a to b, -180..180.
  static float ShortestDelta(float a, float b);

 protected:
  void LateUpdate() override;

 private:
  void SmoothFollow(float deltaTime);

  bool _initialized = false;
  bool _cameraEnabled = false;
  Engine::Ref<ThirdPersonSettings> _settings;
  Engine::Ref<ThirdPersonInputModule> _inputModule;
  Engine::Ref<PlayerCamera> _playerCamera;
  int32_t _previousCameraMode = 0;
  Engine::Ref<Engine::Transform> _cameraTransform;
  Engine::Ref<Engine::Camera> _mainCamera;
  Engine::Ref<Engine::Transform> _cameraFocus;
  Engine::Ref<Engine::Transform> _actorTransform;
  float _verticalAngle = 0;
  float _horizontalAngle = 0;
  Engine::Vector3 _previousPosition;
  float _horizontalVelocity = 0, _verticalVelocity = 0;
  float _currentZoomValue = 1;
  float _distanceFromTarget = 0;
  float _cameraDistanceVelocity = 0;
};

}  // namespace ThirdPersonController
