/*
 * Gathers stateless helpers for colours, inventory kinds, currency names and def look-ups, plus
 * one piece of shared state, a map of purchasable defs keyed by inventory type and tier. The
 * look-ups go to the chart classes and return shared pointers, with null or an empty string for a
 * miss. The inventory helpers branch on the type a def reports through InventoryTypeOfClass, so a
 * new kind of def has to be considered in each of them.
 */
#include "util/SharedUtils.h"

#include <iterator>
#include <map>

#include "core/logging/Dbg.h"
#include "data/charts/AvatarAccessoryChartData.h"
#include "data/charts/AvatarChartData.h"
#include "data/charts/BundlePackChartData.h"
#include "data/charts/DenAccessoryChartData.h"
#include "data/charts/DenAudioChartData.h"
#include "data/charts/DenChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "data/charts/PetAccessoryChartData.h"
#include "data/charts/PetChartData.h"
#include "data/charts/PotionChartData.h"
#include "data/charts/PrizeChartData.h"
#include "data/charts/UserVarsChartData.h"
#include "data/defs/PurchasableDef.h"
#include "util/CultureText.h"
#include "util/InvariantNumber.h"

// Maps 0..255 channels to floats by dividing by 255: 51 becomes 0.2 and 255 becomes 1. The casts
// come first because integer division would turn 51 / 255 into 0. Nothing is clamped, so 510 gives
// 2.
Engine::Color SharedUtils::SetColor(int32_t r, int32_t g, int32_t b, int32_t a) {
  return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
          static_cast<float>(a) / 255.0f};
}

InventoryType SharedUtils::GetInventoryItemType(const PurchasableDef* def) {
  // A null def is folded into Unknown, so both cases are logged below and the caller still gets
  // Unknown back.
  const InventoryType type = def ? def->InventoryTypeOfClass() : InventoryType::Unknown;
  if (type == InventoryType::Unknown) Dbg::LogError("cannot find inventory type");
  return type;
}

std::string SharedUtils::GetInventoryTypeIcon(InventoryType type) {
  // Indexed by the numeric value of InventoryType, so the rows must stay in step with the enum's
  // order.
  static constexpr const char* kIcons[] = {"21574", "29565", "29564", "21572", "27582", "",
                                           "",      "32133", "",      "43763", "52616", "73936"};
  const auto index = static_cast<int32_t>(type);
  // With 12 rows the valid indexes are 0 to 11; -1 or 12 returns an empty string instead of
  // reading outside the table.
  if (index < 0 || index >= static_cast<int32_t>(std::size(kIcons))) return {};
  return kIcons[index];
}

std::shared_ptr<PurchasableDef> SharedUtils::GetPurchasableDefFromDefID(std::string_view defID) {
  // Rejects an invalid id before any of the charts is asked.
  if (!BaseDef::isValidDefID(defID)) return nullptr;
  // The first chart that knows the id wins, so the order decides if two charts share one. The
  // false argument keeps misses quiet, since an id found in a later chart has missed in every
  // earlier one.
  std::shared_ptr<PurchasableDef> def = AvatarAccessoryChartData::GetDefWithDefID(defID, false);
  if (!def) def = PetAccessoryChartData::GetDefWithDefID(defID, false);
  if (!def) def = DenAccessoryChartData::GetDefWithDefID(defID, false);
  if (!def) def = AvatarChartData::GetDefWithDefID(defID, false);
  if (!def) def = PetChartData::GetDefWithDefID(defID, false);
  if (!def) def = DenChartData::GetDefWithDefID(defID, false);
  if (!def) def = DenAudioChartData::GetDefWithDefID(defID, false);
  if (!def) def = PotionChartData::GetDefWithDefID(defID, false);
  // Bundle packs too: the store highlights resolve them through this look-up.
  if (!def) def = BundlePackChartData::GetDefWithDefID(defID, false);
  if (!def) def = PrizeChartData::GetDefWithDefID(defID, false);
  if (!def) def = UserVarsChartData::GetDefWithDefID(defID, false);
  return def;
}

namespace {
std::map<std::pair<InventoryType, int32_t>, std::shared_ptr<PurchasableDef>>& InventoryIncreaseItems() {
  // Built on the first call and shared by the getter and setter below. The map owns its defs,
  // keeping them alive until they are replaced or erased.
  static std::map<std::pair<InventoryType, int32_t>, std::shared_ptr<PurchasableDef>> items;
  return items;
}
}  // namespace

std::shared_ptr<PurchasableDef> SharedUtils::GetInventoryPurchaseableByTier(InventoryType type, int32_t tier) {
  const auto& items = InventoryIncreaseItems();
  // Uses find because operator[] would insert a null entry for each unknown pair.
  const auto it = items.find({type, tier});
  return it == items.end() ? nullptr : it->second;
}

void SharedUtils::SetInventoryPurchaseableByTier(InventoryType type, int32_t tier, std::shared_ptr<PurchasableDef> def) {
  // A null def erases the pair, so the map never stores null; setting a pair again replaces its
  // def.
  if (def)
    InventoryIncreaseItems()[{type, tier}] = std::move(def);
  else
    InventoryIncreaseItems().erase({type, tier});
}

std::string SharedUtils::GetLocalizedUserVarCurrencyDefId(const std::string& userVarDefID) {
  const auto def = UserVarsChartData::GetDefWithDefID(userVarDefID, false);
  return def ? def->LocalizationDefID() : std::string();
}

// Gives a rank where lower sorts first. Pet and DenRoom tie at 1, so their relative order is left
// to the caller's sort. Null ranks 0, level with Avatar, and unlisted types rank 5.
int32_t SharedUtils::GetInventoryTypeSortOrder(const PurchasableDef* def) {
  if (!def) return 0;
  switch (def->InventoryTypeOfClass()) {
    case InventoryType::Avatar: return 0;
    case InventoryType::Pet:
    case InventoryType::DenRoom: return 1;
    case InventoryType::AvatarAccessory: return 2;
    case InventoryType::DenAccessory: return 3;
    case InventoryType::Currency: return 4;
    default: return 5;
  }
}

std::string SharedUtils::GetCurrencyNameSingularOrPlural(CurrencyType type, int32_t amount) {
  // Everything below 2 takes the singular, including 0 and negative amounts: 1 Gems uses text id
  // 20464, 2 uses 20462.
  const bool one = amount < 2;
  std::string_view word;
  switch (type) {
    case CurrencyType::Gems: word = one ? "20464" : "20462"; break;
    case CurrencyType::Sapphires: word = one ? "20463" : "20461"; break;
    case CurrencyType::Tickets: word = one ? "38740" : "38739"; break;
    case CurrencyType::PhantomCoins: word = "52701"; break;
    case CurrencyType::EcoCredits: word = one ? "62394" : "62421"; break;
    default:
      Dbg::LogError("Cant Get Currency Name: No Currency Type Found");
      return {};
  }
  return Invariant::ToString(static_cast<int64_t>(amount)) + " " + LocalizationChartData::GetString(word);
}

// Hands back CultureText's result unchanged. Both pointers are dereferenced, so neither may be
// null.
int SharedUtils::SortPurchasableListByName(PurchasableDef* a, PurchasableDef* b) {
  return CultureText::Compare(a->GetLocalizedName(), b->GetLocalizedName());
}
