#pragma once
// The root of the item catalogue: every def that can be owned, bought, sold, traded, recycled,
// gifted or won. Adds to the localised bundled def the store columns (status, cost, sale cost,
// currency, recycle value, add and remove dates, member and level requirements, theme, platform),
// the trade and recycle switches, viewer placement, a user-variable bit, a free-form JSON logic
// object, numbered-edition data (MintInfo), gift customisation and the exchange-shop binding.
//
// Load: "Logic", else "Json", is logic only when its text starts with '{' (a malformed '{' text
// raises the JSON reader's error, which ends the row's load there). A "DateRemove" of 1 tick or
// more is stored one whole day later so the named day is included. Availability, sale state,
// early access and price multipliers are evaluated on each call against the world clock
// (CoreDateUtils::Now), the calendar chart and the local player (CatalogueNeighbours). Prices
// multiplied by the owned count wrap as 32-bit two's complement.
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "data/defs/IPurchasable.h"
#include "data/defs/LocalizedNameBundledDef.h"
#include "data/defs/PurchasableEnums.h"
#include "engine/Math.h"

class ExchangeShopEntryDef;
class FactsDef;
class ImageDef;
class MissionDef;
class PotionDef;

// One colour or eye choice of a numbered edition, for a range of serials.
struct MintInfoChoice {
  int32_t maxSerial = -1;  // last serial covered; negative: every serial
  bool randomOverride = false;
  int32_t directIndex = -1;
  MintItemSelectionType selectionType = MintItemSelectionType::RANDOM;
};

// Numbered-edition data, read from JSON (keys = field names, enumerations as integers, absent
// keys keep the defaults).
struct MintInfo {
  int32_t maxMint = -1;  // -1: unlimited
  MintItemSelectionType mintType = MintItemSelectionType::RANDOM;
  std::optional<std::vector<MintInfoChoice>> colorChoiceList = std::vector<MintInfoChoice>{MintInfoChoice{}};
  std::optional<std::vector<MintInfoChoice>> eyeChoiceList;
};
void from_json(const nlohmann::json& j, MintInfoChoice& out);
void from_json(const nlohmann::json& j, MintInfo& out);
void to_json(nlohmann::json& j, const MintInfoChoice& in);
void to_json(nlohmann::json& j, const MintInfo& in);

class PurchasableDef : public LocalizedNameBundledDef, public IPurchasable {
  KVRT_TYPE(PurchasableDef, LocalizedNameBundledDef, "PurchasableDef")

 public:
  static constexpr int64_t kTicksPerDay = 864000000000;

  PurchasableDef();
  PurchasableDef(const PurchasableDef& other);
  PurchasableDef& operator=(const PurchasableDef& other);
  ~PurchasableDef() override;

  // Columns.
  PurchasableDefStatus _storeStatus = static_cast<PurchasableDefStatus>(-1);
  bool storePackStatusRequired = false;
  int32_t storeXPLevelRequirement = -1;
  bool purchaseOnce = false;
  bool isRare_ = false;
  Theme theme = static_cast<Theme>(-1);
  bool isMemberOnly_ = false;
  SpecificOS specificOS = SpecificOS::None;
  int32_t _cost = -1;
  ::CurrencyType _currencyType = static_cast<::CurrencyType>(-1);
  int32_t _recycleValue = -1;
  int64_t _dateAdd = 0;
  int64_t _dateRemove = 0;
  int32_t _saleCost = -1;
  std::string saleCalendarRef = "Missing";
  bool cantTrade = false;
  bool cantRecycle = false;
  Engine::Vector3 uiRotation{};
  Engine::Vector3 uiPosition{};
  float uiScale = 1;
  std::optional<std::string> userVarRef;
  int32_t userVarBit = -1;
  bool canLinkInChat = true;

  // Not columns.
  bool isAlpha_ = false;
  bool isDino_ = false;
  bool isFantasy = false;
  bool dontBlink = false;
  bool eightLegs = false;
  std::shared_ptr<MintInfo> alphaItemInfo;
  std::shared_ptr<ExchangeShopEntryDef> ExchangeInfo;
  std::set<std::string> defaultItemUpgrades;
  bool _customizableWhenGifted_Colors = false;
  bool _customizableWhenGifted_PetEyes = false;
  bool _customizableWhenGifted_PetEyeColor = false;

  void LoadEntry() override;

  // --- logic ---
  bool HasLogic() const { return logic_ != nullptr; }
  // The logic object; nullptr without logic.
  const nlohmann::json* Logic() const { return logic_.get(); }
  // The value under key; nullptr when there is no logic or no such key.
  const nlohmann::json* GetLogicJson(std::string_view key) const;
  // A string's contents, a number's digits, other values as JSON text; none when absent.
  std::optional<std::string> GetLogicString(std::string_view key) const;
  // The value as an integer (a value of another kind also gives the default).
  int32_t GetLogicInt(std::string_view key, int32_t defaultValue) const;
  float GetLogicFloat(std::string_view key, float defaultValue) const;
  // True exactly for a JSON true.
  bool GetLogicBool(std::string_view key) const;
  // Read with from_json (data/defs/PurchasableLogic.h); none when absent.
  template <class T>
  std::optional<T> GetLogicObject(std::string_view key) const;

  // --- price and currency ---
  int32_t GetCost() const override;
  ::CurrencyType CurrencyType() const override;
  void OverridePriceForUI(int32_t newPrice) { _cost = newPrice; }
  // Binds the item to the entry: the entry's LocalShopDefID (and preferedInvIdToConsume) are
  // written, the item's currency becomes Exchange and its price the entry's PurchaseCost.
  void SetExchangeInfo(std::shared_ptr<ExchangeShopEntryDef> entry, std::string shopDefId, int32_t preferredInvId);
  void SetExchangeInfo(std::shared_ptr<ExchangeShopEntryDef> entry, std::string shopDefId);
  bool IsExchangableItem() const { return ExchangeInfo != nullptr; }
  bool IsPremium() const override { return _currencyType == ::CurrencyType::Sapphires; }
  bool IsTicket() const { return _currencyType == ::CurrencyType::Tickets; }
  bool IsEcoCredit() const { return _currencyType == ::CurrencyType::EcoCredits; }
  // The recycle value (derived from the price once when the column is below 1) and its heart
  // stamps (value / 100 rounded up, at least 1).
  int32_t RecycleValue();
  int32_t HeartStampValue();

  // --- flags ---
  bool isRare() const override { return isRare_; }
  bool isAlpha() const override { return isAlpha_; }
  bool isDino() const override { return isDino_; }
  bool isMemberOnly() const override { return isMemberOnly_; }
  bool canTrade() const override { return !cantTrade; }
  bool canRecycle() const override { return !cantRecycle; }
  const PurchasableDef* sharedPurchasableDef() const override { return this; }
  InventoryType ItemType() const override;

  // --- store state ---
  PurchasableDefStatus GetStoreStatus() const;
  EStoreType GetStoreType() const { return StoreTypeOfClass(); }
  bool IsOnSale() const;
  int64_t DateAdd() const;
  int64_t DateRemove() const { return _dateRemove; }
  bool IsAvailableToBuy() const;
  bool IsToday() const;
  bool WasReleased() const;
  bool IsNew() const;
  bool IsLeavingSoon() const;
  int32_t DaysUntilLeavesStore() const;
  // MEMBEREARLYACCESSPERIOD days, in ticks.
  static int64_t EarlyAccessTimeSpan();
  // On a shelf of the early-access stores "81267", "81261" or "81268" (StoreChartData keeps the
  // gathered shelves per chart load).
  bool IsEarlyAccessEligible() const;
  // The time until the raw "DateAdd" (less the early-access period for a member) in its largest
  // unit: seconds under a minute, minutes under an hour, hours under a day, else days; "" when
  // that time is not ahead.
  std::string GetTimeToAvailableString(bool inMember) const;

  // --- presentation ---
  // The class's own name rule first (den items, potions), else the "LocalizedName" text, cached.
  std::string GetLocalizedName();
  std::string GetIconDefID() const { return IconDefIDOfClass(); }
  bool IsReRollEligible() const { return !isAlpha_ && defID != "69784"; }
  // Logic "infoDefID"; else a potion's description id unless "-1"; else "".
  std::string AdditionalInfoString() const;
  // The defs named by the logic keys "associatedMissionDefID", "factDefID" (an animal that is
  // not a pet has its own fact) and "imageDefID", looked up with errors shown; none when the key
  // is absent or empty.
  std::shared_ptr<MissionDef> AssociatedMissionDef() const;
  std::shared_ptr<FactsDef> AssociatedFactDef() const;
  std::shared_ptr<ImageDef> AssociatedIconDef() const;
  // The first blueprint of the potion chart (in its id order) whose craftable item is this def.
  std::shared_ptr<PotionDef> CraftingBlueprint() const;
  // Whether any of the local player's pets was adopted with a token; the def is not consulted.
  bool CheckTokenEyeSwapPotion() const;

  // --- gift customisation ---
  bool IsCustomizableWhenGifted() const {
    return _customizableWhenGifted_Colors || _customizableWhenGifted_PetEyes || _customizableWhenGifted_PetEyeColor;
  }
  bool CanCustomizeGiftColors() const { return _customizableWhenGifted_Colors; }
  bool CanCustomizeGiftPetEyes() const { return _customizableWhenGifted_PetEyes; }
  bool CanCustomizeGiftPetEyEColor() const { return _customizableWhenGifted_PetEyeColor; }

  // --- user variable ---
  bool HasUserVar() const { return userVarRef && !userVarRef->empty() && *userVarRef != "-1"; }
  bool GetUserVarUsed() const;
  void SetUserVarUsed() const;

  // --- numbered editions ---
  // -1 and "-1" without edition data.
  int32_t GetMaxMint() const { return alphaItemInfo ? alphaItemInfo->maxMint : -1; }
  std::string GetMaxMintString(int32_t inDiscovered) const;
  int32_t GetColorChoiceIndexForSerial(int32_t serial, int64_t seed) const;
  int32_t GetEyeChoiceIndexForSerial(int32_t serial, int64_t seed) const;
  static int32_t GetMintChoiceIndexForSerial(const std::vector<MintInfoChoice>& choiceList, int32_t serial,
                                             int64_t seed);
  static const MintInfoChoice* FindChoiceFromSerial(const std::vector<MintInfoChoice>& choiceList, int32_t serial);

  // Forgets the per-run switch cache (a fresh run, tests).
  static void ResetStatics();

 protected:
  // Class rules of the store type, icon and display name; the base answers MIXED, "" and none.
  virtual EStoreType StoreTypeOfClass() const { return EStoreType::MIXED; }
  virtual std::string IconDefIDOfClass() const { return {}; }
  virtual std::optional<std::string> LocalizedNameOfClass() { return std::nullopt; }
  // A class's own answer to IsAvailableToBuy, decided after the platform rule; none here.
  virtual std::optional<bool> AvailableToBuyOfClass() const { return std::nullopt; }
  // The inventory kind of the class (SharedUtils::GetInventoryItemType); Unknown here.
 public:
  virtual InventoryType InventoryTypeOfClass() const { return InventoryType::Unknown; }
  // Reads a logic text as the "Logic" cell does (defs built in memory).
  void LoadLogic(const std::string& text);

 protected:
  // Whether the owned-count multiplier applies to a gem price (animals and pets).
  virtual bool PriceGrowsWithOwnedCount() const { return false; }

 private:
  std::shared_ptr<const nlohmann::json> logic_;
  std::optional<std::string> _localizedName;
  inline static std::optional<bool> _alphaItemsFeatureEnabled;

  bool DatesAllow(int64_t dateAdd, int64_t now) const;
};

// Multiplication as 32-bit two's complement (wraps, never overflows).
inline int32_t WrapMultiply(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}
