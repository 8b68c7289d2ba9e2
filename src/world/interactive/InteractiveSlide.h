#pragma once
// A slide of a level or a den item: a trigger volume that carries an avatar along a path animated
// on a template (its "attach" node), plays a riding animation, fires timed effects and drops the
// rider off at the kick-off effect or the clip's end. The local player starts it by walking in:
// the start goes out as a slide node of the movement stream (with the end pose sampled from the
// first way of riding), and every client finds the slide by its object's name in the registry and
// plays the same ride for that avatar. Slides may shrink the local rider ("70861"), advance a
// mission task, lead into another level, and turn elevator props.
//
// Rider states: SlideTransition (StartSlide) → Slide (the ride) → MoveInWorld, or the state it had
// during a maze run, at ForceSlideExit. A ride that cannot start (no "attach" node or animation)
// shows the hidden pets again and leaves through the same exit.
#include <cstdint>
#include <string>
#include <vector>

#include "data/defs/AvatarDef.h"
#include "engine/Math.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "world/interactive/Interactive.h"

class ActorBase;
class CoreAudioSource;
class DenItem;
namespace Engine {
class Animation;
class BoxCollider;
class Collider;
class Component;
class GameObject;
class Transform;
class VirtualCamera;
}  // namespace Engine

// One timed effect of a ride.
struct InteractiveSlideEffect {
  KVRT_MEMBERS(InteractiveSlideEffect)

 public:
  float fireTime = 0;  // seconds since the ride's animation started
  Engine::Ref<Engine::Transform> positionTransform;
  Engine::Ref<Engine::GameObject> particleTemplate;
  Engine::Ref<CoreAudioSource> slideSound;

  // Particles under the actor (or `positionTransform`), removed once they died; the sound for the
  // local player only.
  void Fire(ActorBase* actor) const;
  bool IsInRange(float previousTime, float currentTime) const {
    return previousTime <= fireTime && fireTime <= currentTime;
  }
};

// One way of riding a slide.
struct InteractiveSlideAnimation {
  KVRT_MEMBERS(InteractiveSlideAnimation)

 public:
  std::string ID;
  Engine::Ref<Engine::GameObject> animationObject;  // template: the clip, "attach", "cameraattach"
  Engine::Ref<Engine::Transform> animationObjectParent;
  std::vector<std::string> avatarAnimations{"Slide"};
  std::vector<InteractiveSlideEffect> effects;
  InteractiveSlideEffect kickOff;
  Engine::Ref<Engine::Transform> endPosition;
};

class InteractiveSlide : public Interactive {
  KVRT_TYPE(InteractiveSlide, Interactive, "InteractiveSlide")
  KVRT_MEMBERS(InteractiveSlide)

 public:
  static constexpr const char* kShrinkEffect = "70861";
  static constexpr float kTriggerRest = 2;
  static constexpr float kSkipAllowedAfter = 2;

  InteractiveSlide() = default;
  InteractiveSlide(const InteractiveSlide& other);

  bool useVirtualCamera = false;
  Engine::Ref<Engine::VirtualCamera> virtualCamera;
  bool virtualCameraUseLookAtPlayer = false;
  EnvironmentType requiredEnvironmentType = EnvironmentType::None;
  bool hideHUD = false;
  bool waitForPlayerToStart = false;
  float petStartDelay = 0;
  bool tapToSkip = false;
  Engine::Ref<CoreAudioSource> zephraAudio;
  std::vector<Engine::Ref<CoreAudioSource>> zephraAudioRandom;
  Engine::Ref<CoreAudioSource> slideEnter, slideLoop, slideExit;
  std::vector<InteractiveSlideAnimation> animations;
  Engine::Ref<Engine::GameObject> elevatorRefillAnimationObject, elevatorSpinnerObject, elevatorIdleObject;
  Engine::Ref<Engine::Transform> elevatorIdleObjectParent;
  Engine::Ref<Engine::GameObject> objectsActivated, localObjectsActivated;
  std::string missionDefID, missionTaskDefID;
  bool shrinkToggle = false;
  float shrinkToggleDelay = 0;
  std::string localizationDefID;
  bool matchAvatarScaleToAttachPointScale = false;
  float startScaler = 0.5f, endScaler = 0.5f;

  // The first registered slide still alive whose object has that name; else logs and none.
  static InteractiveSlide* GetRegisteredSlideWithName(const std::string& name);
  static const std::vector<Engine::Ref<InteractiveSlide>>& RegisteredSlides() { return _registeredSlides; }
  static void ClearRegistry() { _registeredSlides.clear(); }

  // The local player starts: the slide node goes out and the actor begins the slide.
  void BeginLocalSlide();
  void StartSlide(ActorBase* actor);
  void ForceSlideExit(ActorBase* actor, Engine::Transform* endTransform);
  void ToggleShrink();
  void StopStatusEffect(const std::string& effectDefId);
  void OnDenItemStateUpdated(DenItem& item);

  bool hideLocalPet() const { return _hideLocalPet; }
  bool skip = false;
  bool skipState = true;
  bool triggerResting() const { return _triggerEntered; }
  // The rider's mover state before the ride (an ActorMoverState value).
  int32_t cachedState() const { return _cachedState; }
  Engine::GameObject* elevatorInstantiatedRefillObj() const { return _elevatorInstantiatedRefillObj.get(); }
  Engine::GameObject* elevatorInstantiatedIdleObj() const { return _elevatorInstantiatedIdleObj.get(); }

  // Where a ride of the first way ends: the "attach" node's position and yaw at the kick-off
  // time (or the clip's end); false without a way, an "attach" node or a clip.
  bool EndPose(Engine::Vector3& position, float& yaw);

  void MOnEnable() override;
  void MStart() override;
  void MOnDisable() override;
  void MOnDestroy() override;
  void MUpdate() override;

  // Physics callbacks.
  void OnTriggerEnter(Engine::Collider* other) override;

 private:
  static Engine::Routine RideRoutine(Engine::Ref<InteractiveSlide> self, Engine::Ref<ActorBase> actor);
  static Engine::Routine SpinnerRoutine(Engine::Ref<InteractiveSlide> self);
  Engine::GameObject* InstantiateRide(const InteractiveSlideAnimation& way);
  bool Admits(ActorBase& local) const;
  void ShowPets(ActorBase& actor);
  void DropRidersOfDenItem();

  inline static std::vector<Engine::Ref<InteractiveSlide>> _registeredSlides;
  bool _hideLocalPet = true;
  Engine::Ref<Engine::BoxCollider> _collider;
  bool _triggerEntered = false;
  Engine::Ref<Engine::Component> _parentDenItem;  // the DenItem above the slide
  Engine::Ref<Engine::GameObject> _elevatorInstantiatedRefillObj, _elevatorInstantiatedIdleObj;
  bool _elevatorSpinnerActive = false;
  int32_t _cachedState = 1;
  bool _statusEffect = false;
};
