/*
 * Finds launch velocities by writing the aiming condition as a polynomial in flight time and
 * keeping positive real roots, except for a standing target, where closed formulas suffice. The
 * quartic solver leans on the cubic and quadratic ones. Each solver fills its outputs with NaN
 * before storing roots, so a caller can go by the returned count or by the NaN slots. The two
 * lateral solvers fix the horizontal part first and let one helper derive gravity and vertical
 * speed.
 */
#include "util/BallisticTrajectory.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kThird = 0.3333333333333333;
constexpr double kPiThird = 1.0471975511965976;

Engine::Vector3 Horizontal(Engine::Vector3 v) { return {v.x, 0, v.z}; }

// The gravity and vertical launch speed that take an arc from height a through b at half the
// flight time to c at time t.
void ArcThroughPeak(float a, float b, float c, float t, Engine::Vector3& fire_velocity, float& gravity) {
  // With a = 0, b = 5, c = 0 and t = 2, gravity is 40 / 4 = 10 and the vertical speed 20 / 2 = 10.
  gravity = -4 * (a - 2 * b + c) / (t * t);
  fire_velocity.y = -(3 * a - 4 * b + c) / t;
}

}  // namespace

bool BallisticTrajectory::IsZero(double d) { return d > -EPS && d < EPS; }

double BallisticTrajectory::GetCubicRoot(double value) {
  if (value > 0.0) return std::pow(value, kThird);
  if (value < 0.0) return -std::pow(-value, kThird);
  return 0.0;
}

int BallisticTrajectory::SolveQuadric(double c0, double c1, double c2, double& s0, double& s1) {
  s0 = kNaN;
  s1 = kNaN;
  // Normal form x² + 2px + q, so c0 must not be zero. For x² − 5x + 6, p = −2.5 and D = 0.25,
  // giving 3 and 2.
  const double p = c1 / (2 * c0);
  const double q = c2 / c0;
  const double D = p * p - q;
  if (IsZero(D)) {
    s0 = -p;
    return 1;
  }
  if (D < 0) return 0;
  const double root = std::sqrt(D);
  s0 = root - p;
  s1 = -root - p;
  return 2;
}

// Substituting x = y − A/3 removes the square term and leaves y³ + 3py + 2q = 0; the sign of D
// tells how many real roots exist.
int BallisticTrajectory::SolveCubic(double c0, double c1, double c2, double c3, double& s0, double& s1, double& s2) {
  s0 = kNaN;
  s1 = kNaN;
  s2 = kNaN;
  const double A = c1 / c0;
  const double B = c2 / c0;
  const double C = c3 / c0;
  const double sqA = A * A;
  const double p = kThird * (-kThird * sqA + B);
  const double q = 0.5 * (0.07407407407407407 * A * sqA - kThird * A * B + C);
  const double cbP = p * p * p;
  const double D = q * q + cbP;
  int num = 0;
  if (IsZero(D)) {
    if (IsZero(q)) {
      s0 = 0;
      num = 1;
    } else {
      // A single root 2u and a double root −u, which is reported once: y³ − 3y + 2 gives −2 and 1.
      const double u = GetCubicRoot(-q);
      s0 = 2 * u;
      s1 = -u;
      num = 2;
    }
  } else if (D < 0) {
    // D < 0 forces p below zero, so both square roots are real. x³ − 6x² + 11x − 6 has p = −1/3
    // and q = 0, giving 1, 0 and −1 here and 3, 2 and 1 after the shift.
    const double phi = std::acos(-q / std::sqrt(-cbP)) / 3;
    const double t = 2 * std::sqrt(-p);
    s0 = t * std::cos(phi);
    s1 = -t * std::cos(phi + kPiThird);
    s2 = -t * std::cos(phi - kPiThird);
    num = 3;
  } else {
    const double root = std::sqrt(D);
    s0 = GetCubicRoot(root - q) - GetCubicRoot(root + q);
    num = 1;
  }
  const double sub = kThird * A;
  if (num > 0) s0 -= sub;
  if (num > 1) s1 -= sub;
  if (num > 2) s2 -= sub;
  return num;
}

// With x = y − A/4 the cubic term goes, and y⁴ + py² + qy + r is split into two quadratics.
int BallisticTrajectory::SolveQuartic(double c0, double c1, double c2, double c3, double c4, double& s0, double& s1,
                                      double& s2, double& s3) {
  s0 = kNaN;
  s1 = kNaN;
  s2 = kNaN;
  s3 = kNaN;
  const double A = c1 / c0;
  const double B = c2 / c0;
  const double C = c3 / c0;
  const double D = c4 / c0;
  const double sqA = A * A;
  const double p = -0.375 * sqA + B;
  const double q = 0.125 * sqA * A - 0.5 * A * B + C;
  const double r = -0.01171875 * sqA * sqA + 0.0625 * sqA * B - 0.25 * A * C + D;
  int num = 0;
  if (IsZero(r)) {
    // y·(y³ + p·y + q) = 0; the root y = 0 is left out.
    num = SolveCubic(1, 0, p, q, s0, s1, s2);
  } else {
    double z = kNaN, unused1 = kNaN, unused2 = kNaN;
    SolveCubic(1, -0.5 * p, -r, 0.5 * r * p - 0.125 * q * q, z, unused1, unused2);
    double u = z * z - r;
    double v = 2 * z - p;
    // Values within EPS count as zero, so a slightly negative rounding result does not end the
    // solve.
    if (IsZero(u)) u = 0;
    else if (u > 0) u = std::sqrt(u);
    else return 0;
    if (IsZero(v)) v = 0;
    else if (v > 0) v = std::sqrt(v);
    else return 0;
    // The sign of v follows q so that the product of both quadratics restores the linear term. For
    // y⁴ − 5y² + 4, z = 2, u = 0 and v = 3 give −1 and −2, then 2 and 1.
    num = SolveQuadric(1, q < 0 ? -v : v, z - u, s0, s1);
    const double b = q < 0 ? v : -v;
    const double c = z + u;
    if (num == 0) num += SolveQuadric(1, b, c, s0, s1);
    else if (num == 1) num += SolveQuadric(1, b, c, s1, s2);
    else num += SolveQuadric(1, b, c, s2, s3);
  }
  const double sub = 0.25 * A;
  if (num > 0) s0 -= sub;
  if (num > 1) s1 -= sub;
  if (num > 2) s2 -= sub;
  if (num > 3) s3 -= sub;
  return num;
}

float BallisticTrajectory::ballistic_range(float speed, float gravity, float initial_height) {
  constexpr float c = 0.70710677f;
  const float vc = speed * c;
  return vc / gravity * (vc + std::sqrt(vc * vc + 2 * gravity * initial_height));
}

int BallisticTrajectory::solve_ballistic_arc(Engine::Vector3 proj_pos, float proj_speed, Engine::Vector3 target,
                                             float gravity, Engine::Vector3& s0, Engine::Vector3& s1) {
  s0 = Engine::Vector3::zero();
  s1 = Engine::Vector3::zero();
  const Engine::Vector3 diff = target - proj_pos;
  const Engine::Vector3 diffXZ = Horizontal(diff);
  const float x = diffXZ.magnitude();
  const float y = diff.y;
  const float speed2 = proj_speed * proj_speed;
  const float speed4 = speed2 * speed2;
  const float gx = gravity * x;
  // At speed 10, gravity 10 and a level target 6 away this is 6400, its root 80, and the angles
  // are about 18.4° and 71.6°; a negative value means out of reach.
  float root = speed4 - gravity * (gravity * x * x + 2 * y * speed2);
  if (root < 0) return 0;
  root = std::sqrt(root);
  // atan2 also copes with a target straight above, where gx is 0 and both angles are 90°.
  const float low = std::atan2(speed2 - root, gx);
  const float high = std::atan2(speed2 + root, gx);
  const int count = low != high ? 2 : 1;
  const Engine::Vector3 ground = diffXZ.normalized();
  s0 = (ground * std::cos(low) + Engine::Vector3::up() * std::sin(low)) * proj_speed;
  if (count > 1) s1 = (ground * std::cos(high) + Engine::Vector3::up() * std::sin(high)) * proj_speed;
  return count;
}

int BallisticTrajectory::solve_ballistic_arc(Engine::Vector3 proj_pos, float proj_speed, Engine::Vector3 target_pos,
                                             Engine::Vector3 target_velocity, float gravity, Engine::Vector3& s0,
                                             Engine::Vector3& s1) {
  s0 = Engine::Vector3::zero();
  s1 = Engine::Vector3::zero();
  const double H = static_cast<double>(target_pos.x) - proj_pos.x;
  const double K = static_cast<double>(target_pos.y) - proj_pos.y;
  const double J = static_cast<double>(target_pos.z) - proj_pos.z;
  const double P = target_velocity.x;
  const double Q = target_velocity.y;
  const double R = target_velocity.z;
  const double S = proj_speed;
  const double L = -0.5 * gravity;
  double times[4];
  // The launch velocity is the needed displacement over t; setting its length to S and multiplying
  // by t² gives this quartic, which needs a nonzero gravity.
  SolveQuartic(L * L, -2 * Q * L, Q * Q - 2 * K * L - S * S + P * P + R * R, 2 * K * Q + 2 * H * P + 2 * J * R,
               K * K + H * H + J * J, times[0], times[1], times[2], times[3]);
  // Ascending, NaN before every number.
  std::sort(std::begin(times), std::end(times), [](double a, double b) {
    // std::sort needs a strict weak ordering, which plain < does not give once NaN is present.
    if (std::isnan(a)) return !std::isnan(b);
    if (std::isnan(b)) return false;
    return a < b;
  });
  Engine::Vector3* out[2] = {&s0, &s1};
  int found = 0;
  for (const double t : times) {
    if (found == 2) break;
    // Unused slots and hits at or before the launch are skipped, which also avoids dividing by
    // zero.
    if (std::isnan(t) || t <= 0) continue;
    *out[found++] = {static_cast<float>((H + P * t) / t), static_cast<float>((K + Q * t - L * t * t) / t),
                     static_cast<float>((J + R * t) / t)};
  }
  return found;
}

bool BallisticTrajectory::solve_ballistic_arc_lateral(Engine::Vector3 proj_pos, float lateral_speed,
                                                      Engine::Vector3 target_pos, float max_height,
                                                      Engine::Vector3& fire_velocity, float& gravity) {
  fire_velocity = Engine::Vector3::zero();
  gravity = std::numeric_limits<float>::quiet_NaN();
  const Engine::Vector3 diffXZ = Horizontal(target_pos - proj_pos);
  const float lateralDist = diffXZ.magnitude();
  if (lateralDist == 0) return false;
  const float time = lateralDist / lateral_speed;
  fire_velocity = diffXZ.normalized() * lateral_speed;
  ArcThroughPeak(proj_pos.y, max_height, target_pos.y, time, fire_velocity, gravity);
  return true;
}

bool BallisticTrajectory::solve_ballistic_arc_lateral(Engine::Vector3 proj_pos, float lateral_speed,
                                                      Engine::Vector3 target, Engine::Vector3 target_velocity,
                                                      float max_height_offset, Engine::Vector3& fire_velocity,
                                                      float& gravity, Engine::Vector3& impact_point) {
  fire_velocity = Engine::Vector3::zero();
  impact_point = Engine::Vector3::zero();
  gravity = 0;
  const Engine::Vector3 velXZ = Horizontal(target_velocity);
  const Engine::Vector3 diffXZ = Horizontal(target - proj_pos);
  double t0 = kNaN, t1 = kNaN;
  // The horizontal distance to the moving target must equal lateral_speed · t; both sides are
  // squared. A target 10 ahead fleeing at 5, chased at 10, gives −75t² + 100t + 100 = 0, so t is 2
  // or −2/3.
  const int n = SolveQuadric(Engine::Vector3::Dot(velXZ, velXZ) - lateral_speed * lateral_speed,
                             2.0f * Engine::Vector3::Dot(diffXZ, velXZ), Engine::Vector3::Dot(diffXZ, diffXZ), t0, t1);
  const bool valid0 = n > 0 && t0 > 0;
  const bool valid1 = n > 1 && t1 > 0;
  if (!valid0 && !valid1) return false;
  float t = 0;
  if (valid0 && valid1) t = std::min(static_cast<float>(t0), static_cast<float>(t1));
  else t = static_cast<float>(valid0 ? t0 : t1);
  impact_point = target + target_velocity * t;
  fire_velocity = Horizontal(impact_point - proj_pos).normalized() * lateral_speed;
  ArcThroughPeak(proj_pos.y, std::max(proj_pos.y, impact_point.y) + max_height_offset, impact_point.y, t,
                 fire_velocity, gravity);
  return true;
}
