#pragma once
// Small rules the mover's files share: the angle between two rotations (0 when all but equal),
// the two leaving states and a position as the log writes it.
#include <cmath>
#include <string>

#include "actors/Actor_Mover_World.h"
#include "engine/Math.h"
#include "util/InvariantNumber.h"

namespace ActorMoverMath {

inline float AngleBetween(Engine::Quaternion a, Engine::Quaternion b) {
  if (std::fabs(Engine::Quaternion::Dot(a, b)) > 0.999999f) return 0;
  return Engine::Quaternion::Angle(a, b);
}

inline bool Leaving(ActorMoverState s) {
  return s == ActorMoverState::WorldExitTransition || s == ActorMoverState::WorldExitTransitionNoSync;
}

inline std::string PlaceText(Engine::Vector3 p) {
  return Invariant::ToString(p.x) + " " + Invariant::ToString(p.y) + " " + Invariant::ToString(p.z);
}

}  // namespace ActorMoverMath
