/*
 * Brings the chart databases up to date at start-up and keeps the registry of charts that read
 * them. The init routine walks the database entries in turn: it settles each one's current hash,
 * from the host or from the cache, has the entry fetch its file, and drops the defs already
 * parsed. Only after the last entry are the chart templates copied into live charts, so a pass
 * that ends in a reset makes none. The look-ups at the end go from a class name through the
 * registry to a chart and its def. The cache folder path and the offline flag are static and so
 * outlive a manager.
 */
#include "data/CoreChartDataManager.h"

#include <archive.h>
#include <archive_entry.h>

#include <filesystem>
#include <fstream>

#include "content/http/CoreHTTPRequest.h"
#include "core/CoreGlobalSettingsManager.h"
#include "data/ChartChanges.h"
#include "data/ChartEnvironment.h"
#include "core/ErrorCode.h"
#include "core/Runtime_SetInstance.h"
#include "core/SplashError.h"
#include "core/logging/Dbg.h"
#include "data/AutoLoginSeam.h"
#include "data/ChartDatabase.h"
#include "data/defs/BaseDef.h"
#include "data/defs/BundledDef.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "util/core/CoreSharedUtils.h"
#include "util/misc/PersistentDataPathUtil.h"

namespace fs = std::filesystem;

namespace {

// May be null; callers test the result before using it.
CoreGlobalSettingsManager* Settings() { return CoreGlobalSettingsManager::coreInstance(); }

// An archive entry's path below `root`, or none when it would land outside it.
std::optional<fs::path> EntryTarget(const fs::path& root, const char* name) {
  if (!name || !*name) return std::nullopt;
  const fs::path relative(name);
  // has_root_name also catches drive-relative names such as C:x on Windows, which is_absolute does
  // not count as absolute.
  if (relative.is_absolute() || relative.has_root_name()) return std::nullopt;
  // A ".." is refused wherever it stands, so even a/../b is rejected although it would stay below
  // the root.
  for (const auto& part : relative)
    if (part == "..") return std::nullopt;
  return root / relative.relative_path();
}

// Unpacks every file entry of an archive below `outPath` through a 4096-byte buffer.
bool ExtractArchive(const std::string& kind, const std::string& path, const std::string& password, const std::string& outPath) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) {
    Dbg::LogError("Extract " + kind + " file failed for path: " + path);
    return false;
  }
  // The deleter frees the reader on every way out, including the early return from the catch
  // block.
  std::unique_ptr<archive, int (*)(archive*)> reader(archive_read_new(), archive_read_free);
  if (kind == "zip")
    archive_read_support_format_zip(reader.get());
  else
    archive_read_support_format_tar(reader.get());
  archive_read_support_filter_all(reader.get());
  if (!password.empty()) archive_read_add_passphrase(reader.get(), password.c_str());
  try {
    if (archive_read_open_filename(reader.get(), path.c_str(), 4096) != ARCHIVE_OK)
      throw std::runtime_error(archive_error_string(reader.get()) ? archive_error_string(reader.get()) : "cannot open");
    archive_entry* entry = nullptr;
    for (;;) {
      const int rc = archive_read_next_header(reader.get(), &entry);
      if (rc == ARCHIVE_EOF) break;
      // ARCHIVE_WARN means the header was read with a minor problem and the entry is still usable;
      // anything worse ends the extraction.
      if (rc != ARCHIVE_OK && rc != ARCHIVE_WARN) throw std::runtime_error(archive_error_string(reader.get()));
      const auto target = EntryTarget(outPath, archive_entry_pathname(entry));
      if (!target) throw std::runtime_error(std::string("entry outside the folder: ") + archive_entry_pathname(entry));
      if (archive_entry_filetype(entry) == AE_IFDIR) {
        fs::create_directories(*target);
        continue;
      }
      // Links, devices and other special entries are skipped without an error; only folders and
      // regular files are written.
      if (archive_entry_filetype(entry) != AE_IFREG) continue;
      // Archives need not list a folder before the files in it, so the parent is made here as
      // well.
      fs::create_directories(target->parent_path());
      std::ofstream out(*target, std::ios::binary | std::ios::trunc);
      char buffer[4096];
      for (;;) {
        const la_ssize_t n = archive_read_data(reader.get(), buffer, sizeof buffer);
        if (n < 0) throw std::runtime_error(archive_error_string(reader.get()));
        if (n == 0) break;
        out.write(buffer, n);
      }
      // Stream errors stick, so one test after the loop catches a failed open as well as an
      // earlier failed write.
      if (!out) throw std::runtime_error("cannot write " + target->string());
    }
  } catch (const std::exception& error) {
    // Entries unpacked before the failure stay on disk; the caller gets false and a partly filled
    // folder.
    Dbg::LogError(std::string("Caught Exception: \n") + error.what() + "\n" + kind + " " + path);
    return false;
  }
  return true;
}

// An offline start whose stored hash names no cached file.
void ResetWithoutCachedFile(const char* mode, const CoreChartDataManager::DBEntry& entry, ErrorCode& code) {
  Dbg::LogError(std::string(mode) + ", but there is no cached database file for database " + entry.name() + " and hash " +
                entry.CachedHash() + ". Resetting Core.");
  CoreSharedUtils::CoreReset(SplashError::NO_INTERNET, code);
}

}  // namespace

CoreChartDataManager::CoreChartDataManager() { PrependSlots(FrameworkSlots()); }

// Copies the slots and makers but no database entries: those belong to one manager through their
// owner pointer, so the copy builds its own on first use.
CoreChartDataManager::CoreChartDataManager(const CoreChartDataManager& other)
    : CoreManagerBase<CoreChartDataManager>(other), slots_(other.slots_), makers_(other.makers_) {}

CoreChartDataManager::~CoreChartDataManager() = default;

// Builds both lists side by side, because slots_[i] and makers_[i] must describe the same chart.
// With slots A, B present, prepending X gives X, A, B in both.
void CoreChartDataManager::PrependSlots(std::span<const SlotSpec> specs) {
  std::vector<ChartSlot> slots;
  std::vector<TemplateMaker> makers;
  for (const SlotSpec& spec : specs) {
    slots.push_back({spec.name, nullptr});
    makers.push_back(spec.make);
  }
  slots.insert(slots.end(), slots_.begin(), slots_.end());
  makers.insert(makers.end(), makers_.begin(), makers_.end());
  slots_ = std::move(slots);
  makers_ = std::move(makers);
}

void CoreChartDataManager::Init() {
  InstallChartEnvironment();
  // Gives def loaders a way to reach another chart by name without holding the manager; the
  // current instance is looked up on each call.
  ParsableDefBase::GenericGetDefWithDefIDByName() = [](const std::string& chartName, const std::string& defID) {
    return GenericGetBaseDefWithDefID(chartName, defID);
  };
  BaseDef::ChartDataObjects() = [] {
    std::vector<BaseDef::ChartEntry> out;
    CoreChartDataManager* manager = coreInstance();
    if (!manager) return out;
    for (ChartDataObject<>* chart : manager->ChartDataObjects()) {
      // The lambdas hold this reference and test it on each call, so an entry whose chart has gone
      // answers an empty list or null.
      Engine::Ref<ChartDataObject<>> ref(chart);
      out.push_back({chart, chart->Anchor(),
                     [ref] { return ref ? ref->GetAllDefIDs().value_or(std::vector<std::string>{}) : std::vector<std::string>{}; },
                     [ref](const std::string& id, bool showErrors) { return ref ? ref->GetDef(id, showErrors) : nullptr; }});
    }
    return out;
  };
}

// --- start-up and the hash pass ---

Engine::Routine CoreChartDataManager::InitRoutine() {
  const CoreGlobalSettingsManager* settings = Settings();
  if (settings && settings->chartForceOfflineMode) {
    // The hash is part of a cached file's name, so storing "offline" makes every entry look for
    // <stem>.offline.db, the name CopyForcedOfflineCharts writes. It has to happen before the pass
    // below, which reads the stored hash.
    for (auto& [name, entry] : DBEntries()) entry->SetCachedHash("offline");
    co_yield CopyForcedOfflineCharts();
  }
  co_yield GetCurrentHashesAndDownloadDBsIfNeeded(true, false);
}

Engine::Routine CoreChartDataManager::CopyForcedOfflineCharts() {
  const CoreGlobalSettingsManager* settings = Settings();
  const auto folder = ChartCacheFolderPath();
  if (!settings || !folder) co_return;
  // A copy of its own, so the loop does not depend on the settings object while the routine is
  // suspended in a download.
  const std::vector<std::string> names = settings->chartForceOfflineChartNames;
  for (const std::string& name : names) {
    const std::string fileName = name + ".offline.db";
    const std::string source = (Engine::Application::streamingAssetsPath() / "ChartCache" / fileName).string();
    const std::string target = (fs::path(*folder) / fileName).string();
    std::error_code ec;
    // A file already in the cache is kept and not compared with the included one.
    if (fs::exists(target, ec)) continue;
    // On some platforms the included assets sit behind a URL, where plain file calls cannot reach
    // them, so such a source is fetched by request.
    if (source.find("://") != std::string::npos) {
      auto request = std::make_shared<CoreHTTPRequest>();
      Engine::Routine download = request->DownloadBinary(source, target + ".tempdb", target);
      co_yield std::move(download);
      if (!request->Succeeded()) Dbg::LogError("Unable to copy included chart " + source);
      request->Dispose();
      continue;
    }
    // A failed copy is only logged here; the pass that follows finds the file missing and resets
    // the game if an entry needs it.
    if (!fs::is_regular_file(source, ec) || !fs::copy_file(source, target, ec))
      Dbg::LogError("Unable to copy included chart " + source);
  }
}

Engine::Routine CoreChartDataManager::GetCurrentHashesAndDownloadDBsIfNeeded(bool inInitialCall, bool inCheckForResetHash) {
  // Offline mode is decided anew on each pass, so a pass made after the connection returns goes
  // online again.
  _offlineMode = false;
  const CoreGlobalSettingsManager* settings = Settings();
  const bool forced = settings && settings->chartForceOfflineMode;
  if (forced) {
    _offlineMode = true;
  } else if (settings && settings->chartAllowOfflineMode) {
    // Made in statements of their own: g++ 12 destroys a closure with non-trivial captures twice
    // when it is a temporary of a co_yield expression.
    auto connected = std::make_shared<bool>(false);
    std::function<void(bool)> callback = [connected](bool answer) { *connected = answer; };
    Engine::Routine check = CoreSharedUtils::InternetConnected(callback);
    co_yield std::move(check);
    _offlineMode = !*connected;
    if (_offlineMode) DBG_LOG("No internet, charts are in offline mode");
  }
  auto& entries = DBEntries();
  for (size_t i = 0; i < entries.size(); ++i) {
    // The entry is held by pointer across the suspensions below; it is owned by a unique_ptr, so
    // its address does not depend on the vector's storage.
    DBEntry* entry = entries[i].second.get();
    const std::string& name = entry->name();
    if (forced) {
      // No host is asked in forced mode: the stored hash counts as current, and the file it names
      // must already be there.
      entry->currentHash = entry->CachedHash();
      if (!entry->IsDBFileCached()) {
        ResetWithoutCachedFile("Forced offline mode", *entry, ErrorCode::NoCachedDatabaseFileForcedOfflineMode());
        co_return;
      }
    } else if (!_offlineMode) {
      co_yield entry->DownloadCurrentHash(inCheckForResetHash, true);
      // Once a reset is asked for, the pass ends: one failure, one reset.
      if (entry->ResetRequested()) co_return;
    } else {
      // "-1" is the answer for a database with no stored hash. Without one there is no file name
      // to look for, so this is tested before the file itself.
      if (entry->CachedHash() == "-1") {
        Dbg::LogError("Offline mode, but there is no cached hash for database " + name + ". Resetting Core.");
        CoreSharedUtils::CoreReset(SplashError::NO_INTERNET, ErrorCode::NoCachedHashForDatabaseFileOfflineMode());
        co_return;
      }
      entry->currentHash = entry->CachedHash();
      if (!entry->IsDBFileCached()) {
        ResetWithoutCachedFile("Offline mode", *entry, ErrorCode::NoCachedDatabaseFileOfflineMode());
        co_return;
      }
    }
    // True for every entry in the initial call. Later, an entry with the same current and previous
    // hash and its file in the cache is left alone, while a changed hash or a missing file makes
    // it due.
    const bool due = entry->currentHash != entry->previousHash || inInitialCall || !entry->IsDBFileCached();
    if (!entry->currentHash.empty() && due) {
      // Closed before the file may be replaced; the connection opens again on its next use.
      // Outside the initial call this is all that happens to a due entry.
      entry->CloseConnection();
      if (inInitialCall) {
        co_yield entry->DownloadDBFileAndCacheIt(0);
        if (entry->ResetRequested()) co_return;
        // Defs parsed from the earlier file would otherwise keep being served. All charts are
        // cleared, not just those of this entry.
        ClearAllCharts();
      }
    }
  }
  // Reached only when no entry asked for a reset, since those paths leave the routine early.
  if (inInitialCall) SetChartObjectInstances();
}

Engine::Routine CoreChartDataManager::CheckForNewChartsAvailable(std::function<void(bool)> onComplete) {
  bool outOfDate = false;
  auto& entries = DBEntries();
  for (size_t i = 0; i < entries.size(); ++i) {
    DBEntry* entry = entries[i].second.get();
    // The second false asks for the hash without setting it, so a mere check does not change what
    // the entry treats as current. The comparison below uses lastDownloadedHash instead.
    co_yield entry->DownloadCurrentHash(false, false);
    if (entry->lastDownloadedHash != entry->CachedHash()) outOfDate = true;
  }
  if (onComplete) onComplete(outOfDate);
}

void CoreChartDataManager::TriggerCoreResetForNewManifest(bool inAutoLogin) {
  // Set before the reset is requested, so the choice is in place whenever the reset takes effect.
  AutoLoginSeam::SetAutoLogin(inAutoLogin);
  CoreSharedUtils::CoreReset(SplashError::NONE, ErrorCode::ServerManifestChanged());
}

// --- the cache folder ---

std::optional<std::string> CoreChartDataManager::ChartCacheFolderPath() {
  // Only a successful result is remembered; after a failure the next call tries again.
  if (_chartCacheFolderPath) return _chartCacheFolderPath;
  const auto data = PersistentDataPathUtil::PersistentDataPath();
  if (!data || data->empty() || !fs::path(*data).is_absolute()) {
    Dbg::LogError("No data folder: the chart cache is unavailable");
    return std::nullopt;
  }
  const fs::path folder = fs::path(*data) / "ChartCache";
  std::error_code ec;
  fs::create_directories(folder, ec);
  // create_directories answers false for a folder that already exists, so its result says nothing;
  // the error code and the folder test decide.
  if (ec || !fs::is_directory(folder, ec)) {
    Dbg::LogError("Unable to create the chart cache folder " + folder.string() + ": " + ec.message());
    return std::nullopt;
  }
  _chartCacheFolderPath = folder.string();
  return _chartCacheFolderPath;
}

void CoreChartDataManager::ClearCachedCharts() {
  const auto folder = ChartCacheFolderPath();
  if (!folder) return;
  std::error_code ec;
  for (const auto& item : fs::directory_iterator(*folder, ec)) {
    std::error_code removeError;
    // Subfolders are left in place. Each item has its own error code, so one file that cannot be
    // deleted does not stop the rest.
    if (item.is_regular_file(removeError)) fs::remove(item.path(), removeError);
    if (removeError) Dbg::LogError("Unable to delete cached chart " + item.path().string() + ": " + removeError.message());
  }
  if (ec) Dbg::LogError("Unable to empty the chart cache " + *folder + ": " + ec.message());
}

void CoreChartDataManager::FastPlayModeReset() {
  // These are statics and would keep their values into the next play session if the process is not
  // restarted.
  _chartCacheFolderPath.reset();
  _isDownloading = false;
  _offlineMode = false;
}

std::string CoreChartDataManager::GetDatabaseHashURLForDatabaseName(const std::string& inDBName) const {
  CoreGlobalSettingsManager* settings = Settings();
  // Database X gives the network chart URL followed by X_hash.txt. The URL must bring its own
  // separator, as none is added here.
  return (settings ? settings->GetNetworkChartURL() : std::string()) + inDBName + "_hash.txt";
}

std::vector<std::pair<std::string, std::unique_ptr<CoreChartDataManager::DBEntry>>>& CoreChartDataManager::DBEntries() {
  if (dbEntriesBuilt_) return dbEntries_;
  // Set before the walk and never cleared by this method: the list is built once, and charts
  // placed in the registry later add no entry.
  dbEntriesBuilt_ = true;
  Runtime_SetInstance::ForceSetEditorInstances(false);
  for (ChartDataObject<>* chart : ChartDataObjects()) {
    const std::string name = chart->DatabaseName();
    // Several charts may share a database; the first in the walk creates the entry and becomes the
    // chart its file names come from.
    if (!GetDBEntry(name)) dbEntries_.emplace_back(name, std::make_unique<DBEntry>(this, name, chart));
  }
  return dbEntries_;
}

// Searches only what has been built and does not trigger the build, which lets DBEntries call it
// while filling the list. Before that it answers nullptr.
CoreChartDataManager::DBEntry* CoreChartDataManager::GetDBEntry(std::string_view name) {
  for (auto& [entryName, entry] : dbEntries_)
    if (entryName == name) return entry.get();
  return nullptr;
}

bool CoreChartDataManager::ExtractZipFile(const std::string& inPath, const std::string& inPassword, const std::string& inOutPath) {
  return ExtractArchive("zip", inPath, inPassword, inOutPath);
}

bool CoreChartDataManager::ExtractTarFile(const std::string& inPath, const std::string& inOutPath) {
  return ExtractArchive("tar", inPath, "", inOutPath);
}

// --- registry ---

std::vector<ChartDataObject<>*> CoreChartDataManager::ChartDataObjects() {
  std::vector<ChartDataObject<>*> out;
  for (const ChartSlot& slot : slots_)
    if (ChartDataObject<>* chart = slot.value.get()) out.push_back(chart);
  return out;
}

void CoreChartDataManager::PlaceChartTemplates() {
  // A slot that already holds a chart is left as it is, so calling this again fills only the gaps.
  for (size_t i = 0; i < slots_.size(); ++i)
    if (!slots_[i].value && makers_[i]) slots_[i].value = makers_[i]();
}

void CoreChartDataManager::SetChartObjectInstances() {
  for (ChartSlot& slot : slots_) {
    ChartDataObject<>* chart = slot.value.get();
    if (!chart) continue;
    Engine::GameObject* object = chart->gameObject();
    // Copies are made under this manager's transform, so a parent marks a chart already placed by
    // an earlier call, which is now replaced. The object is still the source for Instantiate on
    // the next line, so it must remain readable after Destroy.
    if (object->parentObject()) Engine::Object::Destroy(object);
    Engine::GameObject* copy = Engine::GameObject::Instantiate(*object, transform());
    if (!copy) continue;
    copy->SetName(std::string(chart->ChartClassName()));
    ChartDataObject<>* live = copy->GetComponent<ChartDataObject<>>();
    // From here the slot refers to the live copy instead of the template. A copy without a chart
    // component leaves the slot empty, and walks skip it.
    slot.value = live;
    if (live) live->SetInstance();
  }
  // Announced once after the loop, when the slots hold their new charts.
  ChartChanges::Note();
}

void CoreChartDataManager::ClearAllCharts() {
  for (ChartDataObject<>* chart : ChartDataObjects()) {
    try {
      chart->ClearParsedDefs();
    } catch (...) {  // one chart's failure does not stop the others
    }
  }
}

void CoreChartDataManager::Deinit() {
  for (ChartDataObject<>* chart : ChartDataObjects()) chart->UnsetInstance();
  ChartChanges::Note();
}

void CoreChartDataManager::OnDestroy() {
  // The instances are withdrawn while the slots can still be walked; the base class's own teardown
  // comes last.
  Deinit();
  for (ChartDataObject<>* chart : ChartDataObjects()) chart->SetIsReloaded(false);
  CoreManagerBase<CoreChartDataManager>::OnDestroy();
}

ChartDataObject<>* CoreChartDataManager::FindChartByClassName(std::string_view inChartName) {
  for (ChartDataObject<>* chart : ChartDataObjects())
    if (chart->ChartClassName() == inChartName) return chart;
  return nullptr;
}

std::shared_ptr<BaseDef> CoreChartDataManager::GenericGetBaseDefWithDefID(std::string_view inChartName, std::string_view inDefID) {
  // Static, so it can be called with no manager alive; a missing manager is then treated like a
  // missing chart, and the line goes to the plain log.
  CoreChartDataManager* manager = coreInstance();
  ChartDataObject<>* chart = manager ? manager->FindChartByClassName(inChartName) : nullptr;
  if (!chart) {
    const std::string line = "Unable to find " + std::string(inDefID) + " in chart " + std::string(inChartName);
    if (manager)
      manager->LogError(line);
    else
      Dbg::LogError(line);
    return nullptr;
  }
  return chart->GetDef(inDefID, true);
}

std::vector<std::shared_ptr<BaseDef>> CoreChartDataManager::GenericGetBaseDefsWithDefIDs(std::string_view inChartName,
                                                                                          const std::vector<std::string>& inDefIDs) {
  CoreChartDataManager* manager = coreInstance();
  ChartDataObject<>* chart = manager ? manager->FindChartByClassName(inChartName) : nullptr;
  return chart ? chart->GetDefs(inDefIDs, true) : std::vector<std::shared_ptr<BaseDef>>{};
}

std::shared_ptr<BundledDef> CoreChartDataManager::GenericGetBundledDefWithDefID(std::string_view inChartName,
                                                                                std::string_view inDefID) {
  // Takes the name without its suffix: Foo is looked up as FooChartData. A def that exists but is
  // not a BundledDef answers null through the cast.
  const std::string name = std::string(inChartName) + "ChartData";
  return std::dynamic_pointer_cast<BundledDef>(GenericGetBaseDefWithDefID(name, inDefID));
}
