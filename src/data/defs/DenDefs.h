#pragma once
// Den items (where they stand, their kind and behaviour plug-in, colour sets, stacking and
// climbing, which pets may use them, store-table placement and the item's own "Logic" JSON),
// dens, den music, den-item categories and the name lists of epic dens.
//
// A den item has two logic views: the purchasable logic (read only when "Logic" or "Json" starts
// with '{') and logicKeys, the "Logic" text read as JSON whatever it starts with (a text that is
// no JSON object leaves the item without logic keys).
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "data/defs/PurchasableDef.h"
#include "data/defs/LevelEnvironmentType.h"

class AvatarDef;
class CalendarDef;
class DenDef;
class HotSpotLocationDef;
namespace Engine {
class Transform;
}


class DenAccessoryDef : public PurchasableDef {
  KVRT_TYPE(DenAccessoryDef, PurchasableDef, "DenAccessoryDef")

 public:
  enum class EItemLocation : int32_t { ALL = 0, GROUND = 1, WALL = 2 };
  enum class EItemType : int32_t { GENERIC = 0, RUG = 1, PLUSHIE = 2, FISH = 3, WALLPAPER = 4, FLOORING = 5 };
  enum class BehaviorType : int32_t {
    Default = 0,
    PaintSeedTree = 1,
    Masterpiece = 2,
    Store = 3,
    PetStation = 4,
    Incubator = 5,
    DNA = 6,
    Masterblock = 7,
    Growable = 8,
    Eco_Generator = 9,
    Eco_Consumer = 10,
    MyAvatar = 11,
    MyPet = 12,
    MyPetModel = 13,
    AlphaItemChest = 14,
    GiftStation = 15,
    MembershipToken = 16,
    DisplayCase = 17,
    Teleporter = 18,
  };

  DenAccessoryDef();
  DenAccessoryDef(const DenAccessoryDef& other);
  DenAccessoryDef& operator=(const DenAccessoryDef& other);
  ~DenAccessoryDef() override;

  std::string bundleTag = "Missing";
  EItemLocation itemLocation = static_cast<EItemLocation>(-1);
  EItemType itemType = static_cast<EItemType>(-1);
  std::vector<std::string> sortTags;
  std::vector<std::vector<std::string>> colorDefIDs;
  // Sorted ascending by number value.
  std::vector<std::string> allowedPetIDs;
  bool allowAllPets = false;
  std::vector<std::string> replaceOnPurchaseRefArray;
  bool canClimb = false, canStack = false, canStackOn = false, hotSpotItem = false, flipWallAlignment = false;
  float tableScale = 1;
  Engine::Vector3 tablePosition{};
  Engine::Vector3 tableRotation{};
  Engine::Vector2 uvScrollSpeed{};
  float scale = 1;
  BehaviorType behaviorType = static_cast<BehaviorType>(-1);
  std::string imageRef = "Missing";
  // From the purchasable logic "petOddsMultipliers"; none when the key is absent.
  std::optional<std::map<std::string, int32_t>> adoptionTokenPetOddsMultipliers;

  void LoadEntry() override;

  bool HasLogicKeys() const { return logicKeys_ != nullptr; }
  const std::vector<std::vector<Engine::Color>>& colors();
  bool IsPetItem() const { return !allowedPetIDs.empty() || allowAllPets; }
  bool IsStoreItem() const { return behaviorType == BehaviorType::Store; }
  bool IsDNAVial() const { return behaviorType == BehaviorType::DNA; }
  bool IsEcoItem() const {
    return behaviorType == BehaviorType::Eco_Generator || behaviorType == BehaviorType::Eco_Consumer;
  }
  bool HasReplaceOnPurchase() const { return !replaceOnPurchaseRefArray.empty(); }
  bool IsWallaperOrFlooring() const { return itemType == EItemType::WALLPAPER || itemType == EItemType::FLOORING; }

  // logicKeys readers: a string value ("" when absent or not a string); integers and floats of
  // keys the item's data holds (0 when absent or of another kind).
  std::string GetLogicString(std::string_view key) const;
  int32_t GetLogicInt(std::string_view key) const;
  float GetLogicFloat(std::string_view key) const;

  int32_t EcoPower() const { return GetLogicInt("power"); }
  std::string EcoItemPowerMessage() const;
  std::string EcoItemInfoMessage() const;
  bool IsGlobalAdoptionToken() const { return PurchasableDef::GetLogicBool("isGlobalToken"); }
  bool IsPetAdoptionToken() const { return defName.find("Floor_PetAdoptionToken") != std::string::npos; }
  bool IsAnimalToken() const { return !GetLogicString("animalList").empty(); }
  bool IsDenToken() const { return !GetLogicString("denList").empty(); }
  std::optional<std::vector<std::shared_ptr<AvatarDef>>> AnimalTokenList() const;
  std::optional<std::vector<std::shared_ptr<DenDef>>> DenTokenList() const;
  std::optional<std::string> LocalizedScrapNote() const;
  bool IsMemberOnlyMasterpieceFrame() const;
  // The calendar def of the logic integer "openOnDateDefId" (errors shown).
  std::shared_ptr<::CalendarDef> GetCalendarOpenDate() const;
  int32_t GetOpenDaysDuration() const { return GetLogicInt("openDurationDays"); }
  // The prize of "prizeListDef" lists the all-accessories chest "83929" (and that chest exists).
  bool IsAllAccessoriesChest() const;
  // Loads the model of the bundle-id def "attachBundleID" under the parent; on arrival it moves
  // to the descendant named "attachNodeName" (any case; scale one, no rotation) when there is
  // one, and sits at its parent's origin.
  void AttachBundleID(Engine::Transform* parent) const;
  // Gift stations: "maxGifts", or 10 without a usable value; other items 0.
  int32_t MaxGiftCount() const;
  int32_t GetAdoptionTokenPetOddsMultiplier(const std::string& petDefID) const;

  InventoryType InventoryTypeOfClass() const override { return InventoryType::DenAccessory; }

 protected:
  EStoreType StoreTypeOfClass() const override { return EStoreType::DENACCESSORY; }
  std::string IconDefIDOfClass() const override;
  std::optional<std::string> LocalizedNameOfClass() override;

 private:
  std::shared_ptr<const nlohmann::json> logicKeys_;
  std::optional<std::vector<std::vector<Engine::Color>>> _colors;

  const nlohmann::json* LogicKey(std::string_view key) const;
};

class DenAccessorySortDef : public BaseDef {
  KVRT_TYPE(DenAccessorySortDef, BaseDef, "DenAccessorySortDef")

 public:
  std::string imageRef = "Missing";
  std::string localizationRef = "Missing";
  void LoadEntry() override;
};

class DenAudioDef : public PurchasableDef {
  KVRT_TYPE(DenAudioDef, PurchasableDef, "DenAudioDef")

 public:
  std::string audioMusicDefId = "Missing";
  std::string imageDefId = "Missing";
  void LoadEntry() override;
  InventoryType InventoryTypeOfClass() const override { return InventoryType::DenAudio; }

 protected:
  EStoreType StoreTypeOfClass() const override { return EStoreType::DENMUSIC; }
  std::string IconDefIDOfClass() const override { return imageDefId; }
};

class DenDef : public PurchasableDef {
  KVRT_TYPE(DenDef, PurchasableDef, "DenDef")

 public:
  std::string imageChartRef = "Missing";
  std::string levelRef = "Missing";
  std::string localizedName = "Missing";
  LevelEnvironmentType environmentType = static_cast<LevelEnvironmentType>(-1);
  std::string defaultDenAudioDefId = "Missing";
  void LoadEntry() override;
  InventoryType InventoryTypeOfClass() const override { return InventoryType::DenRoom; }

  // The hot-spot locations of this den by location def id, gathered on first use.
  const std::map<std::string, std::shared_ptr<HotSpotLocationDef>>& locationDefs();
  // The den's level has overrides and the first one exists and is not an aquarium.
  bool isWallpaperHotspotDen() const;
  const std::shared_ptr<PurchasableDef>& bundlePackDef() const { return bundlePackDef_; }
  void SetBundlePackDef(std::shared_ptr<PurchasableDef> def) { bundlePackDef_ = std::move(def); }

 protected:
  EStoreType StoreTypeOfClass() const override { return EStoreType::DEN; }
  std::string IconDefIDOfClass() const override { return imageChartRef; }

 private:
  std::optional<std::map<std::string, std::shared_ptr<HotSpotLocationDef>>> locationDefs_;
  std::shared_ptr<PurchasableDef> bundlePackDef_;

  void FindAllLocationDefs();
};

class EpicDenDef : public BaseDef {
  KVRT_TYPE(EpicDenDef, BaseDef, "EpicDenDef")

 public:
  std::vector<std::string> playerNamesEN, playerNamesFR, playerNamesES, playerNamesDE, playerNamesPT;
  std::string calendarRef;
  void LoadEntry() override;
};
