#pragma once
// The camera-effect owner on a camera: at most one effect object (weather, flower bursts,
// overlays) loaded by bundle-id def and shown as the camera's child, with its colour grading and
// bloom moved onto the camera and its start and stop sounds.
//
// On the player camera it shows the den's status effect or the level's effect (rain on the rain
// levels' rain hours, which it follows every frame); on the avatar viewer's camera the effect of
// the local player's status effects. Enabling runs the check, disabling removes the effect at
// once. Loads run on the global routine runner, so they finish while this component is disabled.
#include <memory>
#include <string>

#include "core/SceneBehaviour.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/MemberTable.h"
#include "engine/Routine.h"

namespace Engine {
class ColorGradingEffect;
class Tween;
}  // namespace Engine
class BundleIDDef;
class PlayerCameraFx_Audio;
class Message;
class StatusEffectDef;
class StatusEffectUpdateMessage;
class StatusEffectRemoveMessage;
class DenStatusEffectMessage;

class PlayerCameraFX : public SceneBehaviour {
  KVRT_TYPE(PlayerCameraFX, SceneBehaviour, "PlayerCameraFX")
  KVRT_MEMBERS(PlayerCameraFX)

 public:
  enum class CameraType { NONE = 0, PLAYERCAM = 1, AVATARVIEWER = 2 };

  static constexpr const char* kRainFX = "54929";
  static constexpr const char* kFlowerFX = "66761";
  static constexpr const char* kSnowFX = "54894";

  PlayerCameraFX() = default;
  PlayerCameraFX(const PlayerCameraFX& other) : SceneBehaviour(other), cameraType(other.cameraType) {}

  CameraType cameraType = CameraType::NONE;
  Engine::Ref<Engine::GameObject> _cameraFX;
  Engine::Ref<PlayerCameraFx_Audio> _cameraSfx;
  std::string currentBundleID;
  bool _updateRainWeatherFx = false;
  bool _wasRaining = false;

  Engine::GameObject* cameraFX() const { return _cameraFX.get(); }

  // Looks the bundle-id def up and loads its effect on the global runner; an unknown id starts
  // nothing (logged).
  void SetCameraFXWithBundleID(const std::string& bundleID, bool fadeInColor);
  // Sets currentBundleID, loads the def's object through the object cache and shows it; a load
  // returning nothing changes nothing else.
  static Engine::Routine SetCameraFXWithBundleIDDef(Engine::Ref<PlayerCameraFX> self, std::shared_ptr<BundleIDDef> def,
                                                    bool fadeInColor);
  // Shows a copy of `effect` as this camera's child with the given local pose.
  void SetCameraFX(Engine::GameObject* effect, bool fadeInColor, Engine::Vector3 localPosition,
                   Engine::Quaternion localRotation, Engine::Vector3 localScale);
  // Removes the shown effect (with fade: stop sounds, emission off, destroyed after the fade),
  // fades the camera's grading out, then shows `replaceWith` when given.
  void RemoveCameraFX(bool fade, const std::string& replaceWith);
  void CheckStatusEffectsAndSetFX();
  static bool CanRainInLevel(const std::string& levelID);
  // The "camfxbundleid" of a status effect def's logic; empty when absent, the logic is no JSON
  // (warned) or there is no def.
  static std::string CamFxBundleID(const StatusEffectDef* def);
  // A linear tween of the grading's blend amount to `to` over `seconds`.
  static std::shared_ptr<Engine::Tween> TweenGradingBlend(Engine::ColorGradingEffect* grading, float to, float seconds);

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void StartDefRoutine(const std::string& bundleID, bool fadeInColor);
  void OnStatusEffectUpdate(StatusEffectUpdateMessage& message);
  void OnStatusEffectRemove(StatusEffectRemoveMessage& message);
  void OnDenStatusEffect(DenStatusEffectMessage& message);
  bool listening_ = false;
  // Effect loads started and not finished, and whether the last one brought nothing: while a load
  // runs or after one failed, the rain tracking does not take the missing effect object for a
  // removed one (it would ask again every frame).
  int pendingLoads_ = 0;
  bool lastLoadFailed_ = false;
  struct PendingLoad;
};
