/*
 * Produces random numbers, points, rotations and colours from one shared 128-bit xorshift state.
 * Every draw goes through NextUInt, so the results depend on the seed and on the order and number
 * of earlier draws. Saving the state and setting it again replays the same sequence.
 */
#include "engine/Random.h"

#include <cmath>

namespace Engine {

namespace {
// Spreads one seed over four words. Adding i keeps seed 0 usable: its second word is 1, so the
// state is not all zero.
constexpr RandomState Seeded(std::uint32_t seed) {
  std::uint32_t w[4] = {seed, 0, 0, 0};
  for (std::uint32_t i = 1; i < 4; ++i) w[i] = 1812433253u * (w[i - 1] ^ (w[i - 1] >> 30)) + i;
  return {w[0], w[1], w[2], w[3]};
}

// A fixed seed: runs repeat the same sequence until InitState or SetState is called.
RandomState gState = Seeded(0x4B565254u);
}  // namespace

void Random::InitState(std::uint32_t seed) { gState = Seeded(seed); }
RandomState Random::state() { return gState; }
void Random::SetState(RandomState s) { gState = s; }

std::uint32_t Random::NextUInt() {
  std::uint32_t t = gState.s0;
  t ^= t << 11;
  t ^= t >> 8;
  gState.s0 = gState.s1;
  gState.s1 = gState.s2;
  gState.s2 = gState.s3;
  gState.s3 = gState.s3 ^ (gState.s3 >> 19) ^ t;
  // An all-zero state would stay zero: a state set from outside may be that.
  if ((gState.s0 | gState.s1 | gState.s2 | gState.s3) == 0) gState = Seeded(0);
  return gState.s3;
}

// Keeps 23 bits, which a float holds exactly, and divides by their maximum, so both 0 and 1 can
// occur.
float Random::value() { return static_cast<float>(NextUInt() & 0x7FFFFFu) / 8388607.0f; }

float Random::Range(float low, float high) { return low + (high - low) * value(); }

// high is excluded, and bounds may run downwards: Range(5, 2) gives 5, 4 or 3. Equal bounds return
// without a draw, leaving the state unchanged.
int Random::Range(int low, int high) {
  if (low == high) return low;
  // Widened because the span of two ints can exceed int.
  const std::int64_t span = static_cast<std::int64_t>(high) - low;
  const std::uint64_t size = static_cast<std::uint64_t>(span < 0 ? -span : span);
  const auto offset = static_cast<std::int64_t>(NextUInt() % size);
  return static_cast<int>(span > 0 ? low + offset : low - offset);
}

Vector2 Random::insideUnitCircle() {
  const float angle = value() * 2.0f * Mathf::PI;
  // The root spreads points evenly by area: half the radius covers a quarter of the disc, and a
  // draw of 0.25 gives 0.5.
  const float radius = std::sqrt(value());
  return {std::cos(angle) * radius, std::sin(angle) * radius};
}

Vector3 Random::onUnitSphere() {
  const float z = value() * 2.0f - 1.0f;
  const float angle = value() * 2.0f * Mathf::PI;
  // Max stops rounding from passing a negative number to sqrt.
  const float r = std::sqrt(Mathf::Max(0.0f, 1.0f - z * z));
  return {std::cos(angle) * r, std::sin(angle) * r, z};
}

Vector3 Random::insideUnitSphere() {
  const Vector3 d = onUnitSphere();
  // Volume grows with the cube of the radius, hence the cube root: 0.125 gives 0.5.
  return d * std::cbrt(value());
}

Quaternion Random::rotation() {
  // Uniform over rotations (three uniform numbers on the 3-sphere).
  const float u1 = value(), u2 = value() * 2.0f * Mathf::PI, u3 = value() * 2.0f * Mathf::PI;
  const float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
  return Quaternion::Normalize({a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)});
}

// Takes four draws even where a minimum equals its maximum, in the order hue, saturation, value,
// alpha.
Color Random::ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax, float valueMin,
                       float valueMax, float alphaMin, float alphaMax) {
  const float h = Mathf::Lerp(hueMin, hueMax, value());
  const float s = Mathf::Lerp(saturationMin, saturationMax, value());
  const float v = Mathf::Lerp(valueMin, valueMax, value());
  Color c = Color::HSVToRGB(h, s, v);
  c.a = Mathf::Lerp(alphaMin, alphaMax, value());
  return c;
}

}  // namespace Engine
