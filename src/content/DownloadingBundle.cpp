/*
 * Downloads one bundle into a temp file and renames it to its place in the bundle cache.
 * StartDownload sends the request, whose data callback passes each chunk to Write; the owner then
 * calls OnDownloadSuccess or OnDownloadError to settle the attempt. The request, the open file,
 * the byte count and the write error belong to the current attempt, and StartDownload resets them
 * before it sends a new one.
 */
#include "content/DownloadingBundle.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "content/CoreBundleManager.h"
#include "core/ErrorCode.h"
#include "core/SplashError.h"
#include "core/logging/Dbg.h"
#include "data/charts/GlobalChartData.h"
#include "data/defs/ManifestDef.h"
#include "engine/WebRequest.h"
#include "util/core/CoreSharedUtils.h"

namespace fs = std::filesystem;

namespace {

void LogThroughManager(const std::string& text) {
  if (CoreBundleManager* manager = CoreBundleManager::coreInstance()) manager->LogError(text);
  else Dbg::LogError(text);
}

// The error_code overload does not throw, and a missing file is no error, so this also serves
// attempts that wrote nothing.
void RemoveFile(const std::optional<std::string>& path) {
  std::error_code ignored;
  if (path) fs::remove(*path, ignored);
}

}  // namespace

DownloadingBundle::DownloadingBundle(std::shared_ptr<ManifestDef> def, BundleQueue inQueue)
    : manifestDef(std::move(def)), queue(inQueue) {}

// The data callback captures this, so the request must not outlive the object. The temp file stays
// on disk; DiscardTempFile is what removes it.
DownloadingBundle::~DownloadingBundle() {
  DisposeRequest();
}

void DownloadingBundle::StartDownload() {
  if (manifestDef->IsIncluded() || manifestDef->IsCached() || manifestDef->IsDownloaderCached()) {
    state = DownloadState::Finished;
    return;
  }
  state = DownloadState::Downloading;
  // Comes before the resets below, because closing a file left from the last attempt can itself
  // set writeError_.
  DisposeRequest();
  received_ = 0;
  fileFailed_ = false;
  writeError_.clear();
  const auto temp = manifestDef->BundleCacheTempFilePath();
  auto request = Engine::WebRequest::Get(manifestDef->DownloadURL());
  // Asks for the body without content coding, so the streamed bytes can go to disk as they arrive.
  request->SetRequestHeader("Accept-Encoding", "identity");
  request->SetBodyMode(Engine::WebRequest::BodyMode::Stream);
  // No limit on the whole request: the loop's stall time-out ends a request that stops moving,
  // and a large bundle on a slow line still arrives.
  request->SetTimeout(0);
  request->OnData([this](Engine::WebRequest& req, const char* data, size_t size, std::string& error) {
    if (!req.isSuccessStatus()) return true;  // the body of an error response is not the bundle
    return Write(data, size, error);
  });
  if (!temp) {
    // An id or stamp that is not a plain name names no file: the attempt fails at once.
    writeError_ = "no cache file name for " + manifestDef->defID;
    // The request is dropped unsent and webRequest stays null, so Progress answers 0 and ErrorText
    // gives the message above.
    state = DownloadState::Downloading;
    return;
  }
  webRequest = std::move(request);
  webRequest->Send();
}

// Opens the temp file at the first chunk, so an error response or an empty body creates none. A
// false answer refuses the chunk and leaves the reason in error.
bool DownloadingBundle::Write(const char* data, size_t size, std::string& error) {
  if (!file_) {
    // Without this flag a later chunk would reopen the file with "wb" and leave a file that lacks
    // its beginning.
    if (fileFailed_) return false;
    const auto temp = manifestDef->BundleCacheTempFilePath();
    file_ = temp ? std::fopen(temp->c_str(), "wb") : nullptr;
    if (!file_) {
      fileFailed_ = true;
      writeError_ = "Cannot create " + temp.value_or("") + ": " + std::strerror(errno);
      error = writeError_;
      return false;
    }
  }
  // Flushing each chunk brings a full disk to light here, while the request is still running.
  if (std::fwrite(data, 1, size, file_) != size || std::fflush(file_) != 0) {
    writeError_ = "Cannot write " + manifestDef->BundleCacheTempFilePath().value_or("") + ": " + std::strerror(errno);
    error = writeError_;
    // CloseFile keeps a message that is already set, so the first cause survives.
    CloseFile();
    fileFailed_ = true;
    return false;
  }
  received_ += static_cast<int64_t>(size);
  return true;
}

// True also when no file is open. The handle is cleared even if fclose fails, because it may not
// be used again either way.
bool DownloadingBundle::CloseFile() {
  if (!file_) return true;
  const bool ok = std::fclose(file_) == 0;
  file_ = nullptr;
  if (!ok && writeError_.empty()) writeError_ = "Cannot write " + manifestDef->BundleCacheTempFilePath().value_or("");
  return ok;
}

// Aborts before closing: a chunk that came after the close would make Write reopen and truncate
// the file.
void DownloadingBundle::DisposeRequest() {
  if (webRequest) {
    webRequest->Abort();
    webRequest.reset();
  }
  CloseFile();
}

void DownloadingBundle::DiscardTempFile() {
  CloseFile();
  RemoveFile(manifestDef->BundleCacheTempFilePath());
}

// A local write error goes before the request's own text. The latter is gone once DisposeRequest
// has run.
std::string DownloadingBundle::ErrorText() const {
  if (!writeError_.empty()) return writeError_;
  return webRequest ? webRequest->error() : std::string();
}

// Answers 0 to 1: 500 of 2000 bytes give 0.25, and 2100 of 2000 are capped at 1. With an unknown
// total it stays 0 until the request has finished, then jumps to 1.
float DownloadingBundle::Progress() const {
  if (state != DownloadState::Downloading || !webRequest) return 0;
  const int64_t total = webRequest->totalBytes();
  if (total <= 0) return webRequest->isDone() && webRequest->state() == Engine::WebRequest::State::Finished ? 1.0f : 0.0f;
  const double fraction = static_cast<double>(webRequest->downloadedBytes()) / static_cast<double>(total);
  return static_cast<float>(fraction > 1.0 ? 1.0 : fraction);
}

void DownloadingBundle::OnDownloadSuccess() {
  // Provisional: a failed close or move below turns it into Failed.
  state = DownloadState::Finished;
  downloadAttemptCount = 0;
  downloadTimer = 0;
  const bool closed = CloseFile();
  if (webRequest) {
    webRequest->Abort();
    webRequest.reset();
  }
  const auto temp = manifestDef->BundleCacheTempFilePath();
  const auto dest = manifestDef->BundleCacheFilePath();
  std::error_code ec;
  if (closed && temp && dest && received_ == 0 && !fs::exists(*temp, ec)) {
    // An empty body: an empty file (it will not open, and the loader's road takes it from there).
    if (std::FILE* f = std::fopen(temp->c_str(), "wb")) std::fclose(f);
  }
  // A successful rename clears ec, so the test below sees the result of the move and not that of
  // the exists call.
  if (temp && dest) fs::rename(*temp, *dest, ec);
  if (!closed || ec || !temp || !dest) {
    LogThroughManager("Unable to move " + temp.value_or("") + " to the bundle cache: " +
                      (ec ? ec.message() : writeError_));
    RemoveFile(temp);
    state = DownloadState::Failed;
  }
}

void DownloadingBundle::OnDownloadError() {
  state = DownloadState::Failed;
  downloadTimer = 0;
  // Taken before the clean-up: a failing close could set writeError_ and hide the request's error,
  // and DisposeRequest drops the request that holds it.
  const std::string error = ErrorText();
  CloseFile();
  RemoveFile(manifestDef->BundleCacheTempFilePath());
  LogThroughManager("Error downloading: " + manifestDef->DownloadURL() + " (" + error + ")");
  Dbg::Report("Download Failure: " + manifestDef->defID);
  DisposeRequest();
  // The restart comes last, when the file and the request have been released. Other bundles just
  // stay Failed.
  if (manifestDef->IsImportant())
    CoreSharedUtils::CoreReset(SplashError::SLOW_INTERNET, ErrorCode::BundleDownloadFailure().WithSubCode(manifestDef->defID));
}
