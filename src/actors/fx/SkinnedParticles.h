#pragma once
// Camera-facing quads riding on the surfaces of skinned (or plain) meshes. Surface points are
// sampled once and bound to at most two bones; one shared pass per frame turns the bones of all
// instances into skin rows; each instance hands its compute program the rows and the time and
// issues one indirect instanced draw. The GPU records are packed as the program reads them.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/SceneBehaviour.h"
#include "engine/ComputeShader.h"
#include "engine/Material.h"
#include "engine/Math.h"
#include "engine/Matrix4x4.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

namespace Engine {
class Mesh;
class Renderer;
class RenderTexture;
class Transform;
struct BoneWeight;
}  // namespace Engine

class SkinnedParticles : public SceneBehaviour {
  KVRT_TYPE(SkinnedParticles, SceneBehaviour, "SkinnedParticles")
  KVRT_MEMBERS(SkinnedParticles)

 public:
  static constexpr int kMaxBones = 128;
  static constexpr int kThreadGroupSize = 64;

  struct int2 {
    int32_t x = 0, y = 0;
  };
  // One surface point, 32 bytes.
  struct VertexSkinData {
    Engine::Vector3 position;
    Engine::Vector2 weights;
    int2 indices;
    float pad = 0;
  };
  // One particle, 48 bytes, zero at start.
  struct Particle {
    Engine::Vector3 lastAnchorPos, offset, offsetVelocity;
    float life = 0, maxLife = 0;
    uint32_t vertexIndex = 0;
  };

  SkinnedParticles() { SetFrameEvents(kLateUpdate); }
  SkinnedParticles(const SkinnedParticles& other);
  ~SkinnedParticles() override;

  std::vector<Engine::Ref<Engine::Renderer>> targetRenderers;
  Engine::Ref<Engine::ComputeShader> computeShader;
  Engine::Ref<Engine::Material> particleMaterial;
  Engine::Ref<Engine::Material> particleMaterialUI;
  bool enableVelocity = true;
  int quadSubdivisions = 1;
  float particleDensity = 10;
  int maxParticleCount = 1000;
  int surfacePointMultiplier = 3;
  float limitToUpwardTrisThreshold = -1;
  float minLife = 2, maxLife = 5;
  float maxBendingVelocity = 5;
  float velocityMult = 1;
  float springStrength = 50;
  float velocityDamping = 2;
  int rendererCheckInterval = 10;

  void Activate();
  void Cleanup();
  bool HasTargetRenderersChanged() const;
  float GetHierarchyScale() const;
  std::vector<int> FilterTris(const Engine::Mesh& mesh) const;
  static float CalculateMeshArea(std::span<const int> triangles, std::span<const Engine::Vector3> vertices);
  static std::vector<VertexSkinData> GenerateSurfacePoints(const Engine::Mesh& mesh, std::span<const int> triangles,
                                                           int count, std::span<const Engine::BoneWeight> weights,
                                                           int boneCount);
  // The triangle a point at r along the running area sums falls on: an exact hit gives that
  // triangle, otherwise the first sum above r; past the end, the last triangle.
  static size_t PickTriangle(std::span<const float> runningSums, float r);
  static void AddWeight(const Engine::BoneWeight& weight, float multiplier, std::span<float> accumulator);
  Engine::Mesh* CreateBillboardQuad();
  void ConfigureKeywords(bool force);
  // Hands the program the frame's rows (kept when empty), frame time and game time.
  void SetComputeShaderParams(std::span<const Engine::Vector4> rows);

  static void OnBeforeRender();
  static void RebuildBatchBuffers();
  static void EnsureJobCompletedForFrame();
  static void ResetStaticData();

  // State, read by tests and the run's report.
  bool activated() const { return activated_; }
  int particleCount() const { return particleCount_; }
  int surfacePointCount() const { return surfacePointCount_; }
  int texSize() const { return texSize_; }
  int drawLayer() const { return drawLayer_; }
  bool isUI() const { return isUI_; }
  int boneCount() const { return static_cast<int>(_uniqueBoneTransforms.size()); }
  const std::vector<VertexSkinData>& points() const { return points_; }
  // The skin rows the program holds.
  const std::vector<Engine::Vector4>& skinVectors() const;
  Engine::Mesh* quadMesh() const;
  Engine::ComputeShader* computeShaderInstance() const { return _computeShaderInstance.get(); }
  Engine::ComputeBuffer* vertexBuffer() const { return vertexBuffer_.get(); }
  Engine::ComputeBuffer* particleBuffer() const { return particleBuffer_.get(); }
  Engine::ComputeBuffer* argsBuffer() const { return argsBuffer_.get(); }
  Engine::RenderTexture* particlePosTex() const;
  Engine::RenderTexture* particleOffsetTex() const;
  const Engine::MaterialPropertyBlock& propertyBlock() const { return mpb_; }
  static size_t activeInstanceCount() { return s_activeInstances.size(); }

  // One frame's late work, as the frame loop runs it.
  void LateUpdate() override;

 protected:
  void OnDestroy() override;

 private:
  int BoneIndexOf(Engine::Transform* bone, const Engine::Matrix4x4& bindPose);
  void RecordRenderers();

  bool activated_ = false;
  int particleCount_ = 0, surfacePointCount_ = 0, texSize_ = 0, kernelID_ = -1, drawLayer_ = 0;
  bool isUI_ = false;
  Engine::Material* drawMat_ = nullptr;
  Engine::MaterialPropertyBlock mpb_;
  std::unique_ptr<Engine::ComputeBuffer> vertexBuffer_, particleBuffer_, argsBuffer_;
  Engine::Ref<Engine::RenderTexture> particlePosTex_, particleOffsetTex_;
  Engine::Ref<Engine::Mesh> quadMesh_;
  Engine::Ref<Engine::ComputeShader> _computeShaderInstance;
  std::vector<VertexSkinData> points_;
  std::vector<Engine::Ref<Engine::Renderer>> _cachedTargetRenderers;
  std::vector<bool> _cachedActiveStates;
  std::vector<std::pair<const Engine::Transform*, int>> _boneIndexCache;
  std::vector<Engine::Ref<Engine::Transform>> _uniqueBoneTransforms;
  std::vector<Engine::Matrix4x4> _uniqueBindPoses;
  std::vector<Engine::Vector4> _allSkinVectors;
  int _globalStartIndex = 0, _globalBoneCount = 0;
  int _framesSinceLastCheck = 0;
  bool _lastVelocityState = false;

  static std::vector<Engine::Ref<SkinnedParticles>> s_activeInstances;
  static bool s_needsRebuild, s_hasScheduledJob, s_isSubscribedToBeforeRender;
  static std::vector<Engine::Ref<Engine::Transform>> s_globalTransforms;
  static std::vector<Engine::Matrix4x4> s_globalBindPoses, s_jobInput;
  static std::vector<Engine::Vector4> s_globalOutMatrices;
  static uint64_t s_beforeRenderToken;
};

static_assert(sizeof(SkinnedParticles::VertexSkinData) == 32);
static_assert(sizeof(SkinnedParticles::Particle) == 48);
