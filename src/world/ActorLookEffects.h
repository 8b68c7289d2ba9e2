#pragma once
// The effect components a material look object may carry, least form: the flavour lists of the
// gummy and sweetheart looks (one material per flavour number, read from the item's metadata
// integer "gummyFlavor" or "sweetHeartFlavor", 0 when absent; a number outside the list gives
// none) and the triplanar effect materials (`avatarMat` for body renderers, `avatarEyeMat` for
// eye renderers). Their particle variants are not modelled.
#include <string_view>
#include <vector>

#include "core/SceneBehaviour.h"
#include "engine/Material.h"
#include "engine/Object.h"

class InventoryItemInfo;

class FlavorMaterialList : public SceneBehaviour {
  KVRT_TYPE(FlavorMaterialList, SceneBehaviour, "FlavorMaterialList")

 public:
  FlavorMaterialList() = default;
  FlavorMaterialList(const FlavorMaterialList& other) = default;
  std::vector<Engine::Ref<Engine::Material>> flavors;

 protected:
  Engine::Material* FlavorMaterial(const InventoryItemInfo* item, std::string_view key) const;
};

class GummyFlavorList final : public FlavorMaterialList {
  KVRT_TYPE(GummyFlavorList, FlavorMaterialList, "GummyFlavorList")

 public:
  GummyFlavorList() = default;
  GummyFlavorList(const GummyFlavorList& other) = default;
  Engine::Material* GetFlavorMaterialFromItem(const InventoryItemInfo* item, bool /*forParticles*/) const {
    return FlavorMaterial(item, "gummyFlavor");
  }
};

class SweetHeartFlavorList final : public FlavorMaterialList {
  KVRT_TYPE(SweetHeartFlavorList, FlavorMaterialList, "SweetHeartFlavorList")

 public:
  SweetHeartFlavorList() = default;
  SweetHeartFlavorList(const SweetHeartFlavorList& other) = default;
  Engine::Material* GetFlavorMaterialFromItem(const InventoryItemInfo* item, bool /*forParticles*/) const {
    return FlavorMaterial(item, "sweetHeartFlavor");
  }
};

class TriplanarEffectMaterials final : public SceneBehaviour {
  KVRT_TYPE(TriplanarEffectMaterials, SceneBehaviour, "TriplanarEffectMaterials")

 public:
  TriplanarEffectMaterials() = default;
  TriplanarEffectMaterials(const TriplanarEffectMaterials& other) = default;
  Engine::Ref<Engine::Material> avatarMat;
  Engine::Ref<Engine::Material> avatarEyeMat;
};
