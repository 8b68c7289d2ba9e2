#pragma once
// One bundle file being fetched by the bundle manager's download loop, and the queue record it
// waits in. An entry writes the response body straight into its ".tmp" file in the bundle cache
// and moves it to the cache file on success. Entries are shared: a loader waiting for a download
// keeps its entry and reads the final state.
// Threads: main thread only.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "content/BundleEnums.h"

class ManifestDef;
namespace Engine {
class WebRequest;
}

class DownloadingBundle {
 public:
  DownloadingBundle(std::shared_ptr<ManifestDef> def, BundleQueue inQueue);
  ~DownloadingBundle();
  DownloadingBundle(const DownloadingBundle&) = delete;
  DownloadingBundle& operator=(const DownloadingBundle&) = delete;

  std::string path;  // a label; the manager leaves it empty
  std::shared_ptr<ManifestDef> manifestDef;
  DownloadState state = DownloadState::Idle;
  uint64_t remoteFileSize = 0;
  float priorProgress = 0;
  int32_t downloadAttemptCount = 0;
  float downloadTimer = 0;
  BundleQueue queue = BundleQueue::Default;
  std::shared_ptr<Engine::WebRequest> webRequest;

  // Finished at once when the file is packaged or cached; otherwise sends the request.
  void StartDownload();
  void OnDownloadSuccess();
  void OnDownloadError();
  // The request's progress (0 to 1) while downloading, else 0.
  float Progress() const;
  // Body bytes written to the ".tmp" file in this attempt.
  int64_t receivedBytes() const { return received_; }
  // The error text of the attempt: the request's, or the write failure's.
  std::string ErrorText() const;
  // Aborts and forgets the request, closing the ".tmp" file.
  void DisposeRequest();
  // Closes and deletes the ".tmp" file of the attempt (the request and its error text stay).
  void DiscardTempFile();

 private:
  bool Write(const char* data, size_t size, std::string& error);
  bool CloseFile();

  std::FILE* file_ = nullptr;
  bool fileFailed_ = false;
  int64_t received_ = 0;
  std::string writeError_;
};

// A download queue: its member name, its value and the waiting entries, oldest first.
struct BundleDownloadQueue {
  std::string editorQueueName;
  BundleQueue queue = BundleQueue::Default;
  std::vector<std::shared_ptr<DownloadingBundle>> bundles;
};
