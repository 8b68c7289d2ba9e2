#pragma once
// Debug drawing for inspecting scenes: a current drawing matrix applied to everything drawn,
// lines (with a colour and a time to stay), a wire cube and a wire sphere. Nothing is rendered:
// the shapes are recorded in world space (the matrix applied) for tests and tools, and cleared
// with Clear. Builds with KVRT_DEBUG_DRAW 0 compile the calls out (they record nothing).
// Threads: main thread only.
#include <vector>

#include "engine/Color.h"
#include "engine/Math.h"
#include "engine/Matrix4x4.h"

#ifndef KVRT_DEBUG_DRAW
#define KVRT_DEBUG_DRAW 1
#endif

namespace Engine {

class DebugDraw {
 public:
  enum class Kind { Line, WireCube, WireSphere };
  struct Shape {
    Kind kind = Kind::Line;
    Vector3 from, to;    // a line's ends in world space
    Matrix4x4 matrix;    // the drawing matrix the shape was drawn under
    Vector3 center;      // cube and sphere, before the matrix
    Vector3 size;        // cube
    float radius = 0;    // sphere
    Color color = Color::white();
    float duration = 0;  // seconds a line stays
  };

  static const Matrix4x4& matrix();
  static void SetMatrix(const Matrix4x4& m);
  static void DrawLine(Vector3 from, Vector3 to, Color color = Color::white(), float duration = 0);
  static void DrawWireCube(Vector3 center, Vector3 size);
  static void DrawWireSphere(Vector3 center, float radius);
  // What was drawn since the last Clear, in order.
  static const std::vector<Shape>& recorded();
  // Forgets the shapes and resets the matrix to the identity.
  static void Clear();

 private:
  static void Record(Kind kind, Vector3 center, Vector3 size, float radius);
};

}  // namespace Engine
