/*
 * Evaluates a chain of cubic curves by parameter and finds positions by distance along straight
 * pieces between samples. GetPoint and GetDirection both ask Locate for four control points and a
 * local parameter, then carry the result into world space. UpdateSamplePoints fills samplePoints
 * through GetPoint; GetTotalDistance sums them and GetPointAtDistance walks them. The distance
 * lookups read only those stored samples, so UpdateSamplePoints has to run again after the control
 * points or the transform change.
 */
#include "util/scene/BezierSpline.h"

#include <algorithm>
#include <cmath>

#include "engine/Transform.h"

using Engine::Vector3;
using Engine::Vector4;

namespace {

Vector3 Cubic(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float u) {
  const float v = 1 - u;
  return p0 * (v * v * v) + p1 * (3 * v * v * u) + p2 * (3 * v * u * u) + p3 * (u * u * u);
}

Vector3 CubicDerivative(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float u) {
  const float v = 1 - u;
  return (p1 - p0) * (3 * v * v) + (p2 - p1) * (6 * v * u) + (p3 - p2) * (3 * u * u);
}

// Zero for vectors no longer than 0.00001.
Vector4 Normalised(Vector4 v) {
  // The length covers all four components, so a difference in stored distance (w) shortens the x,
  // y, z part of the result.
  const float m = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z + v.w * v.w);
  if (m <= 1e-5f) return {0, 0, 0, 0};
  return {v.x / m, v.y / m, v.z / m, v.w / m};
}

}  // namespace

// With 7 points (two curves), t = 0.75 scales to 1.5: curve 1, u = 0.5, index 3, so points 3 to 6
// are used. t = 1 is handled apart because scaling would give curve 2, past the end. Callers read
// four points from index on, so at least four must exist.
void BezierSpline::Locate(float t, size_t& index, float& u) const {
  if (t >= 1) {
    u = 1;
    index = points.size() - 4;
    return;
  }
  const float scaled = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(CurveCount());
  const int i = static_cast<int>(scaled);
  u = scaled - static_cast<float>(i);
  index = static_cast<size_t>(i) * 3;
}

Vector3 BezierSpline::GetPoint(float t) const {
  size_t i = 0;
  float u = 0;
  Locate(t, i, u);
  const Vector3 local = Cubic(points[i], points[i + 1], points[i + 2], points[i + 3], std::clamp(u, 0.0f, 1.0f));
  return transform()->TransformPoint(local);
}

Vector3 BezierSpline::GetDirection(float t) const {
  size_t i = 0;
  float u = 0;
  Locate(t, i, u);
  const Vector3 d = CubicDerivative(points[i], points[i + 1], points[i + 2], points[i + 3], std::clamp(u, 0.0f, 1.0f));
  // Subtracting the position takes the translation out again and leaves the derivative rotated and
  // scaled into world space.
  const Vector3 v = transform()->TransformPoint(d) - transform()->position();
  return v.magnitude() <= 1e-5f ? Vector3::zero() : v / v.magnitude();
}

float BezierSpline::GetTotalDistance() const {
  float total = 0;
  for (const Vector4& s : samplePoints) total += s.w;
  return total;
}

Vector3 BezierSpline::GetPointAtDistance(float distance) const {
  if (samplePoints.empty()) return Vector3::zero();
  const size_t n = samplePoints.size();
  const Vector3 first(samplePoints[0].x, samplePoints[0].y, samplePoints[0].z);
  // A path without length (or an endless distance) would never end the walk below; whole laps
  // are taken off at once so that a very short path does not walk lap after lap.
  const float total = GetTotalDistance();
  if (distance > 0 && (!(total > 0) || !std::isfinite(distance))) return first;
  if (distance > total) {
    // With a total of 10, a distance of 25 becomes 5, and 20 becomes 0 and then 10.
    distance = std::fmod(distance, total);
    if (distance == 0) distance = total;  // a whole number of laps ends where one lap does
  }
  size_t i = 0;
  // With pieces of 2 and 3, a distance of 4 stops at sample 1 with 2 left over. The index wraps so
  // that a remainder left by rounding cannot run past the last sample. A negative distance skips
  // the loop and extends the first piece backwards.
  while (distance > samplePoints[i].w) {
    distance -= samplePoints[i].w;
    i = (i + 1) % n;
  }
  const Vector4 here = samplePoints[i];
  const Vector4 dir = Normalised(samplePoints[(i + 1) % n] - here);
  return Vector3(here.x, here.y, here.z) + Vector3(dir.x, dir.y, dir.z) * distance;
}

void BezierSpline::UpdateSamplePoints() {
  const int n = CurveCount() * kSamplesPerCurve;
  samplePoints.assign(static_cast<size_t>(n), Vector4{});
  for (int i = 0; i < n; ++i) {
    const Vector3 p = GetPoint(static_cast<float>(i) / static_cast<float>(n));
    samplePoints[static_cast<size_t>(i)] = Vector4{p.x, p.y, p.z, 0};
  }
  // Distances need both neighbours in place, hence the second pass; the last sample keeps the 0
  // from the first.
  for (size_t i = 0; i + 1 < samplePoints.size(); ++i) {
    const Vector4 a = samplePoints[i], b = samplePoints[i + 1];
    samplePoints[i].w = Vector3::Distance(Vector3(a.x, a.y, a.z), Vector3(b.x, b.y, b.z));
  }
}
