/*
 * Takes a set of archives through download and unpacking as a state machine polled once per frame.
 * InitRoutine decides whether to download at all, waits for DownloadTars and picks the way on from
 * its result. DownloadTars moves entries from a queue to a running list and acts on each entry's
 * state, which the entry itself changes as its request and its worker thread proceed. Progress and
 * time estimates are computed from the same entries, so _tarBundles keeps the finished ones too.
 */
#include "content/archives/CoreTarDownloaderManager.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "content/CoreBundleManager.h"
#include "content/archives/TarArchiveExtractor.h"
#include "core/CoreGlobalSettingsManager.h"
#include "core/scenes/CoreLevelManager.h"
#include "core/ErrorCode.h"
#include "core/SplashError.h"
#include "core/TarDownloaderCore.h"
#include "core/logging/Dbg.h"
#include "data/charts/GlobalChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "data/charts/ManifestChartData.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/WebRequest.h"
#include "core/IProgressScreen.h"
#include "util/CompositeFormat.h"
#include "util/InvariantNumber.h"
#include "util/core/CoreSharedUtils.h"

namespace fs = std::filesystem;

namespace {

using State = CoreTarDownloaderManager::TarBundleDownloadState;
using Manager = CoreTarDownloaderManager;

constexpr int32_t kArchiveCount = 30;
constexpr int32_t kRetries = 3;
constexpr const char* kMarkerText = "Hello there";
constexpr double kMiB = 1048576.0;

// Milliseconds since start, so never negative, which leaves -1 free to mean "not stopped yet" in
// downloadStop_ and extractStop_.
double Now() { return Engine::Time::realtimeSinceStartupAsDouble() * 1000.0; }

// The error text goes either to the caller or to the log. The worker thread passes `error`, so its
// text is logged by UpdateExtract on the main thread.
bool Extract(const std::string& archivePath, const std::string& folder, bool gzip, std::string* error) {
  std::string text;
  if (TarArchiveExtractor::Extract(archivePath, folder, gzip, text)) return true;
  if (error)
    *error = text;
  else if (!text.empty())
    Dbg::LogError(text);
  return false;
}

void RemoveFile(const std::string& path) {
  std::error_code ec;
  if (!path.empty()) fs::remove(path, ec);
}

// "{0:##}" of a size above 1 MiB: the whole MiB, halves away from zero.
std::string WholeMiB(int64_t bytes) { return Invariant::ToString(static_cast<double>(bytes) / kMiB, "F0"); }

}  // namespace

// --- TarBundle ---

Manager::TarBundle::TarBundle(std::string path, std::string fileName, bool tgz)
    : bundlePath(std::move(path)), bundleFileName(std::move(fileName)), useTGZ(tgz) {}

// The join must come before the members go: destroying a std::thread that is still joinable ends
// the program. Clearing the request aborts one still running, whose data callback holds a raw
// `this`.
Manager::TarBundle::~TarBundle() {
  // An abandoned run still waits for its workers: they write only into the cache folder.
  if (_extractThread.joinable()) _extractThread.join();
  ClearWebRequest();
}

std::string Manager::TarBundle::MarkerPath() const {
  const std::string name = manifestDef ? manifestDef->HashedFileName() : std::string();
  const std::string folder = ManifestChartData::BundleTarCacheFolderPath();
  return name.empty() || folder.empty() ? std::string() : (fs::path(folder) / name).string();
}

std::string Manager::TarBundle::TempPath() const {
  const std::string marker = MarkerPath();
  return marker.empty() ? marker : marker + ".tmp";
}

bool Manager::TarBundle::IsCached() const {
  std::error_code ec;
  const std::string marker = MarkerPath();
  return !marker.empty() && fs::is_regular_file(marker, ec);
}

double Manager::TarBundle::DownloadMilliseconds() const {
  return (downloadStop_ >= 0 ? downloadStop_ : Now()) - downloadStart_;
}

double Manager::TarBundle::ExtractMilliseconds() const {
  return (extractStop_ >= 0 ? extractStop_ : Now()) - extractStart_;
}

float Manager::TarBundle::DownloadProgress() const {
  if (!webRequest || webRequest->totalBytes() <= 0) return 0;
  return std::clamp(static_cast<float>(static_cast<double>(webRequest->downloadedBytes()) /
                                       static_cast<double>(webRequest->totalBytes())),
                    0.0f, 1.0f);
}

void Manager::TarBundle::BeginDownload() {
  if (!_downloadTimeout) _downloadTimeout = GlobalChartData::GetFloatWithDefID("26504", 10);
  if (IsCached()) {
    state = State::AlreadyCached;
    return;
  }
  ++downloadAttemptCount;
  downloadStart_ = Now();
  downloadStop_ = -1;
  // Closes the temp file of the attempt before, so WriteFragment opens it again with "wb" and
  // truncates what that attempt left.
  ClearWebRequest();
  const std::string url = manifestDef ? manifestDef->DownloadURL() : std::string();
  auto request = Engine::WebRequest::Get(url);
  request->SetMaxRetries(0);  // the attempts are counted here
  request->SetBodyMode(Engine::WebRequest::BodyMode::Stream);
  request->OnData([this](Engine::WebRequest& req, const char* data, size_t size, std::string& error) {
    if (req.statusCode() != 200) return true;  // an error body is not the archive
    return WriteFragment(data, size, error);
  });
  tempFailed_ = false;
  webRequest = request;
  request->Send();
  downloadTimer = 0;
  priorProgress = 0;
  lastBytes_ = 0;
  state = State::Downloading;
}

// Opens the temp file at the first fragment rather than in BeginDownload. Once opening or writing
// has failed, tempFailed_ makes later fragments fail too; reopening with "wb" would truncate the
// file and leave an archive without its start.
bool Manager::TarBundle::WriteFragment(const char* data, size_t size, std::string& error) {
  if (!tempFile_ && !tempFailed_) {
    const std::string temp = TempPath();
    tempFile_ = temp.empty() ? nullptr : std::fopen(temp.c_str(), "wb");
    tempFailed_ = tempFile_ == nullptr;
    if (tempFailed_) error = "cannot create " + temp + ": " + std::strerror(errno);
  }
  if (!tempFile_) return false;
  if (std::fwrite(data, 1, size, tempFile_) == size) return true;
  error = "cannot write " + TempPath() + ": " + std::strerror(errno);
  CloseTempFile();
  tempFailed_ = true;
  return false;
}

void Manager::TarBundle::CloseTempFile() {
  if (tempFile_) std::fclose(tempFile_);
  tempFile_ = nullptr;
}

void Manager::TarBundle::ClearWebRequest() {
  if (webRequest && !webRequest->isDone()) webRequest->Abort();
  webRequest.reset();
  CloseTempFile();
}

void Manager::TarBundle::Update() {
  if (state == State::Downloading) UpdateDownload();
  if (state == State::Extracting) UpdateExtract();
}

// Watches one attempt. The timer restarts whenever the progress or the byte count changes, so the
// limit is on silence, not on the whole transfer: with 10 s, a download that gains bytes every 9 s
// goes on.
void Manager::TarBundle::UpdateDownload() {
  if (!webRequest) return;
  downloadTimer += Engine::Time::unscaledDeltaTime();
  // Bytes arriving count as progress even while the size is unknown.
  const float progress = DownloadProgress();
  const auto bytes = static_cast<float>(webRequest->downloadedBytes());
  if (progress != priorProgress || bytes != lastBytes_) {
    downloadTimer = 0;
    priorProgress = progress;
    lastBytes_ = bytes;
  }
  const int code = webRequest->statusCode();
  const std::string& errorText = webRequest->error();
  const bool timedOut = _downloadTimeout && downloadTimer > *_downloadTimeout;
  const bool badCode = code != 0 && code != -1 && code != 200;
  if (!errorText.empty() || timedOut || badCode) {
    const std::string reason = !errorText.empty() ? "error: " + errorText
                               : badCode          ? "response code " + Invariant::ToString(code)
                                                  : std::string("timeout");
    // `errorText` refers into the request, so the reason and the url are copied before
    // ClearWebRequest lets it go.
    const std::string url = webRequest->url();
    ClearWebRequest();
    // The count starts at -1 and each attempt adds one, so attempts run as 0, 1, 2 and 3: the
    // first three failures retry, the fourth fails the archive.
    if (downloadAttemptCount < kRetries) {
      Dbg::MLogError<Manager>("Retry downloading " + bundlePath + " due to " + reason);
      BeginDownload();
      return;
    }
    Dbg::MLogError<Manager>("Downloading " + url + " failed due to " + reason);
    state = State::FailedDownloading;
    downloadAttemptCount = 0;
    ++downloadFailures;
    return;
  }
  if (!webRequest->isDone()) return;
  // Closes the temp file, flushing its buffer, before BeginExtract lets the worker open it.
  ClearWebRequest();
  downloadStop_ = Now();
  state = State::FinishedDownloading;
}

void Manager::TarBundle::BeginExtract() {
  state = State::Extracting;
  extractStart_ = Now();
  extractStop_ = -1;
  std::error_code ec;
  const std::string temp = TempPath();
  if (temp.empty() || !fs::is_regular_file(temp, ec)) {
    Dbg::MLogError<Manager>("Tar " + bundlePath + " was supposed to be downloaded, but isn't on disk");
    state = State::FailedExtracting;
    return;
  }
  // Set before the thread exists: otherwise UpdateExtract could find the flag still false before
  // the worker has run, and take the unpacking for finished.
  _threadIsExtracting.store(true, std::memory_order_release);
  extractIo_ = Engine::IoWait::Begin();
  _extractThread = std::thread(&TarBundle::StartExtractThread, this, temp, ManifestChartData::BundleTarCacheFolderPath());
}

// Worker thread: this archive's file, the cache folder and the two flags only.
void Manager::TarBundle::StartExtractThread(std::string archive, std::string folder) {
  _threadIsExtracting.store(true, std::memory_order_release);
  std::string error;
  const bool ok = useTGZ ? ExtractTgzFile(archive, folder, &error) : ExtractTarFile(archive, folder, &error);
  // The plain string and the result are written before the busy flag is cleared. That release
  // store pairs with the acquire load in UpdateExtract, which reads them only after seeing false.
  extractError_ = std::move(error);
  _extractSucceeded.store(ok, std::memory_order_release);
  _threadIsExtracting.store(false, std::memory_order_release);
}

void Manager::TarBundle::UpdateExtract() {
  if (_threadIsExtracting.load(std::memory_order_acquire)) return;
  if (_extractThread.joinable()) _extractThread.join();
  extractIo_.Release();
  const std::string temp = TempPath();
  if (!extractError_.empty()) Dbg::LogError(extractError_);
  if (_extractSucceeded.load(std::memory_order_acquire)) {
    RemoveFile(temp);
    // The marker is written only after a successful unpacking. A run cut short before this leaves
    // none, so IsCached answers false and the archive is fetched again.
    std::FILE* marker = std::fopen(MarkerPath().c_str(), "wb");
    const bool written = marker && std::fputs(kMarkerText, marker) >= 0;
    if (marker && std::fclose(marker) != 0) Dbg::MLogError<Manager>("Cannot write the marker of " + bundlePath);
    if (!written) Dbg::MLogError<Manager>("Cannot write the marker of " + bundlePath);
    extractStop_ = Now();
    state = State::FinishedExtracting;
    return;
  }
  Dbg::MLogError<Manager>("Tar " + bundlePath + " couldn't be extracted");
  RemoveFile(temp);
  state = State::FailedExtracting;
}

bool Manager::TarBundle::ExtractTarFile(const std::string& archivePath, const std::string& targetFolder,
                                        std::string* error) {
  return Extract(archivePath, targetFolder, false, error);
}

bool Manager::TarBundle::ExtractTgzFile(const std::string& archivePath, const std::string& targetFolder,
                                        std::string* error) {
  return Extract(archivePath, targetFolder, true, error);
}

// --- the manager ---

void Manager::ResetStatics() { _downloadTimeout.reset(); }

Engine::Routine Manager::InitRoutine() {
  // Stays false when DownloadTars returns without calling back, as it does when nothing is listed
  // or all is cached; the run then goes on to "Main".
  bool failed = false;
  const CoreGlobalSettingsManager* settings = CoreGlobalSettingsManager::coreInstance();
  const bool downloadMode = settings && settings->bundleMode == BundleManagerMode::DownloadBundles;
  if (GlobalChartData::GetBoolWithDefName("UseTarDownloader", false) && downloadMode) {
    while (!IProgressScreen::instance()) co_yield nullptr;
    IProgressScreen::instance()->Show();
    const bool tgz = GlobalChartData::GetBoolWithDefName("UseTGZTarBundles", true);
    const int32_t concurrent = GlobalChartData::GetIntWithDefName("MaxConcurrentTarBundles", 1);
    Engine::Routine download = DownloadTars(tgz, concurrent, [&failed](bool success) { failed = !success; });
    co_yield std::move(download);
    _tarBundles.clear();
  }
  TarDownloaderCore* core = TarDownloaderCore::instance();
  if (core) core->DeinitManagers();
  if (failed) {
    LogError("Core reset due to tar failure");
    CoreSharedUtils::CoreReset(SplashError::SLOW_INTERNET, ErrorCode::TarFailure());
    co_return;
  }
  co_yield nullptr;
  CoreLevelManager::LoadLevelAdditive("Main");
  if (core) Engine::Object::Destroy(core->gameObject());
}

Engine::Routine Manager::DownloadTars(bool useTGZ, int32_t maxConcurrent, std::function<void(bool)> callback) {
  _tarBundles.clear();
  for (int32_t i = 0; i < kArchiveCount; ++i) {
    const std::string path = std::string(useTGZ ? "/Bundles/Tgz/" : "/Bundles/Tar/") + Invariant::ToString(i) + "/";
    auto bundle = std::make_shared<TarBundle>(path, CoreBundleManager::GetBundleFileName(path), useTGZ);
    bundle->manifestDef = ManifestChartData::GetDefWithDefID(bundle->bundleFileName, false);
    if (bundle->manifestDef) _tarBundles.push_back(std::move(bundle));
  }
  if (_tarBundles.empty()) co_return;
  const auto firstMissing =
      std::find_if(_tarBundles.begin(), _tarBundles.end(), [](const auto& b) { return !b->IsCached(); });
  if (firstMissing == _tarBundles.end()) co_return;
  // Only a missing first archive clears the cache. With 0 to 4 marked and 5 missing it is kept,
  // and those five become AlreadyCached in BeginDownload.
  if (firstMissing == _tarBundles.begin()) ManifestChartData::ClearTarBundleCache();
  while (!IProgressScreen::instance()) co_yield nullptr;
  IProgressScreen::instance()->Show();
  // Copies of the shared pointers: entries leave `queue` and `current` as the run goes on, while
  // _tarBundles keeps them for the progress and the averages.
  std::vector<std::shared_ptr<TarBundle>> queue = _tarBundles;
  std::vector<std::shared_ptr<TarBundle>> current;
  for (;;) {
    if (queue.empty() && current.empty()) {
      if (callback) callback(true);
      co_return;
    }
    ShowProgress();
    // At most one archive starts per frame. A place frees up only after unpacking, so with a limit
    // of 1 the next download waits until the archive before it is unpacked.
    if (static_cast<int32_t>(current.size()) < maxConcurrent && !queue.empty()) {
      current.push_back(queue.front());
      queue.erase(queue.begin());
      current.back()->BeginDownload();
    }
    // `i` moves on only when nothing was erased; after an erase the next entry has slid into the
    // same place.
    for (size_t i = 0; i < current.size();) {
      TarBundle& bundle = *current[i];
      switch (bundle.state) {
        case State::FinishedDownloading: bundle.BeginExtract(); break;
        case State::FailedDownloading:
          LogError("Failed because Tar " + bundle.bundlePath + " failed to download");
          if (callback) callback(false);
          co_return;
        // A failed unpacking leaves the list like a finished one, so the run goes on and can still
        // report success; that archive just gets no marker.
        case State::FinishedExtracting:
        case State::FailedExtracting:
        case State::AlreadyCached: current.erase(current.begin() + static_cast<std::ptrdiff_t>(i)); continue;
        case State::Downloading:
        case State::Extracting: bundle.Update(); break;
        case State::Idle: break;
      }
      ++i;
    }
    co_yield nullptr;
  }
}

void Manager::ShowProgress() {
  IProgressScreen* screen = IProgressScreen::instance();
  if (!screen) return;
  const float percentage = GetProgressPercentage();
  // Rounds halves to the even number in the default rounding mode, so 12.5 shows as 12 and 13.5 as
  // 14; the bar gets the unrounded value.
  const auto whole = static_cast<int32_t>(std::nearbyint(percentage));
  screen->SetProgressLabelWithIndex(0, LocalizationChartData::Format("20306", {FormatArg(whole)}));
  screen->SetProgressBar(percentage);
  const int64_t estimate = GetEstimatedTime();
  if (estimate <= 0) return;
  screen->SetProgressLabelWithIndex(1, EstimatedTimeText(estimate));
  screen->SetProgressLabelWithIndex(2, GetCompletedMBString() + "/" + GetTotalMBString());
}

// For example 3725000 ms are 3725 s: 3725 / 3600 = 1, 3725 / 60 % 60 = 2 and 3725 % 60 = 5, shown
// as 01:02:05.
std::string Manager::EstimatedTimeText(int64_t milliseconds) {
  const int64_t seconds = milliseconds / 1000;
  return "Estimated Time: " + CompositeFormat::Format("{0:D2}:{1:D2}:{2:D2}",
                                                      {FormatArg(seconds / 3600 % 24), FormatArg(seconds / 60 % 60),
                                                       FormatArg(seconds % 60)});
}

float Manager::GetProgressPercentage() const {
  if (_tarBundles.empty()) return 0;
  // Each archive is worth two shares, one for the download and one for the unpacking: with 4
  // archives a share is 12.5.
  const float share = 100.0f / (2.0f * static_cast<float>(_tarBundles.size()));
  const double extractAverage = ExtractAverage();
  // Unpacking is judged by its time against the average so far, or against 5000 ms before the
  // first one is done. The clamp below holds a slower archive at its full share. With 4 archives,
  // 2500 ms of unpacking without an average give 12.5 + 6.25 = 18.75.
  const double expected = extractAverage == -1 ? 5000.0 : extractAverage;
  float total = 0;
  for (const auto& b : _tarBundles) {
    switch (b->state) {
      case State::Downloading: total += share * b->DownloadProgress(); break;
      case State::FinishedDownloading: total += share; break;
      case State::Extracting:
        total += share + share * static_cast<float>(std::clamp(b->ExtractMilliseconds() / expected, 0.0, 1.0));
        break;
      case State::FinishedExtracting: total += 2 * share; break;
      default: break;
    }
  }
  return total;
}

// Answers -1 for no sample, which GetEstimatedTime takes as no estimate; a 0 could be a real
// average.
double Manager::DownloadAverage() const {
  double sum = 0;
  int32_t count = 0;
  for (const auto& b : _tarBundles) {
    if (b->state != State::FinishedDownloading && b->state != State::FinishedExtracting) continue;
    sum += b->DownloadMilliseconds();
    ++count;
  }
  return count == 0 ? -1 : sum / count;
}

double Manager::ExtractAverage() const {
  double sum = 0;
  int32_t count = 0;
  for (const auto& b : _tarBundles) {
    if (b->state != State::FinishedExtracting) continue;
    sum += b->ExtractMilliseconds();
    ++count;
  }
  return count == 0 ? -1 : sum / count;
}

int64_t Manager::GetEstimatedTime() {
  const double download = DownloadAverage();
  const double extract = ExtractAverage();
  if (download == -1 || extract == -1) return 0;
  // Average time per archive, times the number of archives, times the part left: 4000 ms and 2000
  // ms over 10 archives at 25 percent give 6000 * 10 * 0.75 = 45000 ms.
  const double left = (extract + download) * static_cast<double>(_tarBundles.size()) *
                      (1.0 - static_cast<double>(GetProgressPercentage()) / 100.0);
  // No estimate from averages that are not finite; the rest is kept inside 64 bits.
  if (!std::isfinite(left)) return 0;
  const auto estimate = static_cast<int64_t>(std::llround(std::clamp(left, -9.0e18, 9.0e18)));
  // Holds back small rises: after 45000, a 47000 still answers 45000, while 48000 or 44000
  // replaces it. A held value is not stored, so slow growth gets through once it adds up to 3000.
  // The unsigned subtraction avoids signed overflow when the two values lie far apart.
  if (_lastEstimatedTime && estimate >= *_lastEstimatedTime &&
      static_cast<uint64_t>(estimate) - static_cast<uint64_t>(*_lastEstimatedTime) < 3000)
    return *_lastEstimatedTime;
  _lastEstimatedTime = estimate;
  return estimate;
}

// A size of -1 is left out of the sum. A sum of 1 MiB or less gives empty text; 5242880 bytes give
// "5 MB".
std::string Manager::GetTotalMBString() const {
  int64_t bytes = 0;
  for (const auto& b : _tarBundles)
    if (b->manifestDef && b->manifestDef->size != -1) bytes += b->manifestDef->size;
  return static_cast<double>(bytes) > kMiB ? WholeMiB(bytes) + " MB" : std::string();
}

// Has no unit because ShowProgress puts it before the total, as in "3/12 MB".
std::string Manager::GetCompletedMBString() const {
  int64_t bytes = 0;
  for (const auto& b : _tarBundles) {
    if (b->state != State::FinishedDownloading && b->state != State::FinishedExtracting) continue;
    if (b->manifestDef && b->manifestDef->size != -1) bytes += b->manifestDef->size;
  }
  return static_cast<double>(bytes) > kMiB ? WholeMiB(bytes) : std::string();
}
