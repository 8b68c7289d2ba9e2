#pragma once
// The pack hideout's colour cloud. A re-armed local avatar stepping under it asks to use it
// ("dccu") and, a moment later, to be painted ("dccp"); the use push walks that user under the
// cloud, which drops, lights its palette and rains for the sequence length; the paint push gives
// the user two new body colours (another player's are shown after a delay). A use push that never
// comes for the local player frees the avatar again after the sequence length. Dinosaurs and
// fantasy animals are refused with a notification.
#include <memory>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "engine/Color.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

namespace Engine {
class GameObject;
class MeshRenderer;
class ParticleSystem;
class Transform;
class Tween;
}  // namespace Engine
class ActorBase;
class ColorCloudUseMessage;
class ColorCloudPaintMessage;
class CoreAudioSource;

class ColorCloud : public ManagedBehaviour {
  KVRT_TYPE(ColorCloud, ManagedBehaviour, "ColorCloud")
  KVRT_MEMBERS(ColorCloud)

 public:
  class AudioClass {
    KVRT_MEMBERS(AudioClass)

   public:
    enum class EType : int32_t { POSITIONAL = 0, UI = 1 };
    Engine::Ref<CoreAudioSource> audioSource;  // the copy made at start
    Engine::Ref<CoreAudioSource> audioTemplate;
    bool doUse = true;
    EType type = EType::POSITIONAL;
  };

  static constexpr const char* kActivationDistanceGlobal = "49279";
  static constexpr const char* kSequenceTimeGlobal = "49228";
  static constexpr const char* kPaintDelayGlobal = "49255";
  static constexpr const char* kOthersColorDelayGlobal = "49254";
  static constexpr const char* kEnterAction = "1858";
  static constexpr const char* kExitAction = "18637";
  static constexpr const char* kDinoText = "73690";
  static constexpr const char* kFantasyText = "90690";
  static constexpr float kNotificationSeconds = 4;
  static constexpr float kCloudInHeight = 0;
  static constexpr float kCloudOutHeight = 6;
  static constexpr float kCloudMoveSeconds = 0.35f;
  static constexpr float kPaletteSeconds = 0.75f;
  static constexpr float kGlowSeconds = 1;
  static constexpr Engine::Color kPaletteDark{205 / 255.0f, 205 / 255.0f, 205 / 255.0f, 1};
  static constexpr Engine::Color kPaletteBright{1, 1, 1, 1};

  ColorCloud() = default;
  ColorCloud(const ColorCloud& other);
  ~ColorCloud() override;

  bool _isInDistance = false;
  float _activationDistance = 1;
  bool _activated = false;
  bool _reset = false;
  std::vector<Engine::Ref<Engine::ParticleSystem>> _particles;
  Engine::Ref<Engine::MeshRenderer> rendererPallete;
  bool IsMe = false;
  float _sequenceTime = 3;
  float _timer = 0;
  bool _posLock = false;
  Engine::Ref<Engine::GameObject> groupCloud;
  Engine::Ref<Engine::Transform> transformColorGlowRay;
  AudioClass _audioCloudStart;
  AudioClass _audioCloudExit;
  AudioClass _audioCloudLoop;
  AudioClass _audioCloudStinger;

  void RestartTimer() { _timer = _sequenceTime; }
  void ToggleGlow(bool on);

  void MStart() override;
  void MOnEnable() override;
  void MOnDisable() override;
  void MUpdate() override;

  void OnUse(ColorCloudUseMessage& message);
  void OnPaint(ColorCloudPaintMessage& message);

  // Seconds left before a "dccu" without its use push frees the local avatar (0: none pending).
  float UseWaitLeft() const { return _useWait; }

 private:
  static ActorBase* UserActor(int32_t serverUserId);
  void Deactivate();
  void MoveCloud(bool in);
  void SetParticles(bool on);
  void TweenPalette(Engine::Color to);
  void Play(AudioClass& audio);
  void Stop(AudioClass& audio);
  void MakeAudioCopy(AudioClass& audio);

  bool _listening = false;
  float _useWait = 0;
  std::shared_ptr<Engine::Tween> _cloudTween;
  std::shared_ptr<Engine::Tween> _paletteTween;
  std::shared_ptr<Engine::Tween> _glowTween;
};
