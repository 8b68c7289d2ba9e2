#pragma once
// A renderer whose mesh follows bones. `BakeMesh` skins the shared mesh by linear blending:
// each vertex is moved by the weighted sum of (bone's local-to-world × bind pose) of its up to
// four bones, then brought into the renderer's space (without its scale unless `useScale`).
// A vertex without weights, or weighted to a missing bone, keeps its rest place for that share.
// Bounds are those of the skinned vertices, so they follow the bones.
#include <memory>
#include <vector>

#include "engine/Renderer.h"

namespace Engine {

class Transform;

enum class SkinQuality { Auto = 0, Bone1 = 1, Bone2 = 2, Bone4 = 4 };

class SkinnedMeshRenderer final : public Renderer {
  KVRT_TYPE(SkinnedMeshRenderer, Renderer, "Engine.SkinnedMeshRenderer")

 public:
  SkinnedMeshRenderer();
  SkinnedMeshRenderer(const SkinnedMeshRenderer& other);
  ~SkinnedMeshRenderer() override;

  Mesh* sharedMesh() const { return mesh_.get(); }
  void SetSharedMesh(Mesh* mesh) { mesh_ = mesh; }
  std::vector<Transform*> bones() const;
  void SetBones(const std::vector<Transform*>& bones);
  Transform* rootBone() const { return rootBone_.get(); }
  void SetRootBone(Transform* bone) { rootBone_ = bone; }
  SkinQuality quality() const { return quality_; }
  void SetQuality(SkinQuality q) { quality_ = q; }
  bool updateWhenOffscreen() const { return updateWhenOffscreen_; }
  void SetUpdateWhenOffscreen(bool on) { updateWhenOffscreen_ = on; }
  KVRT_MEMBERS(SkinnedMeshRenderer)

 public:

  // Writes the skinned mesh (vertices, normals, the other channels copied) into `mesh`.
  void BakeMesh(Mesh& mesh, bool useScale = false) const;
  // The bounds BakeMesh's mesh would have, without making it; `skin` is the caller's scratch for
  // the bone matrices (no allocation once it has room for the bones). False without a mesh.
  bool BakedBounds(Bounds& out, std::vector<Matrix4x4>& skin, bool useScale = true) const;

  Bounds localBounds() const override;
  const Mesh* MeshForDrawing(Matrix4x4& localToWorld) override;

 private:
  // Per bone: mesh space to renderer space, into `skin` (resized to the bones).
  void BuildSkin(bool useScale, std::vector<Matrix4x4>& skin) const;
  Ref<Mesh> mesh_;
  std::vector<Ref<Transform>> bones_;
  Ref<Transform> rootBone_;
  SkinQuality quality_ = SkinQuality::Auto;
  bool updateWhenOffscreen_ = false;
  mutable std::unique_ptr<Mesh> baked_;  // drawing copy, remade each frame it is drawn
};

}  // namespace Engine
