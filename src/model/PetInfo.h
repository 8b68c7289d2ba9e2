#pragma once
// The look record of one pet, with what it is as a creature: adoption time, three traits,
// favourite toy and food, care stats and level, expedition, sickness and adoption kind.
//
// Stats decay between server updates by elapsed server world time (UpdateStats); the decay
// settings are read from the global chart once per record. Server times: creation in seconds,
// expedition start and stats time in milliseconds since 1970 (UTC); the local constructor takes
// 100 ns intervals since 1601 (UTC). Locally made pets take inventory ids from -100000 down.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "model/ActorInfo.h"
#include "util/DateTime.h"

class DenAccessoryInfo;
class ExpeditionDef;
class ImageDef;

enum class PetStat : int32_t { None = -1, Dirt = 0, Hunger = 1, Play = 2, Mud = 3, Health = 4, Energy = 100, NurturePoints = 101 };

class PetInfo : public ActorInfo {
 public:
  static constexpr int32_t MaxLevel = 25;

  enum class Tier : int32_t { zero = 0, ruby = 1, emerald = 2, diamond = 3, rainbow = 4 };

  struct Stats {
    int32_t level = 0;
    double xp = 0, energy = 0, dirt = 0, hunger = 0, play = 0, health = 0;
    DateTime lastUpdated;
    std::string sicknessDefId;
    Tier tier = Tier::zero;

    // The level; below 1 nothing more. Else xp, energy, dirt, hunger, play, health, the time
    // (milliseconds since 1970) and the sickness id.
    void Read(XtReader& reader);
    static Tier DetermineTier(int32_t inLevel);
    void SetStat(PetStat stat, double v);
    float GetStatAsFloat(PetStat stat) const;
    bool IsFull(PetStat inStat) const;
  };

  PetInfo();
  explicit PetInfo(int32_t inInvId);
  explicit PetInfo(std::shared_ptr<BaseDef> inDef);
  // The local record: `createdTs` in 100 ns intervals since 1601 UTC; pattern "-1" takes the
  // def's default.
  PetInfo(int32_t inPetInvId, const std::string& inPetDefId, const std::string& inPetName, int64_t createdTs,
          const std::string& inPatternDefId, const std::string& inColorBody1DefId, const std::string& inColorBody2DefId,
          const std::string& inColorPatternDefId, const std::string& inColorEyeDefId, const std::string& inEyeDefId,
          const std::string& inPersonality1DefID, const std::string& inPersonality2DefID,
          const std::string& inPersonality3DefID, const std::string& inFavoriteFoodDefID,
          const std::string& inFavoriteToyDefID);
  ~PetInfo() override;
  static std::shared_ptr<PetInfo> CopyOf(const ActorInfo& copy);

  void CopyInto(ItemInfo& target) const override;
  void ParseActorInfo(XtReader& reader) override;
  bool HasMaterialOverride(bool noGhostEffect) const override;
  ActorMeshShaderOverrideType MaterialOverrideType(bool noGhostEffect) const override;
  // The compact pet look; "" when a required field is none or more than 255 accessories.
  std::string ToBase64String(const Accessories* forcedClothingList) const override;
  static std::shared_ptr<PetInfo> FromBase64String(const std::string& inString, bool hasItemUpgrades,
                                                   bool hasAttributes, bool hasGummyFlavor, bool hasSweetHeartFlavor,
                                                   Accessories& outAccessories);

  // Names: none shows the def's name; a value beginning with a digit is localisation ids.
  std::optional<std::string> LocalizedName() const override;
  void SetLocalizedName(const std::optional<std::string>& value) override;
  // The localised name of body colour 1 ("" when the colour chart lacks it or it has no name).
  std::string LocalizedColorName() const;
  // The name, " (", the colour name, ")".
  std::string LocalizedNameWithColor() const;
  std::string LocalizedNameWithGummyFlavor() const;
  std::string LocalizedNameWithSweetHeartFlavor() const;

  // --- reading and finding ---
  static std::shared_ptr<PetInfo> FromServer(XtReader& reader);
  // A pet def the chart lacks leaves the record without def, logged once per id.
  static std::shared_ptr<PetInfo> FromServer(const std::string& defId, XtReader& reader);
  static std::shared_ptr<PetInfo> FromServer(std::shared_ptr<BaseDef> inDef, XtReader& reader);
  // Only the integer "defId" is read.
  static std::shared_ptr<PetInfo> FromJson(const nlohmann::json& petJson);
  static std::shared_ptr<PetInfo> GetByUserNameAndId(const std::string& userName, int32_t petInvId);

  // --- def tests ---
  bool AdoptedWithToken() const;
  bool isExotic() const;
  bool isDino() const { return DefIsDino(); }
  int32_t level() const { return stats.level; }
  float happiness() const { return happiness_; }
  void setHappiness(float v) { happiness_ = v; }

  // --- expedition (server world time) ---
  bool isOnExpedition() const;
  std::shared_ptr<ExpeditionDef> expeditionDef();
  DateTime lastExpeditionEndDate();
  TimeSpan expeditionTimeLeft();
  bool isExpeditionComplete();
  bool isExpeditionBuffed();
  // Whether the open expeditions window has this pet selected.
  bool isSelectedForExpedition() const;

  // --- sickness ---
  bool isSick() const;
  // The image def of the sickness; none when healthy or when the chart lacks it.
  std::shared_ptr<ImageDef> sicknessDef() const;

  // --- local records ---
  static std::shared_ptr<PetInfo> CreateRandom(const std::string& inSpecificDefID = {});
  void SetRandomDef();
  void SetRandomLook();
  void SetRandomTraits();
  static std::shared_ptr<PetInfo> CreateDefault(const std::string& inAvatarDefID);
  static std::shared_ptr<PetInfo> CreateDefault(const std::shared_ptr<AvatarDef>& inDef);
  void DefaultLook(AvatarDef& inPetDef);
  void BlackLook(AvatarDef& inPetDef);

  // --- stats and decay ---
  void SetGlobalPetStats();
  void UpdateStats();
  float CalculateHappiness() const;
  // 0 equal, 1 higher, -1 lower or an unknown tier.
  int32_t CompareTier(Tier inTier) const;
  float GetStatToNextEnergyLevel() const;
  // 0 at level 0, 1 at MaxLevel, else xp over the experience the next level needs.
  float GetPercentXpToNextLevel() const;
  void SetStat(PetStat stat, double v) { stats.SetStat(stat, v); }
  float GetStatAsFloat(PetStat stat) const { return stats.GetStatAsFloat(stat); }

  // Clears every den display of the local player that shows this pet (and tells the server).
  void ClearFromMyPetDenAccessories() const;

  // --- auto-nurture ---
  using DenItems = std::vector<std::shared_ptr<DenAccessoryInfo>>;
  static DenItems GetNurtureItems();
  std::shared_ptr<DenAccessoryInfo> AutoNurtureAssignment(const DenItems& inNurtureItems);
  void SetAutoNurtureSlot(const std::shared_ptr<DenAccessoryInfo>& inInfo, int32_t inSlotIndex, bool sendRequest);
  int32_t GetAutoNurtureSlot() const;

  static int32_t TakeTemporaryId() { return nextTemporaryId_--; }
  static void ResetCounters() { nextTemporaryId_ = -100000; }

  DateTime dateCreated;
  std::string trait1DefID, trait2DefID, trait3DefID;
  std::string favoriteToyDefID, favoriteFoodDefID;
  Stats stats;
  std::string expeditionDefID;
  DateTime lastExpeditionStartDate;
  bool adoptedWithToken = false;
  // The pet's own tier-effect switch from the server.
  bool showingTierEffects = false;
  bool adoptedWithGoldToken = false;

 protected:
  InventoryType DefKind() const override { return InventoryType::Pet; }

 private:
  // The look, raising on metadata that does not read.
  std::string WriteLook(const Accessories* forcedClothingList) const;
  struct DecaySettings {
    double dirtRate = 0, hungerRate = 0, playRate = 0, healthRate = 0;
    double awayMultiplier = 0, startValue = 0;
    double dirtWeight = 0, hungerWeight = 0, playWeight = 0, healthWeight = 0;
  };

  float happiness_ = 0;
  std::optional<DecaySettings> decay_;
  std::shared_ptr<ExpeditionDef> expeditionDef_;
  inline static int32_t nextTemporaryId_ = -100000;
};
