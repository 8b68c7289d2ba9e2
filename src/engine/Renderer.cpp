/*
 * Manages the material slots of renderers and the mesh of a filter, both copied on first private
 * access, and answers world bounds and visibility. A flag beside each slot tells an own copy from
 * a shared asset: setters clear it, and materialAt copies the material, stores the copy in the
 * slot and sets it. Bounds flow from the subclass's local box through the transform into the
 * camera test. Sorting layers are one process-wide list of names.
 */
#include "engine/Renderer.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Mesh.h"
#include "engine/RenderMath.h"
#include "engine/Transform.h"

namespace Engine {

namespace {

std::vector<std::string>& SortingLayerNames() {
  static std::vector<std::string> names{"Default"};
  return names;
}

}  // namespace

// ---- SortingLayer ----

void SortingLayer::SetLayers(std::vector<std::string> names) {
  if (std::find(names.begin(), names.end(), "Default") == names.end()) names.insert(names.begin(), "Default");
  SortingLayerNames() = std::move(names);
}

// Ids are positions, so replacing the list with another order changes which layer an id stored in
// a renderer means.
int SortingLayer::NameToID(std::string_view name) {
  const auto& names = SortingLayerNames();
  const auto it = std::find(names.begin(), names.end(), name);
  return it == names.end() ? 0 : static_cast<int>(it - names.begin());
}

std::string SortingLayer::IDToName(int id) {
  const auto& names = SortingLayerNames();
  return id >= 0 && static_cast<size_t>(id) < names.size() ? names[static_cast<size_t>(id)] : std::string();
}

// ---- Renderer ----

Renderer::Renderer(const Renderer& other)
    : Component(other),
      materials_(other.materials_),
      ownsInstance_(other.materials_.size(), false),
      block_(other.block_),
      sortingLayerID_(other.sortingLayerID_),
      sortingOrder_(other.sortingOrder_),
      shadowCasting_(other.shadowCasting_),
      receiveShadows_(other.receiveShadows_),
      enabled_(other.enabled_) {}

Material* Renderer::sharedMaterial() const { return materials_.empty() ? nullptr : materials_[0].get(); }

void Renderer::SetSharedMaterial(Material* material) {
  if (materials_.empty()) {
    materials_.emplace_back();
    ownsInstance_.push_back(false);
  }
  materials_[0] = material;
  ownsInstance_[0] = false;
}

std::vector<Material*> Renderer::sharedMaterials() const {
  std::vector<Material*> out;
  out.reserve(materials_.size());
  for (const auto& m : materials_) out.push_back(m.get());
  return out;
}

void Renderer::SetSharedMaterials(const std::vector<Material*>& materials) {
  materials_.assign(materials.begin(), materials.end());
  // Whatever is passed in counts as shared, even a copy this renderer made before, so the next
  // private access copies it again.
  ownsInstance_.assign(materials.size(), false);
}

Material* Renderer::material() {
  if (materials_.empty() || !materials_[0]) return nullptr;
  // This copies every filled slot, not just the first; materialAt(0) copies one.
  return materials()[0];
}

std::vector<Material*> Renderer::materials() {
  for (size_t i = 0; i < materials_.size(); ++i) materialAt(i);
  return sharedMaterials();
}

Material* Renderer::materialAt(size_t index) {
  if (index >= materials_.size()) return nullptr;
  // Content sets the materials directly: the flags follow them.
  if (ownsInstance_.size() < materials_.size()) ownsInstance_.resize(materials_.size(), false);
  Material* shared = materials_[index].get();
  if (!shared || ownsInstance_[index]) return shared;
  Material* copy = Asset::Make<Material>(*shared);
  // The copied renderer starts with its flags cleared, so duplicating one that holds "Wood
  // (Instance)" leads to "Wood (Instance) (Instance)" on its first access.
  copy->SetName(shared->name() + " (Instance)");
  // The copy takes the slot, so sharedMaterial() and sharedMaterials() answer it from now on too.
  materials_[index] = copy;
  ownsInstance_[index] = true;
  return copy;
}

Bounds Renderer::bounds() const {
  const Transform* t = transform();
  // Without a transform the local box is returned as it is.
  return t ? TransformBounds(localBounds(), LocalToWorld(t)) : localBounds();
}

bool Renderer::isVisible() const {
  const GameObject* go = gameObject();
  if (!enabled_ || !go || !go->activeInHierarchy()) return false;
  const Bounds box = bounds();
  // Layer 5 gives bit 0x20; the mask with 31 keeps the shift inside the 32-bit range.
  const auto bit = static_cast<uint32_t>(1) << (static_cast<uint32_t>(go->layer()) & 31u);
  for (const Camera* cam : Camera::allCameras())
    if ((static_cast<uint32_t>(cam->cullingMask) & bit) && cam->IsVisible(box)) return true;
  return false;
}

const Mesh* Renderer::MeshForDrawing(Matrix4x4&) { return nullptr; }

// ---- MeshFilter, MeshRenderer ----

void MeshFilter::SetSharedMesh(Mesh* mesh) {
  mesh_ = mesh;
  // The next mesh() call copies the new mesh instead of handing out the shared one for editing.
  ownsCopy_ = false;
}

Mesh* MeshFilter::mesh() {
  // The mesh is tested as well as the flag: when the own copy is gone, an empty mesh takes its
  // place below.
  if (ownsCopy_ && mesh_) return mesh_.get();
  Mesh* copy = mesh_ ? Asset::Make<Mesh>(*mesh_) : Asset::Make<Mesh>();
  if (mesh_) copy->SetName(mesh_->name() + " Instance");
  mesh_ = copy;
  ownsCopy_ = true;
  return copy;
}

Bounds MeshRenderer::localBounds() const {
  const MeshFilter* f = GetComponent<MeshFilter>();
  return f && f->sharedMesh() ? f->sharedMesh()->bounds() : Bounds();
}

const Mesh* MeshRenderer::MeshForDrawing(Matrix4x4& localToWorld) {
  const MeshFilter* f = GetComponent<MeshFilter>();
  if (!f || !f->sharedMesh()) return nullptr;
  // Written only when there is a mesh to draw; on nullptr the caller's matrix is left untouched.
  localToWorld = LocalToWorld(transform());
  return f->sharedMesh();
}

}  // namespace Engine
