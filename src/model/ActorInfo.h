#pragma once
// How one animal looks: its def, body, pattern and eye colours, eye shape, pattern, eyelashes,
// extra options, wish attributes, worn accessories and shown name. Avatars and pets derive.
//
// Every setter of a visible part marks that part; ApplyChangesToRegisteredActors pushes the
// marked parts, in ActorDirtyType order, to every registered actor and clears the marks. A
// record read from the server has every part marked. Def ids are decimal texts; "" and "-1"
// mean none. Registered actors are not owned: an actor unregisters before it goes away.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "actors/ActorMeshShaderOverrideType.h"
#include "model/PurchasedItemInfo.h"

class ActorBase;
class AvatarDef;
class AvatarInfo;
class ClothingInfo;
class PetInfo;

enum class ActorDirtyType : int32_t {
  BodyColor = 0,
  EyeColor = 1,
  EyeTexture = 2,
  PatternColor = 3,
  PatternTexture = 4,
  EyeLashes = 5,
  Accessory = 6,
  Effect = 7,
  ExtraOptions = 8,
  Count = 9,
};


class ActorInfo : public PurchasedItemInfo, public IColoredItemInfo {
 public:
  using Accessories = std::vector<std::shared_ptr<ClothingInfo>>;
  using AttributeMap = std::map<std::string, std::string>;

  ActorInfo();
  explicit ActorInfo(int32_t inInvId);
  ~ActorInfo() override;

  // The purchased copy; then the look fields, marks and accessory list (same objects). The
  // attributes and the registered actors are not copied (the subclasses copy the attributes).
  void CopyInto(ItemInfo& target) const override;
  // The item string, ParseActorInfo, the def's id through the setter, then every part marked.
  void Parse(XtReader& reader) override;

  std::string color1DefID() const override { return colorBody1DefID_; }
  std::string color2DefID() const override { return colorBody2DefID_; }
  std::string color3DefID() const override { return colorPatternDefID_; }
  std::string color4DefID() const override { return colorEyeDefID_; }

  // Whether a material look applies, and which (ghost effect, fantasy traits, selected and
  // owned potion upgrades).
  virtual bool HasMaterialOverride(bool noGhostEffect) const;
  virtual ActorMeshShaderOverrideType MaterialOverrideType(bool noGhostEffect) const;
  virtual const Accessories& GetEquippedAccessories() const { return equipped_; }
  // The compact look text; "" here.
  virtual std::string ToBase64String(const Accessories* forcedAccList) const;
  // The avatar's look fields of the item string.
  virtual void ParseActorInfo(XtReader& reader);
  // The shown name; none only where a subclass allows it.
  virtual std::optional<std::string> LocalizedName() const { return name_; }
  // A value beginning with a digit is a composed name of localisation ids ("a|b|c").
  virtual void SetLocalizedName(const std::optional<std::string>& value);
  std::string LocalizedNameText() const { return LocalizedName().value_or(std::string()); }
  // Stores the name as it is.
  void SetRawName(std::optional<std::string> value) { name_ = std::move(value); }
  const std::optional<std::string>& RawName() const { return name_; }

  // --- def ---
  const std::string& defID() const { return defID_; }
  // Ignored when equal or not a valid id; else looks it up (pet chart for pets) and keeps the
  // value only when the chart knows it (`def` is cleared otherwise).
  void setDefID(const std::string& value);
  std::shared_ptr<AvatarDef> Def();
  bool HasData() const;
  AvatarInfo* avatarInfo();
  PetInfo* petInfo();

  // --- colours and eyes ---
  const std::string& colorBody1DefID() const { return colorBody1DefID_; }
  const std::string& colorBody2DefID() const { return colorBody2DefID_; }
  const std::string& colorPatternDefID() const { return colorPatternDefID_; }
  const std::string& colorEyeDefID() const { return colorEyeDefID_; }
  // The secondary eye rule.
  std::string colorEye2DefID() const { return getSecondaryEyeColorDefID(); }
  std::string getSecondaryEyeColorDefID() const;
  const std::string& storedColorEye2DefID() const { return colorEye2DefID_; }
  const std::string& patternDefID() const { return patternDefID_; }
  const std::string& eyeDefID() const { return eyeDefID_; }
  bool hasEyelashes() const { return hasEyelashes_; }
  void setColorBody1DefID(std::string v) { colorBody1DefID_ = std::move(v); Mark(ActorDirtyType::BodyColor); }
  void setColorBody2DefID(std::string v) { colorBody2DefID_ = std::move(v); Mark(ActorDirtyType::BodyColor); }
  void setColorPatternDefID(std::string v) { colorPatternDefID_ = std::move(v); Mark(ActorDirtyType::PatternColor); }
  void setColorEyeDefID(std::string v) { colorEyeDefID_ = std::move(v); Mark(ActorDirtyType::EyeColor); }
  void setColorEye2DefID(std::string v) { colorEye2DefID_ = std::move(v); Mark(ActorDirtyType::EyeColor); }
  void setPatternDefID(std::string v) { patternDefID_ = std::move(v); Mark(ActorDirtyType::PatternTexture); }
  void setEyeDefID(std::string v) { eyeDefID_ = std::move(v); Mark(ActorDirtyType::EyeTexture); }
  void setHasEyelashes(bool v) { hasEyelashes_ = v; Mark(ActorDirtyType::EyeLashes); }
  // The def's logic "allowHeterochromia", or upgrade "93935".
  bool isHeterochromatic() const;
  bool HeterochromiaUpgradeAllowed() const;

  // --- species (false without a fantasy def) ---
  bool IsFantasy() const;
  bool DefIsDino() const;
  bool IsUnicorn() const { return FantasyOneOf("84336", "84331"); }
  bool IsDragon() const { return FantasyOneOf("87807", "87806"); }
  bool isGriffin() const { return FantasyOneOf("91384", "91382"); }
  bool IsJackalope() const { return FantasyOneOf("94117", "94116"); }
  bool IsPhoenix() const { return FantasyOneOf("97348", "97365"); }
  bool IsKitsune() const { return FantasyOneOf("99876", "99875"); }
  int32_t PetToAvatarTier() const;

  int32_t PetToAvatarLevel = 0;
  bool ShowingTierEffects() const { return showingTierEffects_; }
  void setShowingTierEffects(bool v) { showingTierEffects_ = v; Mark(ActorDirtyType::Effect); }
  int32_t ExtraAvatarOptions() const { return extraAvatarOptions_; }
  void setExtraAvatarOptions(int32_t v) { extraAvatarOptions_ = v; Mark(ActorDirtyType::ExtraOptions); }
  // Bit (index mod 32) of `options`, or of ExtraAvatarOptions when options is -1.
  bool GetExtraOptionState(int32_t index, int32_t options = -1) const;
  void SetExtraOptionState(int32_t index, bool on);

  // --- wish attributes ---
  AttributeMap Attributes;
  // A count, then that many (attribute, trait) pairs.
  void ParseAttributes(XtReader& reader);
  // The same over texts from `index`; the index after the last pair. Raises
  // Invariant::FormatError or std::out_of_range on a bad list.
  size_t ParseAttributes(const std::vector<std::string>& fields, size_t index);
  void SetDefaultAttributes(const AvatarDef* inDef);
  void SetRandomAttributes(const AvatarDef* inDef);
  int32_t GetFantasyRarity() const;

  // --- accessories ---
  void SetEquipped(const std::shared_ptr<ClothingInfo>& accessory, bool on);
  bool IsEquipped(int32_t inInvId) const { return GetEquipped(inInvId) != nullptr; }
  std::shared_ptr<ClothingInfo> GetEquipped(int32_t inInvId) const;
  std::vector<std::shared_ptr<BaseDef>> GetEquippedAccessoryDefs() const;
  bool isWearingMemberOnlyItem() const;
  bool EquipAccessoryWithInfo(const std::shared_ptr<ClothingInfo>&) { Mark(ActorDirtyType::Accessory); return true; }
  bool UnequipAccessoryWithInfo(const std::shared_ptr<ClothingInfo>&) { Mark(ActorDirtyType::Accessory); return true; }
  void CopyAccessories(const ActorInfo& other) { equipped_ = other.equipped_; }
  void AppendEquipped(std::shared_ptr<ClothingInfo> accessory) { equipped_.push_back(std::move(accessory)); }

  // --- registered actors ---
  void RegisterActor(ActorBase* actor);
  void UnregisterActor(ActorBase* actor);
  void ClearRegisteredActors() { actors_.clear(); }
  const std::vector<ActorBase*>& RegisteredActors() const { return actors_; }
  void ApplyChangesToRegisteredActors();

  // --- marks ---
  bool IsDirty(ActorDirtyType part) const { return dirty_[Index(part)]; }
  void Mark(ActorDirtyType part) { dirty_[Index(part)] = true; }
  void MarkAll() { dirty_.fill(true); }

  // The other record's look (not its accessories), every part marked, then its flavours and
  // selected upgrade when it has them.
  void CopyAppearance(const ActorInfo& other);
  // The avatar's fantasy pet from metadata "fantasyAvatarPetInfo"; none when absent or bad.
  std::shared_ptr<PetInfo> GetFantasyAvatarPetInfo() const;

  std::string persistentEmoteData;
  std::shared_ptr<BaseDef> persistentEmote;
  std::shared_ptr<BaseDef> activeEmote;
  std::shared_ptr<BaseDef> hostPvpDef;

 protected:
  // The chart the animal's def comes from.
  virtual InventoryType DefKind() const { return InventoryType::Avatar; }
  // Stored without a mark (server readers).
  void SetLookRaw(std::string body1, std::string body2, std::string pattern, std::string eye);
  void SetExtraAvatarOptionsRaw(int32_t v) { extraAvatarOptions_ = v; }
  // Copies the appearance's flavours and "SelectedUpgrade" metadata when the source has them.
  void CopyFlavorsFrom(const InventoryItemInfo& source);

 private:
  static size_t Index(ActorDirtyType part) { return static_cast<size_t>(part); }
  bool FantasyOneOf(const char* a, const char* b) const;
  friend class AvatarInfo;
  friend class PetInfo;

  std::string defID_;
  std::array<bool, 9> dirty_{};
  std::string colorBody1DefID_, colorBody2DefID_, colorPatternDefID_, colorEyeDefID_, colorEye2DefID_;
  std::string patternDefID_, eyeDefID_;
  bool hasEyelashes_ = false;
  bool showingTierEffects_ = false;
  int32_t extraAvatarOptions_ = 0;
  Accessories equipped_;
  std::optional<std::string> name_ = std::string();
  std::vector<ActorBase*> actors_;
};

// Plain purchased records of the same family.
class EyeAndPatternItemInfo : public PurchasedItemInfo {};
class AvatarItemInfo : public PurchasedItemInfo {};
