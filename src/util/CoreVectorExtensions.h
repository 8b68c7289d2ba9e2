#pragma once
// Pure functions on the engine's float vectors: every read swizzle of two to four symbols (the
// source's component letters and the constants 0 and 1; names starting with a digit carry a
// leading underscore: x0z, _1zyx), copies with components replaced, and exact equality.
// Components are copied bit for bit, so NaN, infinities and −0 arrive unchanged.
#include "engine/Math.h"

class CoreVectorExtensions {
 public:
#include "util/CoreVectorSwizzles.inc"

  static constexpr Engine::Vector2 Clone(Engine::Vector2 a) { return a; }
  static constexpr Engine::Vector3 Clone(Engine::Vector3 a) { return a; }
  static constexpr Engine::Vector2 SetX(Engine::Vector2 a, float inX) { return {inX, a.y}; }
  static constexpr Engine::Vector2 SetY(Engine::Vector2 a, float inY) { return {a.x, inY}; }
  static constexpr Engine::Vector3 SetX(Engine::Vector3 a, float inX) { return {inX, a.y, a.z}; }
  static constexpr Engine::Vector3 SetY(Engine::Vector3 a, float inY) { return {a.x, inY, a.z}; }
  static constexpr Engine::Vector3 SetZ(Engine::Vector3 a, float inZ) { return {a.x, a.y, inZ}; }
  static constexpr Engine::Vector3 SetXY(Engine::Vector3 a, float inX, float inY) { return {inX, inY, a.z}; }
  static constexpr Engine::Vector3 SetXZ(Engine::Vector3 a, float inX, float inZ) { return {inX, a.y, inZ}; }
  static constexpr Engine::Vector3 SetYZ(Engine::Vector3 a, float inY, float inZ) { return {a.x, inY, inZ}; }
  // Plain IEEE equality per component: NaN is never equal, +0 equals −0.
  static constexpr bool IsEqual(Engine::Vector3 a, Engine::Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
};
