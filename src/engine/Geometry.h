#pragma once
// Plain geometric values: rectangles, axis-aligned boxes, planes and rays, and the frustum tests
// cameras use. Rect y grows upwards (screen space: 0 at the bottom).
#include <array>

#include "engine/Math.h"

namespace Engine {

struct Matrix4x4;

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
  constexpr Rect(Vector2 position, Vector2 size) : x(position.x), y(position.y), width(size.x), height(size.y) {}
  static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
    return {xmin, ymin, xmax - xmin, ymax - ymin};
  }
  static constexpr Rect zero() { return {}; }

  constexpr float xMin() const { return Mathf::Min(x, x + width); }
  constexpr float xMax() const { return Mathf::Max(x, x + width); }
  constexpr float yMin() const { return Mathf::Min(y, y + height); }
  constexpr float yMax() const { return Mathf::Max(y, y + height); }
  constexpr Vector2 position() const { return {x, y}; }
  constexpr Vector2 size() const { return {width, height}; }
  constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
  constexpr Vector2 min() const { return {xMin(), yMin()}; }
  constexpr Vector2 max() const { return {xMax(), yMax()}; }

  // Inside or on the lower edges; the upper edges are outside.
  constexpr bool Contains(Vector2 p) const { return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax(); }
  constexpr bool Contains(Vector3 p) const { return Contains(Vector2{p.x, p.y}); }
  // Shares a positive area with `o`.
  constexpr bool Overlaps(Rect o) const {
    return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
  }
  // (0, 0) is the lower-left corner, (1, 1) the upper-right.
  static constexpr Vector2 NormalizedToPoint(Rect r, Vector2 n) {
    return {r.x + r.width * n.x, r.y + r.height * n.y};
  }
  static constexpr Vector2 PointToNormalized(Rect r, Vector2 p) {
    return {Mathf::InverseLerp(r.x, r.xMax(), p.x), Mathf::InverseLerp(r.y, r.yMax(), p.y)};
  }
  friend constexpr bool operator==(Rect a, Rect b) = default;
};

struct RectInt {
  int x = 0, y = 0, width = 0, height = 0;
  constexpr RectInt() = default;
  constexpr RectInt(int x_, int y_, int w_, int h_) : x(x_), y(y_), width(w_), height(h_) {}
  constexpr int xMin() const { return x < x + width ? x : x + width; }
  constexpr int xMax() const { return x > x + width ? x : x + width; }
  constexpr int yMin() const { return y < y + height ? y : y + height; }
  constexpr int yMax() const { return y > y + height ? y : y + height; }
  constexpr Vector2Int position() const { return {x, y}; }
  constexpr Vector2Int size() const { return {width, height}; }
  // Lower edges inside, upper edges outside.
  constexpr bool Contains(Vector2Int p) const { return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax(); }
  constexpr bool Overlaps(RectInt o) const {
    return o.xMin() < xMax() && o.xMax() > xMin() && o.yMin() < yMax() && o.yMax() > yMin();
  }
  // Cuts this rectangle down to `bounds` (an empty one when they do not overlap).
  void ClampToBounds(RectInt bounds);
  friend constexpr bool operator==(RectInt a, RectInt b) = default;
};

struct Ray {
  Vector3 origin;
  Vector3 direction{0, 0, 1};  // unit length
  constexpr Ray() = default;
  // The direction is normalised.
  Ray(Vector3 origin_, Vector3 direction_) : origin(origin_), direction(direction_.normalized()) {}
  constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct Ray2D {
  Vector2 origin;
  Vector2 direction{1, 0};  // unit length
  constexpr Ray2D() = default;
  Ray2D(Vector2 origin_, Vector2 direction_) : origin(origin_), direction(direction_.normalized()) {}
  constexpr Vector2 GetPoint(float distance) const { return origin + direction * distance; }
};

struct Bounds {
  Vector3 center;
  Vector3 extents;  // half the size
  constexpr Bounds() = default;
  constexpr Bounds(Vector3 center_, Vector3 size) : center(center_), extents(size * 0.5f) {}

  constexpr Vector3 size() const { return extents * 2.0f; }
  constexpr Vector3 min() const { return center - extents; }
  constexpr Vector3 max() const { return center + extents; }
  void SetSize(Vector3 size) { extents = size * 0.5f; }
  void SetMinMax(Vector3 mn, Vector3 mx) {
    extents = (mx - mn) * 0.5f;
    center = mn + extents;
  }
  void Encapsulate(Vector3 point) { SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point)); }
  void Encapsulate(const Bounds& b) {
    Encapsulate(b.center - b.extents);
    Encapsulate(b.center + b.extents);
  }
  // Grows the size by `amount` on each axis.
  void Expand(float amount) { extents += Vector3{amount, amount, amount} * 0.5f; }
  void Expand(Vector3 amount) { extents += amount * 0.5f; }
  // Faces count as touching.
  bool Intersects(const Bounds& b) const;
  // Inside or on a face.
  bool Contains(Vector3 p) const;
  Vector3 ClosestPoint(Vector3 p) const;
  float SqrDistance(Vector3 p) const { return (ClosestPoint(p) - p).sqrMagnitude(); }
  // Slab test; `distance` is 0 when the origin is inside, else the entry distance along the ray.
  bool IntersectRay(const Ray& ray, float& distance) const;
  bool IntersectRay(const Ray& ray) const {
    float d;
    return IntersectRay(ray, d);
  }
  friend bool operator==(const Bounds& a, const Bounds& b) { return a.center == b.center && a.extents == b.extents; }
};

struct BoundsInt {
  Vector3Int position;  // the minimum corner
  Vector3Int size;
  constexpr BoundsInt() = default;
  constexpr BoundsInt(Vector3Int position_, Vector3Int size_) : position(position_), size(size_) {}
  constexpr BoundsInt(int x, int y, int z, int sx, int sy, int sz) : position(x, y, z), size(sx, sy, sz) {}
  constexpr Vector3Int min() const { return Vector3Int::Min(position, position + size); }
  constexpr Vector3Int max() const { return Vector3Int::Max(position, position + size); }
  constexpr Vector3 center() const {
    return {static_cast<float>(position.x) + static_cast<float>(size.x) / 2.0f,
            static_cast<float>(position.y) + static_cast<float>(size.y) / 2.0f,
            static_cast<float>(position.z) + static_cast<float>(size.z) / 2.0f};
  }
  // The minimum faces are inside, the maximum ones outside.
  constexpr bool Contains(Vector3Int p) const {
    const Vector3Int a = min(), b = max();
    return p.x >= a.x && p.y >= a.y && p.z >= a.z && p.x < b.x && p.y < b.y && p.z < b.z;
  }
  friend constexpr bool operator==(BoundsInt a, BoundsInt b) = default;
};

// The points p with Dot(normal, p) + distance == 0; the normal side is positive.
struct Plane {
  Vector3 normal{0, 1, 0};
  float distance = 0;
  constexpr Plane() = default;
  Plane(Vector3 normal_, float distance_) : normal(normal_.normalized()), distance(distance_) {}
  Plane(Vector3 normal_, Vector3 point) : normal(normal_.normalized()), distance(-Vector3::Dot(normal, point)) {}
  // Normal by the left-hand rule over a, b, c (Cross(b − a, c − a)).
  Plane(Vector3 a, Vector3 b, Vector3 c);

  constexpr float GetDistanceToPoint(Vector3 p) const { return Vector3::Dot(normal, p) + distance; }
  constexpr bool GetSide(Vector3 p) const { return GetDistanceToPoint(p) > 0.0f; }
  constexpr bool SameSide(Vector3 a, Vector3 b) const { return GetSide(a) == GetSide(b); }
  constexpr Vector3 ClosestPointOnPlane(Vector3 p) const { return p - normal * GetDistanceToPoint(p); }
  Plane flipped() const { return {-normal, -distance}; }
  void Flip() { *this = flipped(); }
  void Translate(Vector3 t) { distance += Vector3::Dot(normal, t); }
  // `enter` is the distance along the ray to the plane; false (with `enter` the signed distance,
  // or 0 when parallel) when the ray is parallel or the plane lies behind it.
  bool Raycast(const Ray& ray, float& enter) const;
};

// Frustum planes and the view test of boxes against them.
struct GeometryUtility {
  // Left, right, bottom, top, near, far; normals point inwards. From a view-projection matrix
  // (projection × world-to-camera).
  static std::array<Plane, 6> CalculateFrustumPlanes(const Matrix4x4& viewProjection);
  // True when the box is inside or crosses every plane (a conservative test: a box near a corner
  // outside the frustum can pass).
  static bool TestPlanesAABB(const std::array<Plane, 6>& planes, const Bounds& bounds) {
    for (const Plane& p : planes) {
      const Vector3& n = p.normal;
      const float reach = bounds.extents.x * std::fabs(n.x) + bounds.extents.y * std::fabs(n.y) +
                          bounds.extents.z * std::fabs(n.z);
      if (p.GetDistanceToPoint(bounds.center) + reach < 0.0f) return false;
    }
    return true;
  }
};

}  // namespace Engine
