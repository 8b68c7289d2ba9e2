#pragma once
// The chart manager: owns the four chart databases and the registry of chart slots.
//
// Its init routine fetches each database's hash text from the content host, downloads the
// database when the cached copy under "ChartCache" is missing, stale or corrupt, verifies it
// and then makes the live charts. A database is cached as <stem>.<hash>.db and its hash is
// stored under "Hash_" + the base name. What it cannot recover from resets the game with a
// splash error and an error code. Routines run on the manager, so a reset that destroys the
// manager also ends them.
//
// The registry: the framework's slots here, the game's in ChartDataManager; a walk visits the
// game's slots first, then these, skipping empty ones.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/CoreManagerBase.h"
#include "data/ChartDataObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class ChartDatabase;
class BaseDef;
class ErrorCode;
enum class SplashError : int32_t;
class BundledDef;

class CoreChartDataManager : public CoreManagerBase<CoreChartDataManager> {
  KVRT_TYPE(CoreChartDataManager, CoreManagerBase<CoreChartDataManager>, "CoreChartDataManager")

 public:
  using DBSqlTableEntry = ::DBSqlTableEntry;

  // One chart database (by base name).
  class DBEntry {
   public:
    DBEntry(CoreChartDataManager* owner, std::string baseName, ChartDataObject<>* parent);
    ~DBEntry();
    DBEntry(const DBEntry&) = delete;
    DBEntry& operator=(const DBEntry&) = delete;

    const std::string& name() const { return name_; }
    std::string currentHash;
    std::string previousHash;
    std::string lastDownloadedHash;
    float editorLastHashTime = 0.0f;
    // The chart the entry's file names come from.
    Engine::Ref<ChartDataObject<>> parentChartDataObject;

    // --- file names and addresses ---
    std::string DatabaseFilenameNoExtension() const;
    std::string DatabaseFilename() const;
    std::string HashFileURL() const;
    std::string DBFileURL() const;
    // stem + "." + hash + ".db" (".tempdb"); none with an empty hash (logged).
    std::optional<std::string> DBFileCachedFilename() const;
    std::optional<std::string> DBFileCachedTempFilename() const;
    std::optional<std::string> DBFileCachedPath() const;
    std::optional<std::string> DBFileCachedTempPath() const;
    bool IsDBFileCached() const;
    std::string CachedHashKey() const { return "Hash_" + name_; }
    std::string CachedHash() const;
    void SetCachedHash(const std::string& hash) const;
    bool HashIsValid() const { return !currentHash.empty(); }
    bool HashChanged() const { return currentHash != previousHash; }
    bool HashIsReset() const { return !currentHash.empty() && currentHash.starts_with("RESET"); }

    // --- the connection ---
    // Opened on first use; none (and a silent restart) when the file cannot be opened.
    ChartDatabase* Connection();
    void CloseConnection();
    bool HasOpenConnection() const { return connection_ != nullptr; }
    void ClearCachedDBFile();
    // The "encrypted" setting, read once; true when missing or unreadable.
    bool IsDBFileEncrypted();
    bool IsDBFileCorrupt();

    // --- routines (run nested inside the manager's routines) ---
    Engine::Routine DownloadCurrentHash(bool inCheckForResetHash, bool inSetHash);
    Engine::Routine DownloadDBFileAndCacheIt(int32_t inRetryDBConnectCount);
    void DownloadDBFileAndCacheItRetry(int32_t inRetryDBConnectCount);
    // Whether a routine of this entry has asked for a reset: the pass over the entries stops.
    bool ResetRequested() const { return resetRequested_; }

   private:
    // Resets the game with the error and notes it (ResetRequested).
    void RequestReset(SplashError error, ErrorCode& code);
    void LogOpenFailureAndRestart(const std::exception& error);
    // Opens the file read-only, reads "encrypted" and closes it; throws ChartDatabaseError.
    std::optional<std::string> ReadEncryptedSetting(const std::string& path) const;
    // Resets when the file is missing, or not scrambled on the STAGE and PROD tiers.
    void VerifyCachedFile();

    CoreChartDataManager* owner_;  // the manager that holds this entry; runs its retries
    std::string name_;
    std::unique_ptr<ChartDatabase> connection_;
    std::optional<bool> isDBFileEncrypted_;
    bool resetRequested_ = false;
  };

  // A database download is tried this many times before the game gives up.
  static constexpr int32_t kDownloadAttempts = 4;

  // One registry slot: its name and the chart (template, then live copy) it holds.
  struct ChartSlot {
    std::string name;
    Engine::Ref<ChartDataObject<>> value;
  };

  CoreChartDataManager();
  CoreChartDataManager(const CoreChartDataManager& other);
  ~CoreChartDataManager() override;

  // Points the def loaders' look-up by chart name at this manager's registry.
  void Init() override;
  bool HasInitRoutine() override { return true; }
  Engine::Routine InitRoutine() override;
  void Deinit() override;

  Engine::Routine GetCurrentHashesAndDownloadDBsIfNeeded(bool inInitialCall, bool inCheckForResetHash);
  Engine::Routine CheckForNewChartsAvailable(std::function<void(bool)> onComplete);
  static void TriggerCoreResetForNewManifest(bool inAutoLogin);
  // Deletes every file of the cache folder; logs and does nothing without a data folder.
  static void ClearCachedCharts();
  static bool IsDownloading() { return _isDownloading; }
  static bool OfflineMode() { return _offlineMode; }
  // The data folder + "ChartCache", made when missing; none (logged) without a data folder.
  static std::optional<std::string> ChartCacheFolderPath();
  static void FastPlayModeReset();
  std::string GetDatabaseHashURLForDatabaseName(const std::string& inDBName) const;

  // Entries by base name, in the order the databases first appear in the registry walk.
  std::vector<std::pair<std::string, std::unique_ptr<DBEntry>>>& DBEntries();
  DBEntry* GetDBEntry(std::string_view name);

  // Unpack every file entry of an archive below `inOutPath`; entries that would land outside it
  // are refused (the archive fails). False after a logged error.
  static bool ExtractZipFile(const std::string& inPath, const std::string& inPassword, const std::string& inOutPath);
  static bool ExtractTarFile(const std::string& inPath, const std::string& inOutPath);

  // --- registry ---
  // The framework's slots; ChartDataManager puts the game's before them.
  std::vector<ChartSlot>& Slots() { return slots_; }
  std::vector<ChartDataObject<>*> ChartDataObjects();
  // Makes a template for every empty slot (what the scene data holds).
  void PlaceChartTemplates();
  void SetChartObjectInstances();
  void ClearAllCharts();
  // First chart whose class name equals `inChartName` (ordinal), or nullptr.
  ChartDataObject<>* FindChartByClassName(std::string_view inChartName);
  // Lookups through a chart named by its class name; a missing chart logs "Unable to find " +
  // id + " in chart " + name and answers none.
  static std::shared_ptr<BaseDef> GenericGetBaseDefWithDefID(std::string_view inChartName, std::string_view inDefID);
  static std::vector<std::shared_ptr<BaseDef>> GenericGetBaseDefsWithDefIDs(std::string_view inChartName,
                                                                             const std::vector<std::string>& inDefIDs);
  template <class T>
  static std::shared_ptr<T> GenericGetDefWithDefID(std::string_view inChartName, std::string_view inDefID) {
    return std::dynamic_pointer_cast<T>(GenericGetBaseDefWithDefID(inChartName, inDefID));
  }
  // Through the chart class itself.
  template <class T, class TChart>
  static std::shared_ptr<T> GenericGetDefWithDefID(std::string_view inDefID) {
    return std::dynamic_pointer_cast<T>(TChart::GetDefWithDefID(inDefID, true));
  }
  template <class T>
  static std::optional<std::vector<std::shared_ptr<T>>> GenericGetDefsWithDefIDs(std::string_view inChartName,
                                                                                 const std::vector<std::string>& inDefIDs);
  static std::shared_ptr<BundledDef> GenericGetBundledDefWithDefID(std::string_view inChartName, std::string_view inDefID);

 protected:
  void OnDestroy() override;
  // The slot table: (slot name, template maker) of a class's own slots, in order.
  using TemplateMaker = ChartDataObject<>* (*)();
  struct SlotSpec {
    const char* name;
    TemplateMaker make;
  };
  // Puts `specs` before the slots present (the game's slots come first in a walk).
  void PrependSlots(std::span<const SlotSpec> specs);
  static std::span<const SlotSpec> FrameworkSlots();

 private:
  Engine::Routine CopyForcedOfflineCharts();
  Engine::Routine RunPassForEntry(DBEntry& entry, bool inInitialCall, bool inCheckForResetHash, bool& stop);

  std::vector<ChartSlot> slots_;
  std::vector<TemplateMaker> makers_;  // one per slot
  std::vector<std::pair<std::string, std::unique_ptr<DBEntry>>> dbEntries_;
  bool dbEntriesBuilt_ = false;

  inline static bool _isDownloading = false;
  inline static bool _offlineMode = false;
  inline static std::optional<std::string> _chartCacheFolderPath;
};

template <class T>
std::optional<std::vector<std::shared_ptr<T>>> CoreChartDataManager::GenericGetDefsWithDefIDs(
    std::string_view inChartName, const std::vector<std::string>& inDefIDs) {
  std::vector<std::shared_ptr<T>> out;
  for (auto& def : GenericGetBaseDefsWithDefIDs(inChartName, inDefIDs)) {
    auto typed = std::dynamic_pointer_cast<T>(def);
    if (def && !typed) return std::nullopt;  // a list of another def type
    out.push_back(std::move(typed));
  }
  return out;
}
