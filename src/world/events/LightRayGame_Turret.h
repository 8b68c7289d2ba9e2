#pragma once
// The light-ray turret of the light-versus-dark room game: it shows the server's game states
// (room event "84204": status text "84321" in Cooldown and "84320" otherwise, the join button
// only in Ready with every crystal green, the round sequence for spectators in Active) and fires
// the side's beam on each result ("84207") while the local game window is not open. The game
// window drives its joints, crystals and firing while the local player plays. The side colour is
// the event winner's (light only when its total is greater).
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "engine/Color.h"
#include "engine/Math.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "util/DateTime.h"
#include "world/events/GLOAM2023_LvD.h"

namespace Engine {
class GameObject;
class ParticleSystem;
class Transform;
class Tween;
class UILabel;
class UITexture;
class UIWidget;
class VirtualCamera;
}  // namespace Engine
class CoreAudioSource;
class LightRayGameAudio;
class LightRayGameSettings;
class LightRayGame_Turret_Crystal;
class RoomEventMessage;
struct RoomEventData_LvDMinigameState;
enum class LightRayGameState : int32_t;

class LightRayGame_Turret : public ManagedBehaviour {
  KVRT_TYPE(LightRayGame_Turret, ManagedBehaviour, "LightRayGame_Turret")
  KVRT_MEMBERS(LightRayGame_Turret)

 public:
  static constexpr const char* kStateEvent = "84204";
  static constexpr const char* kResultEvent = "84207";
  static constexpr float kAimSeconds = 1.35f;
  static constexpr float kBeamDelaySeconds = 2;

  LightRayGame_Turret() = default;
  LightRayGame_Turret(const LightRayGame_Turret& other);
  ~LightRayGame_Turret() override;

  Engine::Ref<LightRayGameAudio> gameAudio;
  Engine::Ref<Engine::GameObject> button;
  Engine::Ref<Engine::VirtualCamera> virtualCamera;
  Engine::Ref<Engine::VirtualCamera> virtualCameraFire;
  std::vector<Engine::Ref<LightRayGame_Turret_Crystal>> crystals;
  Engine::Ref<Engine::Transform> jointHeightControl;
  Engine::Ref<Engine::Transform> jointRotControl;
  Engine::Ref<Engine::GameObject> groupStatus;
  Engine::Ref<Engine::UILabel> labelStatus;
  Engine::Ref<Engine::ParticleSystem> fireFX;
  Engine::Ref<Engine::ParticleSystem> fireFXGround;
  std::vector<Engine::Ref<Engine::UITexture>> widgetFill;
  Engine::Ref<LightRayGameSettings> gameSettings;
  Engine::Color colorLightside = Engine::Color(1, 1, 0.6f, 1);
  Engine::Color colorDarkside = Engine::Color(0.5f, 0, 0.8f, 1);
  Engine::Ref<Engine::UIWidget> widgetButtonBG;
  std::vector<Engine::Ref<Engine::GameObject>> groupOnIfGameActive;
  std::vector<Engine::Ref<Engine::GameObject>> groupOffIfGameActive;

  using Action = std::function<void()>;
  void Fire(GLOAM2023_LvD::LvD rayType, Action onFire = {}, Action onComplete = {});
  void SetHeight(float height, float duration);
  void SetRotationX(float angle, float duration);
  void SetRotationZ(float angle, float duration);
  void SetTurretCrystalColor(int32_t index, Engine::Color color, float duration);
  void ToggleCrystalFX(int32_t index, Engine::Color color, float duration);
  void EnterGame();
  void PlayAudioByCrystalIndex(int32_t) {}
  // Plays the sound at the turret unless the loading screen shows or fades; true when played.
  bool PlayAudio(CoreAudioSource* source);
  void SetStatusLabel(const RoomEventData_LvDMinigameState* state);
  void OnStateEvent(RoomEventMessage& message);
  void OnResultEvent(RoomEventMessage& message);
  void StartSpectatorSequence();

  // The winner's colour: light only when the light total is greater.
  Engine::Color WinnerColor() const;
  const std::shared_ptr<const RoomEventData_LvDMinigameState>& CurrentState() const { return state_; }
  // The joint angles as the tweens drive them (not wrapped).
  Engine::Vector3 JointAngles() const { return jointAngles_; }
  float DefaultHeight() const { return defaultHeight_; }
  // The countdown fill: reached (1) when the next state's time is at or before the arrival.
  float FillAmount() const;

  void MStart() override;
  void MOnEnable() override;
  void MOnDisable() override;
  void MUpdate() override;

 private:
  void TweenHeight(float to, float duration);
  void TweenAngle(int axis, float to, float duration);
  void SpectatorStep(std::shared_ptr<const RoomEventData_LvDMinigameState> state, int32_t step);
  LightRayGame_Turret_Crystal* Crystal(int32_t index) const;

  float defaultHeight_ = 0;
  float defaultRotX_ = 0;
  float defaultRotZ_ = 0;
  Engine::Vector3 jointAngles_;
  DateTime savedStartTime_;
  std::shared_ptr<const RoomEventData_LvDMinigameState> state_;
  std::shared_ptr<Engine::Tween> heightTween_;
  std::shared_ptr<Engine::Tween> angleTweens_[3];
  bool listening_ = false;
};
