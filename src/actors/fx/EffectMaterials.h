#pragma once
// Material records carried by effect bundles: the flavour lists of the two candy potions, the
// material set of a whole-body effect and the materials of a clothing effect.
#include <vector>

#include "core/SceneBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

namespace Engine {
class GameObject;
class Material;
class MeshRenderer;
class ParticleSystemRenderer;
}  // namespace Engine
class InventoryItemInfo;

enum class GummyFlavor { None = -1, Pink = 0, Red, Orange, Yellow, Green, Blue, Purple, Black, White };
enum class SweetHeartFlavor { None = -1, Red = 0, Pink, Orange, Yellow, Green, Blue, Purple };

class GummyFlavorList : public SceneBehaviour {
  KVRT_TYPE(GummyFlavorList, SceneBehaviour, "GummyFlavorList")
  KVRT_MEMBERS(GummyFlavorList)

 public:
  GummyFlavorList() = default;
  GummyFlavorList(const GummyFlavorList& other) = default;

  std::vector<Engine::Ref<Engine::Material>> gummyFlavorMaterials;
  std::vector<Engine::Ref<Engine::Material>> gummyFlavorParticleMaterials;

  // The flavour's position in the enum's order (None last); -1 for a value the enum does not name.
  static int FlavorIndex(int flavor);
  Engine::Material* GetFlavorMaterial(int flavor, bool forParticleEffect) const;
  // From the item's "gummyFlavor" metadata, Pink when absent.
  Engine::Material* GetFlavorMaterialFromItem(const InventoryItemInfo& item, bool forParticleEffect) const;
};

class SweetHeartFlavorList : public SceneBehaviour {
  KVRT_TYPE(SweetHeartFlavorList, SceneBehaviour, "SweetHeartFlavorList")
  KVRT_MEMBERS(SweetHeartFlavorList)

 public:
  SweetHeartFlavorList() = default;
  SweetHeartFlavorList(const SweetHeartFlavorList& other) = default;

  std::vector<Engine::Ref<Engine::Material>> sweetHeartFlavorMaterials;
  std::vector<Engine::Ref<Engine::Material>> sweetHeartFlavorParticleMaterials;

  static int FlavorIndex(int flavor);
  Engine::Material* GetFlavorMaterial(int flavor, bool forParticleEffect) const;
  // From the item's "sweetHeartFlavor" metadata, Red when absent.
  Engine::Material* GetFlavorMaterialFromItem(const InventoryItemInfo& item, bool forParticleEffect) const;
};

class TriplanarEffectMaterials : public SceneBehaviour {
  KVRT_TYPE(TriplanarEffectMaterials, SceneBehaviour, "TriplanarEffectMaterials")
  KVRT_MEMBERS(TriplanarEffectMaterials)

 public:
  TriplanarEffectMaterials() = default;
  TriplanarEffectMaterials(const TriplanarEffectMaterials& other) = default;

  Engine::Ref<Engine::Material> avatarMat, avatarEyeMat, clothingAnimatedMat, clothingStaticMat, clothingParticleMat;
  Engine::Ref<Engine::GameObject> FXTemplate;
};

class ClothingFXContainer : public SceneBehaviour {
  KVRT_TYPE(ClothingFXContainer, SceneBehaviour, "ClothingFXContainer")
  KVRT_MEMBERS(ClothingFXContainer)

 public:
  ClothingFXContainer() = default;
  ClothingFXContainer(const ClothingFXContainer& other) = default;

  Engine::Ref<Engine::MeshRenderer> MeshMaterialRender;
  Engine::Ref<Engine::ParticleSystemRenderer> ClothingParticleSystem;
  Engine::Ref<Engine::GameObject> FXParticleSystemTemplate;
};
