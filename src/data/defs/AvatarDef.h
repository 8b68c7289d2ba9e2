#pragma once
// One kind of animal: the player's avatars and, in the pet chart, the pets. Adds to the
// purchasable def the animal's environment, scale and movement, icons, default eyes, pattern and
// colours, the customiser's pattern and fitting rules, sounds, names, pet links and the "Json"
// text the appearance readers deserialise. Colour lists are built on first use and kept.
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "data/defs/PurchasableDef.h"
#include "engine/Color.h"

class AvatarPatternDef;
class FactsDef;
class ListDef;

enum class EnvironmentType : int32_t { None = 0, Land = 10, Air = 20, HybridFlying = 23, Water = 30, Amphibious = 40 };
enum class FootstepSoundType : int32_t { None = 0, Paws = 1, Hooves = 2, Insect = 3, Sticky = 4, Claws = 5 };
enum class JiggleStrength : int32_t { High = 0, Medium = 10, Low = 20, Off = 100 };
enum class BodySize : int32_t { Small = 10, Medium = 20, Large = 30, XLarge = 40 };
enum class ActorMeshAccessoryAttachPoint : int32_t {
  none = 0,
  all = 4,
  head = 10,
  neck = 20,
  back = 30,
  feet = 40,
  tail = 50,
  face = 60,
  MAX = 100,
};

class AvatarDef : public PurchasableDef {
  KVRT_TYPE(AvatarDef, PurchasableDef, "AvatarDef")

 public:
  AvatarDef();

  EnvironmentType environmentType = static_cast<EnvironmentType>(-1);
  std::string habitatRef = "Missing";
  bool isUnlocked = false;
  float scale = 1;
  float movementOffset = -1;
  std::string iconDefID = "Missing";
  std::string iconActionDefID = "Missing";
  std::string defaultEyeDefID = "Missing";
  std::string defaultPatternDefID = "Missing";
  std::string patternOverrideList = "-1";
  bool defaultEyelashes = false;
  float uiDaisRotation = -1;
  std::string petTypeNameDefId = "Missing";
  std::string petEyesPath = "Missing";
  std::string petTraitRef = "Missing";
  std::string descriptionRef = "Missing";
  std::string factRef = "Missing";
  FootstepSoundType footstepSoundType = FootstepSoundType::None;
  JiggleStrength jiggleStrength = static_cast<JiggleStrength>(-1);
  BodySize bodySize = static_cast<BodySize>(-1);
  std::vector<std::vector<std::string>> colorDefIDs;
  std::string colorBody1DefID, colorBody2DefID, colorPatternDefID, colorEyeDefID, colorEye2DefID;
  std::string redemptionNameDefId = "Missing";
  std::string pluralNameDefId = "Missing";
  std::string fittingAvatarDefId = "Missing";
  std::string excludedFittingAttachPointsString = "Missing";
  // None until the column names at least one piece.
  std::optional<std::set<ActorMeshAccessoryAttachPoint>> excludedFittingAttachPoints;
  bool hasAttachment = false;
  float speedMultiplier = -1;
  std::string jsonString = "Missing";
  bool canAddFXUpgrade = true;

  void LoadEntry() override;
  // Comma-separated attach-point names, trimmed and lower-cased; the first unknown name ends
  // the parse, the points before it stay.
  void LoadFitPointExcludes();

  const std::vector<std::vector<Engine::Color>>& colors();
  std::vector<std::shared_ptr<AvatarPatternDef>> GetPatternDefs() const;
  std::shared_ptr<AvatarPatternDef> GetRandomPatternDef() const;

  bool hasNoPatterns() const;
  bool isPet() const;
  bool canFly() const {
    return environmentType == EnvironmentType::Air || environmentType == EnvironmentType::HybridFlying;
  }
  bool isHybridFlying() const { return environmentType == EnvironmentType::HybridFlying; }
  bool isExotic() const { return jsonString.find("petScaleLevels") != std::string::npos; }
  bool isDayNight() const { return GetLogicBool("dayNight"); }
  bool has3Colors() const { return GetLogicBool("3colors"); }
  bool showColorName() const { return GetLogicBool("showColorName"); }
  bool hasCustomEyeWhites() const { return GetLogicBool("customEyeWhites"); }
  bool defaultAdoptedWithToken() const { return GetLogicBool("defaultAdoptedWithToken"); }
  bool CantCustomizeAvatar() const { return isDino() || isFantasy; }
  int32_t defaultExtraOptionFlags();
  std::shared_ptr<ListDef> fantasyAttributeList() const;
  int32_t maxWishingCoins() const { return GetLogicInt("maxWishCoins", -1); }
  std::optional<std::string> petVersionOfAvatarDefId() const;
  // For a pet kind and an adoption token (its def id).
  bool isAdoptionTokenEligible(bool isSpecificPetList, const std::string& tokenDefID) const;
  float GetSizeTraitValue(const std::string& sizeTraitDefId) const;
  // The facts def of factRef, looked up with errors shown; none for an empty factRef.
  std::shared_ptr<FactsDef> Fact() const;
  void SetHabitatRef(std::string ref) { habitatRef = std::move(ref); }

  InventoryType InventoryTypeOfClass() const override { return isPet() ? InventoryType::Pet : InventoryType::Avatar; }

 protected:
  EStoreType StoreTypeOfClass() const override { return isPet() ? EStoreType::PET : EStoreType::AVATAR; }
  std::string IconDefIDOfClass() const override { return iconDefID; }
  bool PriceGrowsWithOwnedCount() const override { return true; }

 private:
  std::optional<std::vector<std::vector<Engine::Color>>> _colors;
  int32_t _defaultExtraOptionFlags = -1;
};

// An actor template named by its bundle id.
class AvatarActorDef : public BundledDef {
  KVRT_TYPE(AvatarActorDef, BundledDef, "AvatarActorDef")
};
