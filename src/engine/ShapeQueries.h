#pragma once
// Internal: exact tests of the 3D world's convex shapes, in double precision.
//
// A shape is a centre, generators (the half axes of a box, the half segment of a capsule) and a
// radius: the points c + Σ a_k g_k with every |a_k| ≤ 1, and everything within the radius of
// them. A moving shape first touches a fixed one where its centre meets their sum (the fixed
// shape's generators and radius followed by the moving one's), so a sweep is a ray from the
// moving centre against the sum, and an overlap is the moving centre inside it. Boundaries
// belong to the shapes: touching counts as inside.

namespace Engine::detail {

struct DVec3 {
  double x = 0, y = 0, z = 0;
};

struct RoundedShape {
  static constexpr int kMaxGenerators = 8;
  DVec3 centre;
  DVec3 gens[kMaxGenerators];
  int count = 0;
  // The first `own` generators and `ownRadius` of the radius are the fixed shape's: contact
  // points lie on it.
  int own = 0;
  double radius = 0;
  double ownRadius = 0;
  // Zero-length generators are dropped.
  void Add(DVec3 g);
};

struct ShapeHit {
  double t = 0;
  DVec3 normal;  // unit, out of the fixed shape towards the moving one
  DVec3 point;   // on the fixed shape
};

// The first contact of a centre leaving `origin` along the unit direction `d`, within `maxT`.
// None when it starts inside or on the shape, or meets nothing.
bool SweepShape(const RoundedShape& s, DVec3 origin, DVec3 d, double maxT, ShapeHit& hit);

// Whether `p` lies in the shape with its radius grown by `inflate`.
bool ShapeContains(const RoundedShape& s, DVec3 p, double inflate = 0);

}  // namespace Engine::detail
