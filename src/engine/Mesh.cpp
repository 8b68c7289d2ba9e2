/*
 * Stores geometry as parallel per-vertex arrays plus one index list per sub-mesh, all sharing one
 * vertex numbering. Vertices have to be set before triangles, because SetTriangles checks its
 * indices against the vertex count of that moment. The channel setters store what they are given
 * without comparing its length with the vertices. Bounds are a cached value, refreshed by some
 * setters and otherwise by RecalculateBounds. CombineMeshes and CopyFrom replace the arrays as a
 * whole.
 */
#include "engine/Mesh.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace Engine {

namespace {
// Shared empty lists let the getters return a reference even for a sub-mesh or channel that does
// not exist.
const std::vector<int> kNoIndices;
const std::vector<Vector2> kNoUVs;

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Keeps an optional channel aligned with the vertices while meshes are joined: pads `to` up to
// where this part starts, then adds the part's values. With 4 earlier vertices lacking normals and
// 3 new ones having them, targetSize is 7, so 4 fills come first and then the 3 values. If only
// `from` is empty, the whole gap is filled; if both are, the channel stays absent. `from` must not
// be longer than targetSize, as the subtraction is unsigned.
template <class T>
void Append(std::vector<T>& to, const std::vector<T>& from, size_t targetSize, T fill) {
  if (from.empty() && to.empty()) return;
  to.resize(targetSize - from.size(), fill);
  to.insert(to.end(), from.begin(), from.end());
}
}  // namespace

Mesh::Mesh() : Asset("") {}
Mesh::Mesh(std::string name) : Asset(std::move(name)) {}

void Mesh::SetVertices(std::vector<Vector3> vertices) {
  vertices_ = std::move(vertices);
  // Once there are sub-meshes the old bounds stay until triangles are set with bounds calculation
  // or RecalculateBounds is called.
  if (subMeshes_.empty()) RecalculateBounds();
}

std::vector<Color32> Mesh::colors32() const {
  std::vector<Color32> out;
  out.reserve(colors_.size());
  for (const Color& c : colors_) out.emplace_back(c);
  return out;
}

void Mesh::SetColors32(std::span<const Color32> colors) {
  colors_.clear();
  colors_.reserve(colors.size());
  for (const Color32& c : colors) colors_.push_back(static_cast<Color>(c));
}

const std::vector<Vector2>& Mesh::GetUVs(int channel) const {
  return channel >= 0 && channel < 4 ? uvs_[channel] : kNoUVs;
}

void Mesh::SetUVs(int channel, std::vector<Vector2> uvs) {
  if (channel < 0 || channel >= 4) {
    Debug::LogError("Mesh '" + name() + "': no uv channel " + std::to_string(channel), this);
    return;
  }
  uvs_[channel] = std::move(uvs);
}

// A negative count acts as 0. Shrinking drops the last sub-meshes, growing adds empty ones, and
// the bounds are left alone.
void Mesh::SetSubMeshCount(int count) { subMeshes_.resize(static_cast<size_t>(std::max(count, 0))); }

std::vector<int> Mesh::triangles() const {
  std::vector<int> out;
  for (const auto& s : subMeshes_) out.insert(out.end(), s.begin(), s.end());
  return out;
}

// An empty list passes, which lets a sub-mesh be emptied through SetTriangles.
bool Mesh::IndicesInRange(const std::vector<int>& indices) const {
  const int n = vertexCount();
  return std::all_of(indices.begin(), indices.end(), [n](int i) { return i >= 0 && i < n; });
}

bool Mesh::SetTriangles(std::vector<int> triangles) {
  if (!IndicesInRange(triangles) || triangles.size() % 3 != 0) {
    Debug::LogError("Mesh '" + name() + "': triangles refer to vertices it does not have", this);
    return false;
  }
  // Reached only after the checks, so a refused list leaves the old sub-meshes and bounds as they
  // were.
  subMeshes_.assign(1, std::move(triangles));
  RecalculateBounds();
  return true;
}

bool Mesh::SetTriangles(std::vector<int> triangles, int subMesh, bool calculateBounds) {
  if (subMesh < 0) return false;
  if (!IndicesInRange(triangles) || triangles.size() % 3 != 0) {
    Debug::LogError("Mesh '" + name() + "': triangles refer to vertices it does not have", this);
    return false;
  }
  // Sub-meshes skipped over are created empty: setting number 2 on a mesh that has one makes
  // three, with number 1 empty.
  if (static_cast<size_t>(subMesh) >= subMeshes_.size()) subMeshes_.resize(static_cast<size_t>(subMesh) + 1);
  subMeshes_[static_cast<size_t>(subMesh)] = std::move(triangles);
  if (calculateBounds) RecalculateBounds();
  return true;
}

const std::vector<int>& Mesh::GetTriangles(int subMesh) const {
  return subMesh >= 0 && static_cast<size_t>(subMesh) < subMeshes_.size() ? subMeshes_[static_cast<size_t>(subMesh)]
                                                                         : kNoIndices;
}

void Mesh::RecalculateBounds() {
  if (vertices_.empty()) {
    bounds_ = Bounds();
    return;
  }
  // Starting from the first vertex instead of zero keeps the origin out of the box unless the mesh
  // reaches it. Vertices that no triangle uses count too.
  Vector3 mn = vertices_[0], mx = vertices_[0];
  for (const Vector3& v : vertices_) {
    mn = Vector3::Min(mn, v);
    mx = Vector3::Max(mx, v);
  }
  bounds_.SetMinMax(mn, mx);
}

void Mesh::RecalculateNormals() {
  std::vector<Vector3> sums(vertices_.size());
  for (const auto& indices : subMeshes_)
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
      const auto a = static_cast<size_t>(indices[i]), b = static_cast<size_t>(indices[i + 1]),
                 c = static_cast<size_t>(indices[i + 2]);
      // The cross product is left unnormalised on purpose: its length is twice the triangle's
      // area, which gives larger faces more weight in the sums. Indices are used unchecked here,
      // so they must fit the current vertices.
      const Vector3 n = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
      sums[a] = sums[a] + n;
      sums[b] = sums[b] + n;
      sums[c] = sums[c] + n;
    }
  for (Vector3& n : sums) n = n.normalized();
  normals_ = std::move(sums);
}

void Mesh::CombineMeshes(std::span<const CombineInstance> parts, bool mergeSubMeshes, bool useMatrices) {
  // The result is built in a separate mesh, so this mesh may itself be one of the parts: its own
  // data is not replaced until every part has been read.
  Mesh out(name());
  for (const CombineInstance& part : parts) {
    if (!part.mesh) continue;
    const Mesh& m = *part.mesh;
    // Vertices already gathered, taken before this part's are added. If 4 are there, the part's
    // index 0 becomes 4.
    const int base = out.vertexCount();
    const size_t total = out.vertices_.size() + m.vertices_.size();
    for (const Vector3& v : m.vertices_) out.vertices_.push_back(useMatrices ? part.transform.MultiplyPoint3x4(v) : v);
    std::vector<Vector3> normals;
    // Renormalised because a matrix with scale changes the length of a normal.
    for (const Vector3& n : m.normals_) normals.push_back(useMatrices ? part.transform.MultiplyVector(n).normalized() : n);
    Append(out.normals_, normals, total, Vector3{});
    Append(out.tangents_, m.tangents_, total, Vector4{});
    Append(out.colors_, m.colors_, total, Color(1, 1, 1, 1));
    for (int c = 0; c < 4; ++c) Append(out.uvs_[c], m.uvs_[c], total, Vector2{});
    // A copy, since the offset is added in place. All of the part's vertices are taken even though
    // just one sub-mesh's indices are; an index without a sub-mesh yields an empty list.
    std::vector<int> indices = m.GetTriangles(part.subMeshIndex);
    for (int& i : indices) i += base;
    if (mergeSubMeshes) {
      if (out.subMeshes_.empty()) out.subMeshes_.emplace_back();
      out.subMeshes_[0].insert(out.subMeshes_[0].end(), indices.begin(), indices.end());
    } else {
      out.subMeshes_.push_back(std::move(indices));
    }
  }
  // Moving the arrays one by one leaves the name, index format and readable flag of this mesh
  // untouched.
  vertices_ = std::move(out.vertices_);
  normals_ = std::move(out.normals_);
  tangents_ = std::move(out.tangents_);
  colors_ = std::move(out.colors_);
  for (int c = 0; c < 4; ++c) uvs_[c] = std::move(out.uvs_[c]);
  subMeshes_ = std::move(out.subMeshes_);
  // Skinning data is not combined, and the old weights would no longer match the new vertices one
  // to one.
  boneWeights_.clear();
  bindposes_.clear();
  RecalculateBounds();
}

void Mesh::CopyFrom(const Mesh& o) {
  if (&o == this) return;
  vertices_ = o.vertices_;
  normals_ = o.normals_;
  tangents_ = o.tangents_;
  colors_ = o.colors_;
  for (int c = 0; c < 4; ++c) uvs_[c] = o.uvs_[c];
  subMeshes_ = o.subMeshes_;
  bounds_ = o.bounds_;
  boneWeights_ = o.boneWeights_;
  bindposes_ = o.bindposes_;
  indexFormat_ = o.indexFormat_;
}

void Mesh::Clear() {
  vertices_.clear();
  normals_.clear();
  tangents_.clear();
  colors_.clear();
  for (auto& uv : uvs_) uv.clear();
  subMeshes_.clear();
  boneWeights_.clear();
  bounds_ = Bounds();
}

bool Mesh::CheckAsset(int boneCount) const {
  auto refuse = [&](const std::string& why) {
    Debug::LogError("Mesh '" + name() + "' refused: " + why, this);
    return false;
  };
  if (!std::all_of(vertices_.begin(), vertices_.end(), Finite)) return refuse("a vertex is not a finite number");
  for (const auto& s : subMeshes_)
    if (!IndicesInRange(s)) return refuse("an index refers to a vertex it does not have");
  // A negative boneCount falls back to the bind poses, so those must be set before the check.
  const int bones = boneCount < 0 ? static_cast<int>(bindposes_.size()) : boneCount;
  // All four indices are tested, even those with zero weight. With 2 bones, 0 and 1 pass; with no
  // bones only 0 does, which is what a default BoneWeight holds.
  for (const BoneWeight& w : boneWeights_)
    for (int i : {w.boneIndex0, w.boneIndex1, w.boneIndex2, w.boneIndex3})
      if (i < 0 || (i >= bones && bones > 0) || (bones == 0 && i != 0))
        return refuse("a bone index is beyond its " + std::to_string(bones) + " bones");
  // No weights at all is accepted; otherwise there must be one entry per vertex.
  if (!boneWeights_.empty() && boneWeights_.size() != vertices_.size())
    return refuse("bone weights do not match the vertices");
  return true;
}

}  // namespace Engine

namespace Engine {

// Counts elements in use, not vector capacity, and takes indices at sizeof(int) whatever the index
// format says.
size_t Mesh::MemorySize() const {
  size_t bytes = vertices_.size() * sizeof(Vector3) + normals_.size() * sizeof(Vector3) +
                 tangents_.size() * sizeof(Vector4) + colors_.size() * sizeof(Color) +
                 boneWeights_.size() * sizeof(BoneWeight) + bindposes_.size() * sizeof(Matrix4x4);
  for (const auto& uv : uvs_) bytes += uv.size() * sizeof(Vector2);
  for (const auto& sub : subMeshes_) bytes += sub.size() * sizeof(int);
  return bytes;
}

}  // namespace Engine
