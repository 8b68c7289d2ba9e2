#pragma once
// A shop area: while the local avatar stands in its trigger the shop button is tweened in (tween
// group 18 forward) and out when it leaves (backward), with an enter and an exit sound, each
// heard at most once a second and never both at once. No enter sound plays in the first 2 s
// after start.
#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "world/interactive/Interactive.h"

class CoreAudioSource;
namespace Engine {
class Collider;
class GameObject;
}  // namespace Engine

class InteractiveShop : public Interactive {
  KVRT_TYPE(InteractiveShop, Interactive, "InteractiveShop")
  KVRT_MEMBERS(InteractiveShop)

 public:
  static constexpr int32_t kButtonTweenGroup = 18;
  static constexpr float kInitDelay = 2;
  static constexpr float kSoundGuard = 1;

  InteractiveShop() = default;
  InteractiveShop(const InteractiveShop& other)
      : Interactive(other), buttonObject(other.buttonObject), audioEnter(other.audioEnter), audioExit(other.audioExit) {}

  Engine::Ref<Engine::GameObject> buttonObject;
  Engine::Ref<CoreAudioSource> audioEnter, audioExit;

  // While the avatar is inside: the button tweened in (show) or out.
  void UpdateButtonVisibility(bool show);
  void PlayTween(bool scaleUp, bool playAudio);
  void PlayAudioEnter();
  void PlayAudioExit();
  bool entered() const { return _entered; }
  bool initialised() const { return _init; }

  void MStart() override;

  // Physics callbacks.
  void OnTriggerEnter(Engine::Collider* other) override;
  void OnTriggerExit(Engine::Collider* other) override;

 private:
  bool IsLocalPlayer(Engine::Collider* other) const;
  void Guard(bool& playing);

  bool _audioEnterPlaying = false, _audioExitPlaying = false;
  bool _entered = false, _init = false;
};
