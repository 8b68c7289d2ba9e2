#pragma once
// The engine's shared random generator: one per process, main thread only. Its draws are game
// state (seeded blocks save the state, seed, draw and put the state back), so engine code that
// only needs noise (camera shake, impulses) never draws from it.
//
// Algorithm: xorshift128 over four 32-bit words. `InitState(seed)` fills the words with
// w0 = seed, w[i] = 1812433253 × (w[i−1] xor (w[i−1] >> 30)) + i (32-bit wrap-around). Each draw
// below takes a fixed number of 32-bit steps:
//   value, Range(float): 1        Range(int): 1 (none when low == high)
//   insideUnitCircle: 2 (angle, then radius)       onUnitSphere: 2 (height, then angle)
//   insideUnitSphere: 3 (onUnitSphere, then radius) rotation: 3
//   ColorHSV: 4 (hue, saturation, value, alpha)
#include <cstdint>

#include "engine/Color.h"
#include "engine/Math.h"

namespace Engine {

struct RandomState {
  std::uint32_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
  friend constexpr bool operator==(RandomState a, RandomState b) = default;
};

class Random {
 public:
  static void InitState(std::uint32_t seed);
  static RandomState state();
  static void SetState(RandomState s);

  // In [0, 1], both ends included: the low 23 bits of a step over 2^23 − 1.
  static float value();
  // In [low, high], both ends included.
  static float Range(float low, float high);
  // In [low, high): low + step mod (high − low); high < low gives (high, low]; equal bounds give low.
  static int Range(int low, int high);
  static Vector2 insideUnitCircle();
  static Vector3 insideUnitSphere();
  static Vector3 onUnitSphere();
  static Quaternion rotation();
  // Hue, saturation, value and alpha each drawn in its range; the defaults give opaque colours.
  static Color ColorHSV(float hueMin = 0, float hueMax = 1, float saturationMin = 0, float saturationMax = 1,
                        float valueMin = 0, float valueMax = 1, float alphaMin = 1, float alphaMax = 1);

  // One raw 32-bit step.
  static std::uint32_t NextUInt();
};

}  // namespace Engine
