/*
 * Fetches a URL by GET in a routine that looks at finished_ once per frame. StartAttempt clears
 * the fields of the last attempt, hooks handlers to a new request and sends it; those handlers
 * write the response, error text, timeout flag and finished_, which the routine then reads to stop
 * or retry. A file download streams its fragments to the temporary path and, after a good attempt,
 * runs MoveRoutine to bring the file to its final name. Both download routines end by storing the
 * outcome in succeeded_ and dropping the request, while the response stays readable.
 */
#include "content/http/CoreHTTPRequest.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <system_error>
#include <thread>
#include <utility>

#include "core/logging/Dbg.h"
#include "engine/IoWait.h"
#include "engine/WebRequest.h"
#include "util/InvariantNumber.h"
#include "util/TextUtf16.h"

namespace fs = std::filesystem;
using Engine::WebRequest;

namespace {

constexpr int32_t kMaxRetries = 3;

void LogError(const std::string& text) { Dbg::LogError(text); }
void Report(const std::string& text) { Dbg::Report(text); }

// The limit counts UTF-16 units but the suffix gives the full size in bytes: 500 ASCII letters
// become the first 200 plus "... (500 bytes)", and 300 Cyrillic letters would show 600 bytes.
std::string BodyForLogs(const std::string& body) {
  if (TextUtf16::Length(body) <= CoreHTTPRequest::kBodyPrefixLength) return body;
  return TextUtf16::Truncate(body, CoreHTTPRequest::kBodyPrefixLength) + "... (" + std::to_string(body.size()) + " bytes)";
}

// False means only that a removal failed. An empty path, a missing file and a path that cannot be
// examined all give true.
bool RemoveIfExists(const std::string& path) {
  std::error_code ec;
  if (path.empty() || !fs::exists(path, ec)) return true;
  fs::remove(path, ec);
  if (ec) {
    LogError("#CoreHTTP# Exception while deleting " + path + "\n" + ec.message());
    return false;
  }
  return true;
}

// A copy between file systems, done on a worker thread and polled once per frame.
struct CopyJob {
  // Each side swaps its own end state in exactly once and looks at the value it replaced, so just
  // one of them finds the other already there.
  enum State { Copying, Copied, Abandoned };
  std::atomic<bool> done{false};
  std::string error;  // written before `done`
  // Whoever comes second of the copy's end and a stopped routine removes the ".part" file.
  std::atomic<State> state{Copying};
};

// Removes the ".part" file of a copy whose routine was stopped before it renamed the file.
struct AbandonedCopyCleanup {
  // Shared with the worker thread, which may still be copying when this object is destroyed.
  std::shared_ptr<CopyJob> job;
  std::string part;
  bool ended = false;
  ~AbandonedCopyCleanup() {
    // If the copy had already ended, the file is removed here. If the old value is still Copying,
    // the worker will find Abandoned and remove the file itself.
    if (!ended && job->state.exchange(CopyJob::Abandoned) == CopyJob::Copied) RemoveIfExists(part);
  }
};

}  // namespace

CoreHTTPRequest::CoreHTTPRequest() = default;

CoreHTTPRequest::~CoreHTTPRequest() {
  // Nobody reads the attempt any more: stop it without ending it as aborted.
  if (webRequest_) webRequest_->Abort();
  if (tempFile_) std::fclose(tempFile_);
}

std::string CoreHTTPRequest::UrlForLogs(const std::string& url) {
  // The cut comes first so that a '/' or '@' inside a query cannot disturb the search for the
  // host. With "u:p@h/a?k=1", "u:p@h/a" is left, the '@' at 3 lies before the '/' at 5, and the
  // result is "h/a".
  std::string out = url.substr(0, url.find_first_of("?#"));
  // The authority follows "scheme://", or "//" in a scheme-relative address.
  const size_t scheme = out.find("://");
  const bool hasScheme = scheme != std::string::npos && scheme > 0 && std::isalpha(static_cast<unsigned char>(out[0])) &&
                         std::all_of(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(scheme), [](char c) {
                           return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
                         });
  const size_t hostStart = hasScheme ? scheme + 3 : (out.rfind("//", 0) == 0 ? 2 : 0);
  // User information runs to the last '@' of the authority (a password may hold a raw '@').
  const size_t slash = out.find('/', hostStart);
  // Searching back from the first slash leaves an '@' in the path alone. Without a slash, the
  // whole rest counts as the authority.
  const size_t at = out.rfind('@', slash == std::string::npos ? std::string::npos : slash);
  if (at != std::string::npos && at >= hostStart && (slash == std::string::npos || at < slash)) out.erase(hostStart, at + 1 - hostStart);
  return out;
}

Engine::Routine CoreHTTPRequest::DownloadText(std::string url) {
  succeeded_ = false;  // the outcome of an earlier download on this object
  // shared_from_this throws std::bad_weak_ptr when no shared_ptr owns the object.
  return TextRoutine(shared_from_this(), std::move(url));
}

// The paths and options go into members because every retry starts again from them.
Engine::Routine CoreHTTPRequest::DownloadBinary(std::string url, std::string tempPath, std::string finalPath,
                                                ProgressCallback progress, bool allowGzip, int32_t forcedFinalSizeMiB,
                                                bool allowErrorLogs) {
  WebRequest::SetMaxConnectionsPerServer(4);
  url_ = std::move(url);
  tempDestinationPath_ = std::move(tempPath);
  destinationPath_ = std::move(finalPath);
  forcedFinalSize_ = forcedFinalSizeMiB;
  allowErrorLogs_ = allowErrorLogs;
  retries_ = 0;
  succeeded_ = false;
  return BinaryRoutine(shared_from_this(), std::move(progress), allowGzip);
}

Engine::Routine CoreHTTPRequest::WaitUntilFinished() { return WaitRoutine(shared_from_this()); }

Engine::Routine CoreHTTPRequest::WaitRoutine(std::shared_ptr<CoreHTTPRequest> self) {
  const CoreHTTPRequest* r = self.get();
  // finished_ starts out false, so a wait begun before the first attempt lasts until one has
  // ended. A retry sets it back to false, so the end of this wait need not be the end of the
  // download.
  co_yield Engine::WaitUntil{[r] { return r->finished_; }};
}

Engine::Routine CoreHTTPRequest::TextRoutine(std::shared_ptr<CoreHTTPRequest> self, std::string url) {
  CoreHTTPRequest* r = self.get();
  r->url_ = std::move(url);
  r->StartAttempt(false, false);
  while (true) {
    while (!r->finished_) co_yield nullptr;
    // CountRetry stands last because it changes the count: it must run only for a failure that may
    // be tried again. Without a response the status is -1, so a lost connection is retried.
    if (!r->AttemptSucceeded() && r->StatusCode() != 404 && r->CountRetry(true)) {
      r->StartAttempt(false, false);
      continue;
    }
    break;
  }
  // Keeps the outcome apart from the fields of the attempt. Dispose then lets go of the request
  // only, so DataAsText still finds the body.
  r->succeeded_ = r->Succeeded();
  r->Dispose();
}

namespace {
// Stops the attempt and removes the temporary file when the routine is stopped before its end
// (every reset stops the global routines).
struct StoppedDownloadCleanup {
  std::function<void()> cleanUp;
  bool ended = false;
  // Runs when the routine's frame is destroyed, whether it came to its end or was stopped at a
  // yield.
  ~StoppedDownloadCleanup() {
    if (!ended) cleanUp();
  }
};
}  // namespace

void CoreHTTPRequest::AbandonAttempt() {
  // Emptying webRequest_ before the abort keeps OnRequestFinished out of it, so a stopped download
  // reports nothing. finished_ is set by hand below so that WaitRoutine can still end.
  if (webRequest_) std::exchange(webRequest_, nullptr)->Abort();
  CloseTempFile();
  RemoveIfExists(tempDestinationPath_);
  finished_ = true;
}

Engine::Routine CoreHTTPRequest::BinaryRoutine(std::shared_ptr<CoreHTTPRequest> self, ProgressCallback progress, bool allowGzip) {
  CoreHTTPRequest* r = self.get();
  // The raw pointer is valid in the cleanup because a coroutine's locals are destroyed before its
  // parameters, and `self` is one of those.
  StoppedDownloadCleanup cleanup{[r] { r->AbandonAttempt(); }};
  while (true) {
    RemoveIfExists(r->tempDestinationPath_);
    // The old final file goes before every attempt, so a failed download leaves no earlier version
    // under that name.
    RemoveIfExists(r->destinationPath_);
    r->StartAttempt(true, allowGzip);
    while (!r->finished_) {
      // Called only while the attempt runs: the first call gives 0, and the last value need not be
      // 100.
      if (progress) progress(r->progress_);
      co_yield nullptr;
    }
    if (r->AttemptSucceeded()) {
      // A failed move is not retried. It leaves its text in webRequestError_, which makes
      // Succeeded() false below.
      co_yield MoveRoutine(self);
      break;
    }
    if (r->StatusCode() != 404 && r->CountRetry(r->allowErrorLogs_)) continue;
    break;
  }
  // From here the destructor must do nothing: the attempt has ended in the normal way.
  cleanup.ended = true;
  r->succeeded_ = r->Succeeded();
  r->Dispose();
}

// Counts even when logging is off. After the first attempt the counts 1, 2 and 3 allow another one
// and 4 does not, which makes four attempts at most.
bool CoreHTTPRequest::CountRetry(bool log) {
  ++retries_;
  if (log) {
    if (retries_ > kMaxRetries)
      LogError("#CoreHTTP# Retried " + UrlForLogs(url_) + " too many times! Giving up");
    else
      LogError("#CoreHTTP# Retrying " + UrlForLogs(url_) + ", on retry " + Invariant::ToString(retries_));
  }
  return retries_ <= kMaxRetries;
}

void CoreHTTPRequest::StartAttempt(bool binary, bool allowGzip) {
  // Must come before the resets below: ending a running attempt writes finished_ and possibly
  // other fields, which would otherwise spoil the new attempt's state.
  Dispose();
  auto request = WebRequest::Get(url_);
  request->SetMaxRetries(3);
  // The object owns the request and the request owns its handlers, so a strong pointer in them
  // would be a cycle that keeps both alive.
  std::weak_ptr<CoreHTTPRequest> weak = weak_from_this();
  request->OnProgress([weak](WebRequest&, int64_t downloaded, int64_t total) {
    const auto self = weak.lock();
    if (!self) return;
    const double divisor =
        self->forcedFinalSize_ != -1 ? static_cast<double>(self->forcedFinalSize_) * 1048576.0 : static_cast<double>(total);
    // With a forced size of 10, 5 MiB received gives 5242880 / 10485760 * 100 = 50, and 12 MiB
    // gives 120, as nothing caps it. A total of zero or less leaves the progress as it was.
    if (divisor > 0) self->progress_ = static_cast<float>(static_cast<double>(downloaded) / divisor * 100.0);
  });
  if (binary) {
    request->SetRequestHeader("Accept-Encoding", allowGzip ? "gzip, identity" : "identity");
    request->SetBodyMode(WebRequest::BodyMode::Stream);
    request->OnData([weak](WebRequest& req, const char* data, size_t size, std::string& error) {
      const auto self = weak.lock();
      if (!self) return true;
      if (!req.isSuccessStatus()) return true;  // fragments of an error response are dropped
      return self->WriteFragment(data, size, error);
    });
  }
  request->OnFinished([weak](WebRequest& req) {
    if (const auto self = weak.lock()) self->OnRequestFinished(req);
  });
  // All of this is reset before Send, so nothing the new attempt reports can be wiped afterwards.
  progress_ = 0;
  finished_ = false;
  webRequestResponse_.reset();
  webRequestError_.reset();
  webRequestTiming_.reset();
  webRequestTimedOut_ = false;
  tempOpened_ = false;
  webRequest_ = request;
  request->Send();
}

// The file is created by the first fragment, so an empty body or an error response leaves none.
// MoveRoutine uses tempOpened_ to tell an empty body from a written one.
bool CoreHTTPRequest::WriteFragment(const char* data, size_t size, std::string& error) {
  if (!tempFile_) {
    if (tempOpened_) return false;  // an earlier write failed; the attempt is ending
    tempFile_ = std::fopen(tempDestinationPath_.c_str(), "wb");
    // Set even when the open failed. Otherwise a later fragment would open the file anew with
    // "wb", and the data before it would be missing.
    tempOpened_ = true;
    if (!tempFile_) {
      error = "#CoreHTTP# Cannot create " + tempDestinationPath_ + ": " + std::strerror(errno);
      return false;
    }
  }
  if (std::fwrite(data, 1, size, tempFile_) != size) {
    // The text is built before fclose, which may change errno.
    error = "#CoreHTTP# Cannot write " + tempDestinationPath_ + ": " + std::strerror(errno);
    std::fclose(tempFile_);
    tempFile_ = nullptr;
    return false;
  }
  return true;
}

bool CoreHTTPRequest::CloseTempFile() {
  if (!tempFile_) return true;
  // Closing writes out what is still buffered, so a full disk may show only here. The pointer is
  // cleared either way, as a stream cannot be used after fclose, even a failed one.
  const bool ok = std::fclose(tempFile_) == 0;
  tempFile_ = nullptr;
  return ok;
}

// Reached from the client's handler, or from Dispose for a request that was still running.
void CoreHTTPRequest::OnRequestFinished(WebRequest& request) {
  finished_ = true;
  WebRequest::State state = request.state();
  // An aborted attempt keeps no response: a status line alone must not count as a success.
  if (request.hasResponse() && state != WebRequest::State::Aborted)
    webRequestResponse_ = Response{request.statusCode(), request.statusMessage(), request.body()};
  std::string error = request.error();
  // CloseTempFile stands first so that the file is closed in every state. Only an otherwise good
  // attempt becomes an error; a timeout or abort keeps its own cause.
  if (!CloseTempFile() && state == WebRequest::State::Finished) {
    state = WebRequest::State::Error;
    error = "#CoreHTTP# Cannot write " + tempDestinationPath_ + ": " + std::strerror(errno);
  }
  if (!tempDestinationPath_.empty() && state != WebRequest::State::Finished) RemoveIfExists(tempDestinationPath_);

  switch (state) {
    case WebRequest::State::Finished:
      if (!request.isSuccessStatus())
        webRequestError_ = "\nMessage: " + request.statusMessage() + "\nData: " + BodyForLogs(request.body());
      else
        return;
      break;
    case WebRequest::State::Error:
      webRequestError_ = error.empty() ? "No Exception" : error;
      break;
    case WebRequest::State::Aborted:
      // No error text is set. The missing response alone makes the attempt count as failed, with
      // status -1.
      Report("#CoreHTTP# " + UrlForLogs(url_) + " Aborted! This probably should never happen.");
      return;
    case WebRequest::State::ConnectionTimedOut:
    case WebRequest::State::TimedOut:
      // This flag is needed because a response may already have arrived with a good status before
      // the time ran out.
      webRequestTimedOut_ = true;
      webRequestTiming_ = request.timing();
      break;
    default:
      return;
  }
  // Called for its logging; the returned text is dropped.
  ErrorMessage(ErrorMessageLogType::Report);
}

Engine::Routine CoreHTTPRequest::MoveRoutine(std::shared_ptr<CoreHTTPRequest> self) {
  CoreHTTPRequest* r = self.get();
  const std::string temp = r->tempDestinationPath_;
  const std::string dest = r->destinationPath_;
  // Without both paths nothing is moved and no error is set, so the download still counts as a
  // success.
  if (temp.empty() || dest.empty()) co_return;
  std::error_code ec;
  RemoveIfExists(dest);
  if (!r->tempOpened_ && r->StatusCode() != 304) {
    // A successful empty body: the file is empty. (A 304 brings no body: its temporary file is
    // missing, below.)
    if (std::FILE* f = std::fopen(dest.c_str(), "wb"); f && std::fclose(f) == 0) co_return;
    r->webRequestError_ = "#CoreHTTP# Cannot create " + dest + ": " + std::strerror(errno);
    LogError(*r->webRequestError_);
    co_return;
  }
  if (!fs::exists(temp, ec)) {
    r->webRequestError_ = "#CoreHTTP# Download finished but temp file doesn't exist " + dest;
    LogError(*r->webRequestError_);
    co_return;
  }
  fs::rename(temp, dest, ec);
  if (ec == std::errc::cross_device_link) {
    // Copy beside the final file, then rename it into place, so the final name never holds a
    // partial file.
    const std::string part = dest + ".part";
    // Shared because the detached thread can outlive this routine; the thread also has its own
    // copies of both paths.
    auto job = std::make_shared<CopyJob>();
    AbandonedCopyCleanup partCleanup{job, part};
    // A clock that waits for I/O holds while the copy runs.
    std::thread([job, temp, part, io = Engine::IoWait::Begin()]() mutable {
      std::error_code copyError;
      // The overload with an error code does not throw on file system errors; an exception leaving
      // a thread would end the whole program.
      fs::copy_file(temp, part, fs::copy_options::overwrite_existing, copyError);
      if (copyError) job->error = copyError.message();
      io.Release();
      job->done = true;
      if (job->state.exchange(CopyJob::Copied) == CopyJob::Abandoned) {
        std::error_code ignored;
        fs::remove(part, ignored);
      }
    }).detach();
    while (!job->done) co_yield nullptr;
    // The worker has finished and this routine now deals with the ".part" file itself.
    partCleanup.ended = true;
    ec.clear();
    if (job->error.empty()) fs::rename(part, dest, ec);
    if (!job->error.empty() || ec) {
      RemoveIfExists(part);
      r->webRequestError_ = "Exception during copyasync for " + dest + "\n" + (job->error.empty() ? ec.message() : job->error);
      LogError(*r->webRequestError_);
    }
  } else if (ec) {
    r->webRequestError_ = "#CoreHTTP# Cannot move " + temp + " to " + dest + "\n" + ec.message();
    LogError(*r->webRequestError_);
  }
  // After a plain rename the file is already gone; this matters after a copy or a failed move.
  RemoveIfExists(temp);
}

bool CoreHTTPRequest::AttemptSucceeded() const {
  // All three tests count: a status of 200 can stand beside a file that could not be written or a
  // timeout.
  return webRequestResponse_ && ((webRequestResponse_->status >= 200 && webRequestResponse_->status <= 299) ||
                                 webRequestResponse_->status == 304) &&
         !webRequestError_ && !webRequestTimedOut_;
}

bool CoreHTTPRequest::Succeeded() const { return succeeded_ || AttemptSucceeded(); }

int32_t CoreHTTPRequest::StatusCode() const { return webRequestResponse_ ? webRequestResponse_->status : -1; }

std::optional<std::string> CoreHTTPRequest::DataAsText() const {
  if (!Succeeded() || !webRequestResponse_) return std::nullopt;
  return webRequestResponse_->body;
}

std::optional<std::vector<uint8_t>> CoreHTTPRequest::DataAsBytes() const {
  if (!Succeeded() || !webRequestResponse_) return std::nullopt;
  return std::vector<uint8_t>(webRequestResponse_->body.begin(), webRequestResponse_->body.end());
}

std::optional<std::string> CoreHTTPRequest::ErrorMessage(ErrorMessageLogType logType) {
  if (Succeeded()) return std::nullopt;
  std::string text = "Downloading " + UrlForLogs(url_) + " Failed\nStatusCode: " + Invariant::ToString(StatusCode());
  // A timeout sets no error text, so this line stays blank and the TimedOut and Timing lines carry
  // the cause.
  text += "\nRetries: " + Invariant::ToString(retries_) + "\nError: " + webRequestError_.value_or("") +
          "\nTimedOut: " + Invariant::ToString(webRequestTimedOut_);
  if (webRequestTiming_) text += "\nTiming: " + *webRequestTiming_;
  if (allowErrorLogs_) {
    if (logType == ErrorMessageLogType::Error) LogError("#CoreHTTP# " + text);
    else if (logType == ErrorMessageLogType::Report) Report("#CoreHTTP# " + text);
  }
  return text;
}

void CoreHTTPRequest::Dispose() {
  if (!webRequest_) return;
  const std::shared_ptr<WebRequest> request = std::move(webRequest_);
  // Read before the abort, which ends the request. One that had already ended skips
  // OnRequestFinished, so its stored outcome is not replaced.
  const bool running = !request->isDone();
  request->Abort();
  // The client calls no handler after an abort: end the attempt here, as aborted, so that
  // waiting routines go on and the temporary file is closed and removed.
  if (running) OnRequestFinished(*request);
}
