/*
 * Answers questions about catalogue defs, charts, settings and texts through one table of
 * replaceable functions. Apart from the naming of a kind, the ItemDefs methods end in a call
 * through Hooks(), and those taking a def settle the null case before the call. DefaultHooks fills
 * the table from the chart look-ups and class tests in the unnamed namespace. The table is a
 * single shared static, so an entry replaced through Hooks() changes the answers for all later
 * callers until ResetHooks puts the defaults back.
 */
#include "model/ItemDefs.h"

#include <string>

#include "core/logging/Dbg.h"
#include "data/ChartDataObject.h"
#include "data/charts/ABTestChartData.h"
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
#include "data/charts/CalendarChartData.h"
#include "data/charts/ColorChartData.h"
#include "data/charts/GlobalChartData.h"
#include "data/charts/ListChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "data/defs/AvatarAccessoryDef.h"
#include "data/defs/BaseDef.h"
#include "data/defs/DenDefs.h"
#include "data/defs/PurchasableDef.h"
#include "util/InvariantNumber.h"

namespace {

// Picks the chart by kind, so an id held by another chart is not searched for there. Hot-spots
// have no chart of their own here and share the den accessory one. Kinds without a case, such as
// Badge or Unknown, are resolved by the id alone.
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
    default: {
      const BaseDef::ChartEntry* entry = BaseDef::DefIDToChart(std::string(defId));
      // The entry must exist and still be alive before its getDef is called; otherwise the answer
      // is the same null as for an unknown id.
      return entry && entry->Alive() ? entry->getDef(std::string(defId), false) : nullptr;
    }
  }
}

// The kind of a def by the chart class that holds its id.
InventoryType KindByChart(const BaseDef& def) {
  // The def's own id leads back to its chart, whose class name is compared as text. Renaming a
  // chart class therefore needs the same change here, or its defs fall through to Unknown.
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

// The kind of a def: a purchasable def's class tells it, any other def the chart holding it.
InventoryType KindOfDef(const BaseDef& def) {
  // The class goes first and the chart is only the fallback, which also serves a purchasable def
  // whose class answers Unknown.
  if (const auto* purchasable = dynamic_cast<const PurchasableDef*>(&def)) {
    const InventoryType kind = purchasable->InventoryTypeOfClass();
    if (kind != InventoryType::Unknown) return kind;
  }
  return KindByChart(def);
}

// Returns a copy, so changing the list leaves the def as it was. A def that is not purchasable
// gives an empty list, the same answer as a purchasable one without upgrades.
std::vector<std::string> DefaultUpgradesOf(const BaseDef& def) {
  const auto* purchasable = dynamic_cast<const PurchasableDef*>(&def);
  if (!purchasable) return {};
  return {purchasable->defaultItemUpgrades.begin(), purchasable->defaultItemUpgrades.end()};
}

// The purchasable logic; a den item without it answers from its logic keys.
std::optional<std::string> LogicStringOf(const BaseDef& def, std::string_view key) {
  const auto* purchasable = dynamic_cast<const PurchasableDef*>(&def);
  if (!purchasable) return std::nullopt;
  // The test is for presence and not for length, and the first source that has the key wins, so
  // the den keys are not asked after a hit.
  if (auto text = purchasable->GetLogicString(key)) return text;
  if (const auto* den = dynamic_cast<const DenAccessoryDef*>(&def)) {
    std::string text = den->GetLogicString(key);
    // The den look-up returns plain text, so an empty one is taken as absent and ends in nullopt.
    if (!text.empty()) return text;
  }
  return std::nullopt;
}

// The two accessory classes keep their sets in separate fields, so a pointer to the matching field
// lets one range check serve both. The chosen set is returned as a copy.
std::vector<std::string> ColorVariantOf(const BaseDef& def, int32_t index) {
  const std::vector<std::vector<std::string>>* sets = nullptr;
  if (const auto* accessory = dynamic_cast<const AvatarAccessoryDef*>(&def))
    sets = &accessory->colorDefIDs;
  else if (const auto* den = dynamic_cast<const DenAccessoryDef*>(&def))
    sets = &den->colorDefIDs;
  // The null test must come before the size is read. With two sets, indexes 0 and 1 are valid,
  // while 2 or -1 gives an empty list.
  if (!sets || index < 0 || static_cast<size_t>(index) >= sets->size()) return {};
  return (*sets)[static_cast<size_t>(index)];
}

// Builds a fresh table on each call, for the first use of Hooks() and for ResetHooks(). A hook
// added to ItemDefHooks needs an entry here as well, because calling an empty std::function throws
// std::bad_function_call.
ItemDefHooks DefaultHooks() {
  ItemDefHooks h;
  h.getDef = ChartDef;
  h.inventoryItemType = KindOfDef;
  h.defaultItemUpgrades = DefaultUpgradesOf;
  h.logicString = LogicStringOf;
  h.colorVariant = ColorVariantOf;
  h.behaviorType = [](const BaseDef& def) {
    const auto* den = dynamic_cast<const DenAccessoryDef*>(&def);
    // The enum is narrowed to a plain number for the hook's signature, and a def of another class
    // answers 0.
    return den ? static_cast<int32_t>(den->behaviorType) : int32_t{0};
  };
  h.isAlpha = [](const BaseDef& def) {
    const auto* purchasable = dynamic_cast<const PurchasableDef*>(&def);
    return purchasable && purchasable->isAlpha();
  };
  h.listRefs = [](std::string_view listId) {
    // A missing list becomes an empty one, so callers cannot tell the two apart.
    return ListChartData::GetListWithDefID(listId).value_or(std::vector<std::string>{});
  };
  h.globalInt = [](std::string_view defId, int32_t fallback) { return GlobalChartData::GetIntWithDefID(defId, fallback); };
  h.localizedString = [](std::string_view locId) { return LocalizationChartData::GetString(locId); };
  h.localizedFormat = [](std::string_view locId, const std::vector<std::string>& args) {
    // Format takes FormatArg values, so each text is converted into one, in the order given.
    return LocalizationChartData::Format(locId, std::vector<FormatArg>(args.begin(), args.end()));
  };
  // The return type is spelled out because the two returns, nullopt and a text, would not deduce
  // to one type.
  h.localizedWord = [](std::string_view locId, bool female) -> std::optional<std::string> {
    const auto word = LocalizationChartData::GetDefWithDefID(locId, false);
    if (!word) return std::nullopt;
    return word->GetAsMaleOrFemale(female);
  };
  h.localizedWordIsFemale = [](std::string_view locId) {
    const auto word = LocalizationChartData::GetDefWithDefID(locId, false);
    return word && word->IsFemale();
  };
  h.colorName = [](std::string_view colorDefId) {
    const auto color = ColorChartData::GetDefWithDefID(colorDefId, false);
    return color ? color->ColorName() : std::string();
  };
  h.globalBool = [](std::string_view defId, bool fallback) { return GlobalChartData::GetBoolWithDefID(defId, fallback); };
  h.globalFloat = [](std::string_view defId, float fallback) {
    return GlobalChartData::GetFloatWithDefID(defId, fallback);
  };
  h.globalString = [](std::string_view defId, std::string_view fallback) {
    return GlobalChartData::GetStringWithDefID(defId, fallback);
  };
  h.abTestDef = [](std::string_view defId) -> std::shared_ptr<BaseDef> {
    return ABTestChartData::GetDefWithDefID(defId, false);
  };
  // A missing calendar gives nullopt instead of 0, since 0 would read as a real start.
  h.calendarRangeStart = [](std::string_view defId) -> std::optional<int64_t> {
    const auto calendar = CalendarChartData::GetDefWithDefID(defId, false);
    if (!calendar) return std::nullopt;
    return calendar->rangeStart();
  };
  h.calendarAvailable = [](std::string_view defId) {
    const auto calendar = CalendarChartData::GetDefWithDefID(defId, false);
    return calendar && calendar->IsAvailable();
  };
  return h;
}

}  // namespace

// The table is built on the first call, so no chart function is wrapped before something asks for
// it. It is returned by reference: assigning to one of its members takes effect from the next
// look-up on.
ItemDefHooks& ItemDefs::Hooks() {
  static ItemDefHooks hooks = DefaultHooks();
  return hooks;
}

// Assigns into the existing table, so a reference obtained earlier from Hooks() stays valid and
// sees the defaults again.
void ItemDefs::ResetHooks() { Hooks() = DefaultHooks(); }

// An invalid id is turned away before the hook, so a replaced getDef receives only ids that passed
// isValidDefID.
std::shared_ptr<BaseDef> ItemDefs::GetDef(InventoryType kind, std::string_view defId) {
  if (!BaseDef::isValidDefID(defId)) return nullptr;
  return Hooks().getDef(kind, defId);
}

// The leading :: selects the free function; without it the name would find this member and call
// itself without end.
std::string ItemDefs::InventoryTypeName(InventoryType type) { return ::InventoryTypeName(type); }

// A null def is an ordinary case and returns Unknown without a log entry; only a def that the hook
// cannot place is logged.
InventoryType ItemDefs::InventoryItemType(const BaseDef* def) {
  if (!def) return InventoryType::Unknown;
  const InventoryType kind = Hooks().inventoryItemType(*def);
  if (kind == InventoryType::Unknown) Dbg::LogError("cannot find inventory type");
  return kind;
}

// The hooks take the def by reference, so null has to be answered here, before it is dereferenced.
std::vector<std::string> ItemDefs::DefaultItemUpgrades(const BaseDef* def) {
  return def ? Hooks().defaultItemUpgrades(*def) : std::vector<std::string>{};
}

std::optional<std::string> ItemDefs::LogicString(const BaseDef* def, std::string_view key) {
  return def ? Hooks().logicString(*def, key) : std::nullopt;
}

std::vector<std::string> ItemDefs::ColorVariant(const BaseDef* def, int32_t index) {
  // A negative index stops here too, so a replacement hook need not handle it; the upper bound is
  // left to the hook.
  return def && index >= 0 ? Hooks().colorVariant(*def, index) : std::vector<std::string>{};
}

std::vector<std::string> ItemDefs::PurchasableAccessoryColorIDs(const BaseDef* def, int32_t index) {
  if (!def) return {};
  // Asks the hook directly and not through InventoryItemType, so a def of unknown kind yields an
  // empty list without an error being logged.
  switch (Hooks().inventoryItemType(*def)) {
    case InventoryType::AvatarAccessory:
    case InventoryType::PetAccessory:
    case InventoryType::DenAccessory:
      return ColorVariant(def, index);
    default:
      return {};
  }
}

// Null answers 0, the same number a def that is no den accessory gets from the default hook.
int32_t ItemDefs::BehaviorType(const BaseDef* def) { return def ? Hooks().behaviorType(*def) : 0; }
bool ItemDefs::IsAlpha(const BaseDef* def) { return def && Hooks().isAlpha(*def); }
std::vector<std::string> ItemDefs::ListRefs(std::string_view listId) { return Hooks().listRefs(listId); }
int32_t ItemDefs::GlobalInt(std::string_view defId, int32_t fallback) { return Hooks().globalInt(defId, fallback); }
std::string ItemDefs::LocalizedString(std::string_view locId) { return Hooks().localizedString(locId); }
bool ItemDefs::GlobalBool(std::string_view defId, bool fallback) { return Hooks().globalBool(defId, fallback); }
std::optional<int64_t> ItemDefs::CalendarRangeStart(std::string_view defId) { return Hooks().calendarRangeStart(defId); }
bool ItemDefs::CalendarAvailable(std::string_view defId) { return Hooks().calendarAvailable(defId); }
float ItemDefs::GlobalFloat(std::string_view defId, float fallback) { return Hooks().globalFloat(defId, fallback); }

std::string ItemDefs::GlobalString(std::string_view defId, std::string_view fallback) {
  return Hooks().globalString(defId, fallback);
}
std::shared_ptr<BaseDef> ItemDefs::ABTestDef(std::string_view defId) {
  // Applies the same id test as GetDef, so an invalid id gives null without reaching the hook.
  return BaseDef::isValidDefID(defId) ? Hooks().abTestDef(defId) : nullptr;
}
std::string ItemDefs::LocalizedFormat(std::string_view locId, const std::vector<std::string>& args) {
  return Hooks().localizedFormat(locId, args);
}
std::optional<std::string> ItemDefs::LocalizedWord(std::string_view locId, bool female) {
  return Hooks().localizedWord(locId, female);
}
bool ItemDefs::LocalizedWordIsFemale(std::string_view locId) { return Hooks().localizedWordIsFemale(locId); }
std::string ItemDefs::ColorName(std::string_view colorDefId) { return Hooks().colorName(colorDefId); }
