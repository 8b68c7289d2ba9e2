#pragma once
// The archive downloader of the "TarDownloader" scene: fetches the archive bundles
// "/Bundles/Tgz/<i>/" (or "/Bundles/Tar/<i>/"), i from 0 to 29, that the bundle manifest lists
// and unpacks them into "TarBundleCache"; a marker file (the archive's hashed file name, text
// "Hello there") says an archive is there. Then it loads "Main", or resets the game with
// SLOW_INTERNET / TarFailure when an archive failed its fourth download attempt.
//
// Unpacking refuses entries that would land outside the cache folder: absolute paths, ".."
// parts, writes through links, and links (symbolic or hard) whose target leaves the folder. Such
// an archive fails ("couldn't be extracted") and is downloaded again at the next start.
//
// Threads: everything runs on the main thread except the unpacking: one worker thread per
// archive, touching only that archive's file, the cache folder and the archive's two flags
// (release on write, acquire on read); the main thread polls them once per frame.
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/IoWait.h"
#include "core/CoreManagerBase.h"
#include "engine/Routine.h"

class ManifestDef;
namespace Engine {
class WebRequest;
}

class CoreTarDownloaderManager : public CoreManagerBase<CoreTarDownloaderManager> {
  KVRT_TYPE(CoreTarDownloaderManager, CoreManagerBase<CoreTarDownloaderManager>, "CoreTarDownloaderManager")

 public:
  enum class TarBundleDownloadState : int32_t {
    Idle = 0,
    Downloading = 1,
    FinishedDownloading = 2,
    FailedDownloading = 3,
    Extracting = 4,
    FinishedExtracting = 5,
    FailedExtracting = 6,
    AlreadyCached = 7,
  };

  // One archive of the run.
  class TarBundle {
   public:
    TarBundle(std::string path, std::string fileName, bool tgz);
    ~TarBundle();
    TarBundle(const TarBundle&) = delete;
    TarBundle& operator=(const TarBundle&) = delete;

    std::string bundlePath;
    std::string bundleFileName;
    std::shared_ptr<ManifestDef> manifestDef;
    std::shared_ptr<Engine::WebRequest> webRequest;
    bool useTGZ = false;
    float priorProgress = 0;
    int32_t downloadAttemptCount = -1;
    int32_t downloadFailures = 0;
    float downloadTimer = 0;
    TarBundleDownloadState state = TarBundleDownloadState::Idle;

    // The marker file exists.
    bool IsCached() const;
    // Cache folder + hashed file name (+ ".tmp"); empty when the entry has no plain name.
    std::string MarkerPath() const;
    std::string TempPath() const;
    // Milliseconds of the last download attempt and of the unpacking (running or stopped).
    double DownloadMilliseconds() const;
    double ExtractMilliseconds() const;
    // The request's progress, 0 to 1 (0 while the size is unknown).
    float DownloadProgress() const;

    void BeginDownload();
    void Update();
    void UpdateDownload();
    void ClearWebRequest();
    void BeginExtract();
    void UpdateExtract();

    // Unpack `archivePath` below `targetFolder`; false after a logged error (the entries
    // written before it stay). `error`, when given, receives the text instead of the log.
    static bool ExtractTarFile(const std::string& archivePath, const std::string& targetFolder,
                               std::string* error = nullptr);
    static bool ExtractTgzFile(const std::string& archivePath, const std::string& targetFolder,
                               std::string* error = nullptr);

   private:
    void StartExtractThread(std::string archive, std::string folder);
    bool WriteFragment(const char* data, size_t size, std::string& error);
    void CloseTempFile();

    std::thread _extractThread;
    Engine::IoWait::Ticket extractIo_;  // a clock that waits for I/O holds while it extracts
    std::atomic<bool> _threadIsExtracting{false};
    std::atomic<bool> _extractSucceeded{false};
    std::string extractError_;  // written by the worker before it clears the busy flag
    double downloadStart_ = 0;
    double downloadStop_ = -1;
    double extractStart_ = 0;
    double extractStop_ = -1;
    std::FILE* tempFile_ = nullptr;
    bool tempFailed_ = false;
    float lastBytes_ = 0;
  };

  CoreTarDownloaderManager() = default;
  CoreTarDownloaderManager(const CoreTarDownloaderManager& other) : CoreManagerBase(other) {}

  bool HasInitRoutine() override { return true; }
  // The whole run: downloads when "UseTarDownloader" is on and bundles are downloaded, then
  // de-initialises the scene's managers and loads "Main" (or resets after a failure).
  Engine::Routine InitRoutine() override;
  // Calls back once with the result, unless no archive is listed or every one is cached.
  Engine::Routine DownloadTars(bool useTGZ, int32_t maxConcurrent, std::function<void(bool)> callback);

  float GetProgressPercentage() const;
  // Milliseconds left; 0 while no archive has both averages. Rises only by 3 s or more.
  int64_t GetEstimatedTime();
  std::string GetTotalMBString() const;
  std::string GetCompletedMBString() const;
  double DownloadAverage() const;
  double ExtractAverage() const;

  const std::vector<std::shared_ptr<TarBundle>>& tarBundles() const { return _tarBundles; }
  // "Estimated Time: hh:mm:ss" of a span of milliseconds.
  static std::string EstimatedTimeText(int64_t milliseconds);
  // The stall time-out read at the first download (global 26504, 10 s without it).
  static std::optional<float> DownloadTimeout() { return _downloadTimeout; }
  static void ResetStatics();

 private:
  void ShowProgress();

  std::vector<std::shared_ptr<TarBundle>> _tarBundles;
  std::optional<int64_t> _lastEstimatedTime;
  inline static std::optional<float> _downloadTimeout;
};
