// CoreChartDataManager::DBEntry: one chart database's hash, cached file and connection.
#include <filesystem>
#include <memory>

#include "content/http/CoreHTTPRequest.h"
#include "core/CoreGlobalSettingsManager.h"
#include "core/ErrorCode.h"
#include "core/IProgressScreen.h"
#include "core/SplashError.h"
#include "core/logging/Dbg.h"
#include "data/ChartChanges.h"
#include "data/ChartDatabase.h"
#include "data/CoreChartDataManager.h"
#include "engine/PlayerPrefs.h"
#include "util/InvariantNumber.h"
#include "util/core/CoreSharedUtils.h"

namespace fs = std::filesystem;

namespace {

CoreGlobalSettingsManager* EntrySettings() { return CoreGlobalSettingsManager::coreInstance(); }

bool HashedTier() {
  const CoreGlobalSettingsManager* settings = EntrySettings();
  // Without a settings manager this is false, which selects the plain file name for downloads and
  // turns off the encryption check in VerifyCachedFile.
  return settings && settings->ChartsAndBundlesHashed();
}

std::string ChartURL() {
  CoreGlobalSettingsManager* settings = EntrySettings();
  if (!settings) {
    Dbg::LogError("Chart URL asked for without a global settings manager");
    return {};
  }
  return settings->GetNetworkChartURL();
}

// A hash becomes part of a file name and a URL: letters, digits, '.', '-' and '_' only, and no
// leading '.'.
bool IsSafeHashText(const std::string& text) {
  if (text.starts_with('.')) return false;
  for (char c : text) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_';
    if (!ok) return false;
  }
  return true;
}

std::string StatusText(int32_t status) { return Invariant::ToString(status); }

void ShowProgressBar() {
  if (IProgressScreen* screen = IProgressScreen::instance()) screen->SetState(ProgressScreenState::ProgressBar);
}

void ShowSpinner() {
  if (IProgressScreen* screen = IProgressScreen::instance()) {
    screen->ClearLabels();
    screen->SetState(ProgressScreenState::Spinner);
  }
}

}  // namespace

CoreChartDataManager::DBEntry::DBEntry(CoreChartDataManager* owner, std::string baseName, ChartDataObject<>* parent)
    : parentChartDataObject(parent), owner_(owner), name_(std::move(baseName)) {}

CoreChartDataManager::DBEntry::~DBEntry() = default;

std::string CoreChartDataManager::DBEntry::DatabaseFilenameNoExtension() const {
  // With a parent, the name comes from the chart and can carry its language and platform. Every
  // path and URL of the entry is built on it, so they follow a change of language. Without one,
  // the bare base name is used.
  const ChartDataObject<>* parent = parentChartDataObject.get();
  return parent ? parent->DatabaseFilenameNoExtension() : name_;
}

std::string CoreChartDataManager::DBEntry::DatabaseFilename() const { return DatabaseFilenameNoExtension() + ".db"; }

std::string CoreChartDataManager::DBEntry::HashFileURL() const {
  return ChartURL() + DatabaseFilenameNoExtension() + "_hash.txt";
}

std::string CoreChartDataManager::DBEntry::DBFileURL() const {
  // For the stem "Items" and the hash "ab12" this asks for Items.ab12.db on a hashed tier and
  // Items.db elsewhere. The cached file carries the hash in both cases.
  if (HashedTier()) return ChartURL() + DatabaseFilenameNoExtension() + "." + currentHash + ".db";
  return ChartURL() + DatabaseFilename();
}

std::optional<std::string> CoreChartDataManager::DBEntry::DBFileCachedFilename() const {
  // currentHash must be set before a cached name or path is asked for; until then the callers get
  // none and treat the file as not cached.
  if (currentHash.empty()) {
    Dbg::LogError("Attempted to get hashed filename for db with null hash: " + HashFileURL());
    return std::nullopt;
  }
  return DatabaseFilenameNoExtension() + "." + currentHash + ".db";
}

std::optional<std::string> CoreChartDataManager::DBEntry::DBFileCachedTempFilename() const {
  auto name = DBFileCachedFilename();
  // Cuts the three characters of ".db", so Items.ab12.db becomes Items.ab12.tempdb in the same
  // folder.
  if (name) *name = name->substr(0, name->size() - 3) + ".tempdb";
  return name;
}

std::optional<std::string> CoreChartDataManager::DBEntry::DBFileCachedPath() const {
  const auto folder = ChartCacheFolderPath();
  const auto name = DBFileCachedFilename();
  if (!folder || !name) return std::nullopt;
  return (fs::path(*folder) / *name).string();
}

std::optional<std::string> CoreChartDataManager::DBEntry::DBFileCachedTempPath() const {
  const auto folder = ChartCacheFolderPath();
  const auto name = DBFileCachedTempFilename();
  if (!folder || !name) return std::nullopt;
  return (fs::path(*folder) / *name).string();
}

bool CoreChartDataManager::DBEntry::IsDBFileCached() const {
  const auto path = DBFileCachedPath();
  // The error_code form makes a file system error count as not cached instead of raising an
  // exception.
  std::error_code ec;
  return path && fs::is_regular_file(*path, ec);
}

std::string CoreChartDataManager::DBEntry::CachedHash() const { return Engine::PlayerPrefs::GetString(CachedHashKey(), "-1"); }

void CoreChartDataManager::DBEntry::SetCachedHash(const std::string& hash) const {
  Engine::PlayerPrefs::SetString(CachedHashKey(), hash);
}

// --- the connection ---

void CoreChartDataManager::DBEntry::LogOpenFailureAndRestart(const std::exception& error) {
  Dbg::LogException(error);
  // The connection goes before the file, since some platforms refuse to delete an open file.
  // Without the deletion, the same unusable file would be found in the cache again after the
  // reset.
  CloseConnection();
  ClearCachedDBFile();
  CoreSharedUtils::CoreReset();
}

ChartDatabase* CoreChartDataManager::DBEntry::Connection() {
  // Opened at the first request and then kept. The entry owns the connection, so a returned
  // pointer holds only until CloseConnection.
  if (connection_) return connection_.get();
  const auto path = DBFileCachedPath();
  // When this test passes, path holds a value, which the dereference below relies on.
  if (!IsDBFileCached()) {
    Dbg::LogError("Failed to load uncached DB: " + path.value_or(std::string()));
    CoreSharedUtils::CoreReset();
    return nullptr;
  }
  try {
    connection_ = ChartDatabase::OpenReadOnly(*path);
  } catch (const ChartDatabaseError& error) {
    LogOpenFailureAndRestart(error);
    return nullptr;
  }
  try {
    // Tried before the connection is handed out. A failure drops connection_ again, so a later
    // call cannot return a connection that did not pass.
    connection_->Probe();
  } catch (const ChartDatabaseError& error) {
    LogOpenFailureAndRestart(error);
    return nullptr;
  }
  // Another file may be open now: what was worked out from the rows before may differ.
  ChartChanges::Note();
  return connection_.get();
}

void CoreChartDataManager::DBEntry::CloseConnection() {
  // Closing twice does nothing more, and the change version rises only when a connection was
  // really open.
  if (!connection_) return;
  connection_.reset();
  ChartChanges::Note();
}

void CoreChartDataManager::DBEntry::ClearCachedDBFile() {
  const auto path = DBFileCachedPath();
  if (!path) return;
  std::error_code ec;
  // A file that is already gone is no error here, so the log line is left to real failures such as
  // a locked file.
  fs::remove(*path, ec);
  if (ec) Dbg::LogError("Unable to delete cached chart " + *path + ": " + ec.message());
}

std::optional<std::string> CoreChartDataManager::DBEntry::ReadEncryptedSetting(const std::string& path) const {
  // Uses a short-lived connection of its own, so a file can be examined before Connection opens it
  // and without touching connection_.
  auto db = ChartDatabase::OpenReadOnly(path);
  return db->ReadSetting("encrypted");
}

bool CoreChartDataManager::DBEntry::IsDBFileEncrypted() {
  // The first answer is kept, the default included, and later calls do not read the file again.
  if (isDBFileEncrypted_) return *isDBFileEncrypted_;
  std::optional<std::string> value;
  try {
    const auto path = DBFileCachedPath();
    if (!path) throw ChartDatabaseError("no cached file name");
    value = ReadEncryptedSetting(*path);
  } catch (const std::exception& error) {
    Dbg::LogException(error);
  }
  if (!value) {
    Dbg::LogError("No encrypted DBSettings value found in DB: " + DBFileCachedFilename().value_or(std::string()) +
                  ", defaulting to true");
  }
  // Only the exact text "true" or a missing value counts as encrypted; "True" or "1" would mean
  // plain.
  isDBFileEncrypted_ = !value || *value == "true";
  return *isDBFileEncrypted_;
}

bool CoreChartDataManager::DBEntry::IsDBFileCorrupt() {
  const auto path = DBFileCachedPath();
  if (!path) return true;
  try {
    // Only a database error marks the file as corrupt. A readable file without the setting passes,
    // because the returned value is not looked at.
    ReadEncryptedSetting(*path);
  } catch (const ChartDatabaseError& error) {
    Dbg::LogException(error);
    Dbg::LogError("Failed to connect to DB " + *path + ", corrupt...");
    return true;
  }
  return false;
}

void CoreChartDataManager::DBEntry::RequestReset(SplashError error, ErrorCode& code) {
  // Set ahead of CoreReset, so code that runs during the reset already finds the request recorded.
  resetRequested_ = true;
  CoreSharedUtils::CoreReset(error, code);
}

// --- routines ---

Engine::Routine CoreChartDataManager::DBEntry::DownloadCurrentHash(bool inCheckForResetHash, bool inSetHash) {
  // Taken before the request, so it holds the hash in use at the start even when the download
  // fails.
  previousHash = currentHash;
  const std::string url = HashFileURL();
  auto request = std::make_shared<CoreHTTPRequest>();
  co_yield request->DownloadText(url);
  std::optional<std::string> failure;
  std::optional<std::string> text = request->Succeeded() ? request->DataAsText() : std::nullopt;
  if (!text) {
    failure = request->ErrorMessage(CoreHTTPRequest::ErrorMessageLogType::None).value_or("no answer");
  } else if (!IsSafeHashText(*text)) {
    failure = "the hash text is not a hash (letters, digits, '.', '-', '_' only)";
  }
  if (failure) {
    Dbg::Report("Failed to download manifest hash at " + CoreHTTPRequest::UrlForLogs(url));
    Dbg::Report("Reset core because manifest hash failed: " + *failure);
    RequestReset(SplashError::NO_INTERNET,
                               ErrorCode::DownloadManifestHashRetryExceeded().WithSubCode(StatusText(request->StatusCode())));
    request->Dispose();
    // Marks the failed attempt, while currentHash keeps its value.
    lastDownloadedHash = "-1";
    co_return;
  }
  if (inCheckForResetHash) {
    // In this mode a good answer is only compared, never stored, and inSetHash has no effect. The
    // second condition stops a repeated reset: once currentHash is itself "RESET7", receiving
    // "RESET7" again does nothing, but "RESET8" resets.
    if (text->starts_with("RESET") && *text != currentHash) {
      Dbg::LogError("Reset core due to server manifest change");
      ClearCachedCharts();
      RequestReset(SplashError::RELOADALLCHARTS, ErrorCode::ServerManifestChanged());
    }
    co_return;
  }
  lastDownloadedHash = *text;
  // Without inSetHash only lastDownloadedHash changes, so the new hash can be known while the
  // entry still names its files by the old one.
  if (inSetHash) {
    currentHash = *text;
    SetCachedHash(*text);
  }
}

Engine::Routine CoreChartDataManager::DBEntry::DownloadDBFileAndCacheIt(int32_t inRetryDBConnectCount) {
  // Being present is not enough: the file is also opened once, and one that cannot be read is
  // fetched again. A good file skips the network but still passes through VerifyCachedFile.
  if (IsDBFileCached() && !IsDBFileCorrupt()) {
    DBG_LOG("Chart database " + DatabaseFilename() + " is cached as " + DBFileCachedFilename().value_or(""));
    VerifyCachedFile();
    co_return;
  }
  ClearCachedDBFile();
  CloseConnection();
  const auto tempPath = DBFileCachedTempPath();
  const auto finalPath = DBFileCachedPath();
  if (!tempPath || !finalPath) {
    Dbg::Report("Reset core because downloading chart db " + DatabaseFilename() + " failed with error: no cache folder");
    RequestReset(SplashError::CHART_ERROR, ErrorCode::ChartDownloadFailure().WithSubCode("-1"));
    co_return;
  }
  auto request = std::make_shared<CoreHTTPRequest>();
  // The flag and the progress bar come on with the first progress report, not with the request, so
  // a download that reports nothing leaves the screen as it is.
  auto progress = [](float) {
    _isDownloading = true;
    ShowProgressBar();
  };
  // The routine is made in a statement of its own: no temporary of the co_yield expression.
  Engine::Routine download = request->DownloadBinary(DBFileURL(), *tempPath, *finalPath, progress, true, -1, true);
  co_yield std::move(download);
  // Cleared before the outcome is examined, so the failure path leaves neither the flag nor the
  // progress bar behind.
  _isDownloading = false;
  ShowSpinner();
  if (!request->Succeeded()) {
    const std::string error = request->ErrorMessage(CoreHTTPRequest::ErrorMessageLogType::None).value_or("unknown error");
    Dbg::Report(error);
    Dbg::Report("Reset core because downloading chart db " + DatabaseFilename() + " failed with error: " + error);
    RequestReset(SplashError::CHART_ERROR,
                               ErrorCode::ChartDownloadFailure().WithSubCode(StatusText(request->StatusCode())));
    co_return;
  }
  request->Dispose();
  DBG_LOG("Downloaded chart database " + DatabaseFilename() + " to " + *finalPath);
  // A completed transfer does not prove a usable database, so the file is opened once. If that
  // fails, the next attempt finds it cached but corrupt and deletes it before downloading.
  try {
    ReadEncryptedSetting(*finalPath);
  } catch (const ChartDatabaseError& error) {
    Dbg::LogException(error);
    Dbg::LogError("Failed to connect to DB " + *finalPath + ", redownloading...");
    DownloadDBFileAndCacheItRetry(inRetryDBConnectCount + 1);
    co_return;
  }
  VerifyCachedFile();
}

void CoreChartDataManager::DBEntry::VerifyCachedFile() {
  // Existence comes first because IsDBFileEncrypted keeps its answer: asked about a missing file,
  // it would settle on the default of true.
  if (!IsDBFileCached()) {
    Dbg::LogError("Reset core because database doesn't exist after download: " + DBFileCachedPath().value_or(std::string()));
    ClearCachedCharts();
    RequestReset(SplashError::CHART_ERROR, ErrorCode::DatabaseDoesNotExist());
    return;
  }
  if (!IsDBFileEncrypted() && HashedTier()) {
    Dbg::LogError("Reset core because chart files are not encrypted!!!");
    RequestReset(SplashError::CHART_ERROR, ErrorCode::UnencryptedChartData());
  }
}

void CoreChartDataManager::DBEntry::DownloadDBFileAndCacheItRetry(int32_t inRetryDBConnectCount) {
  // Counting from 0 with a limit of 3, attempts 0, 1 and 2 run and a count of 3 ends in the reset.
  if (inRetryDBConnectCount < kDownloadAttempts) {
    // The retry runs as a routine of its own on the owner; the routine that asked for it ends
    // without waiting.
    owner_->StartCoroutine(DownloadDBFileAndCacheIt(inRetryDBConnectCount));
    return;
  }
  CloseConnection();
  ClearCachedCharts();
  RequestReset(SplashError::CHART_ERROR, ErrorCode::DatabaseFileDownloadRetryLimitExceeded());
}
