/*
 * Implements interpolation, angle, vector and rotation maths in single precision, with angles in
 * degrees unless a parameter says radians. The 2D smoothing runs through the 3D one, and turning
 * one vector towards another is built on quaternions. Several routines test for near-zero lengths
 * before dividing and return a fixed result instead. Smoothing calls hand their velocity back
 * through a reference, so the caller must keep that value from one step to the next.
 */
#include "engine/Math.h"

#include <algorithm>

#include "engine/Time.h"

namespace Engine {

namespace {
float Wrap360(float deg) {
  // fmod keeps the sign of its input: -450 gives -90, which then becomes 270.
  deg = std::fmod(deg, 360.0f);
  return deg < 0 ? deg + 360.0f : deg;
}

// Any unit vector at right angles to v (v non-zero).
Vector3 AnyPerpendicular(Vector3 v) {
  Vector3 p = Vector3::Cross(Vector3::right(), v);
  if (p.sqrMagnitude() < 1e-6f) p = Vector3::Cross(Vector3::up(), v);
  return p.normalized();
}
}  // namespace

// ---- scalars ----

bool Mathf::Approximately(float a, float b) {
  // The tolerance scales with the larger magnitude, about 0.001 around 1000; the Epsilon term
  // takes over near zero, where a relative one would shrink to nothing.
  return std::fabs(b - a) < Max(1e-6f * Max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}

// Floor rather than fmod makes negatives wrap upwards: -30 with length 360 gives -30 + 360 = 330.
// The clamp absorbs rounding; length must not be zero.
float Mathf::Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }

float Mathf::PingPong(float t, float length) {
  // Folds a ramp of twice the length: t = 4 with length 3 gives 3 - |4 - 3| = 2.
  t = Repeat(t, length * 2.0f);
  return length - std::fabs(t - length);
}

float Mathf::SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  t = -2.0f * t * t * t + 3.0f * t * t;
  return to * t + from * (1.0f - t);
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

float Mathf::DeltaAngle(float current, float target) {
  // The short way round, above -180 and up to 180: from 350 to 10 gives 20, from 10 to 350 gives
  // 340 - 360 = -20.
  float d = Repeat(target - current, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  return d;
}

float Mathf::LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
  const float d = DeltaAngle(current, target);
  if (-maxDelta < d && d < maxDelta) return target;
  // Measures the goal from current, so the result can leave 0..360: 350 towards 30 by 15 gives
  // 365.
  return MoveTowards(current, current + d, maxDelta);
}

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
  // The floor keeps omega finite when smoothTime is zero or negative.
  smoothTime = Max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // A critically damped spring, with decay approximating exp(-x). For smoothTime 1 and deltaTime
  // 0.5, x is 1 and decay 1 / 2.715 = 0.368. From 0 at rest towards 10, change and temp are both
  // -10, so the output is 10 - 20 * 0.368 = 2.63 and the velocity 7.37.
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float originalTarget = target;
  // Limiting the distance caps the speed: the spring then aims at a point nearer than the real
  // target, which is kept for the overshoot test.
  const float maxChange = maxSpeed * smoothTime;
  const float change = Clamp(current - target, -maxChange, maxChange);
  target = current - change;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // True when the output has passed the target from either side; it then lands on the target and
  // the velocity drops to zero.
  if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
    output = originalTarget;
    velocity = deltaTime > 0.0f ? (output - originalTarget) / deltaTime : 0.0f;
  }
  return output;
}

float Mathf::SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                             float deltaTime) {
  // Aims at the angle equivalent to target that lies nearest to current, so the motion takes the
  // short way round.
  return SmoothDamp(current, current + DeltaAngle(current, target), velocity, smoothTime, maxSpeed, deltaTime);
}

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed) {
  return SmoothDamp(current, target, velocity, smoothTime, maxSpeed, Time::deltaTime());
}

float Mathf::SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed) {
  return SmoothDampAngle(current, target, velocity, smoothTime, maxSpeed, Time::deltaTime());
}

// In the default rounding mode halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4.
int Mathf::RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }

int Mathf::NextPowerOfTwo(int v) {
  if (v <= 1) return 1;
  // The bound stops the shift before it overflows int, so anything above 2^30 gives 2^30.
  int p = 1;
  while (p < v && p < (1 << 30)) p <<= 1;
  return p;
}

int Mathf::ClosestPowerOfTwo(int v) {
  const int next = NextPowerOfTwo(v);
  const int prev = next >> 1;
  // Ties go up: 6 lies 2 from both 4 and 8 and gives 8, while 5 gives 4. For v up to 1, prev is 0
  // and is ruled out.
  return (prev > 0 && v - prev < next - v) ? prev : next;
}

// The sRGB curve, linear near black; negative input takes that branch too, which keeps pow from a
// negative base.
float Mathf::GammaToLinearSpace(float v) {
  if (v <= 0.04045f) return v / 12.92f;
  return std::pow((v + 0.055f) / 1.055f, 2.4f);
}

float Mathf::LinearToGammaSpace(float v) {
  if (v <= 0.0031308f) return v * 12.92f;
  return 1.055f * std::pow(v, 1.0f / 2.4f) - 0.055f;
}

// ---- Vector2 ----

float Vector2::Angle(Vector2 from, Vector2 to) {
  const float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
  if (denom < 1e-15f) return 0.0f;
  // Rounding can push the cosine just past 1, for which acos gives NaN, hence the clamp.
  return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

float Vector2::SignedAngle(Vector2 from, Vector2 to) {
  // Positive when to lies counter-clockwise of from with y up: (1, 0) to (0, 1) gives 90.
  return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
}

Vector2 Vector2::ClampMagnitude(Vector2 v, float maxLength) {
  const float sq = v.sqrMagnitude();
  if (sq <= maxLength * maxLength) return v;
  return v * (maxLength / std::sqrt(sq));
}

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
  const Vector2 d = target - current;
  const float sq = d.sqrMagnitude();
  // A zero distance must return even for a negative step, or the last line would divide by zero;
  // other negative steps push away from the target.
  if (sq == 0.0f || (maxDistanceDelta >= 0.0f && sq <= maxDistanceDelta * maxDistanceDelta)) return target;
  return current + d * (maxDistanceDelta / std::sqrt(sq));
}

Vector2 Vector2::SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime, float maxSpeed,
                            float deltaTime) {
  Vector3 v{velocity};
  const Vector3 r = Vector3::SmoothDamp(Vector3{current}, Vector3{target}, v, smoothTime, maxSpeed, deltaTime);
  velocity = Vector2{v};
  return Vector2{r};
}

Vector2 Vector2::SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime, float maxSpeed) {
  return SmoothDamp(current, target, velocity, smoothTime, maxSpeed, Time::deltaTime());
}

// ---- Vector3 ----

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float maxSpeed) {
  return SmoothDamp(current, target, velocity, smoothTime, maxSpeed, Time::deltaTime());
}

float Vector3::Angle(Vector3 from, Vector3 to) {
  const float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
  if (denom < 1e-15f) return 0.0f;
  return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
  return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) {
  const float sq = onNormal.sqrMagnitude();
  if (sq < 1.1754944e-38f) return zero();
  // Dividing by the squared length lets onNormal have any length: (3, 4, 0) onto (2, 0, 0) gives 6
  // / 4 * 2 = 3 along x.
  return onNormal * (Dot(v, onNormal) / sq);
}

Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 planeNormal) { return v - Project(v, planeNormal); }

Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
  const float sq = v.sqrMagnitude();
  if (sq <= maxLength * maxLength) return v;
  return v * (maxLength / std::sqrt(sq));
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
  const Vector3 d = target - current;
  const float sq = d.sqrMagnitude();
  if (sq == 0.0f || (maxDistanceDelta >= 0.0f && sq <= maxDistanceDelta * maxDistanceDelta)) return target;
  return current + d * (maxDistanceDelta / std::sqrt(sq));
}

Vector3 Vector3::SlerpUnclamped(Vector3 a, Vector3 b, float t) {
  const float ma = a.magnitude();
  const float mb = b.magnitude();
  // Length and direction blend separately: (2, 0, 0) to (0, 4, 0) at 0.5 gives length 3 at 45
  // degrees.
  const float length = ma + (mb - ma) * t;
  if (ma < 1e-6f || mb < 1e-6f) return LerpUnclamped(a, b, t);
  const Vector3 na = a / ma;
  const Vector3 nb = b / mb;
  const float dot = Mathf::Clamp(Dot(na, nb), -1.0f, 1.0f);
  const float angle = std::acos(dot);
  if (angle < 1e-6f) return na * length;
  Vector3 axis = Cross(na, nb);
  // Opposite vectors have no usable cross product to turn about; any perpendicular gives a valid
  // half turn.
  if (axis.sqrMagnitude() < 1e-12f) axis = AnyPerpendicular(na);
  const Quaternion turn = Quaternion::AngleAxis(angle * t * Mathf::Rad2Deg, axis);
  return (turn * na).normalized() * length;
}

Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector3 Vector3::RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta, float maxMagnitudeDelta) {
  const float mc = current.magnitude();
  const float mt = target.magnitude();
  if (mc < 1e-6f || mt < 1e-6f) return MoveTowards(current, target, maxMagnitudeDelta);
  const Vector3 nc = current / mc;
  const Vector3 nt = target / mt;
  const float angle = std::acos(Mathf::Clamp(Dot(nc, nt), -1.0f, 1.0f));
  const float length = Mathf::MoveTowards(mc, mt, maxMagnitudeDelta);
  // Within reach the exact target direction is taken; the length may still lag behind, as it has
  // its own limit.
  if (angle <= maxRadiansDelta || angle < 1e-6f) return nt * length;
  Vector3 axis = Cross(nc, nt);
  if (axis.sqrMagnitude() < 1e-12f) axis = AnyPerpendicular(nc);
  const Quaternion turn = Quaternion::AngleAxis(maxRadiansDelta * Mathf::Rad2Deg, axis);
  return (turn * nc).normalized() * length;
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float maxSpeed,
                            float deltaTime) {
  smoothTime = Mathf::Max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const Vector3 originalTarget = target;
  // Clamps the vector as a whole, so the speed limit keeps its direction.
  const Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
  target = current - change;
  const Vector3 temp = (velocity + change * omega) * deltaTime;
  velocity = (velocity - temp * omega) * decay;
  Vector3 output = target + (change + temp) * decay;
  // A positive dot product means the output lies beyond the target as seen from current.
  if (Dot(originalTarget - current, output - originalTarget) > 0.0f) {
    output = originalTarget;
    velocity = deltaTime > 0.0f ? (output - originalTarget) / deltaTime : zero();
  }
  return output;
}

// ---- Vector4 ----

Vector4 Vector4::MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta) {
  const Vector4 d = target - current;
  const float sq = d.sqrMagnitude();
  if (sq == 0.0f || (maxDistanceDelta >= 0.0f && sq <= maxDistanceDelta * maxDistanceDelta)) return target;
  return current + d * (maxDistanceDelta / std::sqrt(sq));
}

// ---- Quaternion ----

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
  const Quaternion qx = AngleAxis(xDeg, Vector3::right());
  const Quaternion qy = AngleAxis(yDeg, Vector3::up());
  const Quaternion qz = AngleAxis(zDeg, Vector3::forward());
  // The rightmost factor acts first: z, then x, then y. eulerAngles relies on this order.
  return qy * qx * qz;
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  const Vector3 n = axis.normalized();
  const float half = degrees * Mathf::Deg2Rad * 0.5f;
  const float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  const Vector3 f = forward.normalized();
  if (f.sqrMagnitude() == 0.0f) return identity();
  Vector3 r = Vector3::Cross(up, f);
  if (r.sqrMagnitude() < 1e-12f) {
    // Looking along up: turn about the world's right axis instead.
    r = Vector3::Cross(f, Vector3::forward()).sqrMagnitude() < 1e-12f ? Vector3::right()
                                                                       : Vector3::Cross(Vector3::forward(), f);
    // Looking straight up gives a right vector along -x, straight down one along +x; the flip
    // makes both +x.
    if (Vector3::Dot(r, Vector3::right()) < 0) r = -r;
  }
  r = r.normalized();
  const Vector3 u = Vector3::Cross(f, r);
  // Rotation matrix with columns r, u, f to a quaternion.
  const float m00 = r.x, m01 = u.x, m02 = f.x;
  const float m10 = r.y, m11 = u.y, m12 = f.y;
  const float m20 = r.z, m21 = u.z, m22 = f.z;
  const float trace = m00 + m11 + m22;
  Quaternion q;
  // Picks a branch whose component is large enough to divide by, since s is four times that
  // component. The identity has trace 3, so s = 4 and w = 1.
  if (trace > 0.0f) {
    const float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return Normalize(q);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
  const Vector3 a = from.normalized();
  const Vector3 b = to.normalized();
  if (a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f) return identity();
  const float dot = Vector3::Dot(a, b);
  // For opposite vectors the formula below would give nearly all zeros, so a half turn about any
  // perpendicular is used.
  if (dot < -1.0f + 1e-6f) return AngleAxis(180.0f, AnyPerpendicular(a));
  const Vector3 c = Vector3::Cross(a, b);
  // The cross product and 1 + dot are in the ratio of the half angle's sine and cosine, so
  // normalising is all that remains. At right angles w becomes 1 / sqrt(2) = 0.707.
  return Normalize({c.x, c.y, c.z, 1.0f + dot});
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  // q and -q are the same rotation, hence the absolute value. Angles below roughly 0.16 degrees
  // then read as exactly 0, which RotateTowards tests before it divides.
  const float d = std::min(std::fabs(Dot(a, b)), 1.0f);
  return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Normalize(Quaternion q) {
  const float m = std::sqrt(Dot(q, q));
  if (m < 1e-30f) return identity();
  return {q.x / m, q.y / m, q.z / m, q.w / m};
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
  float d = Dot(a, b);
  // Negating b keeps its rotation but takes the shorter arc.
  if (d < 0.0f) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  float wa, wb;
  // sin(theta) nears zero here, so plain linear weights replace the division.
  if (d > 0.9995f) {
    wa = 1.0f - t;
    wb = t;
  } else {
    const float theta = std::acos(d);
    const float s = std::sin(theta);
    wa = std::sin((1.0f - t) * theta) / s;
    wb = std::sin(t * theta) / s;
  }
  return Normalize({a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
  t = Mathf::Clamp01(t);
  if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
  return Normalize({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
  const float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  // Turns by the fraction that fits the step: 30 of 90 degrees is t = 1/3.
  return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

void Quaternion::ToAngleAxis(float& degrees, Vector3& axis) const {
  Quaternion q = Normalize(*this);
  const float s = std::sqrt(Mathf::Max(0.0f, 1.0f - q.w * q.w));
  // A negative w gives more than 180 degrees: -0.707 gives 2 * 135 = 270.
  degrees = 2.0f * std::acos(Mathf::Clamp(q.w, -1.0f, 1.0f)) * Mathf::Rad2Deg;
  // s is the sine of the half angle; near zero no axis can be read, so a zero turn about right is
  // reported.
  if (s < 1e-6f) {
    axis = Vector3::right();
    degrees = 0.0f;
    return;
  }
  axis = Vector3{q.x / s, q.y / s, q.z / s};
}

Vector3 Quaternion::eulerAngles() const {
  // Inverse of Euler(): rotation order z, x, y.
  const float sinX = 2.0f * (w * x - y * z);
  float ex, ey, ez;
  // From about 89.2 degrees of x, the y and z turns share nearly the same axis, so z is set to 0
  // and y takes the whole turn.
  if (std::fabs(sinX) >= 0.9999f) {
    ex = std::copysign(90.0f, sinX);
    ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)) * Mathf::Rad2Deg;
    ez = 0.0f;
  } else {
    // asin keeps x within 90 degrees either side of zero, so Euler(100, 0, 0) reads back as (80,
    // 180, 180), the same rotation.
    ex = std::asin(sinX) * Mathf::Rad2Deg;
    ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y)) * Mathf::Rad2Deg;
    ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z)) * Mathf::Rad2Deg;
  }
  return {Wrap360(ex), Wrap360(ey), Wrap360(ez)};
}

}  // namespace Engine
