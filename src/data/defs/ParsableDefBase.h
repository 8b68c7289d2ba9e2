#pragma once
// The root of every def: the row it was parsed from and the typed column loaders that read it.
//
// A chart builds the def, stores the row map, its chart name and the engine time, and calls
// Load (LoadEntry, then OnLoaded while playing). Each LoadEntry override first runs its base's.
// Cell conventions: a column is absent when the row has no entry of that name; an empty cell is
// present and holds "". "-1" marks no value in id, list and JSON cells. Numbers are read with
// the invariant rules (util/InvariantNumber.h); malformed numbers raise Invariant::FormatError
// (or OverflowError), which ends the def's LoadEntry at that column. Dates are read by our own
// U.S. month/day/year reader (ChartCells.h), never by the C locale. Loaders that log instead of
// raising say so.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "data/LazyDef.h"
#include "engine/Color.h"
#include "engine/TypeInfo.h"
#include "util/DateTime.h"

class BaseDef;
namespace Engine {
class MemberTable;
}

class ParsableDefBase {
  KVRT_TYPE_ROOT(ParsableDefBase, "ParsableDefBase")

 public:
  using RowMap = std::map<std::string, std::string, std::less<>>;
  using StringList = std::vector<std::string>;

  ParsableDefBase() = default;
  ParsableDefBase(const ParsableDefBase&) = default;
  ParsableDefBase& operator=(const ParsableDefBase&) = default;
  virtual ~ParsableDefBase() = default;

  std::string parentChartName;
  RowMap headerNameToDataDict;
  float lastAccessTime = 0;

  // LoadEntry, then OnLoaded (skipped when the engine is not playing).
  virtual void Load();
  virtual void LoadEntry() {}
  virtual void LoadComponents() {}
  virtual void OnLoaded() {}

  // The cell of a column; nullptr when the column is absent.
  const std::string* Cell(std::string_view inCategory) const;

  // --- scalar loaders ---
  std::string LoadString(std::string_view inCategory, std::string_view defaultValue = "Missing") const;
  int32_t LoadInt(std::string_view inCategory) const;                          // absent: -1
  float LoadFloat(std::string_view inCategory) const;                          // absent: -1
  float LoadFloat(std::string_view inCategory, float inDefault) const;         // absent: inDefault
  int64_t LoadLong(std::string_view inCategory) const;                         // hexadecimal; absent: -1
  bool LoadBool(std::string_view inCategory, bool inDefault = false) const;    // true exactly for 1
  // Absent or empty: the zero date; unreadable: logs "Invalid Date Format: " + cell, zero date.
  DateTime LoadDateTime(std::string_view inCategory) const;
  int64_t LoadDate(std::string_view inCategory) const;  // LoadDateTime's ticks

  // --- lists ---
  // Absent: none; "-1": empty; otherwise the parts at '&' (empty parts kept), without the
  // first when isDynamic.
  std::optional<StringList> LoadStringList(std::string_view inCategory, bool isDynamic = false) const;
  std::optional<StringList> LoadStringList(std::string_view inCategory, char inSeperator, bool isDynamic = false) const;
  // Groups of four '&'-parts; absent, "-1" or a count that is not a positive multiple of 4: empty.
  std::vector<StringList> LoadColorRefList(std::string_view inCategory) const;
  // key#value items at '&'; an item without exactly one '#' pairs its first part with "".
  // Absent, empty or "-1": empty.
  template <class T>
  std::vector<std::pair<std::string, T>> LoadTupleList(std::string_view inCategory,
                                                       const std::function<T(const std::string&)>& inParseFunc) const;
  std::vector<std::pair<std::string, int32_t>> LoadTupleListInt(std::string_view inCategory) const;  // bad: 0
  std::vector<std::pair<std::string, std::string>> LoadTupleListString(std::string_view inCategory) const;

  // --- colours and vectors ---
  Engine::Color LoadColor(std::string_view inCategory) const;  // absent: magenta
  // "r,g,b,a" or "r,g,b" in 0..255 (divided by 255, not clamped), else RRGGBB hex; "" is white.
  static Engine::Color LoadColorAsString(std::string_view inString);
  // Exactly two (three) ','-parts, else the zero vector; a part that does not parse counts 0
  // and logs "!!!!!!!!!!!!!!!!!!! Errors in chart: " + column + " : " + cell.
  Engine::Vector2 LoadVector2(std::string_view inCategory) const;
  Engine::Vector3 LoadVector3(std::string_view inCategory) const;

  // --- enumerations ---
  // A member name (case-sensitive) or a decimal number; absent: the member at position
  // inDefaultValue in ascending value order. The members are the enumeration's table in the type
  // registry (KVRT_REGISTER_ENUM, engine/TypeRegistry.h). An unknown name, or an enumeration
  // that is not registered, raises std::invalid_argument.
  template <class T>
  T LoadEnum(std::string_view inCategory, int32_t inDefaultValue = 0) const {
    return static_cast<T>(LoadEnumValue(inCategory, typeid(T), inDefaultValue));
  }
  int64_t LoadEnumValue(std::string_view inCategory, const std::type_info& enumType, int32_t inDefaultValue) const;

  // --- JSON cells (defined in data/defs/DefJson.h; T has a member table, engine/MemberTable.h) ---
  // Read by the engine's JSON utility (engine/JsonUtility.h): each field named by a key is set,
  // the others keep their values, unknown keys are ignored, a value of the wrong type is logged
  // and skipped. Absent, empty or "-1": a new default T (none when inCanReturnNull). Malformed
  // text raises std::invalid_argument; a text that is no object logs "Invalid JSON on LoadJSON: "
  // + cell and gives a new default T.
  template <class T>
  std::shared_ptr<T> LoadJSON(std::string_view inCategory, bool inCanReturnNull = false) const;
  // Overwrites the fields named by the cell's keys; absent, "undefined", "-1" or empty change
  // nothing; a reader error is logged with "Exception in JSON\n" + cell.
  template <class T>
  void LoadJSONOverwrite(std::string_view inCategory, T& inTargetObject) const;

  // --- def references (TChart has static GetDefWithDefID / GetDefsWithDefIDs) ---
  // One id looked up in TChart; absent looks up "Missing"; empty or "-1": none.
  template <class T, class TChart>
  std::shared_ptr<T> LoadGenericDef(std::string_view inCategory) const;
  // '&'-ids looked up together in TChart (misses left out); absent or "-1": empty.
  template <class T, class TChart>
  std::vector<std::shared_ptr<T>> LoadGenericDefList(std::string_view inCategory) const;
  // '&'-ids looked up one by one in the chart named inChartName (misses stay as none).
  template <class T>
  std::vector<std::shared_ptr<T>> LoadGenericDefList(std::string_view inChartName, std::string_view inCategory) const;
  // First part a chart class name, then ids in it (misses stay as none); absent or "-1": none.
  template <class T>
  std::optional<std::vector<std::shared_ptr<T>>> LoadGenericDynamicDefList(std::string_view inCategory) const;
  // Lazy forms: hold the id(s) now, look up on first read.
  template <class T, class TChart>
  LazyDef<T> LoadLazyDef(std::string_view inCategory) const;
  template <class T, class TChart>
  LazyDefList<T> LoadLazyDefList(std::string_view inCategory) const;

  // The registry's look-up by chart class name ("AvatarChartData"), as the chart manager
  // answers it; set by the chart manager (tests may set it). Unset answers none.
  using ChartNameLookup =
      std::function<std::shared_ptr<BaseDef>(const std::string& chartName, const std::string& defID)>;
  static ChartNameLookup& GenericGetDefWithDefIDByName();

 protected:
  // Lookup by name through the seam, cast to T.
  static std::shared_ptr<BaseDef> LookupInNamedChart(const std::string& chartName, const std::string& defID);
  // An id cell for LoadGenericDef: none for empty or "-1", "Missing" when absent.
  std::optional<std::string> GenericDefIdCell(std::string_view inCategory) const;
  // The cell for the JSON loaders; none when it means "no value".
  std::optional<std::string> JsonCell(std::string_view inCategory, bool undefinedIsNone) const;
  // The JSON loaders' reads, through the member table of the object's class.
  static void ReadJsonCell(const std::string& cell, const Engine::MemberTable& table, void* object);
  static void OverwriteFromJsonCell(const std::string& cell, const Engine::MemberTable& table, void* object);
};

// --- template definitions ---

template <class T>
std::vector<std::pair<std::string, T>> ParsableDefBase::LoadTupleList(
    std::string_view inCategory, const std::function<T(const std::string&)>& inParseFunc) const {
  std::vector<std::pair<std::string, T>> out;
  const std::string* cell = Cell(inCategory);
  if (!cell || cell->empty() || *cell == "-1") return out;
  size_t start = 0;
  while (true) {
    const size_t end = cell->find('&', start);
    const std::string_view item = std::string_view(*cell).substr(start, end == std::string::npos ? end : end - start);
    const size_t hash = item.find('#');
    const bool pair = hash != std::string_view::npos && item.find('#', hash + 1) == std::string_view::npos;
    std::string key(item.substr(0, hash));
    out.emplace_back(std::move(key), inParseFunc(pair ? std::string(item.substr(hash + 1)) : std::string()));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return out;
}

template <class T, class TChart>
std::shared_ptr<T> ParsableDefBase::LoadGenericDef(std::string_view inCategory) const {
  const std::optional<std::string> id = GenericDefIdCell(inCategory);
  if (!id) return nullptr;
  return std::dynamic_pointer_cast<T>(TChart::GetDefWithDefID(*id, true));
}

template <class T, class TChart>
std::vector<std::shared_ptr<T>> ParsableDefBase::LoadGenericDefList(std::string_view inCategory) const {
  std::vector<std::shared_ptr<T>> out;
  const std::optional<StringList> ids = LoadStringList(inCategory);
  if (!ids || ids->empty()) return out;
  for (auto& def : TChart::GetDefsWithDefIDs(*ids, true)) {
    if (auto typed = std::dynamic_pointer_cast<T>(def)) out.push_back(std::move(typed));
  }
  return out;
}

template <class T>
std::vector<std::shared_ptr<T>> ParsableDefBase::LoadGenericDefList(std::string_view inChartName,
                                                                    std::string_view inCategory) const {
  std::vector<std::shared_ptr<T>> out;
  const std::optional<StringList> ids = LoadStringList(inCategory);
  if (!ids) return out;
  const std::string chartName(inChartName);
  for (const std::string& id : *ids) out.push_back(std::dynamic_pointer_cast<T>(LookupInNamedChart(chartName, id)));
  return out;
}

template <class T>
std::optional<std::vector<std::shared_ptr<T>>> ParsableDefBase::LoadGenericDynamicDefList(
    std::string_view inCategory) const {
  const std::optional<StringList> parts = LoadStringList(inCategory);
  if (!parts || parts->empty()) return std::nullopt;
  std::vector<std::shared_ptr<T>> out;
  for (size_t i = 1; i < parts->size(); ++i)
    out.push_back(std::dynamic_pointer_cast<T>(LookupInNamedChart((*parts)[0], (*parts)[i])));
  return out;
}

template <class T, class TChart>
LazyDef<T> ParsableDefBase::LoadLazyDef(std::string_view inCategory) const {
  const std::string* cell = Cell(inCategory);
  std::string id = cell ? *cell : std::string("Missing");
  return LazyDef<T>(std::move(id), [](const std::string& defID) -> std::shared_ptr<T> {
    if (defID.empty() || defID == "-1") return nullptr;
    return std::dynamic_pointer_cast<T>(TChart::GetDefWithDefID(defID, true));
  });
}

template <class T, class TChart>
LazyDefList<T> ParsableDefBase::LoadLazyDefList(std::string_view inCategory) const {
  std::optional<StringList> ids = LoadStringList(inCategory);
  return LazyDefList<T>(ids ? std::move(*ids) : StringList{}, [](const StringList& defIDs) {
    std::vector<std::shared_ptr<T>> out;
    if (defIDs.empty()) return out;
    for (auto& def : TChart::GetDefsWithDefIDs(defIDs, true)) {
      if (auto typed = std::dynamic_pointer_cast<T>(def)) out.push_back(std::move(typed));
    }
    return out;
  });
}
