// This file reads the den item a den pet stands on (a higher layer): a den pet wanders round it.
#include "actors/Actor_Pet_StateMachine.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "actors/ActorMesh.h"
#include "actors/ActorMeshAttachedAccessory.h"
#include "actors/Actor_Mover_World.h"
#include "actors/Actor_Mover_WorldMath.h"
#include "actors/Actor_Pet.h"
#include "actors/Avatar_Local.h"
#include "actors/DenView.h"
#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "data/charts/AvatarActionChartData.h"
#include "data/charts/AvatarEyeChartData.h"
#include "data/charts/ListChartData.h"
#include "data/defs/AvatarDef.h"
#include "data/defs/AvatarLookDefs.h"
#include "data/defs/ListDef.h"
#include "engine/BundleTypes.h"
#include "engine/CharacterController.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/MessageHandlers.h"
#include "engine/TypeRegistry.h"
#include "engine/NavMesh.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "model/PetInfo.h"
#include "core/messaging/EventID.h"
#include "util/CoreTransformExtensions.h"
#include "world/FlyingUtils.h"

using Engine::Quaternion;
using Engine::Vector3;
using PetStates = Actor_Pet_StateMachine::PetAIStates;

namespace {

using ActorMoverMath::AngleBetween;
using ActorMoverMath::Leaving;

// Indexed by the value of PetAIStates, so the order must follow the enum. The same strings name
// the handlers: state name plus "_Enter", "_Update" or "_Exit".
constexpr const char* kStateNames[] = {"Sit_Idle",
                                       "FollowOwnerOrWander",
                                       "DenToys_RunToToy",
                                       "DenToys_PlayWithToy",
                                       "DenToys_PlayWithAnimatedToyIntro",
                                       "DenToys_PlayWithAnimatedToyAction",
                                       "DenToys_PlayWithAnimatedToyIdle",
                                       "DenToys_CantClimbSoSad",
                                       "Store",
                                       "DenToys_PerchAndAnimate"};


// A missing mesh counts as not moving, so callers test the mesh themselves where that matters.
bool InMovementAnimation(ActorMesh* mesh) {
  return mesh && mesh->CurrentAnimationName() == ActorMesh::_animationMovementTriggerName;
}

// Does nothing while the movement animation is already playing, so it can be called from an update
// without restarting it.
void BackToMovement(ActorMesh* mesh) {
  if (mesh && !InMovementAnimation(mesh)) mesh->PlayAnim(ActorMesh::_animationMovementTriggerName, false);
}

// These are the owner's actions a following pet copies as they are; FollowOwner_Update answers
// others with a dance.
bool Mirrored(const std::string& a) {
  return a == "Action_Sit" || a == "Action_Hop" || a == "Action_Persona" || a == "Action_Sleep" || a == "Action_Dance";
}

// Gives -1 for a missing record. Two missing records would compare equal, so isPetPrimary and
// isPetSecondary also require the active pet's record to exist.
int32_t InvIdOf(const std::shared_ptr<PetInfo>& pet) { return pet ? pet->invId : -1; }

}  // namespace

// A value outside the table is printed as its number; a negative one turns into a huge index and
// takes the same path.
std::string Actor_Pet_StateMachine::ToString(PetAIStates state) {
  const auto index = static_cast<size_t>(state);
  return index < std::size(kStateNames) ? kStateNames[index] : std::to_string(static_cast<int32_t>(state));
}

Engine::MemberTable Actor_Pet_StateMachine::MakeMemberTable() {
  return Engine::MemberTableBuilder<Actor_Pet_StateMachine>("Actor_Pet_StateMachine")
      .Field("_aiMode", &Actor_Pet_StateMachine::_aiMode)
      .Build();
}

KVRT_BUNDLE_COMPONENT(Actor_Pet_StateMachine);
// Its steps are message handlers found by name.
KVRT_REGISTER_TYPE(Actor_Pet_StateMachine);

// Just the configured mode is copied. The cached actor, timers and `_listening` start afresh, so
// the copy finds its own actor and registers its own listener.
Actor_Pet_StateMachine::Actor_Pet_StateMachine(const Actor_Pet_StateMachine& other)
    : Engine::StateComponent(other), _aiMode(other._aiMode) {}

void Actor_Pet_StateMachine::RegisterSteps() {
  // The static initialiser runs the registration once per process, however many pets call this.
  static const bool registered = [] {
    using M = Engine::MessageHandlers;
    using Self = Actor_Pet_StateMachine;
    M::RegisterRoutine<Self>("FollowOwnerOrWander_Enter",
                             [](Self& m, const Engine::MessageArgument&) { return m.FollowOwnerOrWander_Enter(); });
    M::Register<Self>("FollowOwnerOrWander_Update",
                      [](Self& m, const Engine::MessageArgument&) { m.FollowOwnerOrWander_Update(); });
    M::Register<Self>("Store_Update", [](Self& m, const Engine::MessageArgument&) { m.Store_Update(); });
    // Routines that can outlast the pet receive a Ref, since a plain reference would dangle if the
    // pet were destroyed during a yield.
    M::RegisterRoutine<Self>("DenToys_RunToToy_Enter", [](Self& m, const Engine::MessageArgument&) {
      return RunToToyEnter(Engine::Ref<Self>(&m));
    });
    M::Register<Self>("DenToys_RunToToy_Update",
                      [](Self& m, const Engine::MessageArgument&) { m.DenToys_RunToToy_Update(); });
    M::Register<Self>("DenToys_CantClimbSoSad_Enter",
                      [](Self& m, const Engine::MessageArgument&) { m.DenToys_CantClimbSoSad_Enter(); });
    // Both this state and PlayWithToy use the same check for a toy that has gone.
    M::Register<Self>("DenToys_CantClimbSoSad_Update", [](Self& m, const Engine::MessageArgument&) { m.DenToyGone_Update(); });
    M::Register<Self>("DenToys_PlayWithToy_Update", [](Self& m, const Engine::MessageArgument&) { m.DenToyGone_Update(); });
    M::Register<Self>("DenToys_CantClimbSoSad_Exit",
                      [](Self& m, const Engine::MessageArgument&) { m.DenToys_CantClimbSoSad_Exit(); });
    M::RegisterRoutine<Self>("DenToys_PlayWithToy_Enter", [](Self& m, const Engine::MessageArgument&) {
      return PlayWithToyEnter(Engine::Ref<Self>(&m));
    });
    M::RegisterRoutine<Self>("DenToys_PlayWithAnimatedToyIntro_Enter", [](Self& m, const Engine::MessageArgument&) {
      return AnimatedIntroEnter(Engine::Ref<Self>(&m));
    });
    M::RegisterRoutine<Self>("DenToys_PlayWithAnimatedToyAction_Enter", [](Self& m, const Engine::MessageArgument&) {
      return AnimatedActionEnter(Engine::Ref<Self>(&m));
    });
    M::RegisterRoutine<Self>("DenToys_PlayWithAnimatedToyIdle_Enter", [](Self& m, const Engine::MessageArgument&) {
      return AnimatedIdleEnter(Engine::Ref<Self>(&m), false);
    });
    // Perching shares its routine with the animated idle; the flag tells the two apart.
    M::RegisterRoutine<Self>("DenToys_PerchAndAnimate_Enter", [](Self& m, const Engine::MessageArgument&) {
      return AnimatedIdleEnter(Engine::Ref<Self>(&m), true);
    });
    return true;
  }();
  (void)registered;
}

// Registers the handlers before the machine is given its state names. SetState calls this each
// time, so a state can be requested before Start has run.
void Actor_Pet_StateMachine::EnsureMachine() {
  if (_stateMachineInitialized) return;
  RegisterSteps();
  InitStateMachine(std::vector<std::string>(std::begin(kStateNames), std::end(kStateNames)));
  _stateMachineInitialized = true;
}

// Looks the actor up on first use and keeps it. A new lookup also forgets that the pet was
// attached to its owner, so the sitting animation is played again on the next ride. A failed
// lookup is logged and tried again on the next call.
Actor_Pet* Actor_Pet_StateMachine::Actor() {
  if (!gameObject()) return nullptr;
  if (!_actor) {
    petAttachedToOwner = false;
    _actor = gameObject()->GetComponent<Actor_Pet>();
    if (!_actor) Dbg::LogError("Pet " + gameObject()->name() + " state machine cannot find Actor_Pet");
  }
  return _actor.get();
}

::DenItem* Actor_Pet_StateMachine::DenItem() {
  // The flag is set whatever the search finds, so a pet that stands on no den item does not search
  // again on each call.
  if (!_checkedDenItemTransform && gameObject()) {
    _checkedDenItemTransform = true;
    DenView::KeepItem(_denItem, DenView::ItemOn(gameObject(), true));
  }
  return DenView::KeptItem(_denItem);
}

// Compares inventory ids and not pointers, so another actor showing the same pet also counts.
// False without an owner or an active primary pet.
bool Actor_Pet_StateMachine::isPetPrimary() {
  Actor_Pet* pet = Actor();
  ActorBase* owner = pet ? pet->OwnerActor() : nullptr;
  Actor_Pet* primary = owner ? owner->ActivePetPrimary.get() : nullptr;
  return primary && primary->Info() && InvIdOf(primary->Info()) == InvIdOf(pet->Info());
}

bool Actor_Pet_StateMachine::isPetSecondary() {
  Actor_Pet* pet = Actor();
  ActorBase* owner = pet ? pet->OwnerActor() : nullptr;
  Actor_Pet* secondary = owner ? owner->ActivePetSecondary.get() : nullptr;
  return secondary && secondary->Info() && InvIdOf(secondary->Info()) == InvIdOf(pet->Info());
}

// Node 0 serves the primary pet and node 1 the secondary. A pet that is neither gets null, which
// callers must expect.
Engine::Transform* Actor_Pet_StateMachine::FollowNode() {
  Actor_Pet* pet = Actor();
  ActorBase* owner = pet ? pet->OwnerActor() : nullptr;
  if (!owner) return nullptr;
  const auto& nodes = owner->PetNodes();
  if (isPetPrimary()) return nodes[0].get();
  if (isPetSecondary()) return nodes[1].get();
  return nullptr;
}

void Actor_Pet_StateMachine::Start() {
  Engine::StateComponent::Start();
  Init();
}

void Actor_Pet_StateMachine::OnEnable() {
  Engine::StateComponent::OnEnable();
  // The exchange sets the flag and reads its old value in one step, so a repeated enable adds no
  // second listener; OnDisable mirrors it.
  if (std::exchange(_listening, true)) return;
  CoreMessageManager::AddListener(EventID::OnDenCustomize, this, &Actor_Pet_StateMachine::OnDenCustomize);
}

void Actor_Pet_StateMachine::OnDisable() {
  Engine::StateComponent::OnDisable();
  if (!std::exchange(_listening, false)) return;
  CoreMessageManager::RemoveListener(EventID::OnDenCustomize, this, &Actor_Pet_StateMachine::OnDenCustomize);
}

void Actor_Pet_StateMachine::Init() {
  // Fetched before the first state is set, because FollowOwner_Update plays this action when the
  // pet starts riding. Without the def the pet rides in its current animation.
  _sitActionDef = AvatarActionChartData::GetDefWithDefID("1855", false);
  switch (_aiMode) {
    case PetAIMode::Sit: SetState(PetStates::Sit_Idle); break;
    case PetAIMode::FollowOwnerOrWander: SetState(PetStates::FollowOwnerOrWander); break;
    case PetAIMode::Store: SetState(PetStates::Store); break;
  }
  // Blinking runs beside the state machine and is not tied to a state.
  StartCoroutine(BlinkUpdate(Engine::Ref<Actor_Pet_StateMachine>(this)));
}

// Without an Actor_Pet the request is logged and dropped, and the current state stays.
void Actor_Pet_StateMachine::SetState(PetAIStates state) {
  EnsureMachine();
  if (!Actor()) {
    Dbg::LogError("Pet " + gameObject()->name() + " failed to set state " + ToString(state) + " due to missing actor");
    return;
  }
  ChangeState(state);
}

// Brings the pet straight to its owner's node and restores smooth following. If the owner, node or
// mover is missing, nothing changes. It sets the mode but not the machine's state.
void Actor_Pet_StateMachine::ForceToOwnerNodePosition(bool forSecondaryPet) {
  Actor_Pet* pet = Actor();
  ActorBase* owner = pet ? pet->OwnerActor() : nullptr;
  if (!owner) return;
  Engine::Transform* node = owner->PetNodes()[forSecondaryPet ? 1 : 0].get();
  Actor_Mover_World* mover = pet->Mover();
  if (!node || !mover) return;
  // The navigation target is set to the same point as the position below, so no older target is
  // left to pull the pet away.
  mover->NavigateToPos(node->position(), std::nullopt, true);
  mover->transform()->SetPosition(node->position());
  pet->navType = ActorMoverNavType::SmoothFollowTarget;
  mover->SetNavType(ActorMoverNavType::SmoothFollowTarget);
  mover->SetState(ActorMoverState::MoveInWorld);
  _aiMode = PetAIMode::FollowOwnerOrWander;
  if (ActorMesh* mesh = pet->Mesh()) mesh->transform()->SetRotation(Quaternion::identity());
}

// --- FollowOwnerOrWander ---

Engine::Routine Actor_Pet_StateMachine::FollowOwnerOrWander_Enter() {
  return FollowOwnerOrWanderEnter(Engine::Ref<Actor_Pet_StateMachine>(this));
}

// Prepares the mover for one of two cases: following the owner's nodes, or wandering by path
// finding when there is no owner.
Engine::Routine Actor_Pet_StateMachine::FollowOwnerOrWanderEnter(Engine::Ref<Actor_Pet_StateMachine> self) {
  Actor_Pet* pet = self ? self->Actor() : nullptr;
  Actor_Mover_World* mover = pet ? pet->Mover() : nullptr;
  if (!mover) co_return;
  mover->allowMovementOffset = true;
  // A pet on a den item keeps its world rotation here; its local rotation is reset further down
  // instead.
  if (!self->DenItem()) pet->transform()->SetRotation(Quaternion::identity());
  BackToMovement(pet->Mesh());
  // Undoes the speed of 20 that FollowOwner_Update sets when the owner leaves the world.
  mover->navMaxSpeed = 9;
  if (ActorBase* owner = pet->OwnerActor()) {
    self->_wanderTimer = static_cast<float>(Engine::Random::Range(5, 8));
    pet->navType = ActorMoverNavType::SmoothFollowTarget;
    mover->SetNavType(ActorMoverNavType::SmoothFollowTarget);
    const auto& nodes = owner->PetNodes();
    // The mover gets the full node list and an index into it, matching FollowNode: 1 for the
    // secondary pet, otherwise 0.
    mover->followTargets.assign(nodes.begin(), nodes.end());
    mover->followTargetIndex = self->isPetSecondary() ? 1 : 0;
    co_return;
  }
  pet->navType = ActorMoverNavType::StandardPathFind;
  mover->SetNavType(ActorMoverNavType::StandardPathFind);
  // The local rotation is reset one frame later, and the pet is looked up again because it may
  // have gone during the yield.
  if (self->DenItem()) {
    co_yield nullptr;
    if (self && self->Actor()) self->Actor()->transform()->SetLocalRotation(Quaternion::identity());
  }
}

void Actor_Pet_StateMachine::FollowOwnerOrWander_Update() {
  Actor_Pet* pet = Actor();
  // A missing pet takes the other branch, which returns at once.
  if (pet && !pet->OwnerActor()) Wander_Update();
  else FollowOwner_Update();
}

void Actor_Pet_StateMachine::Wander_Update() {
  // The timer stands still while the den is being customized, and for a pet whose item does not
  // let it onto the floor, so wandering resumes with the time that was left.
  if (DenView::Customizing() || _denCustomizeActive) return;
  ::DenItem* item = DenItem();
  if (item && !DenView::PetOnFloor(item)) return;
  _wanderTimer -= Engine::Time::deltaTime();
  if (_wanderTimer > 0) return;
  Actor_Pet* pet = Actor();
  // The upper bound is excluded, as the index into `_randomAnims` below also needs. Of the five
  // values, 0 to 2 choose a walk, 3 does nothing and 4 plays a random animation.
  const int r = Engine::Random::Range(0, 5);
  if (r <= 2) {
    if (item && pet && pet->Mover()) {
      // The target is taken around the item and not the pet, so repeated walks cannot drift away.
      // With the item at x 10 it lies between x 8 and 12, before it is moved to the nearest
      // walkable point.
      Vector3 p = DenView::ItemPosition(item);
      p.x += Engine::Random::Range(-2.0f, 2.0f);
      p.z += Engine::Random::Range(-2.0f, 2.0f);
      Engine::NavMeshHit hit;
      // No walkable point near: the pet stays where it is.
      if (Engine::NavMesh::SamplePosition(p, hit, 50, 1)) pet->Mover()->NavigateToPos(hit.position, std::nullopt, true);
    }
  } else if (r == 4 && pet) {
    pet->PlayAnim(_randomAnims[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(_randomAnims.size())))],
                  true);
  }
  // The next choice comes in 6 to 13 whole seconds, also when this one led to nothing.
  _wanderTimer = static_cast<float>(Engine::Random::Range(6, 14));
}

// Works down a list of cases, and most of them return: riding, copying the owner's action,
// catching up, going back to the movement animation, and last the placing of the follow node. An
// earlier case therefore holds back the later ones, and their order matters.
void Actor_Pet_StateMachine::FollowOwner_Update() {
  Actor_Pet* pet = Actor();
  if (!pet) return;
  ActorBase* owner = pet->OwnerActor();
  if (!owner) return;
  ActorMesh* petMesh = pet->Mesh();
  ActorMesh* ownerMesh = owner->Mesh();
  Actor_Mover_World* mover = pet->Mover();
  bool riding = false;
  if (isPetPrimary()) {
    // The saddle is searched for until an attach point is found, then the kept one is used.
    // Accessory "61524" is tried before "64445", and the point is the child named "saddle".
    if (ownerMesh && ownerMesh->HasPetSaddle() && !_saddleAttachPoint) {
      if (auto saddle = ownerMesh->GetAttachedAccessoryWithDefID("61524");
          saddle || (saddle = ownerMesh->GetAttachedAccessoryWithDefID("64445")))
        if (Engine::GameObject* piece = saddle->accObjCentered.get())
          _saddleAttachPoint = CoreTransformExtensions::FindChildByName(piece->transform(), "saddle");
    }
    const bool onSaddle = _saddleAttachPoint != nullptr;
    const bool petFlies = petMesh && FlyingUtils::IsFlyingAvatar(petMesh->avatarDef());
    // The primary pet rides when there is a saddle point, or when the owner flies and the pet's
    // own avatar cannot.
    if (onSaddle || (owner->isFlying() && !petFlies)) {
      // Played on the first riding update alone, as the flag set below holds it back afterwards.
      if (!petAttachedToOwner && _sitActionDef) pet->PlayAnim(_sitActionDef->animationName, false);
      petAttachedToOwner = true;
      // The anchor is the saddle if there is one, then the owner mesh's pet node, then the owner
      // mesh itself.
      Engine::Transform* anchor = _saddleAttachPoint.get();
      if (!anchor && ownerMesh) anchor = ownerMesh->PetAttachNode();
      if (!anchor && ownerMesh) anchor = ownerMesh->transform();
      pet->navType = ActorMoverNavType::SmoothFollowTarget;
      if (mover) mover->SetState(ActorMoverState::ParentedToAnimatedTransform);
      _aiMode = PetAIMode::Sit;
      // The mesh is moved onto the anchor in each update, while the pet's own transform is left
      // alone.
      if (petMesh && anchor) petMesh->transform()->SetPositionAndRotation(anchor->position(), anchor->rotation());
      if (onSaddle) return;
      // Without a saddle the pet is carried on the owner's body, and two avatar defs need their
      // own tilt to sit right: "50088" also gets an offset, "55551" just angles.
      if (Engine::Transform* base = petMesh ? petMesh->OffsetBase() : nullptr) {
        const std::string id = petMesh->AvatarDefID();
        Vector3 angles, position;
        if (id == "50088") {
          angles = {-47, -98, -74};
          position = {-0.06f, -0.157f, 0.044f};
        } else if (id == "55551") {
          angles = {-68, 180, 0};
        }
        base->SetLocalEulerAngles(angles);
        base->SetLocalPosition(position);
      }
      return;
    }
    // Runs once, on the first update after the ride ends. Movement, mode and mesh rotation are
    // restored, and the pet is put at its node, since its transform did not follow the mesh during
    // the ride.
    if (petAttachedToOwner) {
      pet->navType = ActorMoverNavType::SmoothFollowTarget;
      if (mover) mover->SetState(ActorMoverState::MoveInWorld);
      _aiMode = PetAIMode::FollowOwnerOrWander;
      if (petMesh) petMesh->transform()->SetRotation(Quaternion::identity());
      ForceToOwnerNodePosition(isPetSecondary());
      _saddleAttachPoint = nullptr;
      petAttachedToOwner = false;
    }
  } else if (isPetSecondary()) {
    gameObject()->SetActive(!owner->isFlying());
  }
  if (!riding && petMesh)
    if (Engine::Transform* base = petMesh->OffsetBase()) base->SetLocalRotation(Quaternion::identity());

  // While the owner plays something other than the movement animation, this block returns on each
  // path, so following waits until the owner moves on.
  if (ownerMesh && !InMovementAnimation(ownerMesh)) {
    const std::string a = ownerMesh->CurrentAnimationName();
    // During these four idles the pet is left with whatever it is playing.
    if (a == "World_Idle01" || a == "World_Idle02" || a == "World_Idle03" || a == "World_Idle04") return;
    // An owner in "Action_Sit" gets a sitting pet; an action outside the mirrored five gives
    // "Action_Dance".
    const std::string p = Mirrored(a) ? a : std::string("Action_Dance");
    if (petMesh && petMesh->CurrentAnimationName() == a) return;
    pet->PlayAnim(p, false);
    // Turns the pet to the owner's heading so that both face the same way during the action.
    if (mover) mover->SnapRotationForward(owner->transform()->eulerAngles().y);
    return;
  }

  Engine::Transform* node = FollowNode();
  Actor_Mover_World* ownerMover = owner->Mover();
  // Without a node the distance is 0, so the catch-up below cannot start.
  const float distance = node ? Vector3::Distance(pet->transform()->position(), node->position()) : 0.0f;
  // From a distance of 3 the pet switches to path finding, so it can go round obstacles, but just
  // while the owner walks in the world.
  if (ownerMover && node && mover && distance >= 3 && ownerMover->State() == ActorMoverState::MoveInWorld &&
      !owner->isFlying()) {
    if (mover->NavType() != ActorMoverNavType::StandardPathFind) mover->SetNavType(ActorMoverNavType::StandardPathFind);
    // The path is renewed about once a second and not in each update. With the timer at 0 the
    // first request goes out at once, then the timer counts down from 1.
    if (_attemptNavTimer <= 0) {
      _attemptNavTimer = 1;
      mover->NavigateToPos(node->position(), std::nullopt, true);
    } else {
      _attemptNavTimer -= Engine::Time::deltaTime();
    }
    return;
  }
  // Back within 3, smooth following takes over again. The remaining steps wait for the next
  // update.
  if (node && mover && mover->NavType() == ActorMoverNavType::StandardPathFind && distance < 3) {
    mover->SetNavType(ActorMoverNavType::SmoothFollowTarget);
    return;
  }
  // Reached when the owner is moving again, so it ends an action the pet had copied.
  if (petMesh && !InMovementAnimation(petMesh)) {
    BackToMovement(petMesh);
    return;
  }
  if (!mover || !ownerMover) return;
  const bool primary = isPetPrimary();
  // The pet leaves with its owner: the node is drawn in to 0.5, the speed limit goes up from 9 to
  // 20, and the character controller is switched off so that collisions do not hold the pet back.
  if (Leaving(ownerMover->State())) {
    mover->SetState(ActorMoverState::WorldExitTransition);
    owner->petNodeRotDest = 0;
    if (node) node->SetLocalPosition({0, 0, primary ? -0.5f : 0.5f});
    mover->navMaxSpeed = 20;
    if (Engine::CharacterController* capsule = mover->CharController()) capsule->SetEnabled(false);
    _wanderTimer = 0;
  } else if (ownerMover->VelocityMagnitude >= 0.1f) {
    owner->petNodeRotDest = 0;
    // Primary and secondary pets get opposite signs along z, which keeps them apart. The local
    // player's pets stay 1.5 from the owner, others 0.9.
    const float z = mover->IsLocalOwnedPet() ? 1.5f : 0.9f;
    if (node) node->SetLocalPosition({0, 0, primary ? -z : z});
    // An expired timer makes the pet pick a new place on the first update after the owner stops.
    _wanderTimer = 0;
  } else {
    // The owner stands still: when the timer runs out, the node is turned by 60 to 120 degrees to
    // a random side and given a new distance.
    _wanderTimer -= Engine::Time::deltaTime();
    if (_wanderTimer > 0) return;
    const float v = Engine::Random::Range(0.0f, 1.0f);
    const float turn = 60 + 60 * v;
    // The turn is added to the last one, so two turns of 80 degrees to the same side make 160.
    owner->petNodeRotDest += Engine::Random::Range(0, 2) == 0 ? -turn : turn;
    // fmod keeps the sign of its input, so -30 stays -30 and becomes 330 with the next step.
    float yaw = std::fmod(owner->transform()->localEulerAngles().y, 360.0f);
    if (yaw < 0) yaw += 360;
    // The dot product of two rotations is the cosine of half the angle between them, and the
    // absolute value is needed because a quaternion and its negative are the same rotation. For an
    // upright owner, a turn of 60 gives 0.87, 90 gives 0.71 and 160 gives 0.17.
    const float c = std::fabs(
        Quaternion::Dot(Quaternion::Euler(0, yaw + owner->petNodeRotDest, 0), owner->transform()->localRotation()));
    const float w = Engine::Random::Range(0.0f, 1.0f);
    float d = 0;
    // So a turn of up to about 64 degrees puts the node at 1.5, one beyond about 139 at 1.2, and
    // one in between at a random 1 to 1.5.
    if (c >= 0.85f) d = primary ? -1.5f : 1.5f;
    else if (c <= 0.35f) d = primary ? -1.2f : 1.2f;
    else d = (1 + 0.5f * w) * (isPetSecondary() ? 1.0f : -1.0f);
    const bool localPet = mover->IsLocalOwnedPet();
    // Pets of other players stay closer, 1.5 becoming 1.05, and below they also change place less
    // often: after 12 to 14 seconds instead of 6 to 8.
    if (!localPet) d *= 0.7f;
    if (node) node->SetLocalPosition({0, 0, d});
    _wanderTimer = static_cast<float>(localPet ? Engine::Random::Range(6, 9) : Engine::Random::Range(12, 15));
  }
}

// Beyond 10 the pet is left as it is; nearer it turns to the local player, and within 3 it hops.
void Actor_Pet_StateMachine::Store_Update() {
  Avatar_Local* local = Avatar_Local::instance();
  Actor_Pet* pet = Actor();
  if (!local || !pet) return;
  const Vector3 to = local->transform()->position() - pet->transform()->position();
  const float distance = to.magnitude();
  if (distance > 10) return;
  if (distance <= 3) pet->PlayAnim("Action_Hop", false);
  else BackToMovement(pet->Mesh());
  // With the player straight above or below there is no direction to turn to, so the rotation is
  // kept.
  if (Vector3{to.x, 0, to.z}.sqrMagnitude() > 0) {
    const Quaternion look = Quaternion::LookRotation(to, pet->transform()->up());
    // Just the yaw of the look rotation is used, so the pet stays upright when the player stands
    // higher or lower.
    pet->transform()->SetRotation(Quaternion::Euler(0, look.eulerAngles().y, 0));
  }
}

// --- blinking ---

Engine::Routine Actor_Pet_StateMachine::BlinkUpdate(Engine::Ref<Actor_Pet_StateMachine> self) {
  // Declared outside the loop so that a round in which the pet has no record can reuse the last
  // eye found.
  std::shared_ptr<AvatarEyeDef> eyeDef;
  while (self) {
    co_yield Engine::WaitForSeconds{static_cast<float>(Engine::Random::Range(3, 6))};
    Actor_Pet* pet = self ? self->Actor() : nullptr;
    ActorMesh* mesh = pet ? pet->Mesh() : nullptr;
    // A pet whose mesh is not there yet skips this round and tries again after the next wait.
    if (!mesh) continue;
    auto info = pet->Info();
    auto def = info ? info->Def() : nullptr;
    std::string closed = "Eye05";
    // Dinos and fantasy avatars are tested first, so `dontBlink` is not looked at for them. They
    // close with "Eye12", or "Eye25" when their eye is in list "71587"; others use "Eye05".
    if (def && (def->isDino() || def->isFantasy)) {
      closed = "Eye12";
      if (auto list = ListChartData::GetDefWithDefID("71587", false); list && info &&
          std::find(list->refs.begin(), list->refs.end(), info->eyeDefID()) != list->refs.end())
        closed = "Eye25";
    } else if (def && def->dontBlink) {
      // Ends the routine for good, not just this round.
      co_return;
    }
    mesh->SetEyeMesh(closed);
    co_yield mesh->LoadAndApplyEye();
    // The eyes are already closed here, so a sleeping pet keeps them shut until its animation
    // changes.
    while (self && self->Actor() && self->Actor()->Mesh() &&
           self->Actor()->Mesh()->CurrentAnimationName() == "Action_Sleep")
      co_yield nullptr;
    co_yield Engine::WaitForSeconds{0.25f};
    // Pet and mesh are looked up again, as either may have gone during the waits.
    pet = self ? self->Actor() : nullptr;
    mesh = pet ? pet->Mesh() : nullptr;
    if (!mesh) continue;
    info = pet->Info();
    if (info) eyeDef = AvatarEyeChartData::GetDefWithDefID(info->eyeDefID(), false);
    // An eye id without a def falls back to "2956", so that the eyes open again.
    if (!eyeDef) eyeDef = AvatarEyeChartData::GetDefWithDefID("2956", false);
    if (eyeDef) mesh->SetEyeMesh(eyeDef->bundleID);
    co_yield mesh->LoadAndApplyEye();
  }
}
