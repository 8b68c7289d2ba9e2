/*
 * Reads single settings by def id or def name, and parses a few comma-separated ones into tables
 * on first use. The pet tables and the fit-check limit sit in one static shared by the whole run,
 * while the word sets belong to the chart object, so the two groups have different lifetimes. The
 * enabling component at the end uses the same getters to switch a scene object.
 */
#include "data/charts/GlobalChartData.h"

#include <optional>

#include "core/logging/Dbg.h"
#include "data/ChartCells.h"
#include "data/charts/ChartEnabling.h"
#include "engine/GameObject.h"
#include "util/InvariantNumber.h"

namespace {

constexpr std::string_view kDoNotAutoCorrect = "51352";
constexpr std::string_view kCustomKeyboard = "25827";
constexpr std::string_view kPetXpToNextLevel = "58086";
constexpr std::string_view kPetCostToNextLevel = "72126";
constexpr std::string_view kFitCheckMaxItems = "87317";

// The setting's parts as integers; a part that is not one reads as 0 and is logged.
std::vector<int32_t> IntParts(std::string_view defId) {
  std::vector<int32_t> out;
  for (const std::string& part : ChartCells::SplitKeep(GlobalChartData::GetStringWithDefID(defId, ""), ',')) {
    int32_t value = 0;
    if (!Invariant::TryParseInt32(part, value))
      Dbg::LogError("Global " + std::string(defId) + " holds a part that is not a number: \"" + part + "\"");
    // Added even after a failed parse, so the parts behind it keep their index and their level.
    out.push_back(value);
  }
  return out;
}

// Duplicate words collapse, and the order of the setting gives way to the set's sorting.
std::set<std::string> WordSet(std::string_view defId) {
  const std::vector<std::string> parts = ChartCells::SplitKeep(GlobalChartData::GetStringWithDefID(defId, ""), ',');
  return {parts.begin(), parts.end()};
}

// An empty optional means not built yet, which differs from a built table without entries. For the
// limit, a value below 1 plays that part.
struct PetTables {
  std::optional<std::vector<int32_t>> xp;
  std::optional<std::vector<int32_t>> cost;
  int32_t maxFitCheckItems = 0;
};
PetTables& Tables() {
  static PetTables tables;
  return tables;
}

int32_t EntryOrZero(const std::vector<int32_t>& table, int32_t index) {
  return index >= 0 && static_cast<size_t>(index) < table.size() ? table[static_cast<size_t>(index)] : 0;
}

}  // namespace

int32_t GlobalChartData::GetIntWithDefID(std::string_view inDefID, int32_t inDefaultValueIfDefNotFound) {
  auto def = GetDefWithDefID(inDefID, true);
  return def ? def->intValue : inDefaultValueIfDefNotFound;
}

float GlobalChartData::GetFloatWithDefID(std::string_view inDefID, float inDefaultValueIfDefNotFound) {
  auto def = GetDefWithDefID(inDefID, true);
  return def ? def->floatValue : inDefaultValueIfDefNotFound;
}

std::string GlobalChartData::GetStringWithDefID(std::string_view inDefID, std::string_view inDefaultValueIfDefNotFound) {
  auto def = GetDefWithDefID(inDefID, true);
  return def ? def->stringValue : std::string(inDefaultValueIfDefNotFound);
}

bool GlobalChartData::GetBoolWithDefID(std::string_view inDefID, bool inDefaultValueIfDefNotFound) {
  auto def = GetDefWithDefID(inDefID, true);
  return def ? def->boolValue : inDefaultValueIfDefNotFound;
}

int32_t GlobalChartData::GetIntWithDefName(std::string_view inDefName, int32_t inDefault, bool inShowErrors) {
  auto def = GetDefWithDefName(inDefName, inShowErrors);
  return def ? def->intValue : inDefault;
}

float GlobalChartData::GetFloatWithDefName(std::string_view inDefName, float inDefault, bool inShowErrors) {
  auto def = GetDefWithDefName(inDefName, inShowErrors);
  return def ? def->floatValue : inDefault;
}

std::string GlobalChartData::GetStringWithDefName(std::string_view inDefName, std::string_view inDefault,
                                                  bool inShowErrors) {
  auto def = GetDefWithDefName(inDefName, inShowErrors);
  return def ? def->stringValue : std::string(inDefault);
}

bool GlobalChartData::GetBoolWithDefName(std::string_view inDefName, bool inDefault, bool inShowErrors) {
  auto def = GetDefWithDefName(inDefName, inShowErrors);
  return def ? def->boolValue : inDefault;
}

// The flag marks the work as done, not the set's content, so a setting that yields no words is not
// split again. A copied chart starts with the flag unset and builds its own set.
const std::set<std::string>& GlobalChartData::DoNotAutoCorrectWords() {
  if (!wordsBuilt_) {
    _doNotAutoCorrectWords = WordSet(kDoNotAutoCorrect);
    wordsBuilt_ = true;
  }
  return _doNotAutoCorrectWords;
}

const std::set<std::string>& GlobalChartData::CustomKeyboardLanguageList() {
  if (!keyboardBuilt_) {
    _customKeyboardLanguageList = WordSet(kCustomKeyboard);
    keyboardBuilt_ = true;
  }
  return _customKeyboardLanguageList;
}

int32_t GlobalChartData::GetPetXpToNextLevel(int32_t level) {
  auto& xp = Tables().xp;
  if (!xp) {
    // The leading 0 puts the first part at level 1, and the closing 0 gives the level after the
    // last part no further requirement. The setting "100,250" becomes 0, 100, 250, 0: level 1
    // gives 100, level 2 gives 250 and level 3 gives 0.
    xp = std::vector<int32_t>{0};
    for (int32_t part : IntParts(kPetXpToNextLevel)) xp->push_back(part);
    xp->push_back(0);
  }
  return EntryOrZero(*xp, level);
}

int32_t GlobalChartData::GetPetCostToNextLevel(int32_t level) {
  auto& cost = Tables().cost;
  // No padding here, so the first part belongs to level 0: with "5,10", level 1 gives 10.
  if (!cost) cost = IntParts(kPetCostToNextLevel);
  return EntryOrZero(*cost, level);
}

int32_t GlobalChartData::GetMaxFitCheckItemsPerAvatar() {
  int32_t& cached = Tables().maxFitCheckItems;
  // A result below 1 is asked for again on the next call, so a call made before the setting can be
  // found does not fix the limit at 0.
  if (cached < 1) cached = GetIntWithDefID(kFitCheckMaxItems, 0);
  return cached;
}

// A fresh struct drops both tables and the limit together; the word sets stay, as they live in the
// chart object.
void GlobalChartData::ResetStatics() { Tables() = PetTables{}; }

void GlobalChartEnabling::MStart() {
  ManagedBehaviour::MStart();
  // A missing def and a def holding false both read as false below; only this flag tells Apply
  // which it was.
  const bool found = GlobalChartData::GetDefWithDefID(enableID, true) != nullptr;
  ChartEnabling::Apply(gameObject(), gameObjectReference.get(), found, GlobalChartData::GetBoolWithDefID(enableID, false),
                       inverse);
}
