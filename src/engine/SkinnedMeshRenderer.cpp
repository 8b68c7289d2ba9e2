/*
 * Poses a mesh on the CPU. BuildSkin turns the bones into one matrix each, VertexSkin blends those
 * per vertex, and BakeMesh writes the result out as an ordinary mesh, while BakedBounds runs the
 * same blend but keeps just the extremes. Drawing and localBounds both bake into one lazily made
 * mesh, baked_, so each overwrites what the other left there.
 */
#include "engine/SkinnedMeshRenderer.h"

#include "engine/Mesh.h"
#include "engine/RenderMath.h"
#include "engine/Transform.h"

namespace Engine {

namespace {

Matrix4x4 Scaled(const Matrix4x4& m, float s) {
  Matrix4x4 out = m;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) out(r, c) = m(r, c) * s;
  return out;
}

Matrix4x4 Add(const Matrix4x4& a, const Matrix4x4& b) {
  Matrix4x4 out = a;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) out(r, c) = a(r, c) + b(r, c);
  return out;
}

}  // namespace

SkinnedMeshRenderer::SkinnedMeshRenderer() = default;
SkinnedMeshRenderer::~SkinnedMeshRenderer() = default;

// The baked mesh is left out, so a copy makes its own on first use and the two never share a
// drawing buffer.
SkinnedMeshRenderer::SkinnedMeshRenderer(const SkinnedMeshRenderer& other)
    : Renderer(other),
      mesh_(other.mesh_),
      bones_(other.bones_),
      rootBone_(other.rootBone_),
      quality_(other.quality_),
      updateWhenOffscreen_(other.updateWhenOffscreen_) {}

// A missing bone stays in the list as null, because the vertices' bone indices and the bind poses
// refer to bones by position.
std::vector<Transform*> SkinnedMeshRenderer::bones() const {
  std::vector<Transform*> out;
  out.reserve(bones_.size());
  for (const auto& b : bones_) out.push_back(b.get());
  return out;
}

void SkinnedMeshRenderer::SetBones(const std::vector<Transform*>& bones) { bones_.assign(bones.begin(), bones.end()); }

void SkinnedMeshRenderer::BuildSkin(bool useScale, std::vector<Matrix4x4>& skin) const {
  const Transform* self = transform();
  // The baked vertices must later be drawn with this same matrix. With the renderer at the origin,
  // scaled by 2, a vertex the bones put at world x = 4 bakes to 2 with scale and to 4 without. The
  // test of self comes first so that a null transform never reaches position().
  const Matrix4x4 toWorld =
      useScale || !self ? LocalToWorld(self) : Matrix4x4::TRS(self->position(), self->rotation(), Vector3::one());
  const Matrix4x4 toLocal = toWorld.inverse();
  // Per bone: mesh space → renderer space; a missing bone leaves its share at rest.
  const auto& poses = mesh_->bindposes();
  skin.assign(bones_.size(), Matrix4x4::identity());
  for (size_t i = 0; i < bones_.size(); ++i)
    if (const Transform* bone = bones_[i].get(); bone && i < poses.size())
      skin[i] = toLocal * LocalToWorld(bone) * poses[i];
}

namespace {

// The blend of the vertex's bone matrices by weight; identity without weights.
Matrix4x4 VertexSkin(const std::vector<BoneWeight>& weights, size_t v, const std::vector<Matrix4x4>& skin) {
  Matrix4x4 m = Matrix4x4::identity();
  if (v >= weights.size()) return m;
  const BoneWeight& w = weights[v];
  const float ws[4] = {w.weight0, w.weight1, w.weight2, w.weight3};
  const int bs[4] = {w.boneIndex0, w.boneIndex1, w.boneIndex2, w.boneIndex3};
  float total = 0;
  Matrix4x4 sum = Matrix4x4::zero();
  for (int k = 0; k < 4; ++k) {
    if (ws[k] == 0) continue;
    // An index outside the bones counts as identity and still adds its weight to the total, so the
    // other bones' shares don't grow.
    const bool known = bs[k] >= 0 && static_cast<size_t>(bs[k]) < skin.size();
    sum = Add(sum, Scaled(known ? skin[static_cast<size_t>(bs[k])] : Matrix4x4::identity(), ws[k]));
    total += ws[k];
  }
  // Dividing by the total lets weights sum to something other than 1: 0.5 and 0.25 act as 2/3 and
  // 1/3.
  if (total > 0) m = Scaled(sum, 1.0f / total);
  return m;
}

}  // namespace

void SkinnedMeshRenderer::BakeMesh(Mesh& out, bool useScale) const {
  const Mesh* source = mesh_.get();
  if (!source) {
    out.Clear();
    return;
  }
  std::vector<Matrix4x4> skin;
  BuildSkin(useScale, skin);
  const auto& vertices = source->vertices();
  const auto& normals = source->normals();
  const auto& weights = source->boneWeights();
  std::vector<Vector3> outVertices(vertices.size());
  std::vector<Vector3> outNormals(normals.size());
  for (size_t v = 0; v < vertices.size(); ++v) {
    const Matrix4x4 m = VertexSkin(weights, v, skin);
    outVertices[v] = m.MultiplyPoint3x4(vertices[v]);
    // Directions take no translation, and blending or scale can change their length, hence the
    // renormalising. A mesh may have fewer normals than vertices.
    if (v < normals.size()) outNormals[v] = m.MultiplyVector(normals[v]).normalized();
  }
  // The copy must come before the setters, or it would put the rest pose back over the skinned
  // channels. Weights and bind poses are then emptied because the pose is already in the vertices.
  out.CopyFrom(*source);
  out.SetVertices(std::move(outVertices));
  out.SetNormals(std::move(outNormals));
  out.SetBoneWeights({});
  out.SetBindposes({});
  out.RecalculateBounds();
}

bool SkinnedMeshRenderer::BakedBounds(Bounds& out, std::vector<Matrix4x4>& skin, bool useScale) const {
  const Mesh* source = mesh_.get();
  if (!source) return false;
  BuildSkin(useScale, skin);
  const auto& vertices = source->vertices();
  const auto& weights = source->boneWeights();
  if (vertices.empty()) {
    out = Bounds();
    return true;
  }
  Vector3 mn{}, mx{};
  for (size_t v = 0; v < vertices.size(); ++v) {
    const Vector3 p = VertexSkin(weights, v, skin).MultiplyPoint3x4(vertices[v]);
    // The first vertex seeds both corners; starting from zero would pull the origin in, turning a
    // span of 3 to 5 into 0 to 5.
    mn = v == 0 ? p : Vector3::Min(mn, p);
    mx = v == 0 ? p : Vector3::Max(mx, p);
  }
  out.SetMinMax(mn, mx);
  return true;
}

Bounds SkinnedMeshRenderer::localBounds() const {
  if (!mesh_) return {};
  if (!baked_) baked_ = std::make_unique<Mesh>();
  BakeMesh(*baked_, true);
  return baked_->bounds();
}

// The mesh stays owned by the renderer, and its contents change at the next bake. Baking with
// scale matches the full matrix handed back here.
const Mesh* SkinnedMeshRenderer::MeshForDrawing(Matrix4x4& localToWorld) {
  if (!mesh_) return nullptr;
  if (!baked_) baked_ = std::make_unique<Mesh>();
  BakeMesh(*baked_, true);
  localToWorld = LocalToWorld(transform());
  return baked_.get();
}

}  // namespace Engine
