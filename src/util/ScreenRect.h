/*
 * Constructors store the bounds exactly as given, and both queries then treat each axis
 * separately. Callers must keep each minimum at or below its maximum; with reversed bounds
 * Contains is false for every point.
 */
#pragma once
// A rectangle in screen pixels (edges included) with containment and clamping.
#include "engine/Math.h"

class ScreenRect {
 public:
  float xMin = 0, xMax = 0, yMin = 0, yMax = 0;
  ScreenRect() = default;
  ScreenRect(float xMin_, float xMax_, float yMin_, float yMax_) : xMin(xMin_), xMax(xMax_), yMin(yMin_), yMax(yMax_) {}
  ScreenRect(Engine::Vector2 bottomLeft, Engine::Vector2 topRight)
      : xMin(bottomLeft.x), xMax(topRight.x), yMin(bottomLeft.y), yMax(topRight.y) {}

  bool Contains(Engine::Vector2 p) const { return xMin <= p.x && p.x <= xMax && yMin <= p.y && p.y <= yMax; }
  Engine::Vector2 Clamp(Engine::Vector2 p) const { return {ClampOne(p.x, xMin, xMax), ClampOne(p.y, yMin, yMax)}; }

 private:
  // NaN fails both comparisons and comes back unchanged.
  static float ClampOne(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
};
