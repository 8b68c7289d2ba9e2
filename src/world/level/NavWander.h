#pragma once
// A creature that wanders on the navigation mesh. With an animator it runs a small state machine
// every frame: idle for `idleTime`, then a walk to a random point within `walkRadius` of where it
// was enabled, idle again on arrival, and a run (from a random point within `runRadius`, or
// towards the local avatar with `runTowardsPlayer` alone) while the avatar is within
// `runDetectionRadius` and either run flag is set; each change sets the agent's speeds and the
// state's animator trigger. Without an animator it picks a new point within `wanderRadius` every
// `wanderTimer` seconds. Disabling puts it back where it was enabled. `NavWanderTouchable` gives
// it a 1 × 1 × 1 tap target "Touch": a tap silences it (or lets it sound again) and stops (or
// restarts) its chase of the player. Threads: main thread only.
#include <string>

#include "core/ManagedBehaviour.h"
#include "engine/Math.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

class Touchable;
namespace Engine {
class Animator;
class AnimatorControllerAsset;
class GameObject;
class NavMeshAgent;
}  // namespace Engine

class NavWander : public ManagedBehaviour {
  KVRT_TYPE(NavWander, ManagedBehaviour, "NavWander")
  KVRT_MEMBERS(NavWander)

 public:
  enum class EState : int32_t { NONE = 0, IDLE = 1, WALK = 2, RUN = 3 };
  struct AnimationInfo {
    KVRT_MEMBERS(AnimationInfo)

   public:
    std::string idleTrigger = "idle", walkTrigger = "walk", runAwayTrigger = "runaway";
    float idleTime = 0.25f, idleTimer = 0;
    float walkRadius = 25, walkAccelerationSpeed = 200, walkMovementSpeed = 10, walkRotationSpeed = 100;
    float runRadius = 50, runAccelerationSpeed = 200, runMovementSpeed = 20, runRotationSpeed = 200;
    bool runFromPlayer = false, runTowardsPlayer = false;
    float runDetectionRadius = 5;
  };

  NavWander() = default;
  NavWander(const NavWander& other);

  Engine::Vector3 _initialLocation;
  float wanderRadius = 10, wanderTimer = 5;
  int32_t areaMask = -1;
  Engine::Ref<Engine::NavMeshAgent> _agent;
  Engine::Ref<Engine::Animator> _animator;
  Engine::Ref<Engine::GameObject> objectToInstance;
  Engine::Ref<Engine::AnimatorControllerAsset> animatorControllerToInstance;
  EState _desiredState = EState::NONE, _currentState = EState::NONE;
  AnimationInfo _animationInfo;

  void SetMoveTowardsPlayer(bool towards) { _animationInfo.runTowardsPlayer = towards; }
  void Wander();
  void StateUpdate();

  void MOnEnable() override;
  void MOnDisable() override;
  void MUpdate() override;

 private:
  void MoveTo(float radius);
  Engine::Vector3 RandomPoint(float radius) const;
  bool stepping_ = false, wandering_ = false;
  float wanderClock_ = 0;
};

class NavWanderTouchable : public ManagedBehaviour {
  KVRT_TYPE(NavWanderTouchable, ManagedBehaviour, "NavWanderTouchable")
  KVRT_MEMBERS(NavWanderTouchable)

 public:
  NavWanderTouchable() = default;
  NavWanderTouchable(const NavWanderTouchable& other) : ManagedBehaviour(other), wanderScript(other.wanderScript) {}

  Engine::Ref<NavWander> wanderScript;
  Engine::Ref<Touchable> touchable;

  void OnTapped();
  bool Disabled() const { return _disabled; }

  void MStart() override;

 private:
  bool _disabled = false;
};
