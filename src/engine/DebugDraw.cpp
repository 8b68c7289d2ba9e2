/*
 * Keeps the current matrix and the recorded shapes in one static state that all calls share. A
 * draw call appends a shape stamped with the matrix of that moment, so a later SetMatrix leaves
 * earlier shapes alone. Cubes and spheres go through Record; DrawLine fills its shape itself.
 */
#include "engine/DebugDraw.h"

namespace Engine {

namespace {

struct DebugDrawState {
  Matrix4x4 matrix = Matrix4x4::identity();
  std::vector<DebugDraw::Shape> shapes;
};

DebugDrawState& State() {
  static DebugDrawState state;
  return state;
}

}  // namespace

const Matrix4x4& DebugDraw::matrix() { return State().matrix; }

void DebugDraw::SetMatrix(const Matrix4x4& m) { State().matrix = m; }

void DebugDraw::DrawLine(Vector3 from, Vector3 to, Color color, float duration) {
#if KVRT_DEBUG_DRAW
  Shape s;
  s.kind = Kind::Line;
  s.matrix = State().matrix;
  // The ends are stored already transformed, so applying the shape's matrix to them again would
  // transform them twice.
  s.from = s.matrix.MultiplyPoint(from);
  s.to = s.matrix.MultiplyPoint(to);
  s.color = color;
  s.duration = duration;
  State().shapes.push_back(s);
#else
  (void)from, (void)to, (void)color, (void)duration;
#endif
}

void DebugDraw::DrawWireCube(Vector3 center, Vector3 size) { Record(Kind::WireCube, center, size, 0); }

void DebugDraw::DrawWireSphere(Vector3 center, float radius) { Record(Kind::WireSphere, center, Vector3(), radius); }

// Center, size and radius stay as given, to be read together with the stored matrix. Colour and
// duration keep their defaults.
void DebugDraw::Record(Kind kind, Vector3 center, Vector3 size, float radius) {
#if KVRT_DEBUG_DRAW
  Shape s;
  s.kind = kind;
  s.matrix = State().matrix;
  s.center = center;
  s.size = size;
  s.radius = radius;
  State().shapes.push_back(s);
#else
  (void)kind, (void)center, (void)size, (void)radius;
#endif
}

// Refers to the live list: later draws and Clear change it.
const std::vector<DebugDraw::Shape>& DebugDraw::recorded() { return State().shapes; }

void DebugDraw::Clear() {
  State().shapes.clear();
  State().matrix = Matrix4x4::identity();
}

}  // namespace Engine
