#pragma once
// Easing functions of a float t: Linear t, EaseIn t², EaseOut 1 − (1 − t)², EaseInOut blends the
// two by t clamped to 0..1, Flip 1 − t. `Interpolate` with an unknown type gives 0.
namespace Interpolation {

enum class InterpolationType { Linear = 0, EaseIn = 1, EaseOut = 2, EaseInOut = 3 };

float Linear(float t);
float EaseIn(float t);
float EaseOut(float t);
float EaseInOut(float t);
float Flip(float t);
float Interpolate(InterpolationType type, float t);

}  // namespace Interpolation
