/*
 * Turns one store row into an item def and answers questions about its price, sale state,
 * availability and numbered edition. LoadEntry reads the columns, then hands the logic text to
 * LoadLogic, which keeps the parsed object for the GetLogic readers and derives flags and edition
 * data from it. Price and date queries combine those fields with quick sales, calendars, the clock
 * and the hooks of CatalogueNeighbours, which may be unset and are tested before use. The recycle
 * value and the display name are worked out on demand and stored, so they depend on when they are
 * first asked for.
 */
#include "data/defs/PurchasableDef.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "data/catalogue/ExchangeShopDefs.h"
#include "data/catalogue/PotionDef.h"
#include "data/catalogue/StoreDefs.h"
#include "data/charts/CalendarChartData.h"
#include "data/charts/FactsChartData.h"
#include "data/charts/ImageChartData.h"
#include "data/charts/MissionsChartData.h"
#include "data/charts/PotionChartData.h"
#include "data/charts/QuickSaleChartData.h"
#include "data/charts/StoreChartData.h"
#include "data/defs/AvatarDef.h"
#include "data/charts/GlobalChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "data/defs/CatalogueNeighbours.h"
#include "util/InvariantNumber.h"
#include "util/SharedUtils.h"
#include "util/core/CoreDateUtils.h"
#include "util/core/DateUtils.h"
#include "util/misc/JavaRandom.h"

namespace {

template <class T>
void ReadIfPresent(const nlohmann::json& j, const char* key, T& field) {
  // A JSON null counts as absent, so the field keeps its default instead of raising a type error.
  const auto it = j.find(key);
  if (it != j.end() && !it->is_null()) it->get_to(field);
}

// Single-precision product truncated toward zero; a product outside the 32-bit range gives
// INT32_MIN, as the runtime's unchecked conversion does.
int32_t TruncatedProduct(float factor, int32_t value) {
  const float product = factor * static_cast<float>(value);
  // The negated range test also catches NaN, which fails both comparisons. The upper bound is 2^31
  // because INT32_MAX has no exact float; a product of exactly -2^31 takes this branch too and
  // gives the same number.
  if (!(product > -2147483648.0f && product < 2147483648.0f)) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(product);
}

}  // namespace

void from_json(const nlohmann::json& j, MintInfoChoice& out) {
  ReadIfPresent(j, "maxSerial", out.maxSerial);
  ReadIfPresent(j, "randomOverride", out.randomOverride);
  ReadIfPresent(j, "directIndex", out.directIndex);
  ReadIfPresent(j, "selectionType", out.selectionType);
}

void from_json(const nlohmann::json& j, MintInfo& out) {
  ReadIfPresent(j, "maxMint", out.maxMint);
  ReadIfPresent(j, "mintType", out.mintType);
  // Absent or null leaves the default in place: one choice covering every serial for colours, no
  // list at all for eyes. An empty array does replace it, and then no serial finds a choice.
  if (const auto it = j.find("colorChoiceList"); it != j.end() && !it->is_null())
    out.colorChoiceList = it->get<std::vector<MintInfoChoice>>();
  if (const auto it = j.find("eyeChoiceList"); it != j.end() && !it->is_null())
    out.eyeChoiceList = it->get<std::vector<MintInfoChoice>>();
}

void to_json(nlohmann::json& j, const MintInfoChoice& in) {
  j = nlohmann::json{{"maxSerial", in.maxSerial},
                     {"randomOverride", in.randomOverride},
                     {"directIndex", in.directIndex},
                     {"selectionType", in.selectionType}};
}

void to_json(nlohmann::json& j, const MintInfo& in) {
  j = nlohmann::json{{"maxMint", in.maxMint}, {"mintType", in.mintType}};
  // An unset list is written as null, so the key is present in the output either way.
  j["colorChoiceList"] = in.colorChoiceList ? nlohmann::json(*in.colorChoiceList) : nlohmann::json();
  j["eyeChoiceList"] = in.eyeChoiceList ? nlohmann::json(*in.eyeChoiceList) : nlohmann::json();
}

PurchasableDef::PurchasableDef() = default;
// The shared pointers are copied, not their targets: a copy uses the same logic object, edition
// data and exchange entry as its source, so a change to the entry shows in both.
PurchasableDef::PurchasableDef(const PurchasableDef& other) = default;
PurchasableDef& PurchasableDef::operator=(const PurchasableDef& other) = default;
PurchasableDef::~PurchasableDef() = default;

// Defs already loaded keep their isAlpha_; the switch is read again by the next LoadLogic that
// finds edition data.
void PurchasableDef::ResetStatics() { _alphaItemsFeatureEnabled.reset(); }

void PurchasableDef::LoadEntry() {
  LocalizedNameBundledDef::LoadEntry();
  _storeStatus = static_cast<PurchasableDefStatus>(LoadInt("StoreStatus"));
  storePackStatusRequired = LoadBool("StorePackStatusRequired");
  storeXPLevelRequirement = LoadInt("StoreXPLevelRequirement");
  purchaseOnce = LoadBool("PurchaseOnce");
  isRare_ = LoadBool("IsRare");
  theme = static_cast<Theme>(LoadInt("Theme"));
  isMemberOnly_ = LoadBool("MemberOnly");
  const int32_t os = LoadInt("SpecificOS");
  // A cell of -1 stands for no particular platform and is mapped by hand; other numbers are cast
  // as they are.
  specificOS = os == -1 ? SpecificOS::None : static_cast<SpecificOS>(os);
  _cost = LoadInt("StoreCost");
  _currencyType = static_cast<::CurrencyType>(LoadInt("StoreCurrencyType"));
  _recycleValue = LoadInt("StoreRecycleValue");
  _dateAdd = LoadDate("DateAdd");
  _dateRemove = LoadDate("DateRemove");
  // Values below 1 mean no remove date and must stay unshifted: 0 plus a day would become a real
  // date in the distant past and withdraw the item.
  if (_dateRemove >= 1) _dateRemove += kTicksPerDay;
  _saleCost = LoadInt("SaleStoreCost");
  saleCalendarRef = LoadString("SaleCalendarRef");
  cantTrade = LoadBool("CantTrade");
  cantRecycle = LoadBool("CantRecycle");
  uiRotation = LoadVector3("UIRotation");
  uiPosition = LoadVector3("UIPosition");
  uiScale = LoadFloat("UIScale");
  // Assigned only when the row has the cell, so userVarRef stays unset otherwise and HasUserVar
  // answers false.
  if (const std::string* cell = Cell("UserVarRef")) userVarRef = *cell;
  userVarBit = LoadInt("UserVarBit");
  canLinkInChat = !LoadBool("CantLinkInChat");
  std::string text = LoadString("Logic", "");
  if (text.empty()) text = LoadString("Json", "");
  LoadLogic(text);
}

// Only defaultItemUpgrades starts afresh. Flags, edition data and the logic object from an earlier
// text remain unless the new text replaces them.
void PurchasableDef::LoadLogic(const std::string& text) {
  defaultItemUpgrades.clear();
  if (text.empty() || text.front() != '{') return;
  auto parsed = std::make_shared<nlohmann::json>(nlohmann::json::parse(text));
  if (!parsed->is_object()) return;
  logic_ = parsed;
  const nlohmann::json& logic = *parsed;
  // An absent key leaves the field alone. A present value has to be a JSON boolean, because
  // get<bool> throws on other kinds, null included.
  const auto flag = [&](const char* key, bool& field) {
    if (const auto it = logic.find(key); it != logic.end()) field = it->get<bool>();
  };
  flag("isDino", isDino_);
  flag("isFantasy", isFantasy);
  flag("dontBlink", dontBlink);
  flag("eightLegs", eightLegs);
  if (const auto it = logic.find("MintInfo"); it != logic.end() && it->is_object())
    alphaItemInfo = std::make_shared<MintInfo>(it->get<MintInfo>());
  // Short form for rows without a "MintInfo" object: a bare "maxMint" gives an edition with
  // default choices. A value that is not an integer becomes 0, which the alpha test below treats
  // as no alpha item.
  if (!alphaItemInfo) {
    if (const auto it = logic.find("maxMint"); it != logic.end()) {
      alphaItemInfo = std::make_shared<MintInfo>();
      alphaItemInfo->maxMint = it->is_number_integer() ? it->get<int32_t>() : 0;
    }
  }
  // The flags are only ever switched on here; unknown names and entries that are not strings are
  // passed over.
  if (const auto it = logic.find("CustomizableWhenGifted"); it != logic.end() && it->is_array()) {
    for (const auto& entry : *it) {
      if (!entry.is_string()) continue;
      const auto& name = entry.get_ref<const std::string&>();
      if (name == "colors") _customizableWhenGifted_Colors = true;
      if (name == "pet_eyes") _customizableWhenGifted_PetEyes = true;
      if (name == "pet_eye_color") _customizableWhenGifted_PetEyeColor = true;
    }
  }
  if (alphaItemInfo) {
    // The switch is looked up once, at the first def with edition data, and that answer serves all
    // later defs until ResetStatics. The global chart therefore has to be loaded before such a
    // def.
    if (!_alphaItemsFeatureEnabled) _alphaItemsFeatureEnabled = GlobalChartData::GetBoolWithDefID("70386", false);
    // A maxMint of 500 or -1 (unlimited) makes an alpha item, 0 does not.
    if (*_alphaItemsFeatureEnabled) isAlpha_ = alphaItemInfo->maxMint != 0;
  }
  // Ids arrive as numbers and are kept as text; duplicates collapse, so [12, 12, 7] leaves "12"
  // and "7". A string entry makes get<int32_t> throw.
  if (const auto it = logic.find("defaultItemUpgrades"); it != logic.end() && it->is_array())
    for (const auto& entry : *it) defaultItemUpgrades.insert(Invariant::ToString(entry.get<int32_t>()));
}

// The pointer leads into the shared logic object, so it is valid only while this def or a copy
// still holds that object.
const nlohmann::json* PurchasableDef::GetLogicJson(std::string_view key) const {
  if (!logic_) return nullptr;
  const auto it = logic_->find(key);
  return it == logic_->end() ? nullptr : &*it;
}

// A JSON null under the key counts as present and comes back as the text "null", not as none.
std::optional<std::string> PurchasableDef::GetLogicString(std::string_view key) const {
  const nlohmann::json* value = GetLogicJson(key);
  if (!value) return std::nullopt;
  if (value->is_string()) return value->get<std::string>();
  return value->dump();
}

int32_t PurchasableDef::GetLogicInt(std::string_view key, int32_t defaultValue) const {
  const nlohmann::json* value = GetLogicJson(key);
  if (!value || !value->is_number_integer()) return defaultValue;
  const int64_t v = value->get<int64_t>();
  // Checked in 64 bits before narrowing: 3000000000 gives the default rather than a wrapped
  // negative number.
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return defaultValue;
  return static_cast<int32_t>(v);
}

// Goes through the text form, so both 1.5 and "1.5" are accepted; text that does not parse gives
// the default.
float PurchasableDef::GetLogicFloat(std::string_view key, float defaultValue) const {
  const std::optional<std::string> text = GetLogicString(key);
  if (!text) return defaultValue;
  float out = 0;
  return Invariant::TryParseSingle(*text, out) ? out : defaultValue;
}

bool PurchasableDef::GetLogicBool(std::string_view key) const {
  const nlohmann::json* value = GetLogicJson(key);
  return value && value->is_boolean() && value->get<bool>();
}

namespace {

// GetCost and CurrencyType both ask here first, so a live quick sale replaces the price and the
// currency together. Nothing is cached.
std::shared_ptr<QuickSaleDef> LiveQuickSale(const PurchasableDef& def) {
  std::shared_ptr<QuickSaleDef> sale = QuickSaleChartData::GetDefWithPurchasable(&def);
  return sale && sale->IsLive() ? sale : nullptr;
}

}  // namespace

// The first rule that applies wins: quick sale, then exchange entry, then calendar sale or normal
// cost. Only the last is multiplied by the owned count, so a 100 gem pet with two already owned
// costs 100 * 3 = 300.
int32_t PurchasableDef::GetCost() const {
  const CatalogueNeighbours& env = CatalogueNeighbours::Env();
  if (const auto sale = LiveQuickSale(*this)) return sale->cost;
  if (_currencyType == ::CurrencyType::Exchange) return ExchangeInfo ? ExchangeInfo->PurchaseCost : 0;
  const int32_t base = IsOnSale() ? _saleCost : _cost;
  if (_currencyType == ::CurrencyType::Gems && PriceGrowsWithOwnedCount()) {
    const int32_t owned = env.numAvatarsWithDefID ? env.numAvatarsWithDefID(defID) : 0;
    // The addition is done unsigned because a signed one would be undefined at INT32_MAX.
    return WrapMultiply(base, static_cast<int32_t>(static_cast<uint32_t>(owned) + 1u));
  }
  return base;
}

::CurrencyType PurchasableDef::CurrencyType() const {
  if (const auto sale = LiveQuickSale(*this)) return sale->currencyType;
  return _currencyType;
}

void PurchasableDef::SetExchangeInfo(std::shared_ptr<ExchangeShopEntryDef> entry, std::string shopDefId,
                                     int32_t preferredInvId) {
  // Written before the call below, which moves the entry away.
  if (entry) entry->preferedInvIdToConsume = preferredInvId;
  SetExchangeInfo(std::move(entry), std::move(shopDefId));
}

// The shop id is stored in the entry itself, so items sharing an entry see the last one written.
// With a null entry the currency still becomes Exchange, and GetCost then gives 0.
void PurchasableDef::SetExchangeInfo(std::shared_ptr<ExchangeShopEntryDef> entry, std::string shopDefId) {
  if (entry) entry->LocalShopDefID = std::move(shopDefId);
  ExchangeInfo = std::move(entry);
  _currencyType = ::CurrencyType::Exchange;
}

// Derived from the raw _cost and _currencyType, not from a sale price. A result of 1 or more is
// final, so OverridePriceForUI or SetExchangeInfo affects it only when called earlier; a smaller
// result is worked out again next time. At a rate of 0.5, a cost of 75 gives 37.5, stored as 37.
int32_t PurchasableDef::RecycleValue() {
  if (_recycleValue >= 1) return _recycleValue;
  switch (_currencyType) {
    case ::CurrencyType::Sapphires:
      _recycleValue = WrapMultiply(_cost, GlobalChartData::GetIntWithDefID("17727"));
      break;
    case ::CurrencyType::Tickets:
      _recycleValue = TruncatedProduct(GlobalChartData::GetFloatWithDefID("38735"), _cost);
      break;
    default:
      _recycleValue = TruncatedProduct(GlobalChartData::GetFloatWithDefID("17726"), _cost);
      break;
  }
  return _recycleValue;
}

// 250 gives 2.5, rounded up to 3 stamps; a value of 0 or less still gives 1. The call may fix the
// stored recycle value.
int32_t PurchasableDef::HeartStampValue() {
  const double stamps = std::ceil(static_cast<double>(RecycleValue()) / 100.0);
  return stamps < 1 ? 1 : static_cast<int32_t>(stamps);
}

InventoryType PurchasableDef::ItemType() const { return SharedUtils::GetInventoryItemType(this); }

PurchasableDefStatus PurchasableDef::GetStoreStatus() const {
  return IsOnSale() ? PurchasableDefStatus::OnSale : _storeStatus;
}

// "Missing" is the default ref and means no sale calendar; a ref that finds no calendar also means
// no sale.
bool PurchasableDef::IsOnSale() const {
  if (saleCalendarRef == "Missing") return false;
  const auto calendar = CalendarChartData::GetDefWithDefID(saleCalendarRef, false);
  return calendar && calendar->IsAvailable();
}

int64_t PurchasableDef::EarlyAccessTimeSpan() {
  // Widened before multiplying, since a single day of ticks already exceeds 32 bits. A chart value
  // of 3 gives 2592000000000.
  return static_cast<int64_t>(GlobalChartData::GetIntWithDefID("81254")) * kTicksPerDay;
}

bool PurchasableDef::IsEarlyAccessEligible() const { return StoreChartData::IsEarlyAccessItem(defID); }

// With a period of 3 days, an eligible item dated the 10th opens on the 7th for a member. Without
// a local player the raw date applies.
int64_t PurchasableDef::DateAdd() const {
  const CatalogueNeighbours& env = CatalogueNeighbours::Env();
  const auto player = env.localPlayer ? env.localPlayer() : std::nullopt;
  if (player && player->isMember && IsEarlyAccessEligible()) return _dateAdd - EarlyAccessTimeSpan();
  return _dateAdd;
}

// A date below 1 is an open end. With one date set, the add moment is included and the remove
// moment excluded. The add date is a parameter so that callers can pass either the raw or the
// member's earlier one.
bool PurchasableDef::DatesAllow(int64_t dateAdd, int64_t now) const {
  const bool hasAdd = dateAdd >= 1;
  const bool hasRemove = _dateRemove >= 1;
  if (!hasAdd && !hasRemove) return true;
  if (!hasAdd) return now < _dateRemove;
  if (!hasRemove) return now >= dateAdd;
  return CoreDateUtils::IsDateInRange(now, dateAdd, _dateRemove);
}

bool PurchasableDef::IsAvailableToBuy() const {
  if (specificOS == SpecificOS::iOS) return false;
  // A class that answers for itself skips the alpha, member, level and date rules below; only the
  // platform rule comes first.
  if (const auto own = AvailableToBuyOfClass()) return *own;
  if (isAlpha_) return false;
  const CatalogueNeighbours& env = CatalogueNeighbours::Env();
  // Without a local player the member and level requirements are not applied, and the dates alone
  // decide.
  if (const auto player = env.localPlayer ? env.localPlayer() : std::nullopt) {
    if ((storePackStatusRequired && !player->isMember) || player->level < storeXPLevelRequirement) return false;
  }
  return DatesAllow(DateAdd(), CoreDateUtils::CurrentTimeTicks());
}

// Uses the raw add date, so during early access a member can buy an item for which this is still
// false.
bool PurchasableDef::IsToday() const { return DatesAllow(_dateAdd, CoreDateUtils::CurrentTimeTicks()); }

// An item with a remove date gives false here, whether or not that date has passed; one without
// any dates counts as released.
bool PurchasableDef::WasReleased() const {
  if (specificOS == SpecificOS::iOS) return false;
  if (_dateAdd < 1 && _dateRemove < 1) return true;
  return _dateRemove < 1 && CoreDateUtils::CurrentTimeTicks() >= _dateAdd;
}

bool PurchasableDef::IsNew() const {
  if (_dateAdd < 1) return false;
  // Division drops the fraction, so 7.9 days after the add date is still 7 and counts as new.
  const int64_t days = (CoreDateUtils::CurrentTimeTicks() - _dateAdd) / kTicksPerDay;
  return days >= 0 && days <= 7;
}

// -999 marks an item without a remove date. The stored date is a day late, so an item whose cell
// names midnight on the 10th gives 0 at noon on the 10th and 2 at noon on the 8th.
int32_t PurchasableDef::DaysUntilLeavesStore() const {
  if (_dateRemove < 1) return -999;
  return static_cast<int32_t>((_dateRemove - CoreDateUtils::CurrentTimeTicks()) / kTicksPerDay);
}

bool PurchasableDef::IsLeavingSoon() const {
  if (_dateRemove < 1) return false;
  const int32_t days = DaysUntilLeavesStore();
  return days >= 0 && days <= 7;
}

// The class rule is asked on every call. The chart text is fetched once and kept by this object,
// so a later change of the localization data does not reach it.
std::string PurchasableDef::GetLocalizedName() {
  if (auto own = LocalizedNameOfClass()) return *own;
  if (!_localizedName) _localizedName = LocalizationChartData::GetString(localizedNameID);
  return *_localizedName;
}

bool PurchasableDef::GetUserVarUsed() const {
  const CatalogueNeighbours& env = CatalogueNeighbours::Env();
  return HasUserVar() && env.getUserVarBit && env.getUserVarBit(*userVarRef, userVarBit);
}

void PurchasableDef::SetUserVarUsed() const {
  // Returns early when the bit is already set, so the hook is not called for a write that changes
  // nothing.
  if (!HasUserVar() || GetUserVarUsed()) return;
  const CatalogueNeighbours& env = CatalogueNeighbours::Env();
  if (env.setUserVar) env.setUserVar(*userVarRef, userVarBit, true);
}

// An unlimited edition shows how many are known so far, as "12+" for 12; a limited one shows its
// size, as "500".
std::string PurchasableDef::GetMaxMintString(int32_t inDiscovered) const {
  const int32_t maxMint = GetMaxMint();
  if (alphaItemInfo && maxMint == -1) return Invariant::ToString(inDiscovered) + "+";
  return Invariant::ToString(maxMint);
}

// The first match wins, so choices must be in rising maxSerial order with a negative one last.
// With limits 10, 100 and -1, serial 10 takes the first, 11 the second and 101 the third. The
// result points into choiceList.
const MintInfoChoice* PurchasableDef::FindChoiceFromSerial(const std::vector<MintInfoChoice>& choiceList,
                                                           int32_t serial) {
  for (const MintInfoChoice& choice : choiceList)
    if (choice.maxSerial < 0 || choice.maxSerial >= serial) return &choice;
  return nullptr;
}

// -1 means the edition fixes no index: no choice covers the serial, or the choice has
// randomOverride. A directIndex of 0 or more beats the selection type. The serial or random number
// is returned as it is, not reduced to a palette size, and the same seed gives the same number.
int32_t PurchasableDef::GetMintChoiceIndexForSerial(const std::vector<MintInfoChoice>& choiceList, int32_t serial,
                                                    int64_t seed) {
  const MintInfoChoice* choice = FindChoiceFromSerial(choiceList, serial);
  if (!choice || choice->randomOverride) return -1;
  if (choice->directIndex >= 0) return choice->directIndex;
  if (choice->selectionType == MintItemSelectionType::SEQUENTIAL) return serial;
  if (choice->selectionType == MintItemSelectionType::RANDOM) return JavaUtils::JavaRandom(seed).NextInt();
  return -1;
}

// Edition data that names no colour list still holds the default RANDOM choice and so gives a
// seeded index, whereas eyes without a list give -1.
int32_t PurchasableDef::GetColorChoiceIndexForSerial(int32_t serial, int64_t seed) const {
  if (!alphaItemInfo || !alphaItemInfo->colorChoiceList) return -1;
  return GetMintChoiceIndexForSerial(*alphaItemInfo->colorChoiceList, serial, seed);
}

int32_t PurchasableDef::GetEyeChoiceIndexForSerial(int32_t serial, int64_t seed) const {
  if (!alphaItemInfo || !alphaItemInfo->eyeChoiceList) return -1;
  return GetMintChoiceIndexForSerial(*alphaItemInfo->eyeChoiceList, serial, seed);
}

std::string PurchasableDef::GetTimeToAvailableString(bool inMember) const {
  // Starts from the raw date because DateAdd() may already have taken off the early-access period,
  // which would then count twice.
  TimeSpan span = DateUtils::GetTimeToDate(_dateAdd);
  if (inMember) span = span - TimeSpan(EarlyAccessTimeSpan());
  const int64_t ticks = span.Ticks();
  if (ticks <= 0) return {};
  const char* unit = ticks < TimeSpan::TicksPerMinute ? "seconds"
                     : ticks < TimeSpan::TicksPerHour ? "minutes"
                     : ticks < TimeSpan::TicksPerDay  ? "hours"
                                                      : "days";
  return DateUtils::GetLocalizedTimeString(span, unit);
}

std::string PurchasableDef::AdditionalInfoString() const {
  if (auto info = GetLogicString("infoDefID"); info && !info->empty()) return *info;
  if (const auto* potion = dynamic_cast<const PotionDef*>(this); potion && potion->localizedDescription != "-1")
    return potion->localizedDescription;
  return {};
}

namespace {

// The text of a logic key when it is present and not empty.
std::optional<std::string> LogicId(const PurchasableDef& def, std::string_view key) {
  auto id = def.GetLogicString(key);
  if (!id || id->empty()) return std::nullopt;
  return id;
}

}  // namespace

std::shared_ptr<MissionDef> PurchasableDef::AssociatedMissionDef() const {
  const auto id = LogicId(*this, "associatedMissionDefID");
  return id ? MissionsChartData::GetDefWithDefID(*id, true) : nullptr;
}

std::shared_ptr<FactsDef> PurchasableDef::AssociatedFactDef() const {
  // For an animal that is not a pet this answer is final, and the "factDefID" key is not
  // consulted.
  if (const auto* animal = dynamic_cast<const AvatarDef*>(this); animal && !animal->isPet()) return animal->Fact();
  const auto id = LogicId(*this, "factDefID");
  return id ? FactsChartData::GetDefWithDefID(*id, true) : nullptr;
}

std::shared_ptr<ImageDef> PurchasableDef::AssociatedIconDef() const {
  const auto id = LogicId(*this, "imageDefID");
  return id ? ImageChartData::GetDefWithDefID(*id, true) : nullptr;
}

// Scans the potion chart on every call and compares addresses, so an equal copy of the crafted
// item does not match.
std::shared_ptr<PotionDef> PurchasableDef::CraftingBlueprint() const {
  for (const std::string& id : PotionChartData::GetDefIDs()) {
    std::shared_ptr<PotionDef> potion = PotionChartData::GetDefWithDefID(id, true);
    if (potion && potion->resourceType == ResourceType::Blueprint && potion->CraftableItem().get() == this)
      return potion;
  }
  return nullptr;
}

// An unset hook answers false.
bool PurchasableDef::CheckTokenEyeSwapPotion() const {
  const auto& adopted = CatalogueNeighbours::Env().anyPetAdoptedWithToken;
  return adopted && adopted();
}

// One mutable instance, built on first use, so hooks installed through it reach every def and do
// not depend on static initialisation order.
CatalogueNeighbours& CatalogueNeighbours::Env() {
  static CatalogueNeighbours env;
  return env;
}
