/*
 * Scatters GPU-simulated particles over the surface of skinned or rigid meshes and draws them as
 * instanced quads. Activate samples surface points, gathers the bones they follow and creates the
 * buffers, textures and a compute shader copy. The bone matrices of the active instances are
 * handled as one batch in static arrays, where each instance has its own range. OnBeforeRender
 * captures the bone poses, and the next EnsureJobCompletedForFrame multiplies them by the bind
 * poses. LateUpdate passes the instance's rows to the compute shader, dispatches it and draws. It
 * also polls the target renderers and, when they change, runs Cleanup and then Activate.
 */
#include "actors/fx/SkinnedParticles.h"

#include <algorithm>
#include <cmath>

#include "core/logging/Dbg.h"
#include "engine/Asset.h"
#include "engine/BundleTypes.h"
#include "engine/ComputeShader.h"
#include "engine/GameObject.h"
#include "engine/Graphics.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Mesh.h"
#include "engine/Random.h"
#include "engine/RenderStage.h"
#include "engine/RenderTexture.h"
#include "engine/Renderer.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "util/GetLayer.h"

using Engine::Matrix4x4;
using Engine::Mesh;
using Engine::Ref;
using Engine::Transform;
using Engine::Vector3;
using Engine::Vector4;

// The order of this list fixes each instance's range in the global arrays, so adding or removing
// an entry has to set s_needsRebuild.
std::vector<Ref<SkinnedParticles>> SkinnedParticles::s_activeInstances;
bool SkinnedParticles::s_needsRebuild = false;
bool SkinnedParticles::s_hasScheduledJob = false;
bool SkinnedParticles::s_isSubscribedToBeforeRender = false;
// Transforms and bind poses run in parallel, one entry per bone. s_globalOutMatrices holds three
// rows per bone, so bone i starts at 3 * i.
std::vector<Ref<Transform>> SkinnedParticles::s_globalTransforms;
std::vector<Matrix4x4> SkinnedParticles::s_globalBindPoses;
std::vector<Matrix4x4> SkinnedParticles::s_jobInput;
std::vector<Vector4> SkinnedParticles::s_globalOutMatrices;
uint64_t SkinnedParticles::s_beforeRenderToken = 0;

Engine::MemberTable SkinnedParticles::MakeMemberTable() {
  using C = SkinnedParticles;
  return Engine::MemberTableBuilder<C>("SkinnedParticles")
      .Field("targetRenderers", &C::targetRenderers)
      .Field("computeShader", &C::computeShader)
      .Field("particleMaterial", &C::particleMaterial)
      .Field("particleMaterialUI", &C::particleMaterialUI)
      .Field("enableVelocity", &C::enableVelocity)
      .Field("quadSubdivisions", &C::quadSubdivisions)
      .Field("particleDensity", &C::particleDensity)
      .Field("maxParticleCount", &C::maxParticleCount)
      .Field("surfacePointMultiplier", &C::surfacePointMultiplier)
      .Field("limitToUpwardTrisThreshold", &C::limitToUpwardTrisThreshold)
      .Field("minLife", &C::minLife)
      .Field("maxLife", &C::maxLife)
      .Field("maxBendingVelocity", &C::maxBendingVelocity)
      .Field("velocityMult", &C::velocityMult)
      .Field("springStrength", &C::springStrength)
      .Field("velocityDamping", &C::velocityDamping)
      .Field("rendererCheckInterval", &C::rendererCheckInterval)
      .Build();
}
KVRT_BUNDLE_COMPONENT(SkinnedParticles);

// Copies the same settings that the member table lists; a new setting belongs in both places.
// Buffers, textures and the place in the batch are not copied: the clone starts with no recorded
// renderers, so its first check sees a change and builds its own.
SkinnedParticles::SkinnedParticles(const SkinnedParticles& other)
    : SceneBehaviour(other),
      targetRenderers(other.targetRenderers),
      computeShader(other.computeShader),
      particleMaterial(other.particleMaterial),
      particleMaterialUI(other.particleMaterialUI),
      enableVelocity(other.enableVelocity),
      quadSubdivisions(other.quadSubdivisions),
      particleDensity(other.particleDensity),
      maxParticleCount(other.maxParticleCount),
      surfacePointMultiplier(other.surfacePointMultiplier),
      limitToUpwardTrisThreshold(other.limitToUpwardTrisThreshold),
      minLife(other.minLife),
      maxLife(other.maxLife),
      maxBendingVelocity(other.maxBendingVelocity),
      velocityMult(other.velocityMult),
      springStrength(other.springStrength),
      velocityDamping(other.velocityDamping),
      rendererCheckInterval(other.rendererCheckInterval) {
  SetFrameEvents(kLateUpdate);
}

SkinnedParticles::~SkinnedParticles() = default;

Mesh* SkinnedParticles::quadMesh() const { return quadMesh_.get(); }
// LateUpdate sends fresh rows only to the compute shader, so the current values are read back from
// there. The reference can point into that shader instance and must not be kept across Cleanup.
const std::vector<Vector4>& SkinnedParticles::skinVectors() const {
  const Engine::ComputeShader* cs = _computeShaderInstance.get();
  const std::vector<Vector4>* rows = cs ? cs->GetVectorArray("AllSkinMatrices") : nullptr;
  return rows ? *rows : _allSkinVectors;
}
Engine::RenderTexture* SkinnedParticles::particlePosTex() const { return particlePosTex_.get(); }
Engine::RenderTexture* SkinnedParticles::particleOffsetTex() const { return particleOffsetTex_.get(); }

namespace {

float TriangleArea(Vector3 a, Vector3 b, Vector3 c) { return 0.5f * Vector3::Cross(b - a, c - a).magnitude(); }

bool IsShown(const Engine::Renderer* r) { return r && r->gameObject()->activeInHierarchy() && r->enabled(); }

}  // namespace

std::vector<int> SkinnedParticles::FilterTris(const Mesh& mesh) const {
  std::vector<int> all = mesh.triangles();
  if (limitToUpwardTrisThreshold <= -1) return all;
  const std::vector<Vector3>& v = mesh.vertices();
  std::vector<int> kept;
  for (size_t i = 0; i + 2 < all.size(); i += 3) {
    const size_t a = static_cast<size_t>(all[i]), b = static_cast<size_t>(all[i + 1]), c = static_cast<size_t>(all[i + 2]);
    // A negative index becomes a huge size_t in the cast, so this one comparison rejects it too.
    if (a >= v.size() || b >= v.size() || c >= v.size()) continue;
    const Vector3 n = Vector3::Cross(v[b] - v[a], v[c] - v[a]);
    const float length = n.magnitude();
    // A triangle with almost no area has no usable normal and counts as sideways, which also
    // avoids a division by zero.
    const float ny = length > 0.00001f ? n.y / length : 0;
    if (ny > limitToUpwardTrisThreshold) kept.insert(kept.end(), {all[i], all[i + 1], all[i + 2]});
  }
  return kept;
}

// Skips the same out-of-range triangles as GenerateSurfacePoints, so the area that sets the
// particle count is the area that sampling later draws from.
float SkinnedParticles::CalculateMeshArea(std::span<const int> tris, std::span<const Vector3> v) {
  float area = 0;
  for (size_t i = 0; i + 2 < tris.size(); i += 3) {
    const size_t a = static_cast<size_t>(tris[i]), b = static_cast<size_t>(tris[i + 1]), c = static_cast<size_t>(tris[i + 2]);
    if (a < v.size() && b < v.size() && c < v.size()) area += TriangleArea(v[a], v[b], v[c]);
  }
  return area;
}

// Adds one corner's bone weights, scaled by its barycentric share, to the per-bone totals. Unused
// slots and bones outside the renderer's list are dropped.
void SkinnedParticles::AddWeight(const Engine::BoneWeight& w, float multiplier, std::span<float> acc) {
  const std::pair<int, float> parts[] = {
      {w.boneIndex0, w.weight0}, {w.boneIndex1, w.weight1}, {w.boneIndex2, w.weight2}, {w.boneIndex3, w.weight3}};
  for (const auto& [bone, weight] : parts)
    if (weight > 0 && bone >= 0 && static_cast<size_t>(bone) < acc.size()) acc[static_cast<size_t>(bone)] += weight * multiplier;
}

// Returns the triangle whose running area sum first reaches r, so a triangle is picked in
// proportion to its area. An r beyond the last sum, possible through rounding, gives the last
// triangle.
size_t SkinnedParticles::PickTriangle(std::span<const float> sums, float r) {
  if (sums.empty()) return 0;
  // Branch-free lower bound: the search runs for every surface point and its branches are
  // unpredictable. Without an equal sum it is where the bisection below ends.
  const float* base = sums.data();
  // For sums {1, 3, 6} and r = 4, base moves to index 1 because 3 < 4, then stays because 6 is not
  // below 4. The step after the loop adds one, since 3 < 4, and gives triangle 2.
  for (size_t len = sums.size(); len > 1;) {
    const size_t half = len / 2;
    base = base[half] < r ? base + half : base;
    len -= half;
  }
  const size_t first = static_cast<size_t>(base - sums.data()) + (*base < r ? 1 : 0);
  if (first >= sums.size()) return sums.size() - 1;
  if (!(sums[first] == r)) return first;
  // Equal sums (zero-area triangles) end where the bisection first meets one.
  size_t lo = 0, hi = sums.size() - 1;
  // For sums {1, 3, 3, 3, 6} and r = 3 the middle entry matches at once and 2 is returned, while
  // the lower bound above had found 1.
  while (lo < hi) {
    const size_t mid = lo + (hi - lo) / 2;
    if (sums[mid] == r) return mid;
    if (sums[mid] < r) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  return lo;
}

// Picks count random points spread evenly by area and gives each its two strongest bones. The
// result is empty when there is no triangle, no area or no positive count; otherwise it has
// exactly count entries, which the buffer size in Activate relies on.
std::vector<SkinnedParticles::VertexSkinData> SkinnedParticles::GenerateSurfacePoints(
    const Mesh& mesh, std::span<const int> tris, int count, std::span<const Engine::BoneWeight> weights, int boneCount) {
  std::vector<VertexSkinData> out;
  const std::vector<Vector3>& v = mesh.vertices();
  const size_t triCount = tris.size() / 3;
  if (triCount == 0 || count <= 0) return out;
  std::vector<float> sums(triCount);
  float total = 0;
  for (size_t t = 0; t < triCount; ++t) {
    const size_t a = static_cast<size_t>(tris[3 * t]), b = static_cast<size_t>(tris[3 * t + 1]),
                 c = static_cast<size_t>(tris[3 * t + 2]);
    if (a < v.size() && b < v.size() && c < v.size()) total += TriangleArea(v[a], v[b], v[c]);
    // A skipped triangle repeats the previous sum. It still needs its entry, because the index
    // into sums is also the triangle number.
    sums[t] = total;
  }
  if (total <= 0) return out;
  const bool skinned = !weights.empty() && boneCount > 0;
  std::vector<float> acc(skinned ? static_cast<size_t>(boneCount) : 0);
  out.resize(static_cast<size_t>(count));
  for (VertexSkinData& point : out) {
    const size_t t = PickTriangle(sums, Engine::Random::value() * total);
    float u = Engine::Random::value(), w = Engine::Random::value();
    // u and w cover a square, of which the triangle is one half; points in the other half are
    // folded back. For example 0.8 and 0.7 become 0.2 and 0.3, leaving 0.5 for the first corner.
    if (u + w > 1) {
      u = 1 - u;
      w = 1 - w;
    }
    const int ia = tris[3 * t], ib = tris[3 * t + 1], ic = tris[3 * t + 2];
    const float bary[3] = {1 - u - w, u, w};
    const int ids[3] = {ia, ib, ic};
    Vector3 p;
    for (int k = 0; k < 3; ++k)
      if (ids[k] >= 0 && static_cast<size_t>(ids[k]) < v.size()) p = p + v[static_cast<size_t>(ids[k])] * bary[k];
    point.position = p;
    point.pad = 0;
    // Without weights the point follows index 0 fully. Activate then maps that index to the first
    // bone slot or, for a rigid mesh, replaces it.
    if (!skinned) {
      point.weights = {1, 0};
      point.indices = {0, 0};
      continue;
    }
    // The totals are shared by all points to avoid an allocation for each, so they must be cleared
    // here.
    std::fill(acc.begin(), acc.end(), 0.0f);
    for (int k = 0; k < 3; ++k)
      if (ids[k] >= 0 && static_cast<size_t>(ids[k]) < weights.size())
        AddWeight(weights[static_cast<size_t>(ids[k])], bary[k], acc);
    int first = 0, second = 0;
    float w1 = 0, w2 = 0;
    // One pass finds the two largest totals: a new maximum pushes the old one to second place.
    for (size_t b = 0; b < acc.size(); ++b) {
      if (acc[b] > w1) {
        second = first;
        w2 = w1;
        first = static_cast<int>(b);
        w1 = acc[b];
      } else if (acc[b] > w2) {
        second = static_cast<int>(b);
        w2 = acc[b];
      }
    }
    // Dropping the other bones loses weight, so the two are scaled back to a sum of 1: 0.5 and 0.3
    // become 0.625 and 0.375. A point without any valid weight keeps zeros.
    const float sum = w1 + w2;
    if (sum > 0) {
      w1 /= sum;
      w2 /= sum;
    }
    point.weights = {w1, w2};
    point.indices = {first, second};
  }
  return out;
}

// Builds a unit quad centred on the origin and cut into s horizontal strips, so that it has inner
// rows of vertices along its height. Two subdivisions give three rows at v = 0, 0.5 and 1, six
// vertices and twelve indices.
Mesh* SkinnedParticles::CreateBillboardQuad() {
  int s = quadSubdivisions;
  if (s < 1) {
    Dbg::LogWarning("[SkinnedParticles] " + gameObject()->name() + " has quadSubdivisions " + std::to_string(s) +
                        "; using 1.",
                    this);
    s = 1;
  }
  auto* mesh = Engine::Asset::Make<Mesh>("ParticleQuad");
  const int rows = std::max(s + 1, 2);
  std::vector<Vector3> vertices;
  std::vector<Engine::Vector2> uvs;
  for (int k = 0; k < rows; ++k) {
    const float f = static_cast<float>(k) / static_cast<float>(s);
    vertices.push_back({-0.5f, f - 0.5f, 0});
    vertices.push_back({0.5f, f - 0.5f, 0});
    uvs.push_back({0, f});
    uvs.push_back({1, f});
  }
  std::vector<int> indices;
  for (int j = 0; j < s; ++j)
    indices.insert(indices.end(), {2 * j, 2 * j + 1, 2 * j + 2, 2 * j + 1, 2 * j + 3, 2 * j + 2});
  mesh->SetVertices(std::move(vertices));
  mesh->SetUV(std::move(uvs));
  mesh->SetTriangles(std::move(indices));
  mesh->RecalculateBounds();
  return mesh;
}

// The cube root of the product is the geometric mean of the three axes: a scale of (1, 2, 4) gives
// 2, and a mirrored axis still gives a positive size. The factor comes from drawMat_, which must
// be chosen before this is called.
float SkinnedParticles::GetHierarchyScale() const {
  const Vector3 s = transform()->lossyScale();
  const float size = drawMat_ && drawMat_->HasProperty("_Size") ? drawMat_->GetFloat("_Size") : 1.0f;
  return std::cbrt(std::fabs(s.x * s.y * s.z)) * size;
}

// Gives each distinct bone one index across all target renderers, so a skeleton shared by several
// meshes is uploaded once. The index is also the position in both unique lists, which must grow
// together; a bone met again keeps its first bind pose.
int SkinnedParticles::BoneIndexOf(Transform* bone, const Matrix4x4& bindPose) {
  for (const auto& [t, index] : _boneIndexCache)
    if (t == bone) return index;
  const int index = static_cast<int>(_boneIndexCache.size());
  _boneIndexCache.emplace_back(bone, index);
  _uniqueBoneTransforms.emplace_back(bone);
  _uniqueBindPoses.push_back(bindPose);
  return index;
}

// Expects Cleanup to have run if the instance was active before, since textures and the shader
// copy are replaced here without being destroyed.
void SkinnedParticles::Activate() {
  if (targetRenderers.empty()) {
    Dbg::LogError("GPUParticles: Target Renderers are not assigned.", this);
    return;
  }
  // Set before it is known whether there will be any particles. An instance that ends up with none
  // stays activated but has no vertexBuffer_, which is why LateUpdate tests both.
  activated_ = true;
  mpb_ = {};
  Transform* parent = transform()->parent();
  const int parentLayer = parent ? parent->gameObject()->layer() : -1;
  // The UI material is used only if one is assigned and the parent is on the UI layer. A UI3D
  // parent keeps the normal material but draws on its own layer.
  isUI_ = particleMaterialUI && parent && parentLayer == GetLayer::UI();
  drawLayer_ = isUI_ ? GetLayer::UI() : parentLayer == GetLayer::UI3D() ? GetLayer::UI3D() : GetLayer::Player();
  drawMat_ = isUI_ ? particleMaterialUI.get() : particleMaterial.get();
  mpb_.SetFloat("_Size", GetHierarchyScale());
  _boneIndexCache.clear();
  _uniqueBoneTransforms.clear();
  _uniqueBindPoses.clear();
  particleCount_ = 0;
  points_.clear();

  for (const Ref<Engine::Renderer>& entry : targetRenderers) {
    Engine::Renderer* renderer = entry.get();
    if (!IsShown(renderer)) continue;
    auto* skinnedRenderer = dynamic_cast<Engine::SkinnedMeshRenderer*>(renderer);
    const Mesh* mesh = nullptr;
    if (skinnedRenderer) {
      mesh = skinnedRenderer->sharedMesh();
    } else if (auto* filter = renderer->GetComponent<Engine::MeshFilter>()) {
      mesh = filter->sharedMesh();
    }
    if (!mesh) continue;
    const std::vector<int> tris = FilterTris(*mesh);
    const float area = CalculateMeshArea(tris, mesh->vertices());
    // Renderers share the particle limit in list order. With a limit of 1000 and two meshes that
    // each ask for 700, the first gets 700 and the second 300; later ones get none and add no
    // bones.
    const int n = std::min(static_cast<int>(std::ceil(area * particleDensity)), maxParticleCount - particleCount_);
    if (n <= 0) continue;
    const std::vector<Transform*> bones = skinnedRenderer ? skinnedRenderer->bones() : std::vector<Transform*>{};
    std::vector<VertexSkinData> points =
        GenerateSurfacePoints(*mesh, tris, n * surfacePointMultiplier, mesh->boneWeights(),
                              skinnedRenderer ? static_cast<int>(bones.size()) : 0);
    if (skinnedRenderer) {
      const std::vector<Matrix4x4>& poses = mesh->bindposes();
      // Points carry bone slots of this one renderer; the table turns them into instance-wide
      // indices. Empty or out-of-range slots fall back to index 0.
      std::vector<int> slotToIndex(bones.size(), 0);
      for (size_t slot = 0; slot < bones.size(); ++slot)
        if (bones[slot])
          slotToIndex[slot] = BoneIndexOf(bones[slot], slot < poses.size() ? poses[slot] : Matrix4x4::identity());
      auto map = [&](int slot) { return slot >= 0 && static_cast<size_t>(slot) < slotToIndex.size() ? slotToIndex[static_cast<size_t>(slot)] : 0; };
      for (VertexSkinData& p : points) p.indices = {map(p.indices.x), map(p.indices.y)};
    } else {
      // A rigid mesh is treated as skinned to one bone, its own transform. Its vertices are
      // already in that transform's space, hence the identity bind pose.
      const int index = BoneIndexOf(renderer->transform(), Matrix4x4::identity());
      for (VertexSkinData& p : points) {
        p.indices = {index, index};
        p.weights = {1, 0};
      }
    }
    points_.insert(points_.end(), points.begin(), points.end());
    particleCount_ += n;
  }

  // Cleanup leaves the quad alive, so the old one is destroyed here before it is replaced.
  if (Mesh* old = quadMesh_.get()) Engine::Object::Destroy(old);
  quadMesh_ = CreateBillboardQuad();
  if (particleCount_ < 1) return;
  surfacePointCount_ = particleCount_ * surfacePointMultiplier;
  const int bones = boneCount();
  if (bones > kMaxBones)
    Dbg::LogWarning("[SkinnedParticles] " + gameObject()->name() + " exceeds max bone limit of 128 (" +
                        std::to_string(bones) + " bones). Clamping.",
                    this);
  // Three rows for each bone up to the limit. This size also caps how many rows LateUpdate sends.
  _allSkinVectors.assign(static_cast<size_t>(std::min(bones, kMaxBones)) * 3, Vector4{});

  vertexBuffer_ = std::make_unique<Engine::ComputeBuffer>(surfacePointCount_, static_cast<int>(sizeof(VertexSkinData)));
  vertexBuffer_->SetData(std::span<const VertexSkinData>(points_));
  particleBuffer_ = std::make_unique<Engine::ComputeBuffer>(particleCount_, static_cast<int>(sizeof(Particle)));
  std::vector<Particle> zeros(static_cast<size_t>(particleCount_));
  particleBuffer_->SetData(std::span<const Particle>(zeros));
  // The smallest square with at least one texel per particle: 1000 particles give a side of 32, or
  // 1024 texels.
  texSize_ = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(particleCount_))));
  auto makeTexture = [this](Engine::RenderTextureFormat format) {
    auto* tex = Engine::Asset::Make<Engine::RenderTexture>(texSize_, texSize_, 0, format);
    tex->enableRandomWrite = true;
    tex->filterMode = Engine::FilterMode::Point;
    tex->wrapMode = Engine::TextureWrapMode::Clamp;
    tex->Create();
    return tex;
  };
  particlePosTex_ = makeTexture(Engine::RenderTextureFormat::ARGBFloat);
  particleOffsetTex_ = makeTexture(Engine::RenderTextureFormat::ARGBHalf);
  // The argument layout of an indexed indirect draw: index count, instance count, then start
  // index, base vertex and start instance.
  const uint32_t args[5] = {static_cast<uint32_t>(quadMesh_->GetTriangles(0).size()),
                            static_cast<uint32_t>(particleCount_), 0, 0, 0};
  argsBuffer_ = std::make_unique<Engine::ComputeBuffer>(1, static_cast<int>(sizeof(args)));
  argsBuffer_->SetData(std::span<const uint32_t>(args));

  if (Engine::ComputeShader* program = computeShader.get()) {
    // Each instance works on its own copy, because buffers, textures and skin matrices are bound
    // on the shader object and would otherwise overwrite those of other instances.
    _computeShaderInstance = Engine::Asset::Make<Engine::ComputeShader>(*program);
    Engine::ComputeShader& cs = *_computeShaderInstance;
    kernelID_ = cs.FindKernel("CSUpdate");
    cs.SetBuffer(kernelID_, "VertexData", vertexBuffer_.get());
    cs.SetBuffer(kernelID_, "Particles", particleBuffer_.get());
    cs.SetTexture(kernelID_, "ParticlePosTex", particlePosTex_.get());
    if (enableVelocity) cs.SetTexture(kernelID_, "ParticleOffsetTex", particleOffsetTex_.get());
    cs.SetInt("_SurfacePointCount", surfacePointCount_);
    cs.SetInt("_ParticleCount", particleCount_);
    cs.SetInt("_TexSize", texSize_);
    cs.SetFloat("_MinLife", minLife);
    cs.SetFloat("_MaxLife", maxLife);
    cs.SetFloat("_VelocityMult", velocityMult);
    cs.SetFloat("_MaxVelocity", maxBendingVelocity);
    cs.SetFloat("_SpringStrength", springStrength);
    cs.SetFloat("_Damping", velocityDamping);
    cs.SetVectorArray("AllSkinMatrices", _allSkinVectors);
  } else {
    Dbg::LogError("[SkinnedParticles] " + gameObject()->name() + " has no compute program.", this);
  }
  mpb_.SetInt("_TexSize", texSize_);
  mpb_.SetTexture("_ParticlePosTex", particlePosTex_.get());
  if (enableVelocity) mpb_.SetTexture("_ParticleOffsetTex", particleOffsetTex_.get());
  // Forced because the new shader copy has not had its keyword set, even if enableVelocity is the
  // same as last time.
  ConfigureKeywords(true);

  // One handler serves all instances. The token is kept so that the last Cleanup can remove it.
  if (!s_isSubscribedToBeforeRender) {
    s_beforeRenderToken = Engine::RenderStage::beforeRender().Add([] { OnBeforeRender(); });
    s_isSubscribedToBeforeRender = true;
  }
  const Ref<SkinnedParticles> self(this);
  if (std::none_of(s_activeInstances.begin(), s_activeInstances.end(),
                   [this](const Ref<SkinnedParticles>& r) { return r.get() == this; }))
    s_activeInstances.push_back(self);
  s_needsRebuild = true;
}

// Keeps the compute shader and the draw material on the same velocity variant. Unless forced, it
// does nothing while the setting is unchanged, so it can run every frame.
void SkinnedParticles::ConfigureKeywords(bool force) {
  if (!force && enableVelocity == _lastVelocityState) return;
  _lastVelocityState = enableVelocity;
  for (Engine::ComputeShader* cs : {_computeShaderInstance.get()})
    if (cs) enableVelocity ? cs->EnableKeyword("_VELOCITY_ON") : cs->DisableKeyword("_VELOCITY_ON");
  if (drawMat_) enableVelocity ? drawMat_->EnableKeyword("_VELOCITY_ON") : drawMat_->DisableKeyword("_VELOCITY_ON");
}

void SkinnedParticles::SetComputeShaderParams(std::span<const Vector4> rows) {
  Engine::ComputeShader* cs = _computeShaderInstance.get();
  if (!cs) return;
  if (!rows.empty()) cs->SetVectorArray("AllSkinMatrices", rows);
  cs->SetFloat("_DeltaTime", Engine::Time::deltaTime());
  cs->SetFloat("_Time", Engine::Time::time());
}

// Compares identity and visibility slot by slot, so hiding a renderer or reordering the list also
// counts as a change. The recorded list starts empty, which makes the first check with any target
// trigger Activate.
bool SkinnedParticles::HasTargetRenderersChanged() const {
  if (targetRenderers.size() != _cachedTargetRenderers.size()) return true;
  for (size_t i = 0; i < targetRenderers.size(); ++i) {
    Engine::Renderer* now = targetRenderers[i].get();
    if (now != _cachedTargetRenderers[i].get() || IsShown(now) != _cachedActiveStates[i]) return true;
  }
  return false;
}

void SkinnedParticles::RecordRenderers() {
  _cachedTargetRenderers = targetRenderers;
  _cachedActiveStates.clear();
  for (const Ref<Engine::Renderer>& r : targetRenderers) _cachedActiveStates.push_back(IsShown(r.get()));
}

void SkinnedParticles::LateUpdate() {
  // The first instance to update in a frame does the multiplication for the whole batch; for the
  // others this returns at once. It uses poses captured before the previous render, so particles
  // follow the bones one frame late.
  EnsureJobCompletedForFrame();
  if (++_framesSinceLastCheck >= rendererCheckInterval) {
    _framesSinceLastCheck = 0;
    if (HasTargetRenderersChanged()) {
      Cleanup();
      Activate();
      // Recorded even if Activate gave up, so a failed setup is tried again only after the
      // renderers change, not at each check.
      RecordRenderers();
      // Nothing is drawn this frame: the new instance gets its range and its first poses in the
      // next OnBeforeRender.
      return;
    }
    // The size is refreshed only with the renderer check, so a scale change can take up to
    // rendererCheckInterval frames to show.
    mpb_.SetFloat("_Size", GetHierarchyScale());
  }
  if (!activated_ || !vertexBuffer_) return;
  // Bone positions become row positions: an instance that starts at bone 10 with 4 bones reads
  // rows 30 to 41.
  const size_t start = static_cast<size_t>(_globalStartIndex) * 3;
  const size_t count = static_cast<size_t>(_globalBoneCount) * 3;
  ConfigureKeywords(false);
  // The instance's rows go from the shared pass's output to the program in one copy; without
  // fresh rows the program keeps the ones it has.
  if (!s_globalOutMatrices.empty() && _globalBoneCount > 0 && s_globalOutMatrices.size() >= start + count)
    SetComputeShaderParams(std::span<const Vector4>(s_globalOutMatrices.data() + start,
                                                    std::min(count, _allSkinVectors.size())));
  else
    SetComputeShaderParams({});
  // Rounds up so that a last, partly filled group still runs: 10 particles in groups of 4 need (10
  // + 3) / 4 = 3 groups.
  if (Engine::ComputeShader* cs = _computeShaderInstance.get(); cs && kernelID_ >= 0)
    cs->Dispatch(kernelID_, (particleCount_ + kThreadGroupSize - 1) / kThreadGroupSize, 1, 1);
  // The particle positions live in a texture, so the draw gets a fixed box of 100 units around the
  // object as its bounds.
  if (drawMat_ && quadMesh_)
    Engine::Graphics::DrawMeshInstancedIndirect(quadMesh_.get(), 0, drawMat_,
                                                Engine::Bounds(transform()->position(), Vector3{100, 100, 100}),
                                                argsBuffer_.get(), 0, &mpb_, true, true, drawLayer_);
}

void SkinnedParticles::OnBeforeRender() {
  if (s_activeInstances.empty()) return;
  // The layout changes only here, after activations and cleanups have merely set the flag. Until
  // then the remaining instances go on reading their old ranges, which still match the old arrays.
  if (s_needsRebuild) RebuildBatchBuffers();
  if (s_globalTransforms.empty()) return;
  // A capture that no LateUpdate has used yet is finished before its input is overwritten.
  EnsureJobCompletedForFrame();
  // The job's input: each bone's local-to-world matrix as it stands before this frame's render.
  s_jobInput.resize(s_globalTransforms.size());
  for (size_t i = 0; i < s_globalTransforms.size(); ++i) {
    const Transform* bone = s_globalTransforms[i].get();
    // A destroyed bone keeps its slot with an identity matrix, since removing it would shift the
    // ranges of the bones behind it.
    s_jobInput[i] = bone ? bone->localToWorldMatrix() : Matrix4x4::identity();
  }
  s_hasScheduledJob = true;
}

// Runs the pending skinning pass, on the calling thread, at most once per capture. The flag is
// cleared first and set again only by OnBeforeRender.
void SkinnedParticles::EnsureJobCompletedForFrame() {
  if (!s_hasScheduledJob) return;
  s_hasScheduledJob = false;
  const size_t n = std::min({s_jobInput.size(), s_globalBindPoses.size(), s_globalOutMatrices.size() / 3});
  for (size_t i = 0; i < n; ++i) {
    // The bind pose takes a vertex from mesh space to bone space and the captured matrix takes it
    // on to world space, so the order of the factors matters.
    const Matrix4x4 m = s_jobInput[i] * s_globalBindPoses[i];
    // The fourth row of an affine matrix is 0, 0, 0, 1 and is left out, which gives three vectors
    // per bone.
    for (int r = 0; r < 3; ++r) s_globalOutMatrices[3 * i + static_cast<size_t>(r)] = m.GetRow(r);
  }
}

void SkinnedParticles::RebuildBatchBuffers() {
  // The pending input was captured in the old layout and must be used up before the bind poses are
  // replaced, or matrices would be paired with the wrong bones.
  EnsureJobCompletedForFrame();
  s_globalTransforms.clear();
  s_globalBindPoses.clear();
  s_globalOutMatrices.clear();
  int total = 0;
  for (const Ref<SkinnedParticles>& entry : s_activeInstances) {
    SkinnedParticles* p = entry.get();
    if (!p || !p->activated_) continue;
    // Ranges lie back to back in list order: instances with 20 and 30 bones start at 0 and 20.
    // boneCount() has to equal the number of entries appended below, or later ranges would be
    // shifted.
    p->_globalStartIndex = total;
    p->_globalBoneCount = p->boneCount();
    total += p->_globalBoneCount;
    s_globalTransforms.insert(s_globalTransforms.end(), p->_uniqueBoneTransforms.begin(), p->_uniqueBoneTransforms.end());
    s_globalBindPoses.insert(s_globalBindPoses.end(), p->_uniqueBindPoses.begin(), p->_uniqueBindPoses.end());
  }
  if (total > 0) s_globalOutMatrices.assign(static_cast<size_t>(total) * 3, Vector4{});
  s_needsRebuild = false;
}

// Takes the instance out of the batch and frees what Activate created, except the quad mesh. It
// can be called on an instance that was never activated, since each release is guarded.
void SkinnedParticles::Cleanup() {
  EnsureJobCompletedForFrame();
  const auto it = std::find_if(s_activeInstances.begin(), s_activeInstances.end(),
                               [this](const Ref<SkinnedParticles>& r) { return r.get() == this; });
  if (it != s_activeInstances.end()) {
    s_activeInstances.erase(it);
    s_needsRebuild = true;
  }
  // Entries whose object has been destroyed are dropped too; otherwise they would keep the list
  // from becoming empty and the handler subscribed.
  std::erase_if(s_activeInstances, [](const Ref<SkinnedParticles>& r) { return !r; });
  // The last instance to leave also takes down the shared state. The next Activate subscribes
  // again and asks for a rebuild.
  if (s_activeInstances.empty()) {
    if (s_isSubscribedToBeforeRender) Engine::RenderStage::beforeRender().Remove(s_beforeRenderToken);
    s_isSubscribedToBeforeRender = false;
    s_globalTransforms.clear();
    s_globalBindPoses.clear();
    s_globalOutMatrices.clear();
    s_needsRebuild = false;
  }
  // Releases the GPU memory explicitly before the owning pointers are reset.
  for (auto* buffer : {vertexBuffer_.get(), particleBuffer_.get(), argsBuffer_.get()})
    if (buffer) buffer->Release();
  vertexBuffer_.reset();
  particleBuffer_.reset();
  argsBuffer_.reset();
  for (Engine::RenderTexture* tex : {particlePosTex_.get(), particleOffsetTex_.get()})
    if (tex) Engine::Object::Destroy(tex);
  particlePosTex_ = nullptr;
  particleOffsetTex_ = nullptr;
  _allSkinVectors.clear();
  activated_ = false;
  _boneIndexCache.clear();
  _uniqueBoneTransforms.clear();
  _uniqueBindPoses.clear();
  if (Engine::ComputeShader* cs = _computeShaderInstance.get()) Engine::Object::Destroy(cs);
  _computeShaderInstance = nullptr;
}

// Clears the state shared by all instances but leaves their own buffers alone. An instance that
// still exists rejoins the batch only through another Activate.
void SkinnedParticles::ResetStaticData() {
  if (s_isSubscribedToBeforeRender) Engine::RenderStage::beforeRender().Remove(s_beforeRenderToken);
  s_isSubscribedToBeforeRender = false;
  // Clears the pending flag as well, so that no later call works on a capture from before the
  // reset.
  EnsureJobCompletedForFrame();
  s_globalTransforms.clear();
  s_globalBindPoses.clear();
  s_globalOutMatrices.clear();
  s_activeInstances.clear();
  s_needsRebuild = false;
}

// The quad outlives Cleanup, so it has to be destroyed separately here.
void SkinnedParticles::OnDestroy() {
  Cleanup();
  if (Mesh* quad = quadMesh_.get()) Engine::Object::Destroy(quad);
}
