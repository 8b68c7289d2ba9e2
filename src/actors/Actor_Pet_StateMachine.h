#pragma once
// A pet's behaviour, a state machine on the pet's object: it follows its owner's pet node (node 0
// for the primary pet, 1 for the secondary), takes a new spot beside a standing owner, walks after
// an owner who got 3 units away, mirrors the owner's actions, rides a saddled or flying owner,
// wanders round its den item without an owner, greets the local avatar in a store display and
// blinks. States are requested through SetState; a request during a routine enter step is held
// (a newer one replaces it).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/StateComponent.h"

class Actor_Pet;
class AvatarActionDef;
class DenItem;
namespace Engine {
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

  // state steps
  Engine::Routine FollowOwnerOrWander_Enter();
  void FollowOwnerOrWander_Update();
  void Wander_Update();
  void FollowOwner_Update();
  void Store_Update();

  void Start() override;

 private:
  static void RegisterSteps();
  static Engine::Routine BlinkUpdate(Engine::Ref<Actor_Pet_StateMachine> self);
  static Engine::Routine FollowOwnerOrWanderEnter(Engine::Ref<Actor_Pet_StateMachine> self);
  void EnsureMachine();

  bool _stateMachineInitialized = false;
  bool _checkedDenItemTransform = false;
  Engine::Ref<::DenItem> _denItem;
  Engine::Ref<Engine::Transform> _saddleAttachPoint;
  std::shared_ptr<AvatarActionDef> _sitActionDef;
  Engine::Ref<Actor_Pet> _actor;
  bool _denCustomizeActive = false;
  std::vector<std::string> _randomAnims{"Action_Dance", "Action_Hop", "Action_Sit", "Action_Sleep", "Action_Persona"};
};
