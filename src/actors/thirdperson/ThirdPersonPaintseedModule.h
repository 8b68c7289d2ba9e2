#pragma once
// The fire button of the third-person controls. Pressing it shows the aim line and the hit
// marker; pulling it down (at most `maxFireButtonDistance` viewport heights) chooses pitch and
// speed between the initial and the full values; releasing fires. The aim line is drawn in two
// passes: one from the launch point without its sideways offset along the camera's yaw (where
// the hit marker goes), one from the real launch point toward the marker (what is drawn), each
// at most `maxAimLineIterations` points, every segment ray-cast against the aiming layers.
//
// A shot costs the cooldown before the power test: a release with too little pull fires
// nothing and still starts the cooldown; a release during the cooldown does nothing. A shot is
// one ThirdPersonPaintseedFireMessage on the bus (and the launcher accessory's animation, when
// one is bound); this module never talks to the game server. Switching firing off while aiming
// cancels the shot. Images of `dimDuringFireCooldown` are grey while the cooldown runs.
#include <vector>

#include "core/ManagedBehaviour.h"
#include "engine/Color.h"
#include "engine/Math.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

class Actor_Mover_World;
class InteractiveAccessoryLauncher;
class ThirdPersonSettings;
namespace Engine {
class Canvas;
class Graphic;
class LineRenderer;
class RectTransform;
class Transform;
}  // namespace Engine

namespace ThirdPersonController {

class ThirdPersonCameraModule;
class ThirdPersonInputModule;

class ThirdPersonPaintseedModule : public ManagedBehaviour {
  KVRT_TYPE(ThirdPersonPaintseedModule, ManagedBehaviour, "ThirdPersonController.ThirdPersonPaintseedModule")
  KVRT_MEMBERS(ThirdPersonPaintseedModule)

 public:
  static constexpr Engine::Color kCooldownTint{0.375f, 0.375f, 0.375f, 1};

  ThirdPersonPaintseedModule() = default;
  ThirdPersonPaintseedModule(const ThirdPersonPaintseedModule&) = default;

  Engine::Ref<Engine::RectTransform> fireButton;
  std::vector<Engine::Ref<Engine::Graphic>> dimDuringFireCooldown;
  Engine::Ref<Engine::Transform> hitIndicator;
  Engine::Ref<Engine::LineRenderer> aimLine;
  Engine::Ref<InteractiveAccessoryLauncher> paintseedLauncher;
  Engine::Vector3 paintseedLaunchOffset;
  int32_t paintseedAimingLayerMask = 0;
  Engine::Ref<Engine::Canvas> uiCanvas;

  void Initialize(ThirdPersonSettings* settings, ThirdPersonInputModule* input, ThirdPersonCameraModule* camera,
                  Actor_Mover_World* mover);
  void EnableFireButton() { _paintseedsEnabled = true; }
  void DisableFireButton();
  bool PaintseedsEnabled() const { return _paintseedsEnabled; }
  void OnFireButtonPressed();
  void OnFireButtonReleased();
  void PaintseedUpdate();
  void UpdateFireCooldownStatus();
  void PositionFireButton(float distance);
  void MoveAimLine();
  void FirePaintseed();

  float FireCooldownTime() const { return fireCooldownTime_; }
  float CurrentAngle() const { return _currentAngle; }
  float CurrentSpeed() const { return _currentSpeed; }

  // Forward (0, 0, 1) turned by the Euler angles (pitch, yaw, 0): a positive pitch points down.
  static Engine::Vector3 LaunchDirection(float pitch, float yaw);

 private:
  // The points of one aim-line arc from `start` with `velocity` into `points`.
  void Arc(Engine::Vector3 start, Engine::Vector3 velocity, float floorHeight, std::vector<Engine::Vector3>& points);
  Engine::Vector3 LaunchPoint(bool withSideways) const;
  float YawToward(Engine::Vector3 from, Engine::Vector3 to) const;
  Engine::Vector3 PointerViewport() const;
  void SetAimShown(bool shown);

  bool _initialized = false;
  bool _paintseedsEnabled = false;
  Engine::Ref<Actor_Mover_World> _playerMover;
  Engine::Ref<ThirdPersonSettings> _settings;
  Engine::Ref<ThirdPersonInputModule> _inputModule;
  Engine::Ref<ThirdPersonCameraModule> _cameraModule;
  float _currentAngle = 0;
  float _currentSpeed = 0;
  Engine::Vector3 _fireButtonDefaultPosition;
  Engine::Vector3 _previousPosition;
  float fireCooldownTime_ = 0;
  std::vector<Engine::Vector3> pass1_, pass2_;
};

}  // namespace ThirdPersonController
