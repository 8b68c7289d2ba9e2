#pragma once
// Charts: the typed view of one table of a chart database.
//
// ChartDataObject<> is the base every chart shares (code can hold any chart through it) and
// does the work: lazy lookups by id, by id list, by name, at random and as the full list, the
// cache of parsed defs (insertion order) and the set of ids that have no row. Defs are shared:
// the chart owns them, and whoever still holds one after a reload keeps it.
//
// ChartDataObject<TDef, TChart> is the base of every concrete chart: TChart's live instance, the
// typed static lookups and the def factory. Its table is TChart's class name with "ChartData"
// replaced by "Chart". Look-ups never throw to the caller: a miss answers none, and with errors
// shown logs "Unable to find DefID: " + id + " on " + table from the second miss of an id on.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/SceneBehaviour.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class BaseDef;
class BundledDef;
class ChartDatabase;
struct DBSqlTableEntry;

template <class TDef = void, class TChart = void>
class ChartDataObject;

template <>
class ChartDataObject<void, void> : public SceneBehaviour {
  KVRT_TYPE(ChartDataObject, SceneBehaviour, "ChartDataObject")

 public:
  ChartDataObject();
  // A live copy takes the template's scene values only; every cache starts empty.
  ChartDataObject(const ChartDataObject& other);
  ~ChartDataObject() override;

  // --- overridable, in slot order ---
  virtual const std::string& ChartName() const;
  virtual std::shared_ptr<BaseDef> GetDef(std::string_view inDefID, bool inShowErrors);
  // The chart class's bulk look-up (through its live instance).
  virtual std::vector<std::shared_ptr<BaseDef>> GetDefs(const std::vector<std::string>& inDefIDs, bool inShowErrors);
  virtual bool RequireEncryption() const { return true; }
  virtual std::string DatabaseName() const { return "charts_shared"; }
  virtual bool Localized() const { return false; }
  virtual bool PlatformSpecific() const { return false; }
  virtual bool SortInEditor() const { return false; }
  virtual std::optional<std::vector<std::string>> GetAllDefIDs();
  virtual std::string BundleRoot() const { return ""; }
  virtual void WriteCSVChart();
  // A chart with an init routine answers true; LazyReload starts it once per reload.
  virtual bool HasInit() const { return false; }
  virtual Engine::Routine Init();

  // --- file names of the chart's database ---
  std::string DatabaseFilenameNoExtension() const;
  std::string DatabaseFilename() const { return DatabaseFilenameNoExtension() + ".db"; }
  std::string DatabaseHashFilename() const { return DatabaseFilenameNoExtension() + "_hash.txt"; }

  // The chart's class name ("AvatarChartData").
  std::string_view ChartClassName() const { return GetType().name; }
  // Class name with "ChartData" replaced by "Chart".
  static std::string TableNameForClass(std::string_view className);

  // --- state ---
  bool isReloaded() const { return isReloaded_; }
  // False also empties the header, the cache, the not-found set and the def list.
  void SetIsReloaded(bool reloaded);
  bool isForcedReloaded() const { return isForcedReloaded_; }
  const std::vector<std::string>& DefHeaderNames() const { return defHeaderNames_; }
  size_t CachedDefCount() const { return parsedDefsByID_.size(); }

  // --- instance operations ---
  void LazyReload();
  void ReloadChart();
  void ClearParsedDefs();
  void ForceLoadAllDefs();
  // The full list in row order (parses every row once per reload).
  const std::vector<std::shared_ptr<BaseDef>>& BaseDefList();
  std::shared_ptr<BaseDef> InstanceGetDefWithDefID(std::string_view inDefID, bool inShowErrors);
  std::vector<std::shared_ptr<BaseDef>> InstanceGetDefsWithDefIDs(const std::vector<std::string>& inDefIDs, bool inShowErrors);
  std::shared_ptr<BaseDef> InstanceGetDefWithDefName(std::string_view inDefName, bool inShowErrors);
  std::shared_ptr<BaseDef> InstanceGetRandomDef();
  std::vector<std::string> InstanceGetDefNames();
  std::vector<std::string> InstanceGetDefIDs();
  void AddDef(std::shared_ptr<BaseDef> inDef);
  // Adds a def to the look-ups and the list as if read from a row (charts built in memory).
  void CacheDef(std::shared_ptr<BaseDef> inDef);
  // Evicts defs not accessed for 10 s, every 5 s, until the cache is empty. Nothing starts it.
  Engine::Routine CleanupOldDefIDs();

  // --- rows ---
  // The plain data line of one row, or "-1" when there is none (no row, no connection, error).
  std::string QueryDataWithDefID(std::string_view inDefID);
  // Every row as stored; none without a connection.
  std::optional<std::vector<DBSqlTableEntry>> GetAllDefEntries();
  // Splits the line into cells, pairs them with the header and adds the def to the cache.
  void ParseData(std::string_view inData);

  // --- the database ---
  // The connection of the manager's entry for DatabaseName(), or nullptr.
  ChartDatabase* DBConnection();
  bool IsScrambled();

  // --- instance slot ---
  virtual void SetInstance() {}
  virtual void UnsetInstance() {}

  // "#ChartData# [" + object name + "] ".
  std::string DebugVerboseName() const;
  void Log(std::string_view /*inLog*/) const {}
  void LogError(std::string_view inLog) const;
  void WriteDefines() {}

 protected:
  // The chart's own way to make the def of a row; none (the default) makes a plain TDef.
  virtual std::shared_ptr<BaseDef> CreateDef(const std::map<std::string, std::string, std::less<>>& /*inHeaderNameToDataDict*/) {
    return nullptr;
  }
  virtual std::shared_ptr<BaseDef> NewDef() const = 0;
  virtual bool DefIsBundled() const { return false; }

  static bool IsPlaying();
  // False (logging with errors shown) for an id that is not valid.
  static bool CheckDefID(std::string_view inDefID, bool inShowErrors);
  // "instance is NULL: " + id, whatever the errors flag says.
  static void LogNoInstance(std::string_view inDefID);
  // "GetDefIDs has a null instance", an empty list.
  static std::vector<std::string> NoInstanceDefIDs();

 private:
  void StoreParsed(const std::string& id, std::shared_ptr<BaseDef> def);
  void RebuildDefList();

  std::vector<std::string> defHeaderNames_;
  std::unordered_map<std::string, std::shared_ptr<BaseDef>> parsedDefsByID_;
  std::vector<std::string> parsedOrder_;  // ids of parsedDefsByID_ in insertion order
  std::unordered_set<std::string> notFoundDefIDs_;
  std::vector<std::shared_ptr<BaseDef>> defList_;
  bool isForcedReloaded_ = false;
  bool isReloaded_ = false;
  mutable std::string thisChartName_;
  std::vector<std::string> tokens_;
  Engine::Coroutine cleanupRoutine_;

 public:
  // Editing-tool state, not used while playing.
  bool editorStubReloadButtons = false;
  std::string editorSearchString;
  bool editorStubSearchableDefList = false;
};

template <class TDef, class TChart>
class ChartDataObject : public ChartDataObject<> {
 public:
  ChartDataObject() = default;
  ChartDataObject(const ChartDataObject& other) = default;

  // The live chart (after a lazy reload while playing), or nullptr.
  static TChart* instance() {
    TChart* chart = _instance.get();
    if (chart && IsPlaying()) chart->LazyReload();
    return chart;
  }
  static bool HasInstance() { return _instance.get() != nullptr; }

  static std::shared_ptr<TDef> GetDefWithDefID(std::string_view inDefID, bool inShowErrors = true) {
    ChartDataObject<>* chart = CheckedInstance(inDefID, inShowErrors);
    return chart ? Cast(chart->InstanceGetDefWithDefID(inDefID, inShowErrors)) : nullptr;
  }
  static bool HasDefWithDefID(std::string_view inDefID) { return GetDefWithDefID(inDefID, false) != nullptr; }
  static std::vector<std::shared_ptr<TDef>> GetDefsWithDefIDs(const std::vector<std::string>& inDefIDs, bool inShowErrors = true) {
    TChart* chart = instance();
    return chart ? CastAll(chart->InstanceGetDefsWithDefIDs(inDefIDs, inShowErrors)) : std::vector<std::shared_ptr<TDef>>{};
  }
  static std::shared_ptr<TDef> GetDefWithDefName(std::string_view inDefName, bool inShowErrors = true) {
    TChart* chart = instance();
    return chart ? Cast(chart->InstanceGetDefWithDefName(inDefName, inShowErrors)) : nullptr;
  }
  static std::shared_ptr<TDef> GetRandomDef() {
    TChart* chart = instance();
    return chart ? Cast(chart->InstanceGetRandomDef()) : nullptr;
  }
  static std::vector<std::string> GetDefNames() {
    TChart* chart = instance();
    return chart ? chart->InstanceGetDefNames() : std::vector<std::string>{};
  }
  static std::vector<std::string> GetDefIDs() {
    TChart* chart = instance();
    return chart ? chart->InstanceGetDefIDs() : NoInstanceDefIDs();
  }
  static std::optional<std::vector<DBSqlTableEntry>> GetAllDefEntries() {
    TChart* chart = instance();
    return chart ? chart->ChartDataObject<>::GetAllDefEntries() : std::nullopt;
  }
  template <class C>
  static std::shared_ptr<C> GetDefComponentWithDefID(std::string_view inDefID, bool inShowErrors = true) {
    auto def = GetDefWithDefID(inDefID, inShowErrors);
    return def ? def->template GetComponent<C>() : nullptr;
  }
  template <class C>
  static std::shared_ptr<C> GetDefComponentWithDefName(std::string_view inDefName) {
    auto def = GetDefWithDefName(inDefName, true);
    return def ? def->template GetComponent<C>() : nullptr;
  }
  // The component of each def the bulk look-up answers, in its order (none for a def without one).
  template <class C>
  static std::vector<std::shared_ptr<C>> GetDefComponentsWithDefIDs(const std::vector<std::string>& inDefIDs,
                                                                    bool inShowErrors = true) {
    std::vector<std::shared_ptr<C>> out;
    for (const auto& def : GetDefsWithDefIDs(inDefIDs, inShowErrors)) out.push_back(def->template GetComponent<C>());
    return out;
  }

  // The full list, in row order.
  std::vector<std::shared_ptr<TDef>> defList() { return CastAll(BaseDefList()); }

  std::shared_ptr<BaseDef> GetDef(std::string_view inDefID, bool inShowErrors) override {
    return GetDefWithDefID(inDefID, inShowErrors);
  }
  std::vector<std::shared_ptr<BaseDef>> GetDefs(const std::vector<std::string>& inDefIDs, bool inShowErrors) override {
    TChart* chart = instance();
    return chart ? chart->InstanceGetDefsWithDefIDs(inDefIDs, inShowErrors) : std::vector<std::shared_ptr<BaseDef>>{};
  }
  const std::string& ChartName() const override {
    static const std::string name = TableNameForClass(TChart::StaticType().name);
    return name;
  }
  void SetInstance() override { _instance = static_cast<TChart*>(this); }
  void UnsetInstance() override {
    if (_instance.get() == this) _instance = nullptr;
  }

 protected:
  std::shared_ptr<BaseDef> NewDef() const override { return std::make_shared<TDef>(); }
  bool DefIsBundled() const override { return std::is_base_of_v<BundledDef, TDef>; }

 private:
  static std::shared_ptr<TDef> Cast(std::shared_ptr<BaseDef> def) { return std::static_pointer_cast<TDef>(std::move(def)); }
  static std::vector<std::shared_ptr<TDef>> CastAll(const std::vector<std::shared_ptr<BaseDef>>& defs) {
    std::vector<std::shared_ptr<TDef>> out;
    out.reserve(defs.size());
    for (const auto& d : defs) out.push_back(std::static_pointer_cast<TDef>(d));
    return out;
  }
  // Checks the id and the instance as a single lookup does (logging what fails).
  static ChartDataObject<>* CheckedInstance(std::string_view inDefID, bool inShowErrors) {
    if (!CheckDefID(inDefID, inShowErrors)) return nullptr;
    TChart* chart = _instance.get();
    if (!chart) LogNoInstance(inDefID);
    return chart;
  }

  inline static Engine::Ref<TChart> _instance;
};
