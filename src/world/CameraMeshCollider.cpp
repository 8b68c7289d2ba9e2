/*
 * Finds the point on a mesh's surface nearest to a world position. `SetUp` copies the mesh's
 * vertices and triangles and derives from them a vertex-to-triangle table and a KD-tree. A query
 * moves the position into local space, selects vertices, tests the triangles touching them and
 * moves the best point back. `CameraMeshColliderBase` selects all vertices, while `MeshKDTree`
 * takes those its tree finds nearest. Vertex numbers link all these structures, so they must come
 * from the same mesh.
 */
#include "world/CameraMeshCollider.h"

#include <cmath>
#include <limits>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Mesh.h"
#include "engine/Renderer.h"
#include "engine/Transform.h"

using Engine::Vector3;

namespace {
float Coord(Vector3 v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }
// The smallest positive float: a difference is below it only when it is exactly 0, so the tie test
// in `SearchEpsilon` means equality.
constexpr float kEpsilon = std::numeric_limits<float>::denorm_min();
}  // namespace

// Lists for each vertex the triangles that use it. The first pass counts, so each list is sized
// once; the second fills the lists from the back. For corners 0, 1, 2, 2, 1, 3, vertex 1 gets
// triangles 1 and 0, in that order. Both passes must skip the same out-of-range corners, or a
// count would run below 0.
VertTriList::VertTriList(const std::vector<int>& tris, size_t vertexCount) {
  std::vector<size_t> counts(vertexCount, 0);
  for (int v : tris)
    if (v >= 0 && static_cast<size_t>(v) < vertexCount) ++counts[static_cast<size_t>(v)];
  list.resize(vertexCount);
  for (size_t v = 0; v < vertexCount; ++v) list[v].resize(counts[v]);
  for (size_t i = 0; i < tris.size(); ++i) {
    const int v = tris[i];
    if (v < 0 || static_cast<size_t>(v) >= vertexCount) continue;
    const size_t slot = --counts[static_cast<size_t>(v)];
    list[static_cast<size_t>(v)][slot] = static_cast<int>(i / 3);
  }
}

VertTriList::VertTriList(const Engine::Mesh& mesh) : VertTriList(mesh.triangles(), mesh.vertices().size()) {}

// Tests the regions in turn: a corner or edge is returned when `p` projects outside the triangle
// beside it, and what remains lies over the face. The dot products are reused from test to test,
// so the order matters.
Vector3 ClosestPointOnTriangleToPoint(Vector3 p, Vector3 a, Vector3 b, Vector3 c) {
  const Vector3 ab = b - a, ac = c - a, ap = p - a;
  const float d1 = Vector3::Dot(ab, ap), d2 = Vector3::Dot(ac, ap);
  if (d1 <= 0 && d2 <= 0) return a;
  const Vector3 bp = p - b;
  const float d3 = Vector3::Dot(ab, bp), d4 = Vector3::Dot(ac, bp);
  if (d3 >= 0 && d4 <= d3) return b;
  const float vc = d1 * d4 - d3 * d2;
  // With a (0,0,0), b (4,0,0), c (0,4,0) and p (1,-1,0), d1 is 4 and d3 is -12, so the fraction is
  // 4 / 16 and the result (1,0,0).
  if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
  const Vector3 cp = p - c;
  const float d5 = Vector3::Dot(ab, cp), d6 = Vector3::Dot(ac, cp);
  if (d6 >= 0 && d5 <= d6) return c;
  const float vb = d5 * d2 - d1 * d6;
  if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
  const float va = d3 * d6 - d5 * d4;
  if (va <= 0 && d4 - d3 >= 0 && d5 - d6 >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
  // Over the face, va, vb and vc are in proportion to the weights of a, b and c. With the same
  // triangle and p (1,1,5) they are 128, 64 and 64, which gives (1,1,0).
  const float denom = 1 / (va + vb + vc);
  return a + ab * (vb * denom) + ac * (vc * denom);
}

// --- KDTree ---

std::unique_ptr<KDTree> KDTree::MakeFromPoints(const std::vector<Vector3>& points) {
  if (points.empty()) return nullptr;
  // The build reorders this list and leaves `points` alone, so `pivotIndex` remains a vertex
  // number of the mesh.
  std::vector<int> indices(points.size());
  for (size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<int>(i);
  return MakeFromPointsInner(0, 0, static_cast<int>(points.size()) - 1, points, indices);
}

// Builds the subtree for the inclusive range start to end. The pivot is left out of both halves,
// so the ranges shrink until they are empty; an empty half stays a null child.
std::unique_ptr<KDTree> KDTree::MakeFromPointsInner(int depth, int start, int end, const std::vector<Vector3>& points,
                                                    std::vector<int>& indices) {
  auto node = std::make_unique<KDTree>();
  node->axis = depth % numDims;
  const int split = FindPivotIndex(points, indices, start, end, node->axis);
  node->pivotIndex = indices[static_cast<size_t>(split)];
  node->pivot = points[static_cast<size_t>(node->pivotIndex)];
  if (split - 1 >= start) node->lr[0] = MakeFromPointsInner(depth + 1, start, split - 1, points, indices);
  if (split + 1 <= end) node->lr[1] = MakeFromPointsInner(depth + 1, split + 1, end, points, indices);
  return node;
}

// Returns the position of the middle value among the first, middle and last entries: 9, 5, 2 gives
// the middle position. On points already sorted along the axis this splits the range evenly.
int KDTree::FindSplitPoint(const std::vector<Vector3>& points, const std::vector<int>& indices, int start, int end,
                           int axis) {
  const auto at = [&](int i) { return Coord(points[static_cast<size_t>(indices[static_cast<size_t>(i)])], axis); };
  const int mid = (start + end) / 2;
  const float a = at(start), b = at(end), m = at(mid);
  if (a > b) {
    if (m > a) return start;
    if (b > m) return end;
    return mid;
  }
  if (a > m) return start;
  if (m > b) return end;
  return mid;
}

int KDTree::FindPivotIndex(const std::vector<Vector3>& points, std::vector<int>& indices, int start, int end, int axis) {
  const int split = FindSplitPoint(points, indices, start, end, axis);
  const auto at = [&](int i) { return Coord(points[static_cast<size_t>(indices[static_cast<size_t>(i)])], axis); };
  const float pivot = at(split);
  std::swap(indices[static_cast<size_t>(start)], indices[static_cast<size_t>(split)]);
  int cur = start + 1;
  int last = end;
  // The pivot sits at cur - 1, with values not above it before it and larger ones after `last`.
  // From 4, 9, 1 with pivot 4, the 9 goes to the end and the 1 steps before the pivot: 1, 4, 9,
  // returning position 1.
  while (cur <= last) {
    if (at(cur) > pivot) {
      std::swap(indices[static_cast<size_t>(cur)], indices[static_cast<size_t>(last)]);
      --last;
    } else {
      std::swap(indices[static_cast<size_t>(cur - 1)], indices[static_cast<size_t>(cur)]);
      ++cur;
    }
  }
  return cur - 1;
}

int KDTree::FindNearest(Vector3 point) const {
  // A squared distance, so points about 31,623 units away or farther are not found and the index
  // stays -1.
  float best = 1e9f;
  int index = -1;
  Search(point, best, index);
  return index;
}

void KDTree::Search(Vector3 point, float& bestSqr, int& bestIndex) const {
  const float d = (pivot - point).sqrMagnitude();
  if (d < bestSqr) {
    bestSqr = d;
    bestIndex = pivotIndex;
  }
  // The signed distance to the splitting plane. Points on the far side are at least |q| away, so
  // with a best squared distance of 4 and q = 3 that side is skipped. The near side goes first
  // because it can lower the best distance before this test.
  const float q = Coord(point, axis) - Coord(pivot, axis);
  const KDTree* near = q > 0 ? lr[1].get() : lr[0].get();
  const KDTree* far = q > 0 ? lr[0].get() : lr[1].get();
  if (near) near->Search(point, bestSqr, bestIndex);
  if (far && bestSqr > q * q) far->Search(point, bestSqr, bestIndex);
}

void KDTree::FindNearestEpsilon(Vector3 point, std::vector<int>& result) const {
  result.clear();
  float best = 1e9f;
  int index = -1;
  SearchEpsilon(point, best, index, result);
}

void KDTree::SearchEpsilon(Vector3 point, float& bestSqr, int& bestIndex, std::vector<int>& result) const {
  const float d = (pivot - point).sqrMagnitude();
  const bool equal = std::fabs(d - bestSqr) < kEpsilon;
  if (d < bestSqr || equal) {
    // Only a strictly nearer point starts the list again: equal distances stay together.
    if (!equal) result.clear();
    bestSqr = d;
    bestIndex = pivotIndex;
    result.push_back(pivotIndex);
  }
  const float q = Coord(point, axis) - Coord(pivot, axis);
  const KDTree* near = q > 0 ? lr[1].get() : lr[0].get();
  const KDTree* far = q > 0 ? lr[0].get() : lr[1].get();
  if (near) near->SearchEpsilon(point, bestSqr, bestIndex, result);
  if (far && bestSqr > q * q) far->SearchEpsilon(point, bestSqr, bestIndex, result);
}

// --- the components ---

namespace {
Vector3 NearestOverTriangles(Vector3 point, const std::vector<Vector3>& verts, const std::vector<int>& tris,
                             const VertTriList& vt, const std::vector<int>& vertices) {
  // Also squared: with no candidate nearer than 10,000 units, the answer stays the local origin.
  float best = 1e8f;
  Vector3 answer = Vector3::zero();
  for (int v : vertices) {
    if (v < 0 || static_cast<size_t>(v) >= vt.list.size()) continue;
    // A triangle shared by several chosen vertices is tested again, which changes nothing because
    // a candidate must be strictly nearer to win.
    for (int t : vt[static_cast<size_t>(v)]) {
      const size_t i = static_cast<size_t>(t) * 3;
      // Leaves out an incomplete last triangle: with 7 corner indices, the last one gives t = 2
      // and i = 6, and i + 2 is past the end.
      if (i + 2 >= tris.size()) continue;
      const Vector3 candidate = ClosestPointOnTriangleToPoint(point, verts[static_cast<size_t>(tris[i])],
                                                              verts[static_cast<size_t>(tris[i + 1])],
                                                              verts[static_cast<size_t>(tris[i + 2])]);
      const float d = (candidate - point).sqrMagnitude();
      if (d < best) {
        best = d;
        answer = candidate;
      }
    }
  }
  return answer;
}

// Calls `use` only if the object has a mesh filter with a mesh; otherwise the caller's arrays keep
// what they held.
template <class F>
void ReadMesh(Engine::GameObject* go, F&& use) {
  Engine::MeshFilter* filter = go ? go->GetComponent<Engine::MeshFilter>() : nullptr;
  if (Engine::Mesh* mesh = filter ? filter->sharedMesh() : nullptr) use(*mesh);
}
}  // namespace

CameraMeshColliderBase::CameraMeshColliderBase(const CameraMeshColliderBase& other)
    : SceneBehaviour(other), _tris(other._tris), _verts(other._verts), _vertexTri(other._vertexTri) {
  // The tree is built anew from the copied vertices, so each copy owns its own.
  if (!_verts.empty()) _kdTree = KDTree::MakeFromPoints(_verts);
}

void CameraMeshColliderBase::Awake() {
  SceneBehaviour::Awake();
  SetUp();
}

void CameraMeshColliderBase::SetUp() {
  ReadMesh(gameObject(), [this](const Engine::Mesh& mesh) {
    _vertexTri = VertTriList(mesh);
    _verts = mesh.vertices();
    _tris = mesh.triangles();
  });
  _kdTree = _verts.empty() ? nullptr : KDTree::MakeFromPoints(_verts);
}

// Tries the triangles of all vertices and ignores the tree, so the cost grows with the whole mesh.
Vector3 CameraMeshColliderBase::NearestPointOnMesh(Vector3 point, const std::vector<Vector3>& verts, const KDTree*,
                                                   const std::vector<int>& tris, const VertTriList& vt) {
  std::vector<int> all(verts.size());
  for (size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int>(i);
  return NearestOverTriangles(point, verts, tris, vt, all);
}

Vector3 CameraMeshColliderBase::ClosestPointOnSurface(Vector3 worldPosition) {
  const Vector3 local = transform()->InverseTransformPoint(worldPosition);
  return transform()->TransformPoint(NearestPointOnMesh(local, _verts, _kdTree.get(), _tris, _vertexTri));
}

MeshKDTree::MeshKDTree(const MeshKDTree& other) : SceneBehaviour(other), tris(other.tris), verts(other.verts), vt(other.vt) {
  kd = KDTree::MakeFromPoints(verts);
}

void MeshKDTree::Awake() {
  SceneBehaviour::Awake();
  SetUp();
}

void MeshKDTree::SetUp() {
  ReadMesh(gameObject(), [this](const Engine::Mesh& mesh) {
    vt = VertTriList(mesh);
    verts = mesh.vertices();
    tris = mesh.triangles();
  });
  kd = KDTree::MakeFromPoints(verts);
}

// Tests only triangles touching the nearest vertices. Ties are all kept because vertices at the
// same position can belong to different triangles. `nearests` is overwritten by each query, and
// without a tree the result is the local origin.
Vector3 MeshKDTree::NearestPointOnMesh(Vector3 point) {
  if (!kd) return Vector3::zero();
  kd->FindNearestEpsilon(point, nearests);
  return NearestOverTriangles(point, verts, tris, vt, nearests);
}

Vector3 MeshKDTree::ClosestPointOnSurface(Vector3 worldPosition) {
  return transform()->TransformPoint(NearestPointOnMesh(transform()->InverseTransformPoint(worldPosition)));
}
