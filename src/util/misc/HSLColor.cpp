/*
 * Converts between the engine's RGBA colour and hue, saturation and lightness. One direction works
 * from the largest and smallest channel; the other reads a single piecewise ramp at three hues 120
 * degrees apart. Both copy alpha unchanged.
 */
#include "util/misc/HSLColor.h"

#include <algorithm>
#include <cmath>

namespace {

// Floor rather than fmod keeps negative hues right: -30 becomes 330.
float WrapDegrees(float x) {
  const float wrapped = x - std::floor(x / 360.0f) * 360.0f;
  return std::clamp(wrapped, 0.0f, 360.0f);
}

float Channel(float m1, float m2, float hue) {
  hue = WrapDegrees(hue);
  if (hue < 60.0f) return m1 + (m2 - m1) * hue / 60.0f;
  if (hue < 180.0f) return m2;
  if (hue < 240.0f) return m1 + (m2 - m1) * (240.0f - hue) / 60.0f;
  return m1;
}

float HueSector(Engine::Color c, float cmax, float delta) {
  if (c.r == cmax) return (c.g - c.b) / delta;
  if (c.g == cmax) return 2.0f + (c.b - c.r) / delta;
  if (c.b == cmax) return 4.0f + (c.r - c.g) / delta;
  return 0.0f;
}

}  // namespace

HSLColor HSLColor::FromRGBA(Engine::Color c) {
  const float cmin = std::min({c.r, c.g, c.b});
  const float cmax = std::max({c.r, c.g, c.b});
  HSLColor out(0, 0, (cmin + cmax) / 2.0f, c.a);
  // Greys leave here with hue and saturation 0, since delta would be 0 and is a divisor below.
  if (cmin == cmax) return out;
  const float delta = cmax - cmin;
  out.s = out.l <= 0.5f ? delta / (cmax + cmin) : delta / (2.0f - (cmax + cmin));
  out.h = WrapDegrees(HueSector(c, cmax, delta) * 60.0f);
  return out;
}

Engine::Color HSLColor::ToRGBA() const {
  const float m2 = l <= 0.5f ? l * (1.0f + s) : l + s - l * s;
  const float m1 = 2.0f * l - m2;
  if (s == 0.0f) return {l, l, l, a};
  return {Channel(m1, m2, h + 120.0f), Channel(m1, m2, h), Channel(m1, m2, h - 120.0f), a};
}
