#pragma once
// A social prop: a trigger volume whose `socialObjects` react (clips, animators, particles,
// sounds, objects switched on and off) while at least `socialCount` avatars inside play one of
// the `socialActions`. Every client decides from the avatars it shows; the server hears only of
// the local player's first part in it (an achievement step, once per object) and, while the local
// player takes part in a full group, of `missionDefID`'s task.
//
// Each frame the avatars inside are counted: an avatar counts once per action whose animation
// name (lower-cased at start) equals its current animation, lower-cased once per frame; pets never
// count. A full group in state STOPPED starts the event (every social object, or with RANDOM one
// drawn that differs from the last draw when there are two or more); a group that breaks up stops
// it. The three-part sequence (start, loop, end clips) runs with `forceFinishAnimation`; without
// it a stop puts every social object back to its first frame and its state at start. With
// `stayUntilLevelLoad` every stop after the first is ignored. Stay reports are handled at most
// once per game-time value for the whole volume. Main thread only.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "world/interactive/Interactive.h"

namespace Engine {
class Animation;
class AnimationClip;
class Animator;
class Collider;
class GameObject;
class ParticleSystem;
}  // namespace Engine
class ActorMesh;
class CoreAudioSource;

class InteractiveSocial : public Interactive {
  KVRT_TYPE(InteractiveSocial, Interactive, "InteractiveSocial")
  KVRT_MEMBERS(InteractiveSocial)

 public:
  enum class EventState : int32_t { START = 0, LOOP = 1, END = 2, STOPPED = 3 };
  enum class EEventSelection : int32_t { ALL = 0, RANDOM = 1 };
  struct Socials {
    KVRT_MEMBERS(Socials)

   public:
    std::string socialID = "Dance";  // an avatar action def id
  };
  static constexpr int kMaxRedraws = 1001;

  InteractiveSocial() = default;
  InteractiveSocial(const InteractiveSocial& other);

  std::vector<Engine::Ref<ActorMesh>> _actors;
  bool _updateEvents = false;
  bool _hasSentAchievement = false;
  int _rndIdx = 0;
  int lastFrameSocialActions = 0;
  int socialActionCount = 0;
  std::map<const Engine::GameObject*, bool> initialStateDictionary;
  int objectsWithTimer = 0;
  Engine::Ref<Engine::GameObject> lastRandomObject;
  float _stayTimeStep = 0;
  bool stayUntilLevelLoad = false;
  bool _stay = false;
  std::vector<Socials> socialActions;
  std::vector<std::string> actionAnim;
  std::vector<Engine::Ref<Engine::GameObject>> socialEvents;
  std::vector<Engine::Ref<Engine::GameObject>> socialObjects;
  std::vector<Engine::Ref<Engine::GameObject>> objectsToToggle;
  int socialCount = 0;
  bool lookLikeMe = false;
  bool toggleObjects = true;
  bool forceFinishAnimation = false;
  bool loopFinalAnimation = false;
  std::shared_ptr<Engine::AnimationClip> legacyAnimationClip_Start, legacyAnimationClip_Loop, legacyAnimationClip_End;
  Engine::Ref<CoreAudioSource> legacyAnimationSound_Start, legacyAnimationSound_Loop, legacyAnimationSound_End;
  std::string missionDefID, missionTaskDefID;
  EventState eventState = EventState::STOPPED;
  EEventSelection eventSelection = EEventSelection::ALL;

  void MStart() override;
  void MUpdate() override;
  void OnTriggerEnter(Engine::Collider* other) override;
  void OnTriggerStay(Engine::Collider* other) override;
  void OnTriggerExit(Engine::Collider* other) override;

  void ProgressMission();
  void StartEventDriver();
  void StopEventDriver();
  void StartEvent(Engine::GameObject* socialObject);
  void StopEvent(Engine::GameObject* socialObject);
  void StopSound();
  void StopAnimation(Engine::Animation* animation, Engine::GameObject* object, Engine::GameObject* parentObject);
  void SetSocialObjectsToOriginal();

 private:
  bool InitialState(const Engine::GameObject* object) const;
  void SetToInitialState(Engine::GameObject* object);
  // Every clip animation of the object's hierarchy back to its first frame, frozen.
  static void FreezeAtStart(Engine::GameObject* object);
  static void PlayClip(Engine::Animation& animation, const std::shared_ptr<Engine::AnimationClip>& clip);
  static float ParticleWait(const Engine::ParticleSystem& system, bool withStartDelay);
  static Engine::Routine WaitForAnimationTime(Engine::Ref<InteractiveSocial> self, float timeout,
                                              Engine::Ref<Engine::GameObject> object,
                                              Engine::Ref<Engine::GameObject> parentObject);
  static Engine::Routine WaitForAnimatorTime(Engine::Ref<InteractiveSocial> self, Engine::Ref<Engine::Animator> animator,
                                             Engine::Ref<Engine::GameObject> parentObject);
  static Engine::Routine WaitForParticleTime(Engine::Ref<InteractiveSocial> self, float timeout);
  void EndSequence(Engine::Animation& animation, Engine::GameObject* parentObject);
  void StopParticles(Engine::GameObject* parentObject, bool withStartDelay);
};
