/*
 * Does the longer calculations for integer rectangles, boxes, planes and view frustums. The
 * functions work on plain values and keep no state; the ray tests return a hit flag and write a
 * distance along the ray.
 */
#include "engine/Geometry.h"

#include <algorithm>
#include <cmath>

#include "engine/Matrix4x4.h"

namespace Engine {

// Clamps both edges separately: x from 2 to 12 within 5 to 8 gives x 5, width 3, while 0 to 3
// gives x 5, width 0.
void RectInt::ClampToBounds(RectInt bounds) {
  const int x0 = std::clamp(xMin(), bounds.xMin(), bounds.xMax());
  const int y0 = std::clamp(yMin(), bounds.yMin(), bounds.yMax());
  const int x1 = std::clamp(xMax(), bounds.xMin(), bounds.xMax());
  const int y1 = std::clamp(yMax(), bounds.yMin(), bounds.yMax());
  *this = {x0, y0, x1 - x0, y1 - y0};
}

bool Bounds::Intersects(const Bounds& b) const {
  const Vector3 a0 = min(), a1 = max(), b0 = b.min(), b1 = b.max();
  return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
}

bool Bounds::Contains(Vector3 p) const {
  const Vector3 a = min(), b = max();
  return p.x >= a.x && p.x <= b.x && p.y >= a.y && p.y <= b.y && p.z >= a.z && p.z <= b.z;
}

Vector3 Bounds::ClosestPoint(Vector3 p) const {
  const Vector3 a = min(), b = max();
  return {std::clamp(p.x, a.x, b.x), std::clamp(p.y, a.y, b.y), std::clamp(p.z, a.z, b.z)};
}

// Intersects the ray's intervals on the three axes. From (0, 0, -5) along +z into a box from -1 to
// 1, x and y are parallel and inside, z gives 4 to 6, so the distance is 4.
bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
  const Vector3 a = min(), b = max();
  float tMin = -Mathf::Infinity, tMax = Mathf::Infinity;
  for (int i = 0; i < 3; ++i) {
    const float o = ray.origin[i], d = ray.direction[i];
    if (std::fabs(d) < 1e-12f) {
      if (o < a[i] || o > b[i]) {
        distance = 0;
        return false;
      }
      continue;
    }
    float t0 = (a[i] - o) / d, t1 = (b[i] - o) / d;
    // A negative direction meets the upper face first.
    if (t0 > t1) std::swap(t0, t1);
    tMin = std::max(tMin, t0);
    tMax = std::min(tMax, t1);
  }
  if (tMax < 0.0f || tMin > tMax) {
    distance = 0;
    return false;
  }
  distance = tMin > 0.0f ? tMin : 0.0f;
  return true;
}

// The distance uses the finished normal, which relies on normal being declared before distance.
Plane::Plane(Vector3 a, Vector3 b, Vector3 c)
    : normal(Vector3::Cross(b - a, c - a).normalized()), distance(-Vector3::Dot(normal, a)) {}

bool Plane::Raycast(const Ray& ray, float& enter) const {
  const float vdot = Vector3::Dot(ray.direction, normal);
  const float ndot = -Vector3::Dot(ray.origin, normal) - distance;
  if (std::fabs(vdot) < 1e-12f) {
    enter = 0.0f;
    return false;
  }
  // For a plane through the origin facing up and a ray from height 5 straight down, this is -5 /
  // -1 = 5.
  enter = ndot / vdot;
  return enter > 0.0f;
}

std::array<Plane, 6> GeometryUtility::CalculateFrustumPlanes(const Matrix4x4& m) {
  const Vector4 r0 = m.GetRow(0), r1 = m.GetRow(1), r2 = m.GetRow(2), r3 = m.GetRow(3);
  const Vector4 rows[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
  std::array<Plane, 6> planes;
  for (size_t i = 0; i < 6; ++i) {
    const Vector4 p = rows[i];
    const float len = Vector3{p.x, p.y, p.z}.magnitude();
    Plane& out = planes[i];
    // Dividing all four terms by the normal's length makes plane distances true lengths; a zero
    // normal would divide by zero and becomes a fixed plane instead.
    out.normal = len > 0.0f ? Vector3{p.x / len, p.y / len, p.z / len} : Vector3::up();
    out.distance = len > 0.0f ? p.w / len : 0.0f;
  }
  return planes;
}

}  // namespace Engine
