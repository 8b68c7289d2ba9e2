/*
 * Turns lists of points into flat ribbon meshes, rebuilt on each request because their shape
 * depends on the viewer. PrepareForView stores the view, then MeshForDrawing gathers world-space
 * points and passes them to BuildRibbon, which fills a mesh the renderer owns; the matrix handed
 * back is identity since the vertices are already placed. A line takes its points from its
 * callers, while a trail records and expires its own in Tick, driven by the effects clock it joins
 * on construction and leaves on destruction. Bounds are answered separately, in the transform's
 * space.
 */
#include "engine/LineRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/EffectsClock.h"
#include "engine/GameObject.h"
#include "engine/Mesh.h"
#include "engine/RenderMath.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace Engine {

namespace {

// Vertices, colours and uvs are parallel arrays: Add appends to all three, so one index is valid
// in each. Append only through Add, or they fall out of step.
struct RibbonBuilder {
  std::vector<Vector3> vertices;
  std::vector<Color> colors;
  std::vector<Vector2> uvs;
  std::vector<int> indices;

  int Add(Vector3 p, Color c, Vector2 uv) {
    vertices.push_back(p);
    colors.push_back(c);
    uvs.push_back(uv);
    return static_cast<int>(vertices.size()) - 1;
  }
  void Triangle(int a, int b, int c) { indices.insert(indices.end(), {a, b, c}); }
  // A fan around `centre` from `from` turning by `angle` about `axis`, in `steps` triangles.
  void Fan(Vector3 centre, Vector3 from, Vector3 axis, float angle, int steps, Color c, float u) {
    // Each rim point turns the first offset by its own share of the angle, so rounding does not
    // build up from step to step. With an angle of 180 and 4 steps the rim lies at 0, 45, 90, 135
    // and 180 degrees: 6 vertices with the centre, 4 triangles.
    const int mid = Add(centre, c, {u, 0.5f});
    int prev = Add(centre + from, c, {u, 0});
    for (int k = 1; k <= steps; ++k) {
      const Quaternion q = Quaternion::AngleAxis(angle * static_cast<float>(k) / static_cast<float>(steps), axis);
      const int next = Add(centre + q * from, c, {u, 1});
      Triangle(mid, prev, next);
      prev = next;
    }
  }
};

// An orthographic view looks along one direction everywhere; a perspective one needs the direction
// from the camera to this very point, so a long ribbon twists to keep facing it.
Vector3 Facing(const DrawView& view, Vector3 at) {
  return view.orthographic ? view.forward : (at - view.position).normalized();
}

// Builds the ribbon through `points` (already in the space of `view`).
void BuildRibbon(const std::vector<Vector3>& points, bool loop, const RibbonStyle& style, const DrawView& view,
                 Vector3 planeNormal, Mesh& out) {
  RibbonBuilder b;
  std::vector<Vector3> pts = points;
  // Repeating the first point adds the closing segment. Two points are left open, since closing
  // them would only retrace the same segment.
  if (loop && pts.size() > 2) pts.push_back(pts.front());
  const size_t n = pts.size();
  if (n < 2) {
    out.Clear();
    return;
  }
  // Distance walked up to each point, so width, colour and u follow length and not point count.
  // Points at 0, 1 and 4 along a line give shares 0, 0.25 and 1; with widths from 1 to 3 and a
  // multiplier of 1, the middle point is 1.5 wide.
  std::vector<float> along(n, 0);
  for (size_t i = 1; i < n; ++i) along[i] = along[i - 1] + (pts[i] - pts[i - 1]).magnitude();
  // Points that all coincide have no length; dividing by 1 then gives them share 0 instead of NaN.
  const float length = along.back() > 0 ? along.back() : 1;
  auto widthAt = [&](size_t i) {
    const float t = along[i] / length;
    return (style.startWidth + (style.endWidth - style.startWidth) * t) * style.widthMultiplier;
  };
  auto colorAt = [&](size_t i) { return style.colorGradient.Evaluate(along[i] / length); };
  auto normalAt = [&](Vector3 at) {
    return style.alignment == LineAlignment::TransformZ ? planeNormal : Facing(view, at);
  };
  auto sideOf = [&](Vector3 dir, Vector3 at) {
    Vector3 s = Vector3::Cross(dir, normalAt(at)).normalized();
    return s;
  };
  const bool round = style.numCornerVertices > 0;
  int prevLeft = -1, prevRight = -1;
  for (size_t i = 0; i < n; ++i) {
    const Vector3 in = i > 0 ? (pts[i] - pts[i - 1]).normalized() : (pts[1] - pts[0]).normalized();
    const Vector3 outDir = i + 1 < n ? (pts[i + 1] - pts[i]).normalized() : in;
    const float half = widthAt(i) * 0.5f;
    const Color c = colorAt(i);
    const float u = along[i] / length;
    if (!round || i == 0 || i + 1 == n) {
      // The side is taken across the average of both directions, so neighbouring segments share
      // this pair of vertices. Where the path doubles straight back the two directions cancel, and
      // the incoming one stands in.
      const Vector3 side = sideOf((in + outDir).normalized().magnitude() > 0 ? (in + outDir).normalized() : in, pts[i]);
      const int l = b.Add(pts[i] + side * half, c, {u, 1});
      const int r = b.Add(pts[i] - side * half, c, {u, 0});
      // The first point has no pair behind it to join; each later one closes a quad of two
      // triangles with the same winding.
      if (prevLeft >= 0) {
        b.Triangle(prevLeft, l, prevRight);
        b.Triangle(l, r, prevRight);
      }
      prevLeft = l;
      prevRight = r;
      continue;
    }
    // Round corner: end the incoming segment square, fill the turn with a fan, start anew.
    const Vector3 sideIn = sideOf(in, pts[i]), sideOut = sideOf(outDir, pts[i]);
    const int l = b.Add(pts[i] + sideIn * half, c, {u, 1});
    const int r = b.Add(pts[i] - sideIn * half, c, {u, 0});
    // The previous pair is set by now, because point 0 takes the branch above even when corners
    // are round.
    b.Triangle(prevLeft, l, prevRight);
    b.Triangle(l, r, prevRight);
    // Rounding can carry the dot product of two unit vectors just past 1, where acos gives NaN,
    // hence the clamp. Perpendicular sides give a dot of 0 and a turn of 90 degrees.
    const float turn = std::acos(std::clamp(Vector3::Dot(sideIn, sideOut), -1.0f, 1.0f)) * 180.0f /
                       std::numbers::pi_v<float>;
    const Vector3 axis = normalAt(pts[i]);
    const bool leftOuter = Vector3::Dot(Vector3::Cross(in, outDir), axis) < 0;
    const Vector3 from = (leftOuter ? sideIn : -sideIn) * half;
    // acos has no sign, so the cross product against the axis supplies it; the turn then carries
    // sideIn onto sideOut.
    const float signedTurn = Vector3::Dot(Vector3::Cross(sideIn, sideOut), axis) >= 0 ? turn : -turn;
    b.Fan(pts[i], from, axis, signedTurn, style.numCornerVertices, c, u);
    // A second pair at the same point, square to the outgoing segment, is what the next quad
    // joins.
    prevLeft = b.Add(pts[i] + sideOut * half, c, {u, 1});
    prevRight = b.Add(pts[i] - sideOut * half, c, {u, 0});
  }
  if (style.numCapVertices > 0 && !loop) {
    const Vector3 d0 = (pts[1] - pts[0]).normalized(), d1 = (pts[n - 1] - pts[n - 2]).normalized();
    const Vector3 s0 = sideOf(d0, pts[0]), s1 = sideOf(d1, pts[n - 1]);
    b.Fan(pts[0], s0 * (widthAt(0) * 0.5f), normalAt(pts[0]), 180.0f, style.numCapVertices, colorAt(0), 0);
    b.Fan(pts[n - 1], -s1 * (widthAt(n - 1) * 0.5f), normalAt(pts[n - 1]), 180.0f, style.numCapVertices,
          colorAt(n - 1), 1);
  }
  out.Clear();
  out.SetVertices(std::move(b.vertices));
  out.SetColors(std::move(b.colors));
  out.SetUV(std::move(b.uvs));
  out.SetTriangles(std::move(b.indices));
}

Bounds BoundsOf(const std::vector<Vector3>& pts, float pad) {
  if (pts.empty()) return {};
  // Starts as a zero-size box on the first point, so the origin is not drawn into the box by
  // accident.
  Bounds box(pts[0], Vector3{});
  for (const Vector3& p : pts) box.Encapsulate(p);
  box.Expand(pad);
  return box;
}

}  // namespace

// Replaces the whole gradient, dropping keys in between; alpha is keyed apart from colour.
void RibbonStyle::SetColors(Color start, Color end) {
  colorGradient.SetKeys({{start, 0}, {end, 1}}, {{start.a, 0}, {end.a, 1}});
}

// ---- LineRenderer ----

LineRenderer::LineRenderer() = default;
// Defined here because unique_ptr needs the complete Mesh type to delete it.
LineRenderer::~LineRenderer() = default;

// The mesh and the view are left out: each copy builds its own mesh on its first draw.
LineRenderer::LineRenderer(const LineRenderer& o)
    : Renderer(o), positions_(o.positions_), useWorldSpace_(o.useWorldSpace_), loop_(o.loop_), style_(o.style_) {}

Vector3 LineRenderer::GetPosition(int index) const {
  return index >= 0 && static_cast<size_t>(index) < positions_.size() ? positions_[static_cast<size_t>(index)]
                                                                      : Vector3{};
}

// An index out of range is ignored and never grows the list; call SetPositionCount first.
void LineRenderer::SetPosition(int index, Vector3 position) {
  if (index >= 0 && static_cast<size_t>(index) < positions_.size()) positions_[static_cast<size_t>(index)] = position;
}

Bounds LineRenderer::localBounds() const {
  // Width runs linearly between the two ends, so the larger of them bounds it at each point.
  const float pad = std::max(style_.startWidth, style_.endWidth) * style_.widthMultiplier;
  if (!useWorldSpace_) return BoundsOf(positions_, pad);
  // World positions: the box in the transform's space.
  const Matrix4x4 toLocal = LocalToWorld(transform()).inverse();
  std::vector<Vector3> local;
  local.reserve(positions_.size());
  for (const Vector3& p : positions_) local.push_back(toLocal.MultiplyPoint3x4(p));
  return BoundsOf(local, pad);
}

// The mesh returned stays owned by this renderer and is overwritten by the next call.
const Mesh* LineRenderer::MeshForDrawing(Matrix4x4& localToWorld) {
  if (positions_.size() < 2) return nullptr;
  if (!mesh_) mesh_ = std::make_unique<Mesh>("line");
  const Matrix4x4 placement = LocalToWorld(transform());
  std::vector<Vector3> world = positions_;
  if (!useWorldSpace_)
    for (Vector3& p : world) p = placement.MultiplyPoint3x4(p);
  BuildRibbon(world, loop_, style_, view_, transform() ? transform()->forward() : Vector3::forward(), *mesh_);
  localToWorld = Matrix4x4::identity();
  return mesh_.get();
}

// ---- TrailRenderer ----

TrailRenderer::TrailRenderer() { EffectsClock::Add(this); }

// Recorded points are not copied, so the copy starts an empty trail. It must join the clock
// itself, as the clock holds trails by pointer.
TrailRenderer::TrailRenderer(const TrailRenderer& o)
    : Renderer(o),
      time_(o.time_),
      minVertexDistance_(o.minVertexDistance_),
      emitting_(o.emitting_),
      autodestruct_(o.autodestruct_),
      style_(o.style_) {
  EffectsClock::Add(this);
}

TrailRenderer::~TrailRenderer() { EffectsClock::Remove(this); }

Vector3 TrailRenderer::GetPosition(int index) const {
  return index >= 0 && static_cast<size_t>(index) < points_.size() ? points_[static_cast<size_t>(index)].position
                                                                   : Vector3{};
}

// Appending keeps points in order of birth, which the expiry scan in Tick relies on. No minimum
// distance applies here.
void TrailRenderer::AddPosition(Vector3 position) { points_.push_back({position, Time::timeAsDouble()}); }

void TrailRenderer::Tick() {
  GameObject* go = gameObject();
  // While inactive or disabled nothing is dropped, but births are absolute times, so overdue
  // points go together on the next active tick.
  if (!go || !go->activeInHierarchy() || !enabled()) return;
  const double now = Time::timeAsDouble();
  // With a time of 5 at now = 12, a point born at 7 goes and one born at 7.5 stays.
  const auto expired = std::find_if(points_.begin(), points_.end(), [&](const Point& p) { return now - p.born < time_; });
  points_.erase(points_.begin(), expired);
  if (emitting_) {
    const Vector3 here = transform()->position();
    if (points_.empty() || (here - points_.back().position).magnitude() >= minVertexDistance_) AddPosition(here);
  }
  // Keeps autodestruct from destroying a trail that has yet to record its first point.
  if (!points_.empty()) hadPoints_ = true;
  // While emitting, an emptied list is refilled above in the same tick, so this can fire only once
  // emission is off.
  if (autodestruct_ && hadPoints_ && points_.empty() && !go->IsDestroyPending()) Object::Destroy(go);
}

Bounds TrailRenderer::localBounds() const {
  std::vector<Vector3> local;
  const Matrix4x4 toLocal = LocalToWorld(transform()).inverse();
  for (const Point& p : points_) local.push_back(toLocal.MultiplyPoint3x4(p.position));
  return BoundsOf(local, std::max(style_.startWidth, style_.endWidth) * style_.widthMultiplier);
}

const Mesh* TrailRenderer::MeshForDrawing(Matrix4x4& localToWorld) {
  if (points_.empty()) return nullptr;
  std::vector<Vector3> pts;
  pts.reserve(points_.size() + 1);
  if (transform()) pts.push_back(transform()->position());  // the head, at the start width
  // Walks from newest to oldest, so the end width falls on the oldest point. A point equal to the
  // one before it is skipped, since a segment of no length has no direction.
  for (auto it = points_.rbegin(); it != points_.rend(); ++it)
    if ((it->position - pts.back()).magnitude() > 0) pts.push_back(it->position);
  if (pts.size() < 2) return nullptr;
  if (!mesh_) mesh_ = std::make_unique<Mesh>("trail");
  BuildRibbon(pts, false, style_, view_, transform() ? transform()->forward() : Vector3::forward(), *mesh_);
  localToWorld = Matrix4x4::identity();
  return mesh_.get();
}

}  // namespace Engine
