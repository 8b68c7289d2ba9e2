/*
 * Picks random points on a mesh's triangles and derives interior points from them.
 * GetRandomPointOnSurface does the main work, and both interior pickers blend its result with a
 * second point by a random factor. That makes interior points random but not evenly spread over
 * the volume.
 */
#include "util/scene/SelectRandomMeshPoints.h"

#include <vector>

#include "engine/Color.h"
#include "engine/DebugDraw.h"
#include "engine/Math.h"
#include "engine/Mesh.h"
#include "engine/Random.h"
#include "engine/Transform.h"

using Engine::Vector3;

namespace {

constexpr float kDebugSeconds = 10;

// Zero for vectors of length 1e-5 or less.
Vector3 Unit(Vector3 v) {
  const float m = v.magnitude();
  return m <= 1e-5f ? Vector3::zero() : v / m;
}

void DebugLine(const Engine::Transform& t, Vector3 from, Vector3 to, Engine::Color color) {
  Engine::DebugDraw::DrawLine(t.TransformPoint(from), t.TransformPoint(to), color, kDebugSeconds);
}

}  // namespace

Vector3 SelectRandomMeshPoints::GetRandomPointOnSurface(const Engine::Mesh& mesh, const Engine::Transform* debug) {
  const std::vector<int> tris = mesh.triangles();
  const std::vector<Vector3>& v = mesh.vertices();
  const int count = static_cast<int>(tris.size() / 3);
  if (count == 0) return Vector3::zero();
  // Three consecutive indices form a triangle, so pick 2 starts at index 6.
  const size_t first = static_cast<size_t>(Engine::Random::Range(0, count)) * 3;
  const Vector3 a = v[static_cast<size_t>(tris[first])];
  const Vector3 b = v[static_cast<size_t>(tris[first + 1])];
  const Vector3 c = v[static_cast<size_t>(tris[first + 2])];
  const float r1 = Engine::Random::value();
  const float r2 = Engine::Random::value();
  // p falls in the parallelogram spanned by AB and BC, of which the triangle is one half. It lies
  // in the triangle when r2 is not above r1.
  Vector3 p = a + (b - a) * r1 + (c - b) * r2;
  const Vector3 dirAC = Unit(c - a);
  const Vector3 dirAB = Unit(b - a);
  const Vector3 n = Unit(Vector3::Cross(dirAC, dirAB));
  // h lies in the triangle's plane, at right angles to AC and pointing towards b.
  const Vector3 h = Unit(Vector3::Cross(n, dirAC));
  // True when p is on or beyond AC, seen from b; turning it about the middle of AC brings it into
  // the triangle. With a (0,0,0), b (0,1,0), c (1,0,0), r1 = 0.25 and r2 = 0.75, p is
  // (0.75,-0.5,0) and becomes (0.25,0.5,0).
  if (Vector3::Dot(Unit(c - p), h) >= 0) {
    const Vector3 mirrored = a + c - p;
    if (debug != nullptr) DebugLine(*debug, p, mirrored, Engine::Color::red());
    p = mirrored;
  }
  if (debug != nullptr) {
    DebugLine(*debug, p, a, Engine::Color::cyan());
    DebugLine(*debug, p, b, Engine::Color::green());
    DebugLine(*debug, p, c, Engine::Color::blue());
  }
  return p;
}

Vector3 SelectRandomMeshPoints::GetRandomPointInsideConvex(const Engine::Mesh& mesh) {
  const Vector3 p = GetRandomPointOnSurface(mesh);
  const Vector3 q = GetRandomPointOnSurface(mesh);
  // In a convex mesh the segment between two surface points never leaves the body, so no inside
  // test is needed.
  return p + (q - p) * Engine::Random::value();
}

Vector3 SelectRandomMeshPoints::GetRandomPointInsideNonConvex(const Engine::Mesh& mesh, Vector3 seesAll) {
  const Vector3 p = GetRandomPointOnSurface(mesh);
  return seesAll + (p - seesAll) * Engine::Random::value();
}

Vector3 SelectRandomMeshPoints::GetCenterPoint(const Engine::Mesh& mesh) {
  const std::vector<Vector3>& v = mesh.vertices();
  if (v.empty()) return Vector3::zero();
  Vector3 sum = Vector3::zero();
  // Vertices count equally, so a position stored several times pulls the mean towards it.
  for (const Vector3& p : v) sum = sum + p;
  return sum / static_cast<float>(v.size());
}
