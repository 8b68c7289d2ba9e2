#pragma once
// An actor's mover in the world, least form: its state and the navigation stop windows ask for
// and the perch stops (each stop is counted until the mover's own navigation exists).
#include <cstdint>

enum class ActorMoverState : int32_t { MoveInWorld = 1, WorldEnterTransition = 2, TapOnly = 11 };

class Actor_Mover_World {
 public:
  ActorMoverState state = ActorMoverState::MoveInWorld;
  int32_t navigateStops = 0;
  void NavigateStop() { ++navigateStops; }
  int32_t perchStops = 0;
  void StopPerch() { ++perchStops; }
};
