#pragma once
// Potions, crafting crystals, blueprints and materials, and a blueprint's requirements read
// from the logic JSON's "requirements" array.
//
// Crafting a blueprint q times: the cost requirement must be affordable at q × amount; a
// crystal blueprint needs q × n owned of each crystal it lists n times; otherwise each material
// requirement needs its amount owned (the quantity does not multiply materials); otherwise the
// player's crystals must number q × the Resource requirement's amount. A requirement whose
// "channels" hold fewer than three numbers stops the def's load there; those read so far stay.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/defs/PurchasableDef.h"

class ColorDef;

enum class ResourceType : int32_t { Potion = 0, Resource = 1, Blueprint = 2, Material = 3 };

struct BlueprintRequirement {
  std::optional<ResourceType> resourceType;
  std::optional<CurrencyType> currencyType;
  std::optional<std::vector<std::string>> requiredDefIDs;
  std::string materialDefID;
  int32_t amount = 0;
  std::vector<int32_t> crystalAmounts;
  int32_t crystalAmountTotal = 0;
};

class PotionDef;

class BlueprintRequirementList : public std::vector<BlueprintRequirement> {
 public:
  const BlueprintRequirement* GetItemRequirement() const;
  bool IsCrystalBlueprint() const { return GetItemRequirement() != nullptr; }
  bool IsAccessoryBlueprint() const { return !IsCrystalBlueprint(); }
  const BlueprintRequirement* GetCostRequirement() const;
  std::vector<const BlueprintRequirement*> GetAllResourceRequirement(ResourceType type) const;
  const BlueprintRequirement* GetResourceRequirement(ResourceType type) const;
  // Crystal def → how often the item requirement lists it, in first-listed order.
  std::vector<std::pair<std::shared_ptr<PotionDef>, int32_t>> GetRequiredCrystalList() const;
  bool BlueprintRequiresItem(const std::string& defID) const;
  // Without a cost requirement nothing is paid; without a Resource requirement none is needed.
  bool CraftingCapable(int32_t quantity) const;
};

class PotionDef : public PurchasableDef {
  KVRT_TYPE(PotionDef, PurchasableDef, "PotionDef")

 public:
  std::string imageChartRef = "Missing";
  std::string secondImageChartRef = "Missing";
  int32_t duration = -1;
  float radius = -1;
  std::string statusEffectRef = "Missing";
  std::string localizedDescription = "Missing";
  std::string prizeChestRef = "Missing";
  std::string bundleIdRef = "Missing";
  ResourceType resourceType = static_cast<ResourceType>(-1);
  std::string itemRef = "Missing";
  BlueprintRequirementList requirements;

  void LoadEntry() override;

  bool HasBlueprintRequirements() const { return !requirements.empty(); }
  // The purchasable def of itemRef's second '&' element (SharedUtils::GetPurchasableDefFromDefID),
  // kept once found; none for "-1".
  std::shared_ptr<PurchasableDef> CraftableItem();
  // A Resource item's colour: the colour def of itemRef's second '&' element.
  std::shared_ptr<ColorDef> CrystalColor() const;
  std::string CrystalName() const;
  std::string GetCraftableLocalizedName() const;
  std::string CraftableItemCategoryImageID();
  bool IsStaticBlueprint() const;

  // One requirement of the JSON array; raises on "channels" with fewer than three numbers.
  static BlueprintRequirement ParseRequirement(const nlohmann::json& object);

 protected:
  InventoryType InventoryTypeOfClass() const override { return InventoryType::Potion; }
  EStoreType StoreTypeOfClass() const override { return EStoreType::POTIONS; }
  std::string IconDefIDOfClass() const override { return imageChartRef; }
  // A crystal is named by its colour; a blueprint by its craftable item (a potion's craftable
  // name, another def's own name); otherwise the "LocalizedName" text.
  std::optional<std::string> LocalizedNameOfClass() override;

 private:
  std::shared_ptr<PurchasableDef> cachedPurchasable_;
};
