#pragma once
// Potion material sets of worn accessories, least form: the ghost set holds one ghost clothing
// material (made once, named "GhostClothing"), and an item's potion upgrade set is what was
// registered for its def id with `SetUpgradeSet` (empty otherwise). Without an instance both
// sets are empty.
#include <map>
#include <memory>
#include <string>

#include "engine/Asset.h"
#include "engine/Material.h"
#include "engine/Object.h"
#include "engine/Shader.h"

class AvatarAccessoryDef;
class ClothingInfo;
namespace Engine {
class GameObject;
}

class PotionManager {
 public:
  struct PotionMaterialContainer {
    Engine::Material* meshMaterial = nullptr;
    Engine::Material* skinnedMeshMaterial = nullptr;
    Engine::Material* particleMaterial = nullptr;
    Engine::GameObject* effectTemplate = nullptr;
    bool IsNull() const { return !meshMaterial && !skinnedMeshMaterial && !particleMaterial && !effectTemplate; }
  };

  static PotionManager* instance() { return instance_; }
  static void SetInstance(PotionManager* manager) { instance_ = manager; }

  PotionMaterialContainer CreateGhostContainer() {
    if (!ghostMaterial_) {
      ghostMaterial_ = Engine::Asset::Make<Engine::Material>(Engine::Asset::Make<Engine::Shader>("Ghost Clothing"));
      ghostMaterial_->SetName("GhostClothing");
    }
    PotionMaterialContainer set;
    set.meshMaterial = ghostMaterial_.get();
    return set;
  }
  PotionMaterialContainer GetClothingPotionUpgradeMaterialForItem(const ClothingInfo* item,
                                                                  const AvatarAccessoryDef* def) const;
  void SetUpgradeSet(const std::string& accessoryDefId, PotionMaterialContainer set) { upgrades_[accessoryDefId] = set; }

 private:
  Engine::Ref<Engine::Material> ghostMaterial_;
  std::map<std::string, PotionMaterialContainer> upgrades_;
  inline static PotionManager* instance_ = nullptr;
};
