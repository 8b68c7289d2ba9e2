#include "engine/ShapeQueries.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine::detail {

namespace {

DVec3 operator+(DVec3 a, DVec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
DVec3 operator-(DVec3 a, DVec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
DVec3 operator*(DVec3 a, double s) { return {a.x * s, a.y * s, a.z * s}; }
double Dot(DVec3 a, DVec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
DVec3 Cross(DVec3 a, DVec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double Len2(DVec3 a) { return Dot(a, a); }
DVec3 Unit(DVec3 a) {
  const double l = std::sqrt(Len2(a));
  return l > 0 ? a * (1 / l) : DVec3{};
}
double Sign(double v) { return v < 0 ? -1.0 : 1.0; }

// Squared distances within this share of the squared radius still touch (rounding of tangents).
constexpr double kTouch = 1e-9;
// A generator this close to perpendicular to a normal leaves its feature free (an edge or face).
constexpr double kFree = 1e-6;
constexpr int kMaxNormals = RoundedShape::kMaxGenerators * (RoundedShape::kMaxGenerators - 1) / 2 +
                            RoundedShape::kMaxGenerators;

// Face normals of the generators' polytope: the crosses of their pairs, and for a flat set the
// plane's normal with its in-plane edge normals. `solid`: the set spans space.
int Normals(const RoundedShape& s, DVec3 (&out)[kMaxNormals], bool& solid) {
  int n = 0;
  for (int i = 0; i < s.count; ++i)
    for (int j = i + 1; j < s.count; ++j) {
      const DVec3 c = Cross(s.gens[i], s.gens[j]);
      if (Len2(c) > 1e-24 * Len2(s.gens[i]) * Len2(s.gens[j])) out[n++] = Unit(c);
    }
  solid = false;
  if (n == 0) return 0;
  for (int k = 0; k < s.count && !solid; ++k)
    if (std::fabs(Dot(s.gens[k], out[0])) > 1e-12 * std::sqrt(Len2(s.gens[k]))) solid = true;
  if (!solid)
    for (int k = 0; k < s.count; ++k) out[n++] = Unit(Cross(out[0], s.gens[k]));
  return n;
}

double Reach(const RoundedShape& s, DVec3 n) {
  double r = 0;
  for (int k = 0; k < s.count; ++k) r += std::fabs(Dot(s.gens[k], n));
  return r;
}

bool InSlabs(const RoundedShape& s, const DVec3* normals, int count, DVec3 p) {
  const DVec3 x = p - s.centre;
  for (int i = 0; i < count; ++i) {
    const double reach = Reach(s, normals[i]);
    if (std::fabs(Dot(x, normals[i])) > reach + 1e-12 * (1 + reach)) return false;
  }
  return true;
}

// Signs of the generators from a bit mask: bit k set is +1.
double SignOf(unsigned mask, int k) { return (mask >> k) & 1u ? 1.0 : -1.0; }

DVec3 Corner(const RoundedShape& s, unsigned mask, int skipA = -1, int skipB = -1) {
  DVec3 p = s.centre;
  for (int k = 0; k < s.count; ++k)
    if (k != skipA && k != skipB) p = p + s.gens[k] * SignOf(mask, k);
  return p;
}

// Entry of a ray into a sphere; the ray's origin lies outside it. From the closest approach, so
// that the result does not depend on how far the ray starts.
bool RaySphere(DVec3 o, DVec3 d, DVec3 c, double r, double& t) {
  const DVec3 oc = o - c;
  const double tca = -Dot(oc, d);
  const double d2 = Len2(oc + d * tca), r2 = r * r;
  if (d2 > r2 * (1 + kTouch)) return false;
  t = tca - (d2 < r2 ? std::sqrt(r2 - d2) : 0.0);
  return t > 0;
}

// Entry into the side of a cylinder round base ± g; `along` in [−1, 1] is where on the axis.
bool RayCylinder(DVec3 o, DVec3 d, DVec3 base, DVec3 g, double r, double& t, double& along) {
  const double len = std::sqrt(Len2(g));
  const DVec3 ax = g * (1 / len);
  const DVec3 oc = o - base;
  const DVec3 op = oc - ax * Dot(oc, ax), dp = d - ax * Dot(d, ax);
  const double dd = Len2(dp);
  if (dd < 1e-24) return false;
  const double tca = -Dot(op, dp) / dd;
  const double d2 = Len2(op + dp * tca), r2 = r * r;
  if (d2 > r2 * (1 + kTouch)) return false;
  t = tca - (d2 < r2 ? std::sqrt((r2 - d2) / dd) : 0.0);
  if (!(t > 0)) return false;
  along = Dot(oc + d * t, ax) / len;
  return along >= -1 && along <= 1;
}

// Entry through the ±w faces of the parallelepiped base + a u + b v + c w (|a|, |b|, |c| ≤ 1);
// entries through the other faces belong to neighbouring pieces.
bool RayPrism(DVec3 o, DVec3 d, DVec3 base, DVec3 u, DVec3 v, DVec3 w, double& t, double& a, double& b, double& side) {
  const double det = Dot(u, Cross(v, w));
  if (std::fabs(det) < 1e-30) return false;
  const DVec3 rows[3] = {Cross(v, w) * (1 / det), Cross(w, u) * (1 / det), Cross(u, v) * (1 / det)};
  const DVec3 x = o - base;
  double tIn = -std::numeric_limits<double>::infinity(), tOut = std::numeric_limits<double>::infinity();
  int axis = -1;
  double X[3], D[3];
  for (int i = 0; i < 3; ++i) {
    X[i] = Dot(rows[i], x);
    D[i] = Dot(rows[i], d);
    if (D[i] == 0) {
      if (X[i] < -1 || X[i] > 1) return false;
      continue;
    }
    double t1 = (-1 - X[i]) / D[i], t2 = (1 - X[i]) / D[i];
    if (t1 > t2) std::swap(t1, t2);
    if (t1 > tIn) {
      tIn = t1;
      axis = i;
    }
    tOut = std::min(tOut, t2);
  }
  if (axis != 2 || tIn > tOut * (1 + 1e-12) + 1e-15 || !(tIn > 0)) return false;
  t = tIn;
  a = std::clamp(X[0] + D[0] * t, -1.0, 1.0);
  b = std::clamp(X[1] + D[1] * t, -1.0, 1.0);
  side = D[2] > 0 ? -1.0 : 1.0;
  return true;
}

// The point of segment c ± g nearest to segment q ± h.
DVec3 SegmentNearSegment(DVec3 c, DVec3 g, DVec3 q, DVec3 h) {
  const DVec3 r = c - q;
  const double a = Len2(g), e = Len2(h), b = Dot(g, h), cc = Dot(g, r), f = Dot(h, r);
  const double denom = a * e - b * b;
  double s = denom > 1e-24 * a * e ? std::clamp((b * f - cc * e) / denom, -1.0, 1.0) : 0.0;
  const double u = (f + b * s) / e;
  if (u < -1 || u > 1) s = std::clamp((b * std::clamp(u, -1.0, 1.0) - cc) / a, -1.0, 1.0);
  return c + g * s;
}

// Where two polytopes (no radius) touch: `e` is the moving centre, `n` the normal out of the
// fixed one. A vertex of either side where there is one; two edges meet at their nearest
// points; a face gives its point nearest the other side's feature.
DVec3 FlatContact(const RoundedShape& s, DVec3 e, DVec3 n) {
  if (s.own == s.count) return e;
  DVec3 cf = s.centre, qf = e;
  int freeC[RoundedShape::kMaxGenerators], freeQ[RoundedShape::kMaxGenerators];
  int nc = 0, nq = 0;
  for (int k = 0; k < s.count; ++k) {
    const DVec3 g = s.gens[k];
    const double dp = Dot(g, n);
    const bool own = k < s.own;
    if (std::fabs(dp) <= kFree * std::sqrt(Len2(g))) {
      (own ? freeC[nc++] : freeQ[nq++]) = k;
    } else if (own) {
      cf = cf + g * Sign(dp);
    } else {
      qf = qf - g * Sign(dp);
    }
  }
  if (nc == 0) return cf;
  if (nq == 0) return qf;
  if (nc == 1 && nq == 1) return SegmentNearSegment(cf, s.gens[freeC[0]], qf, s.gens[freeQ[0]]);
  DVec3 p = cf;
  for (int i = 0; i < nc; ++i) {
    const DVec3 g = s.gens[freeC[i]];
    p = p + g * std::clamp(Dot(qf - cf, g) / Len2(g), -1.0, 1.0);
  }
  return p;
}

}  // namespace

void RoundedShape::Add(DVec3 g) {
  if (count < kMaxGenerators && Len2(g) > 0) gens[count++] = g;
}

bool ShapeContains(const RoundedShape& s, DVec3 p, double inflate) {
  const double R = s.radius + inflate;
  DVec3 normals[kMaxNormals];
  bool solid = false;
  const int nn = Normals(s, normals, solid);
  if (!(R > 0)) return nn > 0 && InSlabs(s, normals, nn, p);
  if (solid && InSlabs(s, normals, nn, p)) return true;
  const double R2 = R * R * (1 + kTouch);
  const unsigned masks = 1u << s.count;
  for (unsigned m = 0; m < masks; ++m)
    if (Len2(p - Corner(s, m)) <= R2) return true;
  for (int j = 0; j < s.count; ++j)
    for (unsigned m = 0; m < masks; ++m) {
      if ((m >> j) & 1u) continue;
      const DVec3 base = Corner(s, m, j), g = s.gens[j];
      const double a = std::clamp(Dot(p - base, g) / Len2(g), -1.0, 1.0);
      if (Len2(p - (base + g * a)) <= R2) return true;
    }
  for (int i = 0; i < s.count; ++i)
    for (int j = i + 1; j < s.count; ++j) {
      const DVec3 c = Cross(s.gens[i], s.gens[j]);
      if (Len2(c) <= 1e-24 * Len2(s.gens[i]) * Len2(s.gens[j])) continue;
      const DVec3 w = Unit(c) * R, u = s.gens[i], v = s.gens[j];
      const double det = Dot(u, Cross(v, w));
      for (unsigned m = 0; m < masks; ++m) {
        if (((m >> i) & 1u) || ((m >> j) & 1u)) continue;
        const DVec3 x = p - Corner(s, m, i, j);
        if (std::fabs(Dot(Cross(v, w), x) / det) <= 1 && std::fabs(Dot(Cross(w, u), x) / det) <= 1 &&
            std::fabs(Dot(Cross(u, v), x) / det) <= 1)
          return true;
      }
    }
  return false;
}

bool SweepShape(const RoundedShape& s, DVec3 o, DVec3 d, double maxT, ShapeHit& hit) {
  if (ShapeContains(s, o)) return false;
  if (!(s.radius > 0)) {
    DVec3 normals[kMaxNormals];
    bool solid = false;
    const int nn = Normals(s, normals, solid);
    if (nn == 0) return false;
    double tIn = -std::numeric_limits<double>::infinity(), tOut = std::numeric_limits<double>::infinity();
    DVec3 nIn;
    const DVec3 x = o - s.centre;
    for (int i = 0; i < nn; ++i) {
      const DVec3 n = normals[i];
      const double reach = Reach(s, n), p = Dot(x, n), v = Dot(d, n);
      if (v == 0) {
        if (std::fabs(p) > reach) return false;
        continue;
      }
      double t1 = (-reach - p) / v, t2 = (reach - p) / v;
      if (t1 > t2) std::swap(t1, t2);
      if (t1 > tIn) {
        tIn = t1;
        nIn = v > 0 ? n * -1.0 : n;
      }
      tOut = std::min(tOut, t2);
    }
    if (tIn > tOut + 1e-12 * (1 + std::fabs(tOut)) || !(tIn > 0) || tIn > maxT) return false;
    hit.t = tIn;
    hit.normal = nIn;
    hit.point = FlatContact(s, o + d * tIn, nIn);
    return true;
  }

  const double r = s.radius;
  const unsigned masks = 1u << s.count;
  double best = maxT;
  bool any = false;
  double coef[RoundedShape::kMaxGenerators] = {};
  DVec3 normal;
  auto take = [&](double t, DVec3 n, unsigned m, int freeA, double a, int freeB, double b) {
    best = t;
    any = true;
    normal = n;
    for (int k = 0; k < s.count; ++k) coef[k] = k == freeA ? a : k == freeB ? b : SignOf(m, k);
  };
  for (unsigned m = 0; m < masks; ++m) {
    const DVec3 v = Corner(s, m);
    double t;
    if (RaySphere(o, d, v, r, t) && t <= best) take(t, Unit(o + d * t - v), m, -1, 0, -1, 0);
  }
  for (int j = 0; j < s.count; ++j)
    for (unsigned m = 0; m < masks; ++m) {
      if ((m >> j) & 1u) continue;
      const DVec3 base = Corner(s, m, j);
      double t, along;
      if (RayCylinder(o, d, base, s.gens[j], r, t, along) && t <= best)
        take(t, Unit(o + d * t - (base + s.gens[j] * along)), m, j, along, -1, 0);
    }
  for (int i = 0; i < s.count; ++i)
    for (int j = i + 1; j < s.count; ++j) {
      const DVec3 c = Cross(s.gens[i], s.gens[j]);
      if (Len2(c) <= 1e-24 * Len2(s.gens[i]) * Len2(s.gens[j])) continue;
      const DVec3 n = Unit(c);
      for (unsigned m = 0; m < masks; ++m) {
        if (((m >> i) & 1u) || ((m >> j) & 1u)) continue;
        double t, a, b, side;
        if (RayPrism(o, d, Corner(s, m, i, j), s.gens[i], s.gens[j], n * r, t, a, b, side) && t <= best)
          take(t, n * side, m, i, a, j, b);
      }
    }
  if (!any) return false;
  hit.t = best;
  hit.normal = normal;
  // Where the moving shape meets with a whole edge or face (its generators along the surface),
  // the contact is a set: take the point across from that feature's middle.
  DVec3 shift;
  for (int k = s.own; k < s.count; ++k)
    if (std::fabs(Dot(s.gens[k], normal)) <= kFree * std::sqrt(Len2(s.gens[k]))) shift = shift + s.gens[k] * coef[k];
  for (int k = 0; k < s.own; ++k)
    if (std::fabs(Dot(s.gens[k], normal)) <= kFree * std::sqrt(Len2(s.gens[k])))
      coef[k] = std::clamp(coef[k] + Dot(shift, s.gens[k]) / Len2(s.gens[k]), -1.0, 1.0);
  DVec3 p = s.centre + normal * s.ownRadius;
  for (int k = 0; k < s.own; ++k) p = p + s.gens[k] * coef[k];
  hit.point = p;
  return true;
}

}  // namespace Engine::detail
