/*
 * Steers a navigation agent around the place where its component was enabled, and lets a tap
 * switch its chase and sound. `MOnEnable` chooses one of two drivers, which `MUpdate` then runs:
 * `StateUpdate` when an animator is found, else the timed `Wander`. `StateUpdate` works with two
 * fields: conditions write `_desiredState`, and the next frame's entry code applies it and copies
 * it to `_currentState`. Both drivers draw their random targets from `RandomPoint`, so
 * `_initialLocation` must be set before either runs. `NavWanderTouchable` acts on the creature
 * only through `runTowardsPlayer` and its audio source.
 */
#include "world/level/NavWander.h"

#include "core/audio/CoreAudioManager.h"
#include "core/audio/CoreAudioSource.h"
#include "engine/Animator.h"
#include "engine/BundleAssets.h"
#include "engine/BundleTypes.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/NavMesh.h"
#include "engine/NavMeshAgent.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "util/GetLayer.h"
#include "world/Touchable.h"
// A creature chases or flees the local avatar, which lives in the actor layer above.
#include "actors/Avatar_Local.h"

Engine::MemberTable NavWander::AnimationInfo::MakeMemberTable() {
  using A = AnimationInfo;
  return Engine::MemberTableBuilder<A>("NavWander+AnimationInfo")
      .Field("idleTrigger", &A::idleTrigger)
      .Field("walkTrigger", &A::walkTrigger)
      .Field("runAwayTrigger", &A::runAwayTrigger)
      .Field("idleTime", &A::idleTime)
      .Field("walkRadius", &A::walkRadius)
      .Field("walkAccelerationSpeed", &A::walkAccelerationSpeed)
      .Field("walkMovementSpeed", &A::walkMovementSpeed)
      .Field("walkRotationSpeed", &A::walkRotationSpeed)
      .Field("runRadius", &A::runRadius)
      .Field("runAccelerationSpeed", &A::runAccelerationSpeed)
      .Field("runMovementSpeed", &A::runMovementSpeed)
      .Field("runRotationSpeed", &A::runRotationSpeed)
      .Field("runFromPlayer", &A::runFromPlayer)
      .Field("runTowardsPlayer", &A::runTowardsPlayer)
      .Field("runDetectionRadius", &A::runDetectionRadius)
      .Build();
}

Engine::MemberTable NavWander::MakeMemberTable() {
  using C = NavWander;
  return Engine::MemberTableBuilder<C>("NavWander")
      .Field("wanderRadius", &C::wanderRadius)
      .Field("wanderTimer", &C::wanderTimer)
      .Field("areaMask", &C::areaMask)
      .Field("_agent", &C::_agent)
      .Field("_animator", &C::_animator)
      .Field("objectToInstance", &C::objectToInstance)
      .Field("animatorControllerToInstance", &C::animatorControllerToInstance)
      .Field("_animationInfo", &C::_animationInfo)
      .Build();
}
KVRT_BUNDLE_COMPONENT(NavWander);

// Copies the configuration only: the start location, both states, the driver flags and the clock
// keep their defaults until `MOnEnable` sets the copy up. `_animationInfo` brings a running
// `idleTimer` along, which `MOnEnable` refills before the state machine uses it.
NavWander::NavWander(const NavWander& other)
    : ManagedBehaviour(other),
      wanderRadius(other.wanderRadius),
      wanderTimer(other.wanderTimer),
      areaMask(other.areaMask),
      _agent(other._agent),
      _animator(other._animator),
      objectToInstance(other.objectToInstance),
      animatorControllerToInstance(other.animatorControllerToInstance),
      _animationInfo(other._animationInfo) {}

void NavWander::MOnEnable() {
  ManagedBehaviour::MOnEnable();
  _initialLocation = transform()->position();
  if (const Engine::GameObject* model = objectToInstance.get()) {
    Engine::GameObject* made = Engine::GameObject::Instantiate(*model, transform(), false);
    // An assigned animator wins over the one in the new instance, and that one wins over an
    // animator on this object, which is looked up last.
    if (made && !_animator) _animator = made->GetComponentInChildren<Engine::Animator>(true);
  }
  if (!_agent) _agent = gameObject()->GetComponent<Engine::NavMeshAgent>();
  if (!_animator) _animator = gameObject()->GetComponent<Engine::Animator>();
  if (Engine::Animator* animator = _animator.get()) {
    if (animatorControllerToInstance) animator->SetControllerAsset(animatorControllerToInstance);
    _animationInfo.idleTimer = _animationInfo.idleTime;
    // On the first enable `_currentState` is still NONE, so the first `StateUpdate` sees a change
    // and runs the idle entry with its trigger.
    _desiredState = EState::IDLE;
    stepping_ = true;
  } else {
    wandering_ = true;
    wanderClock_ = 0;
  }
}

void NavWander::MOnDisable() {
  ManagedBehaviour::MOnDisable();
  stepping_ = wandering_ = false;
  transform()->SetPosition(_initialLocation);
}

void NavWander::MUpdate() {
  ManagedBehaviour::MUpdate();
  if (stepping_) StateUpdate();
  if (!wandering_) return;
  wanderClock_ += Engine::Time::deltaTime();
  if (wanderClock_ < wanderTimer) return;
  // The clock restarts from zero and drops the surplus, so the interval is at least `wanderTimer`.
  // The first point is also picked only after a full interval.
  wanderClock_ = 0;
  Wander();
}

// Takes a random point in a sphere around the start and snaps it to the mesh, searching up to
// `radius` from that point. The two distances add up: with a radius of 25 the result can lie up to
// 50 from the start. When no mesh is in reach, the start itself is the target.
Engine::Vector3 NavWander::RandomPoint(float radius) const {
  const Engine::Vector3 wanted = _initialLocation + Engine::Random::insideUnitSphere() * radius;
  Engine::NavMeshHit hit;
  return Engine::NavMesh::SamplePosition(wanted, hit, radius, areaMask) ? hit.position : _initialLocation;
}

// Sets the target for walks as well as runs, so with `runTowardsPlayer` alone a walk also heads
// for the avatar. `runFromPlayer` cancels the chase and gives a random point around the start. Off
// the mesh nothing is set.
void NavWander::MoveTo(float radius) {
  Engine::NavMeshAgent* agent = _agent.get();
  if (!agent || !agent->isOnNavMesh()) return;
  const Avatar_Local* avatar = Avatar_Local::instance();
  const bool chase = _animationInfo.runTowardsPlayer && !_animationInfo.runFromPlayer && avatar;
  agent->SetDestination(chase ? avatar->transform()->position() : RandomPoint(radius));
  // Idling stops the agent, so a new destination needs this to get it moving again.
  agent->SetIsStopped(false);
}

void NavWander::Wander() {
  Engine::NavMeshAgent* agent = _agent.get();
  if (agent && agent->isOnNavMesh()) agent->SetDestination(RandomPoint(wanderRadius));
}

void NavWander::StateUpdate() {
  Engine::NavMeshAgent* agent = _agent.get();
  Engine::Animator* animator = _animator.get();
  AnimationInfo& info = _animationInfo;
  // Entry work runs once per change. Speeds are set before `MoveTo` so that the move starts with
  // those of the new state.
  if (_desiredState != _currentState) {
    switch (_desiredState) {
      case EState::RUN:
        if (agent) {
          agent->SetSpeed(info.runMovementSpeed);
          agent->SetAcceleration(info.runAccelerationSpeed);
          agent->SetAngularSpeed(info.runRotationSpeed);
        }
        MoveTo(info.runRadius);
        if (animator) animator->SetTrigger(info.runAwayTrigger);
        break;
      case EState::WALK:
        if (agent) {
          agent->SetSpeed(info.walkMovementSpeed);
          agent->SetAcceleration(info.walkAccelerationSpeed);
          agent->SetAngularSpeed(info.walkRotationSpeed);
        }
        MoveTo(info.walkRadius);
        if (animator) animator->SetTrigger(info.walkTrigger);
        break;
      case EState::IDLE:
        if (agent) agent->SetIsStopped(true);
        if (animator) animator->SetTrigger(info.idleTrigger);
        break;
      case EState::NONE:
        break;
    }
    _currentState = _desiredState;
  }
  if (agent) {
    if (_currentState == EState::IDLE) {
      // With an `idleTime` of 0.25 and frames of 0.1 s the timer goes 0.15, 0.05, -0.05: the third
      // frame asks for WALK and the fourth enters it. Without an agent the timer does not run.
      info.idleTimer -= Engine::Time::deltaTime();
      if (info.idleTimer <= 0) {
        _desiredState = EState::WALK;
        info.idleTimer = info.idleTime;
      }
    } else if (agent->isOnNavMesh() && agent->remainingDistance() <= agent->stoppingDistance()) {
      _desiredState = EState::IDLE;
    }
  }
  // Tested last so that a near avatar overrides the IDLE or WALK chosen just above.
  const Avatar_Local* avatar = Avatar_Local::instance();
  if ((info.runFromPlayer || info.runTowardsPlayer) && avatar &&
      Engine::Vector3::Distance(avatar->transform()->position(), transform()->position()) <= info.runDetectionRadius)
    _desiredState = EState::RUN;
}

Engine::MemberTable NavWanderTouchable::MakeMemberTable() {
  return Engine::MemberTableBuilder<NavWanderTouchable>("NavWanderTouchable")
      .Field("wanderScript", &NavWanderTouchable::wanderScript)
      .Build();
}
KVRT_BUNDLE_COMPONENT(NavWanderTouchable);

void NavWanderTouchable::MStart() {
  ManagedBehaviour::MStart();
  Engine::GameObject* touch = Engine::GameObject::Create("Touch");
  touch->transform()->SetParent(transform(), false);
  touch->transform()->SetLocalScale(Engine::Vector3::one());
  touch->transform()->SetLocalRotation(Engine::Quaternion::identity());
  touch->SetLayer(GetLayer::TouchCollision());
  touch->AddComponent<Engine::BoxCollider>()->SetSize(Engine::Vector3::one());
  Touchable* target = touch->AddComponent<Touchable>();
  target->isTappable = true;
  // The delegate is held by the touch target, so it checks a reference to this component before
  // calling it.
  const Engine::Ref<NavWanderTouchable> self(this);
  target->AddTouchTapDelegate([self](Touchable*) {
    if (self) self->OnTapped();
  });
  touchable = target;
}

void NavWanderTouchable::OnTapped() {
  NavWander* wander = wanderScript.get();
  if (!wander) return;
  if (CoreAudioSource* sound = wander->gameObject()->GetComponent<CoreAudioSource>()) {
    if (_disabled)
      CoreAudioManager::PlaySound(sound);
    else
      CoreAudioManager::StopSound(sound);
  }
  // `_disabled` still holds the state before the tap here, and so it does in the sound branch
  // above; flip it only afterwards. The first tap finds false, stops the sound and clears the
  // chase; the second finds true, plays the sound and sets the chase.
  wander->_animationInfo.runTowardsPlayer = _disabled;
  _disabled = !_disabled;
}
