#pragma once
// An actor's mover in the world, least form: its state, the gate hold until the next teleport,
// the exit point, and the navigation stop windows ask for and the perch stops (each stop is
// counted until the mover's own navigation exists).
#include <cstdint>
#include <optional>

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

class Actor_Mover_World {
 public:
  ActorMoverState state = ActorMoverState::MoveInWorld;
  bool noTriggerGateUntilTeleport = false;
  std::optional<Engine::Vector3> exitDestination;
  int32_t navigateStops = 0;
  void NavigateStop() { ++navigateStops; }
  int32_t perchStops = 0;
  void StopPerch() { ++perchStops; }
};
