/*
 * Plain easing formulas and a switch that picks one by type; t is not limited here except in
 * EaseInOut's blend weight.
 */
#include "world/fx/Interpolation.h"

#include <algorithm>

namespace Interpolation {

float Linear(float t) { return t; }
float EaseIn(float t) { return t * t; }
float EaseOut(float t) { return 1 - (1 - t) * (1 - t); }
// At t = 0.5 this is 0.25 + 0.5 * (0.75 - 0.25) = 0.5.
float EaseInOut(float t) { return EaseIn(t) + std::clamp(t, 0.0f, 1.0f) * (EaseOut(t) - EaseIn(t)); }
float Flip(float t) { return 1 - t; }

float Interpolate(InterpolationType type, float t) {
  switch (type) {
    case InterpolationType::Linear: return Linear(t);
    case InterpolationType::EaseIn: return EaseIn(t);
    case InterpolationType::EaseOut: return EaseOut(t);
    case InterpolationType::EaseInOut: return EaseInOut(t);
  }
  return 0;
}

}  // namespace Interpolation
