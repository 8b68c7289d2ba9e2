/*
 * Answers look-ups of defs by id or name from one database table, parsing rows as they are needed.
 * A reload reads the header row; a look-up then fetches its row through QueryDataWithDefID, and
 * ParseData stores the def in parsedDefsByID_, with parsedOrder_ keeping the order of arrival.
 * Calls that need the whole chart load all rows once and copy the defs to defList_. Headers have
 * to be read before rows are parsed, because ParseData hands them to the row parser. Changes to
 * the stored defs raise the version shared by all charts, so results worked out from them can be
 * renewed.
 */
#include "data/ChartDataObject.h"

#include <algorithm>
#include <cstdint>

#include "core/CorePlatformManager.h"
#include "core/GlobalSettingsEnums.h"
#include "core/logging/Dbg.h"
#include "data/ChartChanges.h"
#include "data/ChartDatabase.h"
#include "data/ChartRows.h"
#include "data/CoreChartDataManager.h"
#include "data/DBSqlTableEntry.h"
#include "data/charts/LocalizationChartData.h"
#include "data/defs/BaseDef.h"
#include "data/defs/BundledDef.h"
#include "data/defs/DefComponent.h"
#include "core/routines/GCR.h"
#include "engine/GameObject.h"
#include "engine/Application.h"
#include "engine/Time.h"
#include "engine/Random.h"
#include "util/core/CoreSharedUtils.h"

namespace {

// The header names sit in the same table as the defs under this id, so code that walks all rows
// has to leave it out.
constexpr std::string_view kHeaderId = "-100";

// Starts at 1 and only rises, so a holder that begins with 0 sees its first comparison as a
// change.
uint64_t chartChangeVersion = 1;

std::string LowerPlatformName() {
  return CoreSharedUtils::FastToLower(ToString(CorePlatformManager::GetSimplePlatformFromRunTime()));
}

}  // namespace

// Charts answer look-ups and take no part in the frame: they stay out of the engine's update lists.
ChartDataObject<>::ChartDataObject() {
  SetFrameEvents(0);
  ChartChanges::Note();
}

ChartDataObject<>::ChartDataObject(const ChartDataObject& other)
    : SceneBehaviour(other),
      editorStubReloadButtons(other.editorStubReloadButtons),
      editorSearchString(other.editorSearchString),
      editorStubSearchableDefList(other.editorStubSearchableDefList) {
  // Only the editor fields are copied. Parsed defs and header names are not, so the copy loads its
  // own and shares no def with the source.
  SetFrameEvents(0);
  ChartChanges::Note();
}

ChartDataObject<>::~ChartDataObject() { ChartChanges::Note(); }

uint64_t ChartChanges::Version() { return chartChangeVersion; }

void ChartChanges::Note() { ++chartChangeVersion; }

const std::string& ChartDataObject<>::ChartName() const { return thisChartName_; }

std::shared_ptr<BaseDef> ChartDataObject<>::GetDef(std::string_view, bool) { return nullptr; }

std::vector<std::shared_ptr<BaseDef>> ChartDataObject<>::GetDefs(const std::vector<std::string>&, bool) { return {}; }

void ChartDataObject<>::WriteCSVChart() { LogError("WriteCSVChart needs to be implemented!"); }

Engine::Routine ChartDataObject<>::Init() { co_return; }

std::string ChartDataObject<>::TableNameForClass(std::string_view className) {
  std::string name(className);
  const size_t at = name.find("ChartData");
  // Replaces the nine letters of the first "ChartData": "ItemChartData" becomes "ItemChart". A
  // name without it is returned unchanged.
  if (at != std::string::npos) name.replace(at, 9, "Chart");
  return name;
}

std::string ChartDataObject<>::DatabaseFilenameNoExtension() const {
  std::string stem = DatabaseName();
  // The order is fixed, language before platform: "Items" with language "en" and platform
  // "android" gives Items_en_android. Cached files and URLs are named after it.
  if (Localized()) stem += "_" + LocalizationChartData::GetCurrentLanguageAbbreviation();
  if (PlatformSpecific()) stem += "_" + LowerPlatformName();
  return stem;
}

bool ChartDataObject<>::IsPlaying() { return Engine::Application::isPlaying(); }

bool ChartDataObject<>::CheckDefID(std::string_view inDefID, bool inShowErrors) {
  if (BaseDef::isValidDefID(inDefID)) return true;
  if (inShowErrors) Dbg::LogError(inDefID == "-1" ? "GetDefWithDefID: Undefined DefID (-1)" : "GetDefWithDefID: Undefined DefID NULL");
  return false;
}

void ChartDataObject<>::LogNoInstance(std::string_view inDefID) { Dbg::LogError("instance is NULL: " + std::string(inDefID)); }

std::vector<std::string> ChartDataObject<>::NoInstanceDefIDs() {
  Dbg::LogError("GetDefIDs has a null instance");
  return {};
}

// --- state ---

void ChartDataObject<>::SetIsReloaded(bool reloaded) {
  isReloaded_ = reloaded;
  ChartChanges::Note();
  // Setting true only marks the state. Setting false also empties the stored data, and the next
  // look-up in play then reloads the chart.
  if (reloaded) return;
  defHeaderNames_.clear();
  parsedDefsByID_.clear();
  parsedOrder_.clear();
  notFoundDefIDs_.clear();
  defList_.clear();
}

void ChartDataObject<>::LazyReload() {
  if (isReloaded_) return;
  ReloadChart();
  if (!HasInit()) return;
  // Init starts after the headers are read and is not waited for, so the look-up that caused the
  // reload may be answered before Init has finished.
  if (GCR* gcr = GCR::instance()) gcr->StartCoroutine(Init());
}

void ChartDataObject<>::ReloadChart() {
  // Set first, so that a look-up made while the reload is running does not start another one.
  isReloaded_ = true;
  isForcedReloaded_ = false;
  ClearParsedDefs();
  const std::string& name = ChartName();
  // An entry already present for this chart name is kept; a reload does not replace its root.
  if (DefIsBundled()) BundledDef::bundleRootDict().try_emplace(name, BundleRoot());
  BundledDefComponent::bundleIDRootFromChartName().try_emplace(name, BundleRoot());
  const std::string header = QueryDataWithDefID(kHeaderId);
  defHeaderNames_.clear();
  size_t start = 0;
  // Empty names are kept to preserve column positions: "a,,b" gives three names, the middle one
  // empty. An empty header still gives one empty name.
  for (;;) {
    const size_t comma = header.find(',', start);
    defHeaderNames_.push_back(header.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
}

void ChartDataObject<>::ClearParsedDefs() {
  ChartChanges::Note();
  parsedDefsByID_.clear();
  parsedOrder_.clear();
  notFoundDefIDs_.clear();
}

void ChartDataObject<>::StoreParsed(const std::string& id, std::shared_ptr<BaseDef> def) {
  // The first def stored for an id stays. A later one is dropped without a version change, so
  // holders keep sharing one object and parsedOrder_ never lists an id twice.
  if (!parsedDefsByID_.try_emplace(id, std::move(def)).second) return;
  parsedOrder_.push_back(id);
  ChartChanges::Note();
}

void ChartDataObject<>::RebuildDefList() {
  defList_.clear();
  defList_.reserve(parsedOrder_.size());
  // Relies on parsedOrder_ and parsedDefsByID_ holding the same ids; at() raises an exception if
  // one was changed without the other.
  for (const std::string& id : parsedOrder_) defList_.push_back(parsedDefsByID_.at(id));
}

void ChartDataObject<>::ForceLoadAllDefs() {
  // Set before the rows are read, so a failed read is not repeated at each call; the chart then
  // has no defs until a reload.
  isForcedReloaded_ = true;
  ClearParsedDefs();
  const auto rows = GetAllDefEntries();
  if (!rows) return;
  const bool scrambled = IsScrambled();
  for (const DBSqlTableEntry& row : *rows) {
    // The header row is tested for twice because its id may be stored plain or scrambled. The
    // first test also spares unscrambling a plain one.
    if (row.defId == kHeaderId) continue;
    const std::string id = ChartRows::UnscrambleDefId(scrambled, row.defId);
    if (id == kHeaderId) continue;
    ParseData(ChartRows::UnscrambleData(scrambled, row.data, id));
  }
}

const std::vector<std::shared_ptr<BaseDef>>& ChartDataObject<>::BaseDefList() {
  if (IsPlaying() && !isReloaded_) LazyReload();
  // The list is built once per reload and returned by reference. Defs that CleanupOldDefIDs evicts
  // later stay in it until it is rebuilt.
  if (!isForcedReloaded_) {
    ForceLoadAllDefs();
    RebuildDefList();
  }
  return defList_;
}

// --- lookups ---

std::shared_ptr<BaseDef> ChartDataObject<>::InstanceGetDefWithDefID(std::string_view inDefID, bool inShowErrors) {
  if (IsPlaying() && !isReloaded_) LazyReload();
  const std::string id(inDefID);
  if (auto it = parsedDefsByID_.find(id); it != parsedDefsByID_.end()) return it->second;
  // Remembers misses, so an unknown id costs one query, not one per call. ClearParsedDefs forgets
  // them.
  if (notFoundDefIDs_.contains(id)) {
    if (inShowErrors) Dbg::LogError("Unable to find DefID: " + id + " on " + ChartName());
    return nullptr;
  }
  try {
    // There are three outcomes: an empty row is logged, "-1" means no row could be had, and
    // anything else is parsed. An exception while parsing is logged and ends as a miss.
    const std::string data = QueryDataWithDefID(id);
    if (data.empty())
      Dbg::LogError("Line is empty for defID: " + id + ", not parsing");
    else if (data != "-1")
      ParseData(data);
  } catch (const std::exception& error) {
    Dbg::LogException(error);
    Dbg::LogError("Above exception occured when parsing def: " + id + " on chart: " + ChartName());
  }
  // Looked up again because ParseData stores the def under the DefID in the row itself. If that
  // differs from the id asked for, this is a miss.
  if (auto it = parsedDefsByID_.find(id); it != parsedDefsByID_.end()) {
    it->second->lastAccessTime = Engine::Time::time();
    return it->second;
  }
  notFoundDefIDs_.insert(id);
  return nullptr;
}

std::vector<std::shared_ptr<BaseDef>> ChartDataObject<>::InstanceGetDefsWithDefIDs(const std::vector<std::string>& inDefIDs,
                                                                                     bool inShowErrors) {
  std::vector<std::shared_ptr<BaseDef>> out;
  if (inDefIDs.empty()) return out;
  ChartDatabase* db = DBConnection();
  if (!db) return out;
  const bool scrambled = IsScrambled();
  std::vector<std::string> storedIds;
  storedIds.reserve(inDefIDs.size());
  // The table is searched by its stored ids, so each id is put into that form first, and one query
  // then serves the whole list.
  for (const std::string& id : inDefIDs) storedIds.push_back(ChartRows::ScrambleDefId(scrambled, id));
  std::vector<DBSqlTableEntry> rows;
  try {
    rows = db->SelectWhereDefIdIn(ChartName(), storedIds);
  } catch (const ChartDatabaseError& error) {
    Dbg::LogException(error);
    Dbg::LogError("Unable to read the rows of chart " + ChartName());
    return out;
  }
  std::vector<std::shared_ptr<BaseDef>> kept;
  for (const DBSqlTableEntry& row : rows) {
    const std::string id = ChartRows::UnscrambleDefId(scrambled, row.defId);
    ParseData(ChartRows::UnscrambleData(scrambled, row.data, id));
    // Fetched through the look-up because ParseData discards its new def when the id is already
    // stored; callers thus receive the object already shared.
    if (auto def = InstanceGetDefWithDefID(id, inShowErrors)) kept.push_back(std::move(def));
  }
  // Restores the order asked for, which the rows need not follow. An id given twice yields its def
  // twice, and an id without a row is left out, so the result can be shorter than the request and
  // must not be matched by position.
  for (const std::string& id : inDefIDs) {
    for (const auto& def : kept) {
      if (def->defID == id) {
        out.push_back(def);
        break;
      }
    }
  }
  return out;
}

std::shared_ptr<BaseDef> ChartDataObject<>::InstanceGetDefWithDefName(std::string_view inDefName, bool inShowErrors) {
  // Names have no index, so the full list is loaded once and searched in order; the first of
  // several equal names is returned. Outside play only what defList_ already holds is searched.
  if (IsPlaying() && !isForcedReloaded_) {
    ForceLoadAllDefs();
    RebuildDefList();
  }
  for (const auto& def : defList_)
    if (def && def->defName == inDefName) return def;
  if (inShowErrors) Dbg::LogError("Unable to find DefName: " + std::string(inDefName) + " on " + ChartName());
  return nullptr;
}

std::shared_ptr<BaseDef> ChartDataObject<>::InstanceGetRandomDef() {
  const auto& defs = BaseDefList();
  // Leaves before drawing, so an empty chart does not advance the shared generator.
  if (defs.empty()) return nullptr;
  // The engine's shared generator: its draws are game state, the same on every client.
  const int count = static_cast<int>(std::min<size_t>(defs.size(), static_cast<size_t>(INT32_MAX)));
  return defs[static_cast<size_t>(Engine::Random::Range(0, count))];
}

std::vector<std::string> ChartDataObject<>::InstanceGetDefNames() {
  std::vector<std::string> out;
  for (const auto& def : BaseDefList())
    if (def) out.push_back(def->defName);
  return out;
}

void ChartDataObject<>::AddDef(std::shared_ptr<BaseDef> inDef) {
  // The full load has to come first, because the rebuild after it would discard the added def. The
  // def joins only defList_, not the defs stored by id.
  BaseDefList();
  defList_.push_back(std::move(inDef));
  ChartChanges::Note();
}

void ChartDataObject<>::CacheDef(std::shared_ptr<BaseDef> inDef) {
  BaseDefList();  // the reload and the full load come first and so keep what is added here
  // Copied first because inDef is moved away in the next call. If the id is already stored, the
  // earlier def stays.
  const std::string id = inDef->defID;
  StoreParsed(id, std::move(inDef));
  RebuildDefList();
}

Engine::Routine ChartDataObject<>::CleanupOldDefIDs() {
  // Runs every five seconds until no parsed def is left. With a last access at 3 s, a def passes
  // the checks at 5 s and 10 s and goes at 15 s, when its age is 12. Holders of the shared pointer
  // keep an evicted def alive, and the id can be parsed again later.
  while (!parsedDefsByID_.empty()) {
    const float now = Engine::Time::time();
    std::vector<std::string> keep;
    for (const std::string& id : parsedOrder_) {
      if (now - parsedDefsByID_.at(id)->lastAccessTime >= 10.0f)
        parsedDefsByID_.erase(id);
      else
        keep.push_back(id);
    }
    // Fewer ids kept than listed means something was evicted; a pass that removes nothing leaves
    // the version alone.
    if (keep.size() != parsedOrder_.size()) ChartChanges::Note();
    parsedOrder_ = std::move(keep);
    if (parsedDefsByID_.empty()) break;
    co_yield Engine::WaitForSeconds{5.0f};
  }
  cleanupRoutine_ = {};
}

// --- rows ---

std::string ChartDataObject<>::QueryDataWithDefID(std::string_view inDefID) {
  ChartDatabase* db = DBConnection();
  // A missing connection, a missing row and a failed read all answer "-1", so callers cannot tell
  // them apart and no exception leaves this method.
  if (!db) return "-1";
  try {
    const bool scrambled = IsScrambled();
    const auto data = db->SelectData(ChartName(), ChartRows::ScrambleDefId(scrambled, inDefID));
    if (!data) return "-1";
    // Unscrambling takes the plain id, not the stored one used in the query.
    return ChartRows::UnscrambleData(scrambled, *data, inDefID);
  } catch (const std::exception& error) {
    Dbg::LogException(error);
    Dbg::LogError("Exception with defID: " + std::string(inDefID) + " on chart " + ChartName() + ", not parsing");
    return "-1";
  }
}

std::optional<std::vector<DBSqlTableEntry>> ChartDataObject<>::GetAllDefEntries() {
  ChartDatabase* db = DBConnection();
  if (!db) return std::nullopt;
  try {
    return db->SelectAll(ChartName());
  } catch (const ChartDatabaseError& error) {
    // A table the database lacks (or cannot read) has no rows; the chart answers no defs.
    Dbg::LogException(error);
    Dbg::LogError("Unable to read the rows of chart " + ChartName());
    return std::nullopt;
  }
}

std::optional<std::vector<std::string>> ChartDataObject<>::GetAllDefIDs() {
  ChartDatabase* db = DBConnection();
  // Raises where InstanceGetDefIDs logs and answers an empty list; database errors from the query
  // below also reach the caller.
  if (!db) throw ChartDatabaseError("GetAllDefIDs: no connection for " + ChartName());
  const bool scrambled = IsScrambled();
  std::vector<std::string> out;
  for (const std::string& stored : db->SelectDefIds(ChartName(), kHeaderId)) {
    const std::string id = stored.empty() ? std::string() : ChartRows::UnscrambleDefId(scrambled, stored);
    // Needed after unscrambling, since a scrambled table holds the header id in another form.
    if (id != kHeaderId) out.push_back(id);
  }
  return out;
}

std::vector<std::string> ChartDataObject<>::InstanceGetDefIDs() {
  ChartDatabase* db = DBConnection();
  if (!db) {
    Dbg::LogError("GetDefIDs has a null dbconnection");
    return {};
  }
  std::vector<std::string> out;
  try {
    const bool scrambled = IsScrambled();
    for (const std::string& stored : db->SelectDefIds(ChartName())) {
      std::string id = ChartRows::UnscrambleDefId(scrambled, stored);
      if (id != kHeaderId) out.push_back(std::move(id));
    }
  } catch (const std::exception& error) {
    Dbg::LogException(error);
    // Ids gathered before the exception are dropped, so the answer is complete or empty.
    return {};
  }
  return out;
}

void ChartDataObject<>::ParseData(std::string_view inData) {
  ParsableDefBase::RowMap row = ChartRows::ParseRow(inData, defHeaderNames_, tokens_);
  // CreateDef sees the parsed row and so can pick a type by its cells; when it answers null,
  // NewDef supplies the def.
  std::shared_ptr<BaseDef> def = CreateDef(row);
  if (!def) def = NewDef();
  ChartRows::LoadParsedDef(*def, row, ChartName(), inData);
  const auto id = row.find("DefID");
  // The key is the row's own DefID. A row without that column is parsed but not stored, so
  // look-ups do not find it.
  if (id != row.end()) StoreParsed(id->second, std::move(def));
}

// --- the database ---

ChartDatabase* ChartDataObject<>::DBConnection() {
  // Looked up afresh at each call instead of being kept, since the entry may close its connection
  // and open another.
  CoreChartDataManager* manager = CoreChartDataManager::coreInstance();
  CoreChartDataManager::DBEntry* entry = manager ? manager->GetDBEntry(DatabaseName()) : nullptr;
  return entry ? entry->Connection() : nullptr;
}

bool ChartDataObject<>::IsScrambled() {
  CoreChartDataManager* manager = CoreChartDataManager::coreInstance();
  CoreChartDataManager::DBEntry* entry = manager ? manager->GetDBEntry(DatabaseName()) : nullptr;
  // Without an entry the rows count as scrambled, the same default the entry uses when its setting
  // is missing.
  return entry ? entry->IsDBFileEncrypted() : true;
}

std::string ChartDataObject<>::DebugVerboseName() const { return "#ChartData# [" + (gameObject() ? gameObject()->name() : std::string()) + "] "; }

void ChartDataObject<>::LogError(std::string_view inLog) const {
  Dbg::MLogError<CoreChartDataManager>(inLog);
}
