/*
 * Turns the text cells of a chart row into typed values for the defs that derive from this class.
 * The loaders find their column through Cell, which keeps an absent column apart from an empty
 * one: absent normally gives the loader's default, while present text goes to the shared parsers.
 * A def's LoadEntry calls these loaders, so one that throws stops the rest of that def's columns.
 * References to a chart by name go through one shared lookup function, which has to be set first
 * or they come back null.
 */
#include "data/defs/ParsableDefBase.h"

#include <algorithm>
#include <stdexcept>

#include "core/logging/Dbg.h"
#include "data/ChartCells.h"
#include "data/defs/BaseDef.h"
#include "engine/Application.h"
#include "engine/JsonUtility.h"
#include "engine/TypeRegistry.h"
#include "util/InvariantNumber.h"
#include "util/TextUtf16.h"
#include "util/misc/NumUtil.h"

// An exception in LoadEntry passes straight through, so OnLoaded does not run on a half-read def.
void ParsableDefBase::Load() {
  LoadEntry();
  if (Engine::Application::isPlaying()) OnLoaded();
}

const std::string* ParsableDefBase::Cell(std::string_view inCategory) const {
  // The map's transparent comparator lets a string_view be searched without building a string. The
  // returned pointer refers into the row map and is valid only while that entry exists.
  const auto it = headerNameToDataDict.find(inCategory);
  return it == headerNameToDataDict.end() ? nullptr : &it->second;
}

std::string ParsableDefBase::LoadString(std::string_view inCategory, std::string_view defaultValue) const {
  const std::string* cell = Cell(inCategory);
  return cell ? *cell : std::string(defaultValue);
}

int32_t ParsableDefBase::LoadInt(std::string_view inCategory) const {
  const std::string* cell = Cell(inCategory);
  // -1 stands for an absent column; a present but empty cell still goes to the parser.
  return cell ? Invariant::ParseInt32(*cell) : -1;
}

float ParsableDefBase::LoadFloat(std::string_view inCategory) const { return LoadFloat(inCategory, -1.0f); }

float ParsableDefBase::LoadFloat(std::string_view inCategory, float inDefault) const {
  const std::string* cell = Cell(inCategory);
  return cell ? Invariant::ParseSingle(*cell) : inDefault;
}

int64_t ParsableDefBase::LoadLong(std::string_view inCategory) const {
  const std::string* cell = Cell(inCategory);
  return cell ? NumUtil::FromHex(*cell) : -1;
}

bool ParsableDefBase::LoadBool(std::string_view inCategory, bool inDefault) const {
  const std::string* cell = Cell(inCategory);
  // Only the value 1 is true, so "2" gives false, and inDefault applies just to an absent column.
  return cell ? Invariant::ParseInt32(*cell) == 1 : inDefault;
}

DateTime ParsableDefBase::LoadDateTime(std::string_view inCategory) const { return DateTime(LoadDate(inCategory)); }

int64_t ParsableDefBase::LoadDate(std::string_view inCategory) const {
  const std::string* cell = Cell(inCategory);
  return cell ? ChartCells::ReadDateCell(*cell) : 0;
}

std::optional<ParsableDefBase::StringList> ParsableDefBase::LoadStringList(std::string_view inCategory,
                                                                           bool isDynamic) const {
  // The char argument selects the overload with a separator; a bool in that place would select
  // this one again.
  return LoadStringList(inCategory, '&', isDynamic);
}

std::optional<ParsableDefBase::StringList> ParsableDefBase::LoadStringList(std::string_view inCategory,
                                                                           char inSeperator, bool isDynamic) const {
  const std::string* cell = Cell(inCategory);
  if (!cell) return std::nullopt;
  return ChartCells::ReadList(*cell, inSeperator, isDynamic);
}

std::vector<ParsableDefBase::StringList> ParsableDefBase::LoadColorRefList(std::string_view inCategory) const {
  const std::string* cell = Cell(inCategory);
  return cell ? ChartCells::ReadColorRefList(*cell) : std::vector<StringList>{};
}

std::vector<std::pair<std::string, int32_t>> ParsableDefBase::LoadTupleListInt(std::string_view inCategory) const {
  return LoadTupleList<int32_t>(inCategory, [](const std::string& text) {
    int32_t value = 0;
    // The Try form keeps one bad number from ending the row's loading: "a#5&b&c#x" gives a 5, b 0
    // and c 0.
    return Invariant::TryParseInt32(text, value) ? value : 0;
  });
}

std::vector<std::pair<std::string, std::string>> ParsableDefBase::LoadTupleListString(
    std::string_view inCategory) const {
  return LoadTupleList<std::string>(inCategory, [](const std::string& text) { return text; });
}

Engine::Color ParsableDefBase::LoadColor(std::string_view inCategory) const {
  const std::string* cell = Cell(inCategory);
  return cell ? LoadColorAsString(*cell) : Engine::Color::magenta();
}

Engine::Color ParsableDefBase::LoadColorAsString(std::string_view inString) { return ChartCells::ReadColor(inString); }

Engine::Vector2 ParsableDefBase::LoadVector2(std::string_view inCategory) const {
  return ChartCells::ReadVector2(inCategory, Cell(inCategory));
}

Engine::Vector3 ParsableDefBase::LoadVector3(std::string_view inCategory) const {
  return ChartCells::ReadVector3(inCategory, Cell(inCategory));
}

int64_t ParsableDefBase::LoadEnumValue(std::string_view inCategory, const std::type_info& enumType,
                                       int32_t inDefaultValue) const {
  const Engine::EnumInfo* info = Engine::TypeRegistry::FindEnum(enumType);
  if (!info) throw std::invalid_argument("LoadEnum: the enumeration of column " + std::string(inCategory) + " is not registered");
  const std::string* cell = Cell(inCategory);
  std::string text;
  if (cell) {
    text = *cell;
  } else {
    // inDefaultValue is a position, not a value: members 10, 5 and 7 sort to 5, 7, 10, so position
    // 1 gives 7. The order of registration therefore does not matter.
    std::vector<int64_t> values;
    for (const auto& entry : info->entries) values.push_back(entry.second);
    std::sort(values.begin(), values.end());
    if (inDefaultValue >= 0 && static_cast<size_t>(inDefaultValue) < values.size())
      return values[static_cast<size_t>(inDefaultValue)];
    // Reached with a negative or too large position; the search below then raises unless the
    // enumeration has a member called "Missing".
    text = "Missing";
  }
  const std::string_view name = TextUtf16::Trim(text);
  if (const int64_t* value = info->ValueOf(name)) return *value;
  int64_t number = 0;
  // Names are tried before numbers, and a number is returned without a check that a member has it.
  if (!name.empty() && Invariant::TryParseInt64(name, number)) return number;
  throw std::invalid_argument("Requested value '" + text + "' was not found.");
}

ParsableDefBase::ChartNameLookup& ParsableDefBase::GenericGetDefWithDefIDByName() {
  // A function-local static is built on first use, so the lookup can be set during start-up
  // whatever the initialisation order.
  static ChartNameLookup lookup;
  return lookup;
}

std::shared_ptr<BaseDef> ParsableDefBase::LookupInNamedChart(const std::string& chartName, const std::string& defID) {
  const ChartNameLookup& lookup = GenericGetDefWithDefIDByName();
  return lookup ? lookup(chartName, defID) : nullptr;
}

std::optional<std::string> ParsableDefBase::GenericDefIdCell(std::string_view inCategory) const {
  const std::string* cell = Cell(inCategory);
  if (!cell) return std::string("Missing");
  if (cell->empty() || *cell == "-1") return std::nullopt;
  return *cell;
}

std::optional<std::string> ParsableDefBase::JsonCell(std::string_view inCategory, bool undefinedIsNone) const {
  const std::string* cell = Cell(inCategory);
  if (!cell || cell->empty() || *cell == "-1") return std::nullopt;
  // Callers that pass false for undefinedIsNone get the text "undefined" back as an ordinary cell.
  if (undefinedIsNone && *cell == "undefined") return std::nullopt;
  return *cell;
}

void ParsableDefBase::ReadJsonCell(const std::string& cell, const Engine::MemberTable& table, void* object) {
  switch (Engine::JsonUtility::Overwrite(cell, table, object)) {
    case Engine::JsonUtility::Outcome::Read:
      return;
    case Engine::JsonUtility::Outcome::Unreadable:
      // Broken text throws and so ends the row's loading, whereas readable text that is no object
      // is only logged.
      throw std::invalid_argument("Malformed JSON for " + std::string(table.typeName()));
    case Engine::JsonUtility::Outcome::NotAnObject:
      Dbg::LogError("Invalid JSON on LoadJSON: " + cell);
      return;
  }
}

void ParsableDefBase::OverwriteFromJsonCell(const std::string& cell, const Engine::MemberTable& table, void* object) {
  // Both failures are only logged here, the exception being built but not thrown, so the def's
  // later columns still load.
  if (Engine::JsonUtility::Overwrite(cell, table, object) == Engine::JsonUtility::Outcome::Read) return;
  Dbg::LogException(std::invalid_argument("JSON cell is not a readable object for " + std::string(table.typeName())));
  Dbg::LogError("Exception in JSON\n" + cell);
}
