#pragma once
// The player's camera rig: the one world camera, its mode, the options in force and their
// combination, the registry of the rig's virtual cameras (by object name), zoom levels and
// their clamp, yaw, the field-of-view override and the shake queue. Every set of the mode runs
// the whole mode switch, also for the mode it already has. On "LevelLoaded" the camera snaps to
// its target.
//
// Every frame (Update) the rig's helper transforms frame the local avatar: field of view, the
// frame turned by tilt and yaw and placed behind the focus by the options, kept out of walls by
// the frame's character controller or put on the level's camera mesh, the zoom, the terrain
// height and automatic yaw of mode 8; after the frame (LateUpdate) a snap ends once a world
// camera is live. Modes 3, 4 and 10 freeze the rig. (Objects between camera and avatar do not
// fade yet: the fading component of the world objects has not come.)
// In den decorating a pan or a border drag moves the den focus. The pan calls are also recorded
// in `calls` for the touch manager's tests ("Pan", "PanStart", "PanRelease",
// "PanZoomToPosition", "ProcessBorderDrag").
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/MemberTable.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace Engine {
class Camera;
class CameraBrain;
class CharacterController;
class Transform;
class VirtualCamera;
}  // namespace Engine
class CameraShake;
class Message;

enum class PlayerCameraMode : int32_t {
  TargetLocalPlayer = 0,
  TargetTransform = 1,
  DenCustomize = 2,
  GameControlled = 3,
  SmoothStop = 4,
  TargetLocalPlayerNoCollide = 5,
  TargetTransformNoCollide = 6,
  HotSpot = 7,
  TargetLocalPlayerTerrain = 8,
  ManualCameraControl = 9,
  Off = 10,
};

// A camera options record (world, den, level or zone options).
struct PlayerCameraOptions_CM {
  KVRT_MEMBERS(PlayerCameraOptions_CM)

 public:
  std::string virtualCameraID;
  float zoomMultiply = 0;
  float minZoomLevel = 0, maxZoomLevel = 0;
  float reduceZoomNearColliderDistance = 0;
  float yaw = 0, tilt = 0, distance = 0, height = 0, keyboardHeight = 0;
  float minZoomTiltOffset = 0, maxZoomTiltOffset = 0;
  bool useFOV = false;
  float fov = 0;
  bool orbitYawFromCenter = false;
  float cameraLerpMultiplier = 1;
  float strength = 1;

  // out.f = first.f + second.strength × second.f over the combined floats; useFOV is either's.
  // True when a field of `out` changed.
  static bool Combine(PlayerCameraOptions_CM& out, const PlayerCameraOptions_CM& first,
                      const PlayerCameraOptions_CM& second);
};

class PlayerCamera : public Engine::Behaviour {
  KVRT_TYPE(PlayerCamera, Engine::Behaviour, "PlayerCamera")
  KVRT_MEMBERS(PlayerCamera)

 public:
  struct PlayerVirtualCameraEntry {
    std::string ID;
    Engine::Ref<Engine::VirtualCamera> virtualCamera;
  };
  struct Shake {
    const CameraShake* cameraShake = nullptr;
    float shakeIntensity = 0.25f;
    float shakeTimer = 0, shakeDelay = 0;
    Engine::Quaternion shakeRotation;
  };
  struct Call {
    std::string what;
    float a = 0, b = 0, c = 0;
    bool operator==(const Call&) const = default;
  };

  PlayerCamera() = default;
  PlayerCamera(const PlayerCamera& other);
  static PlayerCamera* instance() { return instance_.get(); }

  // --- rig (set on the rig) ---
  Engine::Ref<Engine::Transform> targetPlayerTransform;
  Engine::Ref<Engine::Transform> targetPlayerCameraPositionTransform;
  Engine::Ref<Engine::Transform> targetPlayerCameraZoomedPositionTransform;
  Engine::Ref<Engine::Transform> targetPlayerCameraZoomedWorldHeightPositionTransform;
  Engine::Ref<Engine::Transform> targetDenCustomizeCameraTransform;
  Engine::Ref<Engine::Transform> targetDenCustomizeCameraPositionTransform;
  Engine::Ref<Engine::Transform> targetDenCustomizeCameraZoomedPositionTransform;
  PlayerCameraOptions_CM optionsWorld, optionsWorldPhone, optionsInterior, optionsDenCustomize, optionsFlying;
  float virtualCamLerpMultiplier = 1;
  float autoYawLerpMultiplier = 2;
  bool autoYaw = true;
  // The rendering camera (set on the rig; else the camera of this object).
  Engine::Ref<Engine::Camera> cachedCamera;

  // --- mode ---
  PlayerCameraMode Mode() const { return _mode; }
  void SetMode(PlayerCameraMode mode);
  Engine::Transform* TargetTransform() const { return _targetTransform.get(); }
  void SetTargetTransform(Engine::Transform* t) { _targetTransform = t; }
  bool UseCameraCollision() const { return _useCameraCollision; }

  // --- options ---
  const PlayerCameraOptions_CM& WorldOptions();
  const PlayerCameraOptions_CM& DenCustomizeOptions() const { return optionsDenCustomize; }
  const PlayerCameraOptions_CM& TempOptions() const { return _tempOptions; }
  const PlayerCameraOptions_CM* OptionsOverride() const { return _optionsOverride; }
  void SetOptionsOverride(const PlayerCameraOptions_CM* options) { _optionsOverride = options; }
  bool UseOrbitCam() const;

  // --- cameras ---
  Engine::Camera* CachedCamera();
  int32_t CachedCullingMask();
  Engine::CameraBrain* CachedBrain();
  std::string WorldVirtualCameraID() const;
  static std::string WorldTerrainVirtualCameraID() { return "WorldTerrain"; }
  static std::string ManualVirtualCameraID() { return "Manual"; }
  std::string DenCustomizeVirtualCameraID() const { return optionsDenCustomize.virtualCameraID; }
  const std::vector<PlayerVirtualCameraEntry>& PlayerVirtualCameras();
  const PlayerVirtualCameraEntry* ActiveVirtualCamera() const { return _activeVirtualCamera ? &*_activeVirtualCamera : nullptr; }
  PlayerVirtualCameraEntry* GetVirtualCameraWithID(const std::string& id);
  void ActivateVirtualCameraWithID(const std::string& id, bool disableOthers);
  void ActivateOnlyWorldVirtualCamera() { ActivateVirtualCameraWithID(WorldVirtualCameraID(), true); }
  void ActivateOnlyWorldTerrainVirtualCamera() { ActivateVirtualCameraWithID(WorldTerrainVirtualCameraID(), true); }
  void ActivateOnlyManualVirtualCamera() { ActivateVirtualCameraWithID(ManualVirtualCameraID(), true); }
  void ActivateOnlyDenCustomizeVirtualCamera() { ActivateVirtualCameraWithID(DenCustomizeVirtualCameraID(), true); }
  void DeactivateVirtualCameraWithID(const std::string& id);
  void DeactivateAllVirtualCameras();
  void CutToVirtualCameraWithID(const std::string& id);
  void SnapVirtualCameraToCurrentTarget();
  Engine::Transform* GetManualCameraTransform();

  // --- zoom, yaw, field of view ---
  static float GetClampedZoomLevel(float level, const PlayerCameraOptions_CM& options);
  float WorldZoomLevel();
  void SetWorldZoomLevel(float level);
  float DenCustomizeZoomLevel();
  void SetDenCustomizeZoomLevel(float level);
  void Zoom(float amount);
  float Yaw() const;
  void SetYaw(float yaw);
  void SetOverrideFOV(float fov, float lerpTime);
  void DisableOverrideFOV() { _useOverrideFOV = false; }
  bool UseOverrideFOV() const { return _useOverrideFOV; }
  float OverrideFOV() const { return _overrideFOV; }
  bool IsPanning() const { return _isPanning; }
  static float SignedAngle(Engine::Vector3 from, Engine::Vector3 to, Engine::Vector3 axis);

  // --- shake queue ---
  void ShakeCamera(const CameraShake& shake, float intensity, float time, float delayBetweenShakes);
  bool ShakeCameraInQueue(const CameraShake& shake) const;
  void RemoveShake(const CameraShake& shake);
  const std::vector<Shake>& Shakes() const { return _shakes; }

  // --- per frame, collision and panning ---
  // The point of the level's first camera mesh (den or standard) below or nearest to `position`;
  // its height only with `snapToHeight`. False without a level or mesh.
  bool GetValidMeshColliderPosition(Engine::Vector3 position, bool snapToHeight, bool useDenColliders,
                                    Engine::Vector3& goodPoint);
  bool ShouldUseCameraColliderMesh();
  Engine::CharacterController* TargetPlayerCamPosCharacterController();
  Engine::Transform* PanTransform();
  bool isPanning = false;
  std::vector<Call> calls;
  void PanZoomToPosition(float x, float y, float amount);
  void Pan(float dx, float dy);
  // `x`, `y` in screen pixels.
  void ProcessBorderDrag(float x, float y);
  void PanStart();
  void PanRelease();
  bool SnapNextUpdate() const { return _snapNextUpdate; }
  // Cuts and blend restores asked of the brain (counted: the engine's brain blends on its own).
  int32_t cuts = 0;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  static bool YawMode(PlayerCameraMode mode);
  void OnLevelLoaded(Message& message);
  void SetCollidersActive(bool collidersFlag);
  void SetCullingMask(int32_t mask);

  bool _snapNextUpdate = true;
  bool _useCameraCollision = true;
  std::optional<PlayerVirtualCameraEntry> _activeVirtualCamera;
  bool _useOverrideFOV = false;
  float _overrideFOV = 0, _overrideFOVLerpTime = 0;
  Engine::Ref<Engine::Transform> _targetTransform;
  Engine::Ref<Engine::CameraBrain> _cachedBrain;
  int32_t _cachedCullingMask = -1;
  PlayerCameraMode _mode = PlayerCameraMode::TargetLocalPlayer;
  bool _isPanning = false;
  PlayerCameraOptions_CM _tempOptions;
  const PlayerCameraOptions_CM* _optionsOverride = nullptr;
  float _yaw = 0, _worldZoomLevel = 0, _denCustomizeZoomLevel = 0;
  std::vector<PlayerVirtualCameraEntry> _playerVirtualCameras;
  bool _registryBuilt = false;
  std::vector<Shake> _shakes;
  Engine::Quaternion _initialRotation;
  bool listening_ = false;
  Engine::Vector2 _panVelocity;
  Engine::Ref<Engine::Transform> _transformZero;
  Engine::Ref<Engine::CharacterController> _frameController;
  inline static Engine::Ref<Engine::Transform> _panTransform;
  inline static Engine::Ref<PlayerCamera> instance_;
};
