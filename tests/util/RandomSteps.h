#pragma once
// The number of raw steps the engine's shared generator made since `start` (-1 beyond 64),
// found by stepping a copy of the start state until it meets the current one. Leaves the
// generator where it was found.
#include "engine/Random.h"

inline int RandomStepsSince(Engine::RandomState start) {
  const Engine::RandomState now = Engine::Random::state();
  Engine::Random::SetState(start);
  int steps = -1;
  for (int n = 0; n < 64 && steps < 0; ++n) {
    if (Engine::Random::state() == now) steps = n;
    else Engine::Random::NextUInt();
  }
  Engine::Random::SetState(now);
  return steps;
}
