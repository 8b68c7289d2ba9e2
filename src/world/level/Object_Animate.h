#pragma once
// An object that plays random animations for ever: from its start it picks a random entry of
// `animations`; when the animation component knows the entry's clip it rewinds it, waits a random
// time between `animDelayMin` and `animDelayMax`, plays the clip with the entry's start sound
// (at `animSoundTransform` when set) and waits the clip's length; then a frame, and again. An
// entry the component does not know waits a frame and picks again. Threads: main thread only.
#include <memory>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class CoreAudioSource;
namespace Engine {
class Animation;
class AnimationClip;
class Transform;
}  // namespace Engine

class Object_Animate : public ManagedBehaviour {
  KVRT_TYPE(Object_Animate, ManagedBehaviour, "Object_Animate")
  KVRT_MEMBERS(Object_Animate)

 public:
  struct ObjectAnimItem {
    KVRT_MEMBERS(ObjectAnimItem)

   public:
    std::shared_ptr<Engine::AnimationClip> animClip;
    Engine::Ref<CoreAudioSource> startSound;
  };

  Object_Animate() = default;
  Object_Animate(const Object_Animate& other)
      : ManagedBehaviour(other),
        objectAnim(other.objectAnim),
        animations(other.animations),
        animSoundTransform(other.animSoundTransform),
        animDelayMin(other.animDelayMin),
        animDelayMax(other.animDelayMax) {}

  Engine::Ref<Engine::Animation> objectAnim;
  std::vector<ObjectAnimItem> animations;
  Engine::Ref<Engine::Transform> animSoundTransform;
  float animDelayMin = 0, animDelayMax = 0;
  // Clips played, counted.
  int plays = 0;

  void MStart() override;

 private:
  static Engine::Routine AnimateRoutine(Engine::Ref<Object_Animate> self);
  bool _playedAnim = false;
};
