#pragma once
// Downloads one URL as text held in memory, or as a file streamed to a temporary path and then
// moved to its final path, with up to 3 retries (none after a 404), progress and a failure
// text. Runs as routines on the frame loop; one object serves one download at a time.
//
// Hold it in a std::shared_ptr (the routines keep it alive while they run):
//   auto request = std::make_shared<CoreHTTPRequest>();
//   co_yield request->DownloadText(url);
//   if (request->Succeeded()) Use(*request->DataAsText());
//   request->Dispose();
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Routine.h"

namespace Engine {
class WebRequest;
}

class CoreHTTPRequest : public std::enable_shared_from_this<CoreHTTPRequest> {
 public:
  enum class ErrorMessageLogType { None = 0, Report = 1, Error = 2 };
  using ProgressCallback = std::function<void(float percent)>;

  CoreHTTPRequest();
  ~CoreHTTPRequest();
  CoreHTTPRequest(const CoreHTTPRequest&) = delete;
  CoreHTTPRequest& operator=(const CoreHTTPRequest&) = delete;

  Engine::Routine DownloadText(std::string url);
  // `forcedFinalSizeMiB`: when not -1, progress is measured against this size.
  Engine::Routine DownloadBinary(std::string url, std::string tempPath, std::string finalPath,
                                 ProgressCallback progress = nullptr, bool allowGzip = false,
                                 int32_t forcedFinalSizeMiB = -1, bool allowErrorLogs = true);
  // Ends once the current attempt has ended.
  Engine::Routine WaitUntilFinished();

  bool Succeeded() const;
  int32_t StatusCode() const;
  std::optional<std::string> DataAsText() const;
  std::optional<std::vector<uint8_t>> DataAsBytes() const;
  float Progress() const { return progress_; }
  bool Finished() const { return finished_; }
  int32_t Retries() const { return retries_; }
  // None when the download succeeded; otherwise the failure text, logged by the log type when
  // error logs are allowed. Query strings of the URL and all but a short prefix of a response
  // body are left out of it.
  std::optional<std::string> ErrorMessage(ErrorMessageLogType logType);
  // Releases the current request: aborts it and forgets it. A running attempt ends as aborted
  // (reported; the download routine then counts it as a failed attempt).
  void Dispose();

  // Longest part of a response body that failure texts carry, in UTF-16 units.
  static constexpr size_t kBodyPrefixLength = 200;
  // The URL without query string, fragment or credentials, as logs and reports show it.
  static std::string UrlForLogs(const std::string& url);

 private:
  struct Response {
    int32_t status = -1;
    std::string statusMessage;
    std::string body;
  };

  static Engine::Routine TextRoutine(std::shared_ptr<CoreHTTPRequest> self, std::string url);
  static Engine::Routine BinaryRoutine(std::shared_ptr<CoreHTTPRequest> self, ProgressCallback progress, bool allowGzip);
  static Engine::Routine MoveRoutine(std::shared_ptr<CoreHTTPRequest> self);
  static Engine::Routine WaitRoutine(std::shared_ptr<CoreHTTPRequest> self);
  void StartAttempt(bool binary, bool allowGzip);
  // Stops the attempt without ending it and removes its temporary file.
  void AbandonAttempt();
  void OnRequestFinished(Engine::WebRequest& request);
  bool WriteFragment(const char* data, size_t size, std::string& error);
  bool CloseTempFile();
  // Logs the retry line; true while another attempt is due.
  bool CountRetry(bool log);
  bool AttemptSucceeded() const;

  std::string url_;
  std::string tempDestinationPath_;
  std::string destinationPath_;
  int32_t forcedFinalSize_ = -1;
  bool allowErrorLogs_ = true;
  std::shared_ptr<Engine::WebRequest> webRequest_;
  std::optional<Response> webRequestResponse_;
  std::optional<std::string> webRequestError_;
  std::optional<std::string> webRequestTiming_;
  bool webRequestTimedOut_ = false;
  float progress_ = 0.0f;
  bool finished_ = false;
  bool succeeded_ = false;
  int32_t retries_ = 0;
  std::FILE* tempFile_ = nullptr;
  bool tempOpened_ = false;
};
