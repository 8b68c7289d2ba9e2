#pragma once
// A range of floats and uniform draws from it on the engine's shared generator (one draw each).
struct RandomRangeSampler {
  float min = 0, max = 0;

  RandomRangeSampler() = default;
  RandomRangeSampler(float minimum, float maximum) : min(minimum), max(maximum) {}
  float Sample() const;
};
