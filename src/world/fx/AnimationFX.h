#pragma once
// Effects tied to animation: `RandomAnimation` fires a random one of its animator triggers after
// a random delay, with its sound, over and over, and shows the chosen item's effect on an
// animation event; `SyncFXWithAnimation` plays an effect at set times of a legacy clip.
#include <string>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "engine/MemberTable.h"
#include "core/SceneBehaviour.h"
#include "engine/AnimationClip.h"

class CoreAudioSource;
namespace Engine {
class Animation;
class Animator;
class GameObject;
class Transform;
}

class RandomAnimation : public ManagedBehaviour {
  KVRT_TYPE(RandomAnimation, ManagedBehaviour, "RandomAnimation")
  KVRT_MEMBERS(RandomAnimation)

 public:
  struct ObjectAnimItem {
    std::string triggerName;
    Engine::Ref<CoreAudioSource> startSound;
    Engine::Ref<Engine::GameObject> fx;
  };

  RandomAnimation() = default;
  RandomAnimation(const RandomAnimation& other) = default;

  Engine::Ref<Engine::Animator> animator;
  std::vector<ObjectAnimItem> animations;
  Engine::Ref<Engine::Transform> animSoundTransform;
  float animDelayMin = 0, animDelayMax = 0;
  bool _playedAnim = false;
  int animRandomizer = 0;

  // Animation event: shows and plays the chosen item's effect.
  void OnPlayFX();
  void MStart() override;

 private:
  static Engine::Routine Run(Engine::Ref<RandomAnimation> self);
};

class SyncFXWithAnimation : public SceneBehaviour {
  KVRT_TYPE(SyncFXWithAnimation, SceneBehaviour, "SyncFXWithAnimation")

 public:
  SyncFXWithAnimation() = default;
  SyncFXWithAnimation(const SyncFXWithAnimation& other) = default;

  Engine::Ref<Engine::Animation> animComponent;
  Engine::AnimationClipPtr clip;
  Engine::Ref<Engine::GameObject> fx;
  std::vector<float> times;
  bool playInUI = false;
  float timeInClip = 0, previousFrameTime = 0;

  void Update() override;

 protected:
  void Awake() override;
};
