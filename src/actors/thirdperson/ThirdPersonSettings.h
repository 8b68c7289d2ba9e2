#pragma once
// The tuning values of the third-person controls (scene values next to the manager) and the
// player's four saved preferences: in pack runs ("tpsPackRunEnabled", default true), the
// inverted vertical axis ("tpsInvertYAxis", false) and the two camera sensitivities
// ("tpsHoriSensitivity", "tpsVertiSensitivity", defaulting to the registered manager's
// settings: the mobile values on a mobile platform). They live in the per-user local saves and
// every write is flushed at once; a first read without a saved value stores the default.
//
// Once `Initialize` has copied the preferences in, reading one while the manager is registered
// gives the cached field, and writing updates it. A sensitivity read with neither a manager nor
// a saved value gives 1 (and stores nothing).
#include <cstdint>

#include "core/ManagedBehaviour.h"
#include "engine/Math.h"
#include "engine/MemberTable.h"

class ThirdPersonSettings : public ManagedBehaviour {
  KVRT_TYPE(ThirdPersonSettings, ManagedBehaviour, "ThirdPersonSettings")
  KVRT_MEMBERS(ThirdPersonSettings)

 public:
  static constexpr const char* kPackRunEnabledKey = "tpsPackRunEnabled";
  static constexpr const char* kInvertYAxisKey = "tpsInvertYAxis";
  static constexpr const char* kHorizontalSensitivityKey = "tpsHoriSensitivity";
  static constexpr const char* kVerticalSensitivityKey = "tpsVertiSensitivity";

  ThirdPersonSettings() = default;
  ThirdPersonSettings(const ThirdPersonSettings&) = default;

  bool Initialized = false;
  float playerMoveSpeed = 0;
  float maxJoystickDistance = 0.2f;
  float initialAngle = 0, initialSpeed = 0, maxAngle = 0, maxSpeed = 0;
  float minSpeedToLaunch = 0;
  float aimLineTimeStep = 0;
  float maxFireButtonDistance = 0;
  int32_t maxAimLineIterations = 0;
  float fireCooldownTime = 0;
  float distanceFromTarget = 0;
  float cameraDistanceSmoothTime = 0;
  float cameraDistanceMaxSpeed = 0;
  float castRadius = 0.5f;
  float defaultVerticalAngle = 45;
  float defaultHorizontalAngle = 0;
  float horizontalCameraSensitivity = 0;
  float verticalCameraSensitivity = 0;
  float mobileHorizontalSensitivity = 0;
  float mobileVerticalSensitivity = 0;
  float mouseZoomSensitivity = 0;
  float touchZoomSensitivity = 1;
  Engine::Vector2 verticalRange{-90, 90};
  Engine::Vector2 cameraZoomRange{0.8f, 1.5f};
  int32_t cameraCollisionLayers = 0;
  int32_t isInverted = 0;
  bool enableSmoothFollowCamera = false;
  float horizontalDampTime = 0, verticalDampTime = 0;
  float horizontalMaxVelocity = 0, verticalMaxVelocity = 0;
  float minAngleForExtraTurnSpeed = 0, maxAngleForExtraTurnSpeed = 0;
  float extraTurnSpeed = 0;

  // Copies the four preferences into the fields (isInverted +1 when inverted, else -1).
  void Initialize();

  float PlayerMoveSpeed() const { return playerMoveSpeed * _moveSpeedModifier; }
  void SetPlayerMoveSpeed(float speed) { playerMoveSpeed = speed; }
  float PlayerMoveSpeedModifier() const { return _moveSpeedModifier; }
  void SetPlayerMoveSpeedModifier(float modifier) { _moveSpeedModifier = modifier; }

  static bool EnabledInPackRuns();
  static void SetEnabledInPackRuns(bool on);
  static bool InvertYAxis();
  static void SetInvertYAxis(bool on);
  static float HorizontalSensitivity();
  static void SetHorizontalSensitivity(float value);
  static float VerticalSensitivity();
  static void SetVerticalSensitivity(float value);

 private:
  bool _enabledInPackRuns = false;
  float _moveSpeedModifier = 1;
};
