#pragma once
// A colour as hue (degrees, 0..360), saturation, lightness and alpha, to and from the engine's
// colour. A value type.
#include "engine/Color.h"

struct HSLColor {
  float h = 0, s = 0, l = 0, a = 0;

  HSLColor() = default;
  HSLColor(float hue, float saturation, float lightness, float alpha = 1.0f)
      : h(hue), s(saturation), l(lightness), a(alpha) {}
  explicit HSLColor(Engine::Color color) : HSLColor(FromRGBA(color)) {}

  static HSLColor FromRGBA(Engine::Color color);
  Engine::Color ToRGBA() const;
  explicit operator Engine::Color() const { return ToRGBA(); }
};
