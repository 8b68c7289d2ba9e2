#pragma once
// HTTP requests over libcurl's multi interface, advanced once per frame by the frame loop
// (a frame service): nothing blocks the main thread and every handler runs on it.
// TLS certificates and host names are always verified against the system's trusted roots (plus
// one extra CA file when one is named); there is no way to turn that off. Redirects are followed
// (up to 10), but never from https to anything else: a re-sent body (a password, a token) would
// leave in clear, so such a redirect fails the request with an Error.
//
// Time-outs run on the runtime's clock: a request fails with ConnectionTimedOut when no
// connection is made within the connect time-out, and with TimedOut when, once connected, no
// byte arrives for the stall time-out. A broken connection that delivered no response is
// retried by the client itself up to the retry limit; a request with a body (POST, PUT) is
// never sent again once any of its body has left, whatever the retry limit, and always goes over
// a fresh connection (so that curl itself never resends it either).
// Threads: main thread only; curl runs inside the frame loop and has no thread of its own.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/IoWait.h"
#include "engine/Object.h"

struct curl_slist;

namespace Engine {

class Texture2D;
class WebForm;
class WebRequestService;

namespace detail {
// Owners of curl's handles; the deleters are defined with the service, so curl's header stays out.
struct CurlEasyCleanup {
  void operator()(void* easy) const;
};
struct CurlHeaderListFree {
  void operator()(curl_slist* list) const;
};
struct CurlMimeFree {
  void operator()(void* mime) const;
};
using CurlEasy = std::unique_ptr<void, CurlEasyCleanup>;
using CurlMime = std::unique_ptr<void, CurlMimeFree>;
using CurlHeaderList = std::unique_ptr<curl_slist, CurlHeaderListFree>;
}  // namespace detail

class WebRequest : public std::enable_shared_from_this<WebRequest> {
 public:
  enum class State { Initial, Queued, Processing, Finished, Error, Aborted, ConnectionTimedOut, TimedOut };

  // Where the body goes: kept in memory, or handed to the data handler fragment by fragment.
  enum class BodyMode { Buffer, Stream };

  // Data handler: returns false to fail the request (a write error); `error` is then its text.
  using DataHandler = std::function<bool(WebRequest&, const char* data, size_t size, std::string& error)>;
  using ProgressHandler = std::function<void(WebRequest&, int64_t downloaded, int64_t total)>;
  using FinishedHandler = std::function<void(WebRequest&)>;
  using UploadHandler = std::function<void(WebRequest&, int64_t sent, int64_t total)>;

  static std::shared_ptr<WebRequest> Get(std::string url);
  // A POST or PUT of raw bytes, with "Content-Type" set to `contentType` (none when empty).
  static std::shared_ptr<WebRequest> Post(std::string url, std::string body, std::string contentType);
  static std::shared_ptr<WebRequest> Put(std::string url, std::string body, std::string contentType);
  // A GET that carries a raw body (sent like a POST's, under the GET method).
  static std::shared_ptr<WebRequest> GetWithBody(std::string url, std::string body, std::string contentType);
  // A POST of the form's text fields as "application/x-www-form-urlencoded" (file fields are
  // sent as text fields of their bytes).
  static std::shared_ptr<WebRequest> PostUrlEncoded(std::string url, const WebForm& form);
  // Every byte but the unreserved ones (letters, digits, '-', '.', '_', '~') as "%XX".
  static std::string EscapeURL(std::string_view text);
  // A POST of a multipart/form-data body.
  static std::shared_ptr<WebRequest> Post(std::string url, WebForm form);
  // A GET whose body, on a success status, is decoded (PNG or JPEG) into a texture asset; a body
  // that is not an image, or one above the texture size limit, fails the request (Error).
  static std::shared_ptr<WebRequest> GetTexture(std::string url, bool nonReadable = false);
  ~WebRequest();
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  // Before Send. "Accept-Encoding" also turns on decoding of the encodings it names; an empty
  // value removes a header curl would add (such as "Expect").
  void SetRequestHeader(std::string name, std::string value);
  // A header sent with an empty value.
  void SetEmptyRequestHeader(std::string name);
  void SetBodyMode(BodyMode mode) { mode_ = mode; }
  void OnData(DataHandler handler) { onData_ = std::move(handler); }
  void OnProgress(ProgressHandler handler) { onProgress_ = std::move(handler); }
  void OnFinished(FinishedHandler handler) { onFinished_ = std::move(handler); }
  // Bytes of the request body sent so far, and the body's size.
  void OnUploadProgress(UploadHandler handler) { onUpload_ = std::move(handler); }
  void SetMaxRetries(int retries) { maxRetries_ = retries; }
  // Seconds on the runtime's clock; 0 means the defaults below.
  void SetConnectTimeout(double seconds) { connectTimeout_ = seconds; }
  void SetStallTimeout(double seconds) { stallTimeout_ = seconds; }
  // Limit on the whole request, in seconds on the runtime's clock (TimedOut); 0: none.
  void SetTimeout(double seconds) { timeout_ = seconds; }

  // Queues the request; it starts in the next frame.
  void Send();
  // Stops the request at once. Its handlers are not called again.
  void Abort();

  const std::string& url() const { return url_; }
  // "GET", "POST" or "PUT".
  const std::string& method() const { return method_; }
  bool hasBody() const { return method_ != "GET" || getWithBody_; }
  State state() const { return state_; }
  bool isDone() const { return state_ >= State::Finished; }
  // HTTP status of the response, 0 without one; the reason phrase of its status line.
  int statusCode() const { return status_; }
  const std::string& statusMessage() const { return statusMessage_; }
  bool hasResponse() const { return status_ != 0; }
  bool isSuccessStatus() const { return (status_ >= 200 && status_ <= 299) || status_ == 304; }
  // Response headers in arrival order, of the last response only: redirects (up to 10) are
  // followed, and each new status line starts the list anew.
  const std::vector<std::pair<std::string, std::string>>& responseHeaders() const { return headers_; }
  std::string GetResponseHeader(std::string_view name) const;
  // The body (Buffer mode), decoded.
  const std::string& body() const { return body_; }
  // The decoded texture of GetTexture; nullptr before, on failure or once destroyed.
  Texture2D* texture() const;
  int64_t downloadedBytes() const { return downloaded_; }
  int64_t totalBytes() const { return total_; }
  // Body bytes sent, and the body's size (0 without a body).
  int64_t uploadedBytes() const { return uploaded_; }
  int64_t uploadTotalBytes() const { return uploadTotal_; }
  // Failure detail (Error and time-out states); empty otherwise.
  const std::string& error() const { return error_; }
  // Phase times of the last attempt: "DNS: 0.001s, Connect: ..., TLS: ..., FirstByte: ..., Total: ...".
  const std::string& timing() const { return timing_; }
  int retriesMade() const { return retriesMade_; }

  // Defaults for every request: connect 20 s, stall 60 s, 3 client retries.
  static void SetDefaultTimeouts(double connectSeconds, double stallSeconds);
  static double DefaultConnectTimeout();
  static double DefaultStallTimeout();
  // At most this many connections per host, for every request of the runtime (0: no limit).
  static void SetMaxConnectionsPerServer(int connections);
  // How long a TLS session may be resumed by later requests; 0 resumes none (-1, the start
  // value: the library's default). Read when a request starts.
  static void SetTlsSessionCacheTimeout(int seconds);
  static int TlsSessionCacheTimeout();
  // One more trusted CA (PEM file) beside the system's roots; empty: the system's roots only.
  // Read when a request starts.
  static void SetExtraTrustedCa(std::string pemFile);
  // Requests in flight in the current runtime.
  static size_t ActiveCount();

 private:
  friend class WebRequestService;
  explicit WebRequest(std::string url);

  std::string url_;
  std::string method_ = "GET";
  std::string requestBody_;
  bool getWithBody_ = false;
  std::shared_ptr<const WebForm> form_;
  UploadHandler onUpload_;
  double timeout_ = 0;
  int64_t uploaded_ = 0;
  int64_t uploadTotal_ = 0;
  detail::CurlMime mime_;  // freed after easy_, which is declared later and points at it
  bool decodeTexture_ = false;
  bool textureNonReadable_ = false;
  Ref<Texture2D> texture_;
  std::vector<std::pair<std::string, std::string>> requestHeaders_;
  std::string acceptEncoding_;
  bool hasAcceptEncoding_ = false;
  BodyMode mode_ = BodyMode::Buffer;
  DataHandler onData_;
  ProgressHandler onProgress_;
  FinishedHandler onFinished_;
  int maxRetries_ = 3;
  double connectTimeout_ = 0;
  double stallTimeout_ = 0;

  State state_ = State::Initial;
  int status_ = 0;
  std::string statusMessage_;
  std::vector<std::pair<std::string, std::string>> headers_;
  std::string body_;
  int64_t downloaded_ = 0;
  int64_t total_ = 0;
  std::string error_;
  std::string timing_;
  int retriesMade_ = 0;

  // Transfer state kept by the service. The header list is declared first so that it outlives
  // the easy handle that points at it.
  detail::CurlHeaderList headerList_;
  detail::CurlEasy easy_;
  char errorBuffer_[256] = {};
  IoWait::Ticket ioTicket_;  // held from the queue to the end of the transfer
  std::string extraCa_;  // the trusted CA file of this transfer (read by curl's TLS set-up)
  // The request starts on https (its redirects must stay there).
  bool secure() const { return StartsWithHttps(url_); }
  static bool StartsWithHttps(std::string_view url);
  std::string writeError_;
  double startedAt_ = 0;
  double lastActivity_ = 0;
  bool connected_ = false;
  bool receivedAny_ = false;
};

}  // namespace Engine
