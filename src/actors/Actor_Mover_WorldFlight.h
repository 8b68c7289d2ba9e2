#pragma once
// The world mover's flight calls, least form: each take-off and landing asked, in order, and the
// landing point answered for a flying avatar (the position itself until the flight navigation
// lands).
#include <functional>
#include <vector>

#include "engine/Math.h"

class Actor_Mover_World;

class Actor_Mover_WorldFlight {
 public:
  struct Transition {
    Actor_Mover_World* mover = nullptr;
    bool toFlight = false, movePlayer = false, teleport = false;
  };
  struct Landing {
    Actor_Mover_World* mover = nullptr;
    bool instant = false;
  };
  static void FlightTransition(Actor_Mover_World* mover, bool toFlight, bool movePlayer, bool teleport,
                               const std::function<void()>& onComplete) {
    transitions.push_back({mover, toFlight, movePlayer, teleport});
    if (onComplete) onComplete();
  }
  static void Land(Actor_Mover_World* mover, bool instant) { landings.push_back({mover, instant}); }
  static Engine::Vector3 FlightSampleNav(Engine::Vector3 position) { return position; }

  inline static std::vector<Transition> transitions;
  inline static std::vector<Landing> landings;
};
