/*
 * Draws wire shapes by saving the debug matrix, setting a pose, drawing in local coordinates and
 * restoring the saved matrix. The arc overloads, and the circle through them, share Arc, which
 * does the restoring for them. The cylinder and capsule are composed from the public arc
 * functions, which set their own matrix and then return to the one they found. The arrow works
 * directly on the points it is given and leaves the matrix alone.
 */
#include "util/CoreDebugDrawExtensions.h"

#include <cmath>
#include <string>

#include "core/logging/Dbg.h"
#include "engine/DebugDraw.h"
#include "engine/Matrix4x4.h"
#include "util/InvariantNumber.h"

using Engine::DebugDraw;
using Engine::Matrix4x4;
using Engine::Quaternion;
using Engine::Vector3;

namespace {

constexpr float kDegToRad = 0.017453292f;

// Four zeros are the default argument's marker and not a valid rotation, so they must be replaced
// before a matrix is built from them.
Quaternion OrIdentity(Quaternion q) {
  return q.x == 0 && q.y == 0 && q.z == 0 && q.w == 0 ? Quaternion::identity() : q;
}

Matrix4x4 Pose(Vector3 at, Quaternion q) { return Matrix4x4::TRS(at, OrIdentity(q), Vector3::one()); }

// Draws the arc under the current matrix, each point moved by `offset`; restores `saved`.
void Arc(float radius, float angle, int32_t segments, Vector3 offset, const Matrix4x4& saved) {
  // 360 in 20 segments gives 18 degrees and closes the circle; 90 in 20 gives 4.5, rounded to 4,
  // so that arc ends at 88.
  const float step = std::nearbyint(angle / static_cast<float>(segments));
  // With a step of zero or less the loop's angle would never pass the limit; 10 degrees in 20
  // segments is 0.5, rounded to 0. The negated test also catches NaN, as from 0 / 0. A negative
  // angle needs no guard because the loop then never starts.
  if (angle >= 0 && !(step > 0)) {
    Dbg::LogError("DrawWireArc: an angle of " + Invariant::ToString(angle) + " in " + Invariant::ToString(segments) +
                  " segments gives no step");
    DebugDraw::SetMatrix(saved);
    return;
  }
  // This is the point at angle 0, which the first pass computes again.
  Vector3 previous = Vector3(0, 0, radius) + offset;
  float a = 0;
  for (int k = 1; a <= angle; ++k) {
    const Vector3 point = Vector3(std::sin(a * kDegToRad) * radius, 0, std::cos(a * kDegToRad) * radius) + offset;
    DebugDraw::DrawLine(previous, point);
    previous = point;
    // The pass that draws point k - 1 prepares the angle of point k, so k starts at 1.
    a = static_cast<float>(k) * step;
  }
  DebugDraw::SetMatrix(saved);
}

}  // namespace

void CoreDebugDrawExtensions::DrawWireCube(Vector3 center, Vector3 size, Quaternion rotation) {
  const Matrix4x4 saved = DebugDraw::matrix();
  // The size goes into the matrix as scale, so a unit cube at the origin is all that needs
  // drawing.
  DebugDraw::SetMatrix(Matrix4x4::TRS(center, OrIdentity(rotation), size));
  DebugDraw::DrawWireCube(Vector3::zero(), Vector3::one());
  DebugDraw::SetMatrix(saved);
}

void CoreDebugDrawExtensions::DrawWireSphere(Vector3 center, float radius, Quaternion rotation) {
  const Matrix4x4 saved = DebugDraw::matrix();
  DebugDraw::SetMatrix(Pose(center, rotation));
  DebugDraw::DrawWireSphere(Vector3::zero(), radius);
  DebugDraw::SetMatrix(saved);
}

void CoreDebugDrawExtensions::DrawWireArc(Vector3 center, float radius, float angle, int32_t segments,
                                          Quaternion rotation) {
  // Must be read before SetMatrix, since Arc puts this value back on both of its exits.
  const Matrix4x4 saved = DebugDraw::matrix();
  DebugDraw::SetMatrix(Pose(center, rotation));
  Arc(radius, angle, segments, Vector3::zero(), saved);
}

void CoreDebugDrawExtensions::DrawWireArc(Vector3 center, float radius, float angle, int32_t segments,
                                          Quaternion rotation, Vector3 centerOfRotation) {
  const Matrix4x4 saved = DebugDraw::matrix();
  DebugDraw::SetMatrix(Pose(centerOfRotation, rotation));
  // The offset is added before the matrix rotates, so the whole arc swings around the pivot. With
  // the pivot at the origin, a centre of (0, 2, 0) and 90 degrees about Z, the arc's centre lands
  // at (-2, 0, 0).
  Arc(radius, angle, segments, center - centerOfRotation, saved);
}

void CoreDebugDrawExtensions::DrawWireArc(const Matrix4x4& matrix, float radius, float angle, int32_t segments) {
  const Matrix4x4 saved = DebugDraw::matrix();
  DebugDraw::SetMatrix(matrix);
  Arc(radius, angle, segments, Vector3::zero(), saved);
}

void CoreDebugDrawExtensions::DrawWireCircle(Vector3 center, float radius, int32_t segments, Quaternion rotation) {
  DrawWireArc(center, radius, 360, segments, rotation);
}

void CoreDebugDrawExtensions::DrawWireCylinder(Vector3 center, float radius, float height, Quaternion rotation) {
  const Matrix4x4 saved = DebugDraw::matrix();
  const float h = height * 0.5f;
  DebugDraw::SetMatrix(Pose(center, rotation));
  for (const Vector3 at : {Vector3(radius, 0, 0), Vector3(-radius, 0, 0), Vector3(0, 0, radius), Vector3(0, 0, -radius)})
    DebugDraw::DrawLine(at + Vector3(0, -h, 0), at + Vector3(0, h, 0));
  // The end centres are passed unrotated, with the cylinder's centre as pivot, so the offset
  // becomes (0, h, 0) and the rotation is applied once.
  DrawWireArc(center + Vector3::up() * h, radius, 360, 20, rotation, center);
  DrawWireArc(center + Vector3::down() * h, radius, 360, 20, rotation, center);
  DebugDraw::SetMatrix(saved);
}

void CoreDebugDrawExtensions::DrawWireCapsule(Vector3 center, float radius, float height, Quaternion rotation) {
  const Matrix4x4 saved = DebugDraw::matrix();
  // Resolved here because q is multiplied below: a product with four zeros is again four zeros,
  // which Pose would take for no rotation, losing the quarter turns.
  const Quaternion q = OrIdentity(rotation);
  DebugDraw::SetMatrix(Pose(center, q));
  // The caps take one radius at each end. Height 2 and radius 0.5 leave a cylinder of height 1,
  // whose ends lie 0.5 from the centre, the same as o below.
  DrawWireCylinder(center, radius, height - 2 * radius, q);
  const float o = height * 0.5f - radius;
  const Vector3 top = center + (q * Vector3::up()) * o;
  const Vector3 bottom = center + (q * Vector3::down()) * o;
  const Quaternion aboutForward = Quaternion::AngleAxis(90, Vector3::forward());
  const Quaternion aboutForwardBack = Quaternion::AngleAxis(-90, Vector3::forward());
  const Quaternion aboutUp = Quaternion::AngleAxis(90, Vector3::up());
  // A 180 degree arc bulges towards local +X. The quarter turn about Z points that bulge up, the
  // -90 one points it down, and aboutUp adds a second half circle at right angles to the first.
  DrawWireArc(Pose(top, q * aboutForward), radius, 180, 20);
  DrawWireArc(Pose(top, q * aboutUp * aboutForward), radius, 180, 20);
  DrawWireArc(Pose(bottom, q * aboutUp * aboutForwardBack), radius, 180, 20);
  DrawWireArc(Pose(bottom, q * aboutForwardBack), radius, 180, 20);
  DebugDraw::SetMatrix(saved);
}

void CoreDebugDrawExtensions::DrawArrow(Vector3 from, Vector3 to, float arrowHeadLength, float arrowHeadAngle) {
  DebugDraw::DrawLine(from, to);
  const Quaternion q = Quaternion::LookRotation(to - from, Vector3::up());
  // Local +Z runs along the arrow, so 180 degrees points back from the tip; an angle of 20 gives
  // 200 and 160, one head line on each side of the shaft.
  const Vector3 right = (q * Quaternion::Euler(0, 180 + arrowHeadAngle, 0)) * Vector3::forward();
  const Vector3 left = (q * Quaternion::Euler(0, 180 - arrowHeadAngle, 0)) * Vector3::forward();
  DebugDraw::DrawLine(to, to + right * arrowHeadLength);
  DebugDraw::DrawLine(to, to + left * arrowHeadLength);
}
