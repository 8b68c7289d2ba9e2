#pragma once
// A pet's behaviour, a state machine on the pet's object: it follows its owner's pet node (node 0
// for the primary pet, 1 for the secondary), takes a new spot beside a standing owner, walks after
// an owner who got 3 units away, mirrors the owner's actions, rides a saddled or flying owner,
// wanders round its den item without an owner, greets the local avatar in a store display and
// blinks, and plays with den toys (Actor_Pet_StateMachineDenToys.cpp): it runs to a toy, checks
// that it can climb it (tilted at most 60 degrees about x and z), glides onto its perch point and,
// by the toy's kind, perches playing an animation, carries a copy on its head, plays the toy's
// intro, action and idle with it, or perches while the toy animates; customising the den stops
// the play and takes it up again afterwards. States are requested through SetState; a request
// during a routine enter step is held (a newer one replaces it).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/StateComponent.h"

class Actor_Pet;
class AvatarActionDef;
class DenItem;
class Message;
namespace Engine {
class GameObject;
class Transform;
}

class Actor_Pet_StateMachine : public Engine::StateComponent {
  KVRT_TYPE(Actor_Pet_StateMachine, Engine::StateComponent, "Actor_Pet_StateMachine")
  KVRT_MEMBERS(Actor_Pet_StateMachine)

 public:
  enum class PetAIMode : int32_t { Sit = 0, FollowOwnerOrWander = 1, Store = 3 };
  enum class PetAIStates : int32_t {
    Sit_Idle = 0,
    FollowOwnerOrWander = 1,
    DenToys_RunToToy = 2,
    DenToys_PlayWithToy = 3,
    DenToys_PlayWithAnimatedToyIntro = 4,
    DenToys_PlayWithAnimatedToyAction = 5,
    DenToys_PlayWithAnimatedToyIdle = 6,
    DenToys_CantClimbSoSad = 7,
    Store = 8,
    DenToys_PerchAndAnimate = 9,
  };
  static std::string ToString(PetAIStates state);

  Actor_Pet_StateMachine() = default;
  Actor_Pet_StateMachine(const Actor_Pet_StateMachine& other);

  PetAIMode _aiMode = PetAIMode::FollowOwnerOrWander;
  bool petAttachedToOwner = true;
  float _wanderTimer = 0;
  float _attemptNavTimer = 0;

  Actor_Pet* Actor();
  // The den item among the pet's ancestors, looked up once.
  ::DenItem* DenItem();
  bool isPetPrimary();
  bool isPetSecondary();
  void Init();
  void SetState(PetAIStates state);
  PetAIStates CurrentState() const { return State<PetAIStates>(); }
  void ForceToOwnerNodePosition(bool forSecondaryPet);
  // The owner's follow node of this pet; none without an owner.
  Engine::Transform* FollowNode();

  // --- den toys ---
  // The cached perch point of the target toy (its model for an animated toy without the pet
  // attach, else its perch of the slot, else its model); none without a target.
  Engine::Transform* TargetPerchPoint();
  // The perch point level with the toy's model, on the navigation mesh within 20 units.
  Engine::Vector3 TargetPerchPos();
  void PerchOnDenItem(::DenItem* inDenItem, int32_t inPerchIndex, bool inIsTeleport);
  void StopPlayingWithDenItem();
  void AttachTargetDenItem(bool inAttach);
  void OnDenCustomize(Message& message);
  ::DenItem* TargetDenItem() const;
  Engine::GameObject* AttachedToy() const;
  bool DenCustomizeActive() const { return _denCustomizeActive; }

  // state steps
  Engine::Routine FollowOwnerOrWander_Enter();
  void FollowOwnerOrWander_Update();
  void Wander_Update();
  void FollowOwner_Update();
  void Store_Update();
  void DenToys_RunToToy_Update();
  // A pet left sad at a toy or perched on it goes back to its owner once the toy is gone (the den
  // was left or the item taken away).
  void DenToyGone_Update();
  void DenToys_CantClimbSoSad_Enter();
  void DenToys_CantClimbSoSad_Exit();

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  static void RegisterSteps();
  static Engine::Routine BlinkUpdate(Engine::Ref<Actor_Pet_StateMachine> self);
  static Engine::Routine FollowOwnerOrWanderEnter(Engine::Ref<Actor_Pet_StateMachine> self);
  void EnsureMachine();
  void RunToToy();
  float PlayToyWord(::DenItem* toy, const std::string& word);
  static bool StillPlaying(const Engine::Ref<Actor_Pet_StateMachine>& self, const Engine::Ref<::DenItem>& toy);
  static Engine::Routine RunToToyEnter(Engine::Ref<Actor_Pet_StateMachine> self);
  static Engine::Routine PlayWithToyEnter(Engine::Ref<Actor_Pet_StateMachine> self);
  static Engine::Routine AnimatedIntroEnter(Engine::Ref<Actor_Pet_StateMachine> self);
  static Engine::Routine AnimatedActionEnter(Engine::Ref<Actor_Pet_StateMachine> self);
  static Engine::Routine AnimatedIdleEnter(Engine::Ref<Actor_Pet_StateMachine> self, bool perch);

  bool _stateMachineInitialized = false;
  bool _checkedDenItemTransform = false;
  Engine::Ref<::DenItem> _denItem;
  Engine::Ref<Engine::GameObject> _attachedToy;
  Engine::Ref<Engine::Transform> _saddleAttachPoint;
  std::shared_ptr<AvatarActionDef> _sitActionDef;
  Engine::Ref<Actor_Pet> _actor;
  Engine::Ref<::DenItem> _targetDenItem;
  Engine::Ref<Engine::Transform> _targetPerchPoint;
  int32_t _targetPerchIndex = 0;
  Engine::Vector3 _lastTargetDenItemPos;
  Engine::Ref<::DenItem> _targetDenItemBeforeCustomize;
  int32_t _targetPerchIndexBeforeCustomize = 0;
  bool _denCustomizeActive = false;
  bool _listening = false;
  std::vector<std::string> _randomAnims{"Action_Dance", "Action_Hop", "Action_Sit", "Action_Sleep", "Action_Persona"};
};
