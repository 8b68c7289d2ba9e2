#include "model/ItemDefs.h"

#include <string>

#include "core/logging/Dbg.h"
#include "data/ChartDataObject.h"
#include "data/charts/AvatarAccessoryChartData.h"
#include "data/charts/AvatarChartData.h"
#include "data/charts/BundlePackChartData.h"
#include "data/charts/DenAccessoryChartData.h"
#include "data/charts/DenAudioChartData.h"
#include "data/charts/DenChartData.h"
#include "data/charts/EBookChartData.h"
#include "data/charts/PetAccessoryChartData.h"
#include "data/charts/PetChartData.h"
#include "data/charts/PotionChartData.h"
#include "data/charts/UserVarsChartData.h"
#include "data/defs/BaseDef.h"

namespace {

std::shared_ptr<BaseDef> ChartDef(InventoryType kind, std::string_view defId) {
  switch (kind) {
    case InventoryType::DenAccessory:
    case InventoryType::Hotspot:
      return DenAccessoryChartData::GetDefWithDefID(defId, false);
    case InventoryType::AvatarAccessory:
      return AvatarAccessoryChartData::GetDefWithDefID(defId, false);
    case InventoryType::PetAccessory:
      return PetAccessoryChartData::GetDefWithDefID(defId, false);
    case InventoryType::Pet:
      return PetChartData::GetDefWithDefID(defId, false);
    case InventoryType::DenRoom:
      return DenChartData::GetDefWithDefID(defId, false);
    case InventoryType::DenAudio:
      return DenAudioChartData::GetDefWithDefID(defId, false);
    case InventoryType::Potion:
      return PotionChartData::GetDefWithDefID(defId, false);
    case InventoryType::UserVar:
      return UserVarsChartData::GetDefWithDefID(defId, false);
    case InventoryType::Avatar:
      return AvatarChartData::GetDefWithDefID(defId, false);
    case InventoryType::EBook:
      return EBookChartData::GetDefWithDefID(defId, false);
    case InventoryType::Redeemable:
      return BundlePackChartData::GetDefWithDefID(defId, false);
    default:
      return nullptr;
  }
}

// The kind of a def by the chart class that holds its id.
InventoryType KindByChart(const BaseDef& def) {
  const BaseDef::ChartEntry* entry = BaseDef::DefIDToChart(def.defID);
  if (!entry || !entry->chart) return InventoryType::Unknown;
  const std::string_view chart = entry->chart->ChartClassName();
  if (chart == "AvatarAccessoryChartData") return InventoryType::AvatarAccessory;
  if (chart == "PetAccessoryChartData") return InventoryType::PetAccessory;
  if (chart == "DenAccessoryChartData") return InventoryType::DenAccessory;
  if (chart == "DenChartData") return InventoryType::DenRoom;
  if (chart == "PetChartData") return InventoryType::Pet;
  if (chart == "AvatarChartData") return InventoryType::Avatar;
  if (chart == "DenAudioChartData") return InventoryType::DenAudio;
  if (chart == "PotionChartData") return InventoryType::Potion;
  if (chart == "PrizeChartData") return InventoryType::Redeemable;
  if (chart == "UserVarsChartData") return InventoryType::UserVar;
  return InventoryType::Unknown;
}

ItemDefHooks DefaultHooks() {
  ItemDefHooks h;
  h.getDef = ChartDef;
  h.inventoryItemType = KindByChart;
  h.defaultItemUpgrades = [](const BaseDef&) { return std::vector<std::string>{}; };
  h.logicString = [](const BaseDef&, std::string_view) { return std::optional<std::string>{}; };
  h.colorVariant = [](const BaseDef&, int32_t) { return std::vector<std::string>{}; };
  h.behaviorType = [](const BaseDef&) { return int32_t{0}; };
  h.isAlpha = [](const BaseDef&) { return false; };
  h.listRefs = [](std::string_view) { return std::vector<std::string>{}; };
  h.globalInt = [](std::string_view, int32_t fallback) { return fallback; };
  h.localizedString = [](std::string_view) { return std::string("-1"); };
  h.globalBool = [](std::string_view, bool fallback) { return fallback; };
  h.calendarRangeStart = [](std::string_view) { return std::optional<int64_t>{}; };
  return h;
}

}  // namespace

ItemDefHooks& ItemDefs::Hooks() {
  static ItemDefHooks hooks = DefaultHooks();
  return hooks;
}

void ItemDefs::ResetHooks() { Hooks() = DefaultHooks(); }

std::shared_ptr<BaseDef> ItemDefs::GetDef(InventoryType kind, std::string_view defId) {
  if (!BaseDef::isValidDefID(defId)) return nullptr;
  return Hooks().getDef(kind, defId);
}

InventoryType ItemDefs::InventoryItemType(const BaseDef* def) {
  if (!def) return InventoryType::Unknown;
  const InventoryType kind = Hooks().inventoryItemType(*def);
  if (kind == InventoryType::Unknown) Dbg::LogError("cannot find inventory type");
  return kind;
}

std::vector<std::string> ItemDefs::DefaultItemUpgrades(const BaseDef* def) {
  return def ? Hooks().defaultItemUpgrades(*def) : std::vector<std::string>{};
}

std::optional<std::string> ItemDefs::LogicString(const BaseDef* def, std::string_view key) {
  return def ? Hooks().logicString(*def, key) : std::nullopt;
}

std::vector<std::string> ItemDefs::ColorVariant(const BaseDef* def, int32_t index) {
  return def && index >= 0 ? Hooks().colorVariant(*def, index) : std::vector<std::string>{};
}

std::vector<std::string> ItemDefs::PurchasableAccessoryColorIDs(const BaseDef* def, int32_t index) {
  if (!def) return {};
  switch (Hooks().inventoryItemType(*def)) {
    case InventoryType::AvatarAccessory:
    case InventoryType::PetAccessory:
    case InventoryType::DenAccessory:
      return ColorVariant(def, index);
    default:
      return {};
  }
}

int32_t ItemDefs::BehaviorType(const BaseDef* def) { return def ? Hooks().behaviorType(*def) : 0; }
bool ItemDefs::IsAlpha(const BaseDef* def) { return def && Hooks().isAlpha(*def); }
std::vector<std::string> ItemDefs::ListRefs(std::string_view listId) { return Hooks().listRefs(listId); }
int32_t ItemDefs::GlobalInt(std::string_view defId, int32_t fallback) { return Hooks().globalInt(defId, fallback); }
std::string ItemDefs::LocalizedString(std::string_view locId) { return Hooks().localizedString(locId); }
bool ItemDefs::GlobalBool(std::string_view defId, bool fallback) { return Hooks().globalBool(defId, fallback); }
std::optional<int64_t> ItemDefs::CalendarRangeStart(std::string_view defId) { return Hooks().calendarRangeStart(defId); }
