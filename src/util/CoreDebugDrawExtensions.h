#pragma once
// Wire shapes drawn through the engine's debug drawing: cube, sphere, arcs and circles,
// cylinder, capsule and arrow. Every function but DrawArrow replaces the drawing matrix while it
// draws (absolutely, not combined) and puts the saved one back. A rotation of four zeros (the
// default) stands for no rotation. Arcs lie in the local XZ plane, start on +Z, turn towards +X
// in whole-degree steps (angle / segments rounded half to even) and end at the last step that
// does not pass the angle; their first line has zero length. A step that rounds to zero or less
// for an angle of zero or more is refused with a logged error (it would never end).
#include <cstdint>

#include "engine/Math.h"

namespace Engine {
struct Matrix4x4;
}

class CoreDebugDrawExtensions {
 public:
  static constexpr Engine::Quaternion kNoRotation{0, 0, 0, 0};

  static void DrawWireCube(Engine::Vector3 center, Engine::Vector3 size, Engine::Quaternion rotation = kNoRotation);
  static void DrawWireSphere(Engine::Vector3 center, float radius, Engine::Quaternion rotation = kNoRotation);
  static void DrawWireArc(Engine::Vector3 center, float radius, float angle, int32_t segments = 20,
                          Engine::Quaternion rotation = kNoRotation);
  // The arc around `center`, turned by the rotation about `centerOfRotation`.
  static void DrawWireArc(Engine::Vector3 center, float radius, float angle, int32_t segments,
                          Engine::Quaternion rotation, Engine::Vector3 centerOfRotation);
  static void DrawWireArc(const Engine::Matrix4x4& matrix, float radius, float angle, int32_t segments);
  static void DrawWireCircle(Engine::Vector3 center, float radius, int32_t segments = 20,
                             Engine::Quaternion rotation = kNoRotation);
  static void DrawWireCylinder(Engine::Vector3 center, float radius, float height,
                               Engine::Quaternion rotation = kNoRotation);
  // `height` is the full length, caps included.
  static void DrawWireCapsule(Engine::Vector3 center, float radius, float height,
                              Engine::Quaternion rotation = kNoRotation);
  static void DrawArrow(Engine::Vector3 from, Engine::Vector3 to, float arrowHeadLength = 0.25f,
                        float arrowHeadAngle = 20);
};
