#pragma once
// Renderers: the components that give a scene object a look. Each holds shared materials (assets,
// shared between renderers) and makes its own copy of a material on the first access through
// `material()` / `materials()`, keeping it from then on. Bounds are world-space boxes of what it
// draws; `isVisible` asks whether some enabled camera sees it (its culling mask holds the object's
// layer and its frustum meets the bounds). Sorting layer and order decide the order among
// transparent draws. A property block overrides material values for this renderer only.
//
// MeshFilter holds the mesh a MeshRenderer draws; `mesh()` likewise copies the shared mesh once.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Geometry.h"
#include "engine/Material.h"
#include "engine/Matrix4x4.h"
#include "engine/MemberTable.h"
#include "engine/Mesh.h"

namespace Engine {


// The camera a renderer is drawn for (ribbons turn to face it).
struct DrawView {
  Vector3 position;
  Vector3 forward{0, 0, 1};
  bool orthographic = false;
};

enum class ShadowCastingMode { Off = 0, On = 1, TwoSided = 2, ShadowsOnly = 3 };

// Named sorting layers; "Default" (id 0) always exists. Ids are positions in the list.
class SortingLayer {
 public:
  static void SetLayers(std::vector<std::string> names);  // "Default" is kept first when missing
  static int NameToID(std::string_view name);               // 0 when unknown
  static std::string IDToName(int id);
  static int GetLayerValueFromID(int id) { return id; }
};

class Renderer : public Component {
  KVRT_TYPE(Renderer, Component, "Engine.Renderer")

 public:
  Renderer() = default;
  // A copy shares the materials and makes its own instances on first access.
  Renderer(const Renderer& other);
  ~Renderer() override = default;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }

  Material* sharedMaterial() const;
  void SetSharedMaterial(Material* material);
  std::vector<Material*> sharedMaterials() const;
  void SetSharedMaterials(const std::vector<Material*>& materials);
  // This renderer's own copy of slot 0, made on first access (named "<name> (Instance)").
  Material* material();
  void SetMaterial(Material* material) { SetSharedMaterial(material); }
  std::vector<Material*> materials();
  // The own copy of one slot (made on first access, as materials() does), without building the
  // list; nullptr for an empty slot or an index past the end.
  Material* materialAt(size_t index);
  size_t materialCount() const { return materials_.size(); }
  void SetMaterials(const std::vector<Material*>& materials) { SetSharedMaterials(materials); }

  int sortingLayerID() const { return sortingLayerID_; }
  void SetSortingLayerID(int id) { sortingLayerID_ = id; }
  std::string sortingLayerName() const { return SortingLayer::IDToName(sortingLayerID_); }
  void SetSortingLayerName(std::string_view name) { sortingLayerID_ = SortingLayer::NameToID(name); }
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  ShadowCastingMode shadowCastingMode() const { return shadowCasting_; }
  void SetShadowCastingMode(ShadowCastingMode mode) { shadowCasting_ = mode; }
  bool receiveShadows() const { return receiveShadows_; }
  void SetReceiveShadows(bool on) { receiveShadows_ = on; }

  void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
  void GetPropertyBlock(MaterialPropertyBlock& block) const { block = block_; }
  bool HasPropertyBlock() const { return !block_.isEmpty(); }
  const MaterialPropertyBlock& propertyBlock() const { return block_; }

  // The drawn geometry's box in its own space, and in the world.
  virtual Bounds localBounds() const { return {}; }
  Bounds bounds() const;
  KVRT_MEMBERS(Renderer)

 public:
  // Enabled on an active object and inside some enabled camera's mask and frustum.
  bool isVisible() const;

  // For the rasteriser: the mesh drawn this frame and its placement (nullptr: nothing).
  virtual const Mesh* MeshForDrawing(Matrix4x4& localToWorld);
  virtual void PrepareForView(const DrawView&) {}

 private:
  std::vector<Ref<Material>> materials_;
  std::vector<bool> ownsInstance_;
  MaterialPropertyBlock block_;
  int sortingLayerID_ = 0;
  int sortingOrder_ = 0;
  ShadowCastingMode shadowCasting_ = ShadowCastingMode::On;
  bool receiveShadows_ = true;
  bool enabled_ = true;
};

class MeshFilter final : public Component {
  KVRT_TYPE(MeshFilter, Component, "Engine.MeshFilter")

 public:
  MeshFilter() = default;
  MeshFilter(const MeshFilter&) = default;
  Mesh* sharedMesh() const { return mesh_.get(); }
  void SetSharedMesh(Mesh* mesh);
  // This filter's own copy of the shared mesh, made on first access (an empty one when none).
  Mesh* mesh();
  void SetMesh(Mesh* mesh) { SetSharedMesh(mesh); }
  KVRT_MEMBERS(MeshFilter)

 private:
  Ref<Mesh> mesh_;
  bool ownsCopy_ = false;
};

class MeshRenderer final : public Renderer {
  KVRT_TYPE(MeshRenderer, Renderer, "Engine.MeshRenderer")

 public:
  MeshRenderer() = default;
  MeshRenderer(const MeshRenderer&) = default;
  Bounds localBounds() const override;
  const Mesh* MeshForDrawing(Matrix4x4& localToWorld) override;
  KVRT_MEMBERS(MeshRenderer)
};

}  // namespace Engine
