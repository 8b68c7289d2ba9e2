/*
 * Looks up the material for a candy flavour and describes the fields of the effect bundle
 * components. An item's metadata gives a flavour number, FlavorIndex turns it into a list
 * position, and Pick takes the material from the particle or the mesh list. The lists must
 * therefore be filled in the order of the kOrder tables. The other two components only carry
 * references and have no logic here.
 */
#include "actors/fx/EffectMaterials.h"

#include <algorithm>
#include <iterator>

#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MemberTableBuilder.h"
#include "engine/ParticleSystem.h"
#include "model/InventoryItemInfo.h"

namespace {

using MaterialList = std::vector<Engine::Ref<Engine::Material>>;

// Works on any fixed table and returns -1 for a value that is not in it, which Pick answers with
// null.
template <size_t N>
int IndexIn(const int (&order)[N], int value) {
  const auto* found = std::find(std::begin(order), std::end(order), value);
  return found == std::end(order) ? -1 : static_cast<int>(found - std::begin(order));
}

// A particle request falls back to the mesh list when the particle list is too short: with 3
// particle materials, index 5 gives mesh entry 5. An empty entry inside the particle list does not
// fall back and gives null. An index beyond both lists also gives null.
Engine::Material* Pick(const MaterialList& mesh, const MaterialList& particle, int index, bool forParticle) {
  if (index < 0) return nullptr;
  const size_t i = static_cast<size_t>(index);
  if (forParticle && i < particle.size()) return particle[i].get();
  return i < mesh.size() ? mesh[i].get() : nullptr;
}

}  // namespace

Engine::MemberTable GummyFlavorList::MakeMemberTable() {
  return Engine::MemberTableBuilder<GummyFlavorList>("GummyFlavorList")
      .Field("gummyFlavorMaterials", &GummyFlavorList::gummyFlavorMaterials)
      .Field("gummyFlavorParticleMaterials", &GummyFlavorList::gummyFlavorParticleMaterials)
      .Build();
}
KVRT_BUNDLE_COMPONENT(GummyFlavorList);

// The value -1 is a real entry here, at position 9, so it can have a material of its own; a value
// such as 12 is not in the table and gives -1.
int GummyFlavorList::FlavorIndex(int flavor) {
  static constexpr int kOrder[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, -1};
  return IndexIn(kOrder, flavor);
}

Engine::Material* GummyFlavorList::GetFlavorMaterial(int flavor, bool forParticleEffect) const {
  return Pick(gummyFlavorMaterials, gummyFlavorParticleMaterials, FlavorIndex(flavor), forParticleEffect);
}

// Missing metadata reads as 0, which is the first entry of the lists.
Engine::Material* GummyFlavorList::GetFlavorMaterialFromItem(const InventoryItemInfo& item,
                                                             bool forParticleEffect) const {
  return GetFlavorMaterial(item.GetMetaDataInt(InventoryItemInfo::GUMMY_FLAVOR_KEY, 0), forParticleEffect);
}

Engine::MemberTable SweetHeartFlavorList::MakeMemberTable() {
  return Engine::MemberTableBuilder<SweetHeartFlavorList>("SweetHeartFlavorList")
      .Field("sweetHeartFlavorMaterials", &SweetHeartFlavorList::sweetHeartFlavorMaterials)
      .Field("sweetHeartFlavorParticleMaterials", &SweetHeartFlavorList::sweetHeartFlavorParticleMaterials)
      .Build();
}
KVRT_BUNDLE_COMPONENT(SweetHeartFlavorList);

// Shorter than the gummy table: -1 sits at position 7, and the values 7 and 8 are unknown here.
int SweetHeartFlavorList::FlavorIndex(int flavor) {
  static constexpr int kOrder[] = {0, 1, 2, 3, 4, 5, 6, -1};
  return IndexIn(kOrder, flavor);
}

// Null when the flavour is unknown or the lists have no entry for it, so callers must be ready for
// that.
Engine::Material* SweetHeartFlavorList::GetFlavorMaterial(int flavor, bool forParticleEffect) const {
  return Pick(sweetHeartFlavorMaterials, sweetHeartFlavorParticleMaterials, FlavorIndex(flavor), forParticleEffect);
}

Engine::Material* SweetHeartFlavorList::GetFlavorMaterialFromItem(const InventoryItemInfo& item,
                                                                  bool forParticleEffect) const {
  return GetFlavorMaterial(item.GetMetaDataInt(InventoryItemInfo::SWEET_HEART_FLAVOR_KEY, 0), forParticleEffect);
}

Engine::MemberTable TriplanarEffectMaterials::MakeMemberTable() {
  using C = TriplanarEffectMaterials;
  return Engine::MemberTableBuilder<C>("TriplanarEffectMaterials")
      .Field("avatarMat", &C::avatarMat).Field("avatarEyeMat", &C::avatarEyeMat)
      .Field("clothingAnimatedMat", &C::clothingAnimatedMat).Field("clothingStaticMat", &C::clothingStaticMat)
      .Field("clothingParticleMat", &C::clothingParticleMat).Field("FXTemplate", &C::FXTemplate)
      .Build();
}
KVRT_BUNDLE_COMPONENT(TriplanarEffectMaterials);

Engine::MemberTable ClothingFXContainer::MakeMemberTable() {
  using C = ClothingFXContainer;
  return Engine::MemberTableBuilder<C>("ClothingFXContainer")
      .Field("MeshMaterialRender", &C::MeshMaterialRender)
      .Field("ClothingParticleSystem", &C::ClothingParticleSystem)
      .Field("FXParticleSystemTemplate", &C::FXParticleSystemTemplate)
      .Build();
}
KVRT_BUNDLE_COMPONENT(ClothingFXContainer);
