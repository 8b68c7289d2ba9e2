#pragma once
// An actor's mover in the world, least form: a component on the actor's object with its state,
// its navigation kind, the gate guard and exit point a level change clears, and the navigation
// stops, perch stops and teleports asked of it (each recorded until the mover's own navigation
// exists).
#include <cstdint>
#include <optional>
#include <vector>

#include "core/SceneBehaviour.h"
#include "engine/Math.h"

enum class ActorMoverState : int32_t {
  Initializing = 0,
  MoveInWorld = 1,
  WorldEnterTransition = 2,
  WorldExitTransition = 3,
  WorldExitTransitionNoSync = 4,
  Slide = 5,
  SlideTransition = 6,
  ParentedToAnimatedTransform = 7,
  Switch = 8,
  HotSpot = 9,
  Flight = 10,
  TapOnly = 11,
  ThirdPersonController = 12,
  Frozen = 13,
};

enum class ActorMoverNavType : int32_t { StandardPathFind = 0, NetworkQueue = 1, SmoothFollowTarget = 2 };

class Actor_Mover_World : public SceneBehaviour {
  KVRT_TYPE(Actor_Mover_World, SceneBehaviour, "Actor_Mover_World")

 public:
  Actor_Mover_World() = default;
  Actor_Mover_World(const Actor_Mover_World& other) = default;

  ActorMoverState state = ActorMoverState::MoveInWorld;
  ActorMoverNavType navType = ActorMoverNavType::StandardPathFind;
  // Level gates ignore the local avatar while set; every teleport clears it.
  bool noTriggerGateUntilTeleport = false;
  // The point ExitToPos walks to.
  Engine::Ref<Engine::Transform> exitDestination;

  int32_t navigateStops = 0;
  void NavigateStop() { ++navigateStops; }
  int32_t perchStops = 0;
  void StopPerch() { ++perchStops; }
  int32_t groundResets = 0;
  void ResetGround() { ++groundResets; }

  struct TeleportCall {
    Engine::Vector3 position;
    std::optional<Engine::Vector3> destination;
    std::optional<Engine::Quaternion> rotation;
  };
  std::vector<TeleportCall> teleports;
  // Places the actor at `position` at once (turned to `rotation` when given) and clears the gate
  // guard; the walk to `destination` is recorded.
  void Teleport(Engine::Vector3 position, std::optional<Engine::Vector3> destination,
                std::optional<Engine::Quaternion> rotation);
};
