#pragma once
// Closed-form firing solutions for projectiles under constant gravity: real roots of
// polynomials up to degree four (double precision) and, built on them, launch velocities for a
// fixed launch speed or a fixed horizontal speed against standing or moving targets
// (single-precision vectors). Gravity is always the positive magnitude of the downward
// acceleration; y is up. No state: every operation is static and safe from any thread.
//
// Root outputs start as NaN; only the first n are meaningful when n roots are reported. NaN
// stays NaN through the arithmetic (these sources must not be compiled with fast-math).
#include "engine/Math.h"

class BallisticTrajectory {
 public:
  static constexpr double EPS = 1e-9;

  // -EPS < d < EPS, strictly.
  static bool IsZero(double d);
  // Real cube root keeping the sign (the power 0.3333333333333333 of the magnitude).
  static double GetCubicRoot(double value);

  // c0·x² + c1·x + c2 = 0: 0, 1 or 2 roots (s0 = √D − p before s1 = −√D − p).
  static int SolveQuadric(double c0, double c1, double c2, double& s0, double& s1);
  // c0·x³ + c1·x² + c2·x + c3 = 0 (Cardano; the trigonometric form for three real roots).
  static int SolveCubic(double c0, double c1, double c2, double c3, double& s0, double& s1, double& s2);
  // c0·x⁴ + … + c4 = 0 (Ferrari through the resolvent cubic).
  static int SolveQuartic(double c0, double c1, double c2, double c3, double c4, double& s0, double& s1,
                          double& s2, double& s3);

  // Horizontal reach of a 45° shot from `initial_height`.
  static float ballistic_range(float speed, float gravity, float initial_height);

  // Launch velocities of length `proj_speed` that hit a standing target: low arc in s0, high
  // in s1; 0, 1 or 2 (the count of distinct arcs).
  static int solve_ballistic_arc(Engine::Vector3 proj_pos, float proj_speed, Engine::Vector3 target, float gravity,
                                 Engine::Vector3& s0, Engine::Vector3& s1);
  // The same against a target moving at constant velocity; s0 is the earliest hit.
  static int solve_ballistic_arc(Engine::Vector3 proj_pos, float proj_speed, Engine::Vector3 target_pos,
                                 Engine::Vector3 target_velocity, float gravity, Engine::Vector3& s0,
                                 Engine::Vector3& s1);

  // The launch velocity with horizontal speed `lateral_speed` and the gravity that make the arc
  // peak at world height `max_height` half-way and land on the target. False (velocity zero,
  // gravity NaN) when the target stands straight above or below the launch point.
  static bool solve_ballistic_arc_lateral(Engine::Vector3 proj_pos, float lateral_speed, Engine::Vector3 target_pos,
                                          float max_height, Engine::Vector3& fire_velocity, float& gravity);
  // The same against a moving target: the arc peaks `max_height_offset` above the higher end;
  // false (all outputs zero) when the horizontal speed cannot catch the target.
  static bool solve_ballistic_arc_lateral(Engine::Vector3 proj_pos, float lateral_speed, Engine::Vector3 target,
                                          Engine::Vector3 target_velocity, float max_height_offset,
                                          Engine::Vector3& fire_velocity, float& gravity,
                                          Engine::Vector3& impact_point);
};
