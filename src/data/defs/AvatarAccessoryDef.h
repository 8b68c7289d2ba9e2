#pragma once
// Clothing and other accessories animals and pets wear: up to three attach points, colour sets,
// wardrobe sort tags, store-table placement, fitting rules and the accessory set it belongs to.
// One class serves the avatar and the pet accessory charts; a def read from "PetAccessoryChart"
// is a pet accessory. Sets group accessories into outfits with a special property; sort defs
// name the wardrobe categories ("2212" holds every item).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/defs/AvatarDef.h"
#include "data/defs/LocalizedNameBundledDef.h"
#include "data/defs/PurchasableDef.h"

class AvatarAccessorySetDef;

enum class ActorMeshAccessoryLODPriority : int32_t { AlwaysOn = 0, High = 1, Medium = 2, Low = 3 };
enum class SpecialPropertyType : int32_t { None = 0, Dance = 1, Scale = 2, SlowMo = 3, Shader = 4, Hover = 5, Jump = 6, Skate = 7 };

class AvatarAccessoryDef : public PurchasableDef {
  KVRT_TYPE(AvatarAccessoryDef, PurchasableDef, "AvatarAccessoryDef")

 public:
  ActorMeshAccessoryLODPriority lodPriority = static_cast<ActorMeshAccessoryLODPriority>(-1);
  std::string bundleTag = "Missing";
  ActorMeshAccessoryAttachPoint attachPoint = static_cast<ActorMeshAccessoryAttachPoint>(-1);
  ActorMeshAccessoryAttachPoint attachPoint2 = static_cast<ActorMeshAccessoryAttachPoint>(-1);
  ActorMeshAccessoryAttachPoint attachPoint3 = static_cast<ActorMeshAccessoryAttachPoint>(-1);
  std::vector<std::string> sortTags;
  float tableScale = 1;
  Engine::Vector3 tablePosition{};
  Engine::Vector3 tableRotation{};
  std::vector<std::vector<std::string>> colorDefIDs;
  bool coordinatorUseColor4 = false;
  bool hasAttachment = false;
  bool hasSetAttachment = false;
  bool disableUISpin = false;
  bool allAccessoriesChest = false;
  std::string belongsToSet = "Missing";
  std::vector<std::string> copyFitFrom;
  std::string imageRef = "Missing";
  bool canFitCheck = true;
  bool canAddFXUpgrade = true;
  std::optional<std::string> customSounds;

  void LoadEntry() override;

  const std::vector<std::vector<Engine::Color>>& colors();
  // Read from the table "PetAccessoryChart".
  bool isPetAccessory() const { return parentChartName == "PetAccessoryChart"; }
  std::shared_ptr<AvatarAccessorySetDef> BelongsToSetDef() const;
  bool IsDayNightItem() const { return GetLogicBool("dayNight"); }
  bool IsPetSaddle() const { return GetLogicBool("petSaddle"); }
  float HeightOffset() const { return GetLogicFloat("HeightOffset", 0); }

  InventoryType InventoryTypeOfClass() const override {
    return isPetAccessory() ? InventoryType::PetAccessory : InventoryType::AvatarAccessory;
  }

 protected:
  EStoreType StoreTypeOfClass() const override {
    return isPetAccessory() ? EStoreType::PETACCESSORY : EStoreType::AVATARACCESSORY;
  }
  std::string IconDefIDOfClass() const override;

 private:
  std::optional<std::vector<std::vector<Engine::Color>>> _colors;
};

class AvatarAccessorySetDef : public LocalizedNameBundledDef {
  KVRT_TYPE(AvatarAccessorySetDef, LocalizedNameBundledDef, "AvatarAccessorySetDef")

 public:
  SpecialPropertyType specialPropertyType = static_cast<SpecialPropertyType>(-1);
  float specialPropertyFloat = -1;
  bool specialPropertyBool = false;
  std::string specialPropertyString = "Missing";
  std::string specialPropertyRef = "Missing";
  std::optional<std::vector<std::string>> specialPropertyRefs;
  std::string musicTrackID = "Missing";
  std::string iconDefID = "Missing";
  std::string iconBGDefID = "Missing";
  bool hasAttachment = false;
  std::string overrideGroundCollisionFX = "Missing";
  // Filled by the set chart after each load, in accessory-chart order.
  std::vector<std::string> accessoryIDs;

  void LoadEntry() override;
};

class AvatarAccessorySortDef : public BaseDef {
  KVRT_TYPE(AvatarAccessorySortDef, BaseDef, "AvatarAccessorySortDef")

 public:
  std::string imageRef = "Missing";
  std::string localizationRef = "Missing";
  ActorMeshAccessoryAttachPoint attachPoint = static_cast<ActorMeshAccessoryAttachPoint>(-1);

  void LoadEntry() override;
};
