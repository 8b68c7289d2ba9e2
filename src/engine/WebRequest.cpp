/*
 * Runs HTTP requests on the main loop through one libcurl multi handle, without blocking. A
 * request is built by a factory, configured, then sent once; the service shares its ownership
 * while it moves from pending to active to finished. On a frame the service starts what the
 * per-server limit allows, lets curl run its callbacks, collects results, applies time-outs and
 * then calls the finished handlers outside curl. Callbacks write straight into the request, so its
 * state, activity time and error text are shared between them and the service. A request must
 * leave curl before its easy handle, headers or form are freed.
 */
#include "engine/WebRequest.h"

#include <curl/curl.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <mutex>
#include <span>
#include <type_traits>
#include <utility>

#include "engine/AsciiText.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Texture2D.h"
#include "engine/WebForm.h"

namespace Engine {
namespace detail {
void CurlEasyCleanup::operator()(void* easy) const { curl_easy_cleanup(easy); }
void CurlHeaderListFree::operator()(curl_slist* list) const { curl_slist_free_all(list); }
void CurlMimeFree::operator()(void* mime) const { WebForm::FreeMime(mime); }
}  // namespace detail

namespace {

struct CurlMultiCleanup {
  void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};
using CurlMulti = std::unique_ptr<CURLM, CurlMultiCleanup>;

double gConnectTimeout = 20.0;
double gStallTimeout = 60.0;
int gMaxPerServer = 0;
// Seconds a TLS session may be resumed; 0 turns resumption off (-1: the library's default).
long gTlsSessionCacheSeconds = -1;
// Path of a PEM file; Start copies it into the request, so a change affects transfers started
// later.
std::string gExtraCa;

// Adds the extra CA to the store of a transfer's TLS context (curl's OpenSSL back end).
CURLcode AddExtraCa(CURL*, void* sslContext, void* pemFile) {
  X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(sslContext));
  const auto* file = static_cast<const std::string*>(pemFile);
  // The file is added to the certificates already in the store. A file that cannot be loaded fails
  // the transfer rather than going on without it.
  if (!store || X509_STORE_load_locations(store, file->c_str(), nullptr) != 1) return CURLE_SSL_CACERT_BADFILE;
  return CURLE_OK;
}

void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

double Seconds(curl_off_t microseconds) { return static_cast<double>(microseconds) / 1e6; }

std::string TrimLine(std::string_view s) { return std::string(TrimAsciiSpace(s)); }

// "scheme://host:port" of a URL, the unit the per-server connection limit counts.
std::string ServerOf(const std::string& url) {
  // CURLU_DEFAULT_PORT fills in a port the URL leaves out, so an https URL without a port and one
  // with port 443 share a key. A URL that does not parse becomes its own key.
  CURLU* u = curl_url();
  std::string key;
  if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
    char *scheme = nullptr, *host = nullptr, *port = nullptr;
    curl_url_get(u, CURLUPART_SCHEME, &scheme, 0);
    curl_url_get(u, CURLUPART_HOST, &host, 0);
    curl_url_get(u, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT);
    key = std::string(scheme ? scheme : "") + "://" + (host ? host : "") + ":" + (port ? port : "");
    curl_free(scheme);
    curl_free(host);
    curl_free(port);
  }
  curl_url_cleanup(u);
  return key.empty() ? url : key;
}

}  // namespace

// The runtime's transfers: one curl multi handle, pumped from the frame loop.
class WebRequestService final : public FrameService {
 public:
  // Created on first use and handed to the runtime's frame loop. Existing() is for callers that
  // must not create it, such as an abort.
  static WebRequestService& Current() {
    if (!instance_) {
      Runtime& rt = Runtime::Current();
      instance_ = new WebRequestService(rt);
      rt.AddFrameService(instance_);
    }
    return *instance_;
  }
  static WebRequestService* Existing() { return instance_; }

  // Also used for retries, so it renews what Release dropped: the I/O ticket and the server key.
  void Queue(std::shared_ptr<WebRequest> r) {
    r->state_ = WebRequest::State::Queued;
    r->ioTicket_ = IoWait::Begin();
    servers_[r.get()] = ServerOf(r->url_);
    pending_.push_back(std::move(r));
  }

  void Abort(WebRequest* r) {
    const auto match = [r](const std::shared_ptr<WebRequest>& p) { return p.get() == r; };
    pending_.erase(std::remove_if(pending_.begin(), pending_.end(), match), pending_.end());
    servers_.erase(r);
    r->ioTicket_.Release();
    const auto it = std::find_if(active_.begin(), active_.end(), match);
    // Inside curl's callbacks the transfer cannot be removed: they refuse its data and the
    // transfer is released once curl returns.
    if (it != active_.end() && performing_) {
      // The shared pointer keeps the request alive until curl returns, even if its owner lets go
      // of it inside the callback.
      aborting_.push_back(*it);
    } else if (it != active_.end()) {
      std::shared_ptr<WebRequest> keep = *it;
      Release(*keep);
      active_.erase(it);
    }
  }

  size_t Count() const { return pending_.size() + active_.size(); }

  // The order matters: aborted transfers leave curl before results are read, results are read
  // before time-outs are checked, and finished handlers run last, when no loop over active_ is in
  // progress.
  void OnFrame() override {
    StartPending();
    if (active_.empty()) return;
    int running = 0;
    performing_ = true;
    curl_multi_perform(multi_.get(), &running);
    performing_ = false;
    // The list is swapped out before the loop, leaving aborting_ empty for the next pump.
    for (auto& r : std::exchange(aborting_, {})) {
      Release(*r);
      active_.erase(std::remove(active_.begin(), active_.end(), r), active_.end());
    }
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi_.get(), &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      WebRequest* r = nullptr;
      curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&r));
      // The result is passed by value because Done takes the handle out of curl, after which msg
      // is no longer valid.
      if (r) Done(*r, msg->data.result);
    }
    CheckTimeouts();
    // Handlers may have queued new requests (retries): start them without waiting a frame.
    StartPending();
    if (!finished_.empty()) {
      std::vector<std::shared_ptr<WebRequest>> done;
      // Handlers may send or abort requests, so they run over a private copy of the list. Aborting
      // another request of this batch clears its handler, which is then skipped below.
      done.swap(finished_);
      for (auto& r : done) {
        // Moved out so that whatever the handler captured is dropped after it has run; the
        // progress and data handlers are dropped for the same reason.
        auto handler = std::move(r->onFinished_);
        r->onProgress_ = nullptr;
        r->onData_ = nullptr;
        if (handler) {
          try {
            handler(*r);
          } catch (...) {
            Runtime::Current().ReportException(std::current_exception(), nullptr);
          }
        }
      }
    }
  }

  void OnRuntimeDestroyed() override {
    // Transfers are released while multi_ still exists. Finished handlers that are still waiting
    // are dropped without being called.
    for (auto& r : active_) Release(*r);
    for (auto& r : pending_) r->state_ = WebRequest::State::Aborted;
    active_.clear();
    pending_.clear();
    finished_.clear();
    WebRequestService* self = instance_;
    // Cleared before the delete, so code that runs during destruction finds no service.
    instance_ = nullptr;
    delete self;
  }

 private:
  explicit WebRequestService(Runtime& rt) : runtime_(rt) {
    GlobalInit();
    multi_.reset(curl_multi_init());
  }
  ~WebRequestService() override = default;

  double Now() { return runtime_.clock().Now(); }

  // Splits the pending requests into those that start now and those that wait, keeping their
  // order. With a limit of 2, one active transfer and three pending to the same server, one starts
  // and two wait. A waiting request does not hold back later ones to other servers.
  void StartPending() {
    if (pending_.empty()) return;
    // Active transfers per server, counted once per pass.
    std::map<std::string, size_t> busy;
    if (gMaxPerServer > 0)
      for (const auto& a : active_) ++busy[servers_[a.get()]];
    std::vector<std::shared_ptr<WebRequest>> waiting;
    std::vector<std::shared_ptr<WebRequest>> starting;
    for (auto& r : pending_) {
      if (gMaxPerServer > 0) {
        size_t& n = busy[servers_[r.get()]];
        if (n >= static_cast<size_t>(gMaxPerServer)) {
          waiting.push_back(std::move(r));
          continue;
        }
        // Counted at once, so requests picked earlier in this pass use up the limit too.
        ++n;
      }
      starting.push_back(std::move(r));
    }
    pending_ = std::move(waiting);
    for (auto& req : starting)
      if (Start(*req)) active_.push_back(std::move(req));
  }

  // Runs a handler called from inside curl: no exception may cross curl's C frames, and the
  // handler may abort its own request (which clears it) while it runs.
  template <class Handler, class... Args>
  static bool CallHandler(WebRequest& r, Handler WebRequest::*member, Args&&... args) {
    // Moved out first: if the handler clears or replaces its own member, the function being run is
    // not destroyed under it.
    auto handler = std::move(r.*member);
    bool ok = true;
    try {
      // A handler that returns bool can refuse by returning false; one that returns nothing counts
      // as a success unless it throws.
      if constexpr (std::is_same_v<decltype(handler(r, std::forward<Args>(args)...)), bool>)
        ok = handler(r, std::forward<Args>(args)...);
      else
        handler(r, std::forward<Args>(args)...);
    } catch (...) {
      Runtime::Current().ReportException(std::current_exception(), nullptr);
      r.writeError_ = "a handler of the request failed";
      ok = false;
    }
    if (r.state_ == WebRequest::State::Aborted) return false;
    // Put back only when the handler did not install a new one while it ran, so a replacement
    // wins.
    if (!(r.*member)) r.*member = std::move(handler);
    return ok;
  }

  // Returning fewer bytes than were given makes curl end the transfer with CURLE_WRITE_ERROR,
  // which Done turns into writeError_ when that is set.
  static size_t OnWrite(char* data, size_t size, size_t count, void* user) {
    auto* r = static_cast<WebRequest*>(user);
    const size_t n = size * count;
    if (r->state_ == WebRequest::State::Aborted) return 0;
    r->receivedAny_ = true;
    r->lastActivity_ = instance_ ? instance_->Now() : 0;
    if (r->mode_ == WebRequest::BodyMode::Buffer) {
      r->body_.append(data, n);
      return n;
    }
    // Without a data handler the bytes are dropped but still reported as taken, so the transfer
    // goes on.
    if (r->onData_) {
      std::string error;
      if (!CallHandler(*r, &WebRequest::onData_, static_cast<const char*>(data), n, error)) {
        // Text already set by CallHandler for an exception is kept; otherwise the handler's own
        // text is used, or a general one.
        if (r->writeError_.empty()) r->writeError_ = error.empty() ? "data handler refused the data" : error;
        return 0;
      }
    }
    return n;
  }

  // Curl passes one complete header line per call. A header also proves that the connection is up,
  // which ends the connect time-out.
  static size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* r = static_cast<WebRequest*>(user);
    const size_t n = size * count;
    if (r->state_ == WebRequest::State::Aborted) return 0;
    const std::string_view line(data, n);
    r->lastActivity_ = instance_ ? instance_->Now() : 0;
    r->connected_ = true;
    if (line.rfind("HTTP/", 0) == 0) {
      // A status line opens a new response, as after a redirect or an interim 100, so the headers
      // of the one before are dropped.
      r->headers_.clear();
      const size_t sp = line.find(' ');
      if (sp != std::string_view::npos) {
        int code = 0;
        // For "HTTP/1.1 404 Not Found" the first space is at 8 and the second at 12, giving 404
        // and "Not Found". A status line without a reason phrase gives an empty message.
        std::sscanf(std::string(line.substr(sp + 1, 3)).c_str(), "%d", &code);
        r->status_ = code;
        const size_t sp2 = line.find(' ', sp + 1);
        r->statusMessage_ = sp2 == std::string_view::npos ? std::string() : TrimLine(line.substr(sp2 + 1));
      }
    } else if (const size_t colon = line.find(':'); colon != std::string_view::npos) {
      // Split at the first colon, so colons inside the value are kept. Lines without one, such as
      // the blank line that ends the headers, are skipped.
      r->headers_.emplace_back(TrimLine(line.substr(0, colon)), TrimLine(line.substr(colon + 1)));
    }
    return n;
  }

  // Curl calls this while nothing moves as well, so the values are compared with the last ones
  // before activity is noted or a handler called. A nonzero return ends the transfer with
  // CURLE_ABORTED_BY_CALLBACK.
  static int OnProgress(void* user, curl_off_t dltotal, curl_off_t dlnow, curl_off_t ultotal, curl_off_t ulnow) {
    auto* r = static_cast<WebRequest*>(user);
    if (r->state_ == WebRequest::State::Aborted) return 1;
    if (!NoteUpload(*r, ulnow, ultotal)) return 1;
    if (dlnow != r->downloaded_ || dltotal != r->total_) {
      // A changed total alone is not activity; only a changed byte count restarts the stall clock.
      if (dlnow != r->downloaded_ && instance_) r->lastActivity_ = instance_->Now();
      r->downloaded_ = dlnow;
      r->total_ = dltotal;
      if (r->onProgress_ && !CallHandler(*r, &WebRequest::onProgress_, static_cast<int64_t>(dlnow),
                                         static_cast<int64_t>(dltotal)))
        return 1;
    }
    return 0;
  }

  // Sent body bytes count as activity; false when the upload handler failed the request.
  static bool NoteUpload(WebRequest& r, int64_t sent, int64_t total) {
    // A total of 0 means curl does not know it yet: with a 500-byte body, a first report of 0 of 0
    // changes nothing and the 500 set by SetBody stays.
    if (sent == r.uploaded_ && (total == r.uploadTotal_ || total == 0)) return true;
    if (sent != r.uploaded_ && instance_) {
      r.lastActivity_ = instance_->Now();
      r.connected_ = true;
    }
    r.uploaded_ = sent;
    if (total > 0) r.uploadTotal_ = total;
    return !r.onUpload_ || CallHandler(r, &WebRequest::onUpload_, r.uploaded_, r.uploadTotal_);
  }

  static void SetBody(WebRequest& r, CURL* e) {
    // A reused connection may already be closed by the server, a case in which libcurl can send
    // the request again by itself; a new connection avoids that.
    curl_easy_setopt(e, CURLOPT_FRESH_CONNECT, 1L);
    if (r.form_) {
      // The mime parts read from form_, which the request holds for as long as the handle lives.
      r.mime_.reset(r.form_->MakeMime(e));
      curl_easy_setopt(e, CURLOPT_MIMEPOST, static_cast<curl_mime*>(r.mime_.get()));
      return;
    }
    curl_easy_setopt(e, CURLOPT_POST, 1L);
    // The size is explicit because the body may contain zero bytes. Curl does not copy the body,
    // so requestBody_ must not change until Release.
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.requestBody_.size()));
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.requestBody_.data());
    r.uploadTotal_ = static_cast<int64_t>(r.requestBody_.size());
    // Changes just the verb on the wire; PUT and GET with a body are sent through the same POST
    // path.
    if (r.method_ != "POST") curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, r.method_.c_str());
  }

  // Clears all results first, since a retry runs the same request again. retriesMade_ is left
  // alone, otherwise the retry limit would never be reached.
  bool Start(WebRequest& r) {
    r.easy_.reset(curl_easy_init());
    CURL* e = r.easy_.get();
    r.state_ = WebRequest::State::Processing;
    r.status_ = 0;
    r.statusMessage_.clear();
    r.headers_.clear();
    r.body_.clear();
    r.downloaded_ = r.total_ = 0;
    r.uploaded_ = r.uploadTotal_ = 0;
    r.error_.clear();
    r.writeError_.clear();
    r.errorBuffer_[0] = '\0';
    r.connected_ = r.receivedAny_ = false;
    r.startedAt_ = r.lastActivity_ = Now();
    curl_easy_setopt(e, CURLOPT_URL, r.url_.c_str());
    curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    // Keeps libcurl from using process signals for its time-outs.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // A request that began on https may not be redirected to plain http; Done gives that refusal
    // its own message.
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, r.secure() ? "https" : "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    // Curl keeps a pointer to this string, so it points at the request's copy and not at the
    // global, which may change during the transfer.
    r.extraCa_ = gExtraCa;
    if (!r.extraCa_.empty()) {
      curl_easy_setopt(e, CURLOPT_SSL_CTX_FUNCTION, &AddExtraCa);
      curl_easy_setopt(e, CURLOPT_SSL_CTX_DATA, &r.extraCa_);
    }
    if (gTlsSessionCacheSeconds == 0) {
      curl_easy_setopt(e, CURLOPT_SSL_SESSIONID_CACHE, 0L);
    } else if (gTlsSessionCacheSeconds > 0) {
      curl_easy_setopt(e, CURLOPT_SSL_SESSIONID_CACHE, 1L);
    }
    curl_easy_setopt(e, CURLOPT_BUFFERSIZE, 256L * 1024L);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, r.errorBuffer_);
    // Lets OnFrame get from a finished easy handle back to its request; the raw pointer holds
    // because active_ owns the request.
    curl_easy_setopt(e, CURLOPT_PRIVATE, &r);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnWrite);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &r);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &r);
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &OnProgress);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, &r);
    // Curl does not call OnProgress unless this is 0.
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    if (r.hasBody()) SetBody(r, e);
    // Set as an option and not as a plain header, so that curl also decodes the compressed body.
    if (r.hasAcceptEncoding_) curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, r.acceptEncoding_.c_str());
    curl_slist* list = nullptr;
    for (const auto& [name, value] : r.requestHeaders_) {
      // Follows curl's header syntax: "X-A" with "1" gives "X-A: 1"; an empty value gives "X-A:",
      // which removes a header curl would add itself; a name ending in ';' makes curl send the
      // header with no value.
      const std::string line = name.ends_with(';') ? name : value.empty() ? name + ":" : name + ": " + value;
      list = curl_slist_append(list, line.c_str());
    }
    // Curl does not copy the list, so the request owns it until Release.
    r.headerList_.reset(list);
    if (list) curl_easy_setopt(e, CURLOPT_HTTPHEADER, list);
    if (curl_multi_add_handle(multi_.get(), e) != CURLM_OK) {
      // Release comes first because it marks an unfinished request as aborted; Fail then sets the
      // error state. Returning false keeps the request out of active_.
      Release(r);
      Fail(r, WebRequest::State::Error, "could not start the request");
      return false;
    }
    return true;
  }

  // Takes the transfer out of curl; the request keeps its results.
  void Release(WebRequest& r) {
    // A handle must leave the multi handle before it is cleaned up, and the header list and form
    // it points at go after it.
    if (r.easy_) curl_multi_remove_handle(multi_.get(), r.easy_.get());
    r.easy_.reset();
    r.headerList_.reset();
    r.mime_.reset();
    r.ioTicket_.Release();
    // A final state set by the caller beforehand survives; anything that sorts before Finished
    // becomes Aborted.
    if (r.state_ < WebRequest::State::Finished) r.state_ = WebRequest::State::Aborted;
    servers_.erase(&r);
  }

  // Needs the easy handle, so it must run before Release. Curl measures these times from the start
  // of the transfer, so they are not separate phases to be added up.
  void RecordTiming(WebRequest& r) {
    if (!r.easy_) return;
    CURL* e = r.easy_.get();
    curl_off_t dns = 0, connect = 0, tls = 0, first = 0, total = 0;
    curl_easy_getinfo(e, CURLINFO_NAMELOOKUP_TIME_T, &dns);
    curl_easy_getinfo(e, CURLINFO_CONNECT_TIME_T, &connect);
    curl_easy_getinfo(e, CURLINFO_APPCONNECT_TIME_T, &tls);
    curl_easy_getinfo(e, CURLINFO_STARTTRANSFER_TIME_T, &first);
    curl_easy_getinfo(e, CURLINFO_TOTAL_TIME_T, &total);
    char buf[200];
    std::snprintf(buf, sizeof buf, "DNS: %.3fs, Connect: %.3fs, TLS: %.3fs, FirstByte: %.3fs, Total: %.3fs",
                  Seconds(dns), Seconds(connect), Seconds(tls), Seconds(first), Seconds(total));
    r.timing_ = buf;
  }

  // Ends the request in a failed state; its finished handler runs at the end of this pump.
  void Fail(WebRequest& r, WebRequest::State state, std::string error) {
    r.state_ = state;
    r.error_ = std::move(error);
    MoveToFinished(r);
  }

  void MoveToFinished(WebRequest& r) {
    const auto it = std::find_if(active_.begin(), active_.end(), [&](const auto& p) { return p.get() == &r; });
    if (it != active_.end()) {
      // Shared before the erase, so the request always has an owner. A request that failed to
      // start is not in active_ and takes the other branch.
      finished_.push_back(*it);
      active_.erase(it);
    } else {
      finished_.push_back(r.shared_from_this());
    }
  }

  // A body that has begun to leave is never sent again: a repeated upload or purchase is worse
  // than a failure.
  static bool BodyLeft(WebRequest& r) {
    if (!r.hasBody()) return false;
    curl_off_t sent = 0;
    if (r.easy_) curl_easy_getinfo(r.easy_.get(), CURLINFO_SIZE_UPLOAD_T, &sent);
    // Curl's count may be ahead of the last progress call; this brings the request up to date and
    // tells the upload handler.
    if (sent > r.uploaded_) NoteUpload(r, sent, r.uploadTotal_);
    return sent > 0 || r.uploaded_ > 0;
  }

  void Done(WebRequest& r, CURLcode result) {
    RecordTiming(r);
    const bool broken = result == CURLE_GOT_NOTHING || result == CURLE_SEND_ERROR || result == CURLE_RECV_ERROR;
    // Read before any Release, as it asks the easy handle for the bytes sent.
    const bool bodyLeft = BodyLeft(r);
    // Retries only when the connection broke with no body byte sent and nothing received. With
    // maxRetries_ at 1, the first such failure queues the request again and the second ends in an
    // error.
    if (broken && !bodyLeft && !r.receivedAny_ && r.status_ == 0 && r.retriesMade_ < r.maxRetries_) {
      ++r.retriesMade_;
      // Holds the request while it is in neither active_ nor pending_.
      std::shared_ptr<WebRequest> keep = r.shared_from_this();
      Release(r);
      active_.erase(std::remove(active_.begin(), active_.end(), keep), active_.end());
      Queue(keep);
      return;
    }
    if (result == CURLE_OK) {
      long code = 0;
      curl_easy_getinfo(r.easy_.get(), CURLINFO_RESPONSE_CODE, &code);
      r.status_ = static_cast<int>(code);
      // Any HTTP status ends here, a 404 included; Error is for transfers that failed, or for a
      // texture that does not decode.
      r.state_ = WebRequest::State::Finished;
      if (r.decodeTexture_ && r.isSuccessStatus()) DecodeTexture(r);
    } else if ((result == CURLE_WRITE_ERROR || result == CURLE_ABORTED_BY_CALLBACK) && !r.writeError_.empty()) {
      r.state_ = WebRequest::State::Error;
      // The handler's own reason replaces curl's general text about a write error or an abort.
      r.error_ = r.writeError_;
    } else if (result == CURLE_UNSUPPORTED_PROTOCOL && r.secure()) {
      r.state_ = WebRequest::State::Error;
      r.error_ = "refused a redirect that leaves https";
      if (r.errorBuffer_[0]) r.error_ += std::string(" (") + r.errorBuffer_ + ")";
    } else {
      r.state_ = WebRequest::State::Error;
      r.error_ = curl_easy_strerror(result);
      if (r.errorBuffer_[0]) r.error_ += std::string(": ") + r.errorBuffer_;
    }
    Release(r);
    MoveToFinished(r);
  }

  // LoadImage checks the size against the texture limit before it decodes.
  static void DecodeTexture(WebRequest& r) {
    auto* tex = Asset::Make<Texture2D>(2, 2, TextureFormat::RGBA32, false);
    const auto* bytes = reinterpret_cast<const uint8_t*>(r.body_.data());
    if (tex->LoadImage(std::span<const uint8_t>(bytes, r.body_.size()), r.textureNonReadable_)) {
      r.texture_ = tex;
      return;
    }
    // texture_ never took this texture, so it is released here, and the Finished state set by Done
    // becomes Error.
    Asset::Release(tex);
    r.state_ = WebRequest::State::Error;
    r.error_ = "the body is not a PNG or JPEG image within the size limit";
  }

  void CheckTimeouts() {
    const double now = Now();
    // Collected first, because ending a request erases it from active_ and would break the loop.
    std::vector<WebRequest*> expired;
    for (auto& a : active_) {
      WebRequest& r = *a;
      if (!r.connected_ && r.easy_) {
        curl_off_t connect = 0;
        curl_easy_getinfo(r.easy_.get(), CURLINFO_CONNECT_TIME_T, &connect);
        if (connect > 0) {
          r.connected_ = true;
          // The stall clock starts at the connection, so time spent connecting does not count.
          // With limits of 20 and 60 seconds, a connection seen at 15 that stays silent expires at
          // 75.
          r.lastActivity_ = now;
        }
      }
      // A limit of 0 or less on the request means the shared default; the overall limit has no
      // default and is off unless positive.
      const double connectLimit = r.connectTimeout_ > 0 ? r.connectTimeout_ : gConnectTimeout;
      const double stallLimit = r.stallTimeout_ > 0 ? r.stallTimeout_ : gStallTimeout;
      if (r.timeout_ > 0 && now - r.startedAt_ >= r.timeout_) expired.push_back(&r);
      else if (!r.connected_ && now - r.startedAt_ >= connectLimit) expired.push_back(&r);
      else if (r.connected_ && now - r.lastActivity_ >= stallLimit) expired.push_back(&r);
    }
    for (WebRequest* r : expired) {
      RecordTiming(*r);
      // The overall limit takes precedence: a request still connecting when it expires reports
      // TimedOut, not ConnectionTimedOut.
      const bool overall = r->timeout_ > 0 && now - r->startedAt_ >= r->timeout_;
      const bool connecting = !r->connected_ && !overall;
      std::shared_ptr<WebRequest> keep = r->shared_from_this();
      r->state_ = connecting ? WebRequest::State::ConnectionTimedOut : WebRequest::State::TimedOut;
      Release(*r);
      // Set again because Release may have replaced it with Aborted.
      r->state_ = connecting ? WebRequest::State::ConnectionTimedOut : WebRequest::State::TimedOut;
      r->error_ = overall      ? "request timed out"
                  : connecting ? "connection timed out"
                               : "no data received within the time-out";
      MoveToFinished(*r);
    }
  }

  static inline WebRequestService* instance_ = nullptr;
  Runtime& runtime_;
  CurlMulti multi_;
  std::vector<std::shared_ptr<WebRequest>> pending_;
  std::vector<std::shared_ptr<WebRequest>> active_;
  std::vector<std::shared_ptr<WebRequest>> finished_;
  std::vector<std::shared_ptr<WebRequest>> aborting_;  // aborted inside curl_multi_perform
  bool performing_ = false;
  // Keyed by address, so entries are erased when a request is aborted or released; Queue adds them
  // again.
  std::map<const WebRequest*, std::string> servers_;
};

WebRequest::WebRequest(std::string url) : url_(std::move(url)) {}

// Handles still held here are only reachable when the service is gone. The easy handle goes
// first: it points at the form and the header list.
WebRequest::~WebRequest() {
  easy_.reset();
  mime_.reset();
}

// Send uses shared_from_this, so a request must be owned by a shared pointer from the start.
std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
  return std::shared_ptr<WebRequest>(new WebRequest(std::move(url)));
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, std::string body, std::string contentType) {
  auto r = Get(std::move(url));
  r->method_ = "POST";
  r->requestBody_ = std::move(body);
  if (!contentType.empty()) r->SetRequestHeader("Content-Type", std::move(contentType));
  return r;
}

std::shared_ptr<WebRequest> WebRequest::Put(std::string url, std::string body, std::string contentType) {
  auto r = Post(std::move(url), std::move(body), std::move(contentType));
  r->method_ = "PUT";
  return r;
}

std::shared_ptr<WebRequest> WebRequest::GetWithBody(std::string url, std::string body, std::string contentType) {
  auto r = Post(std::move(url), std::move(body), std::move(contentType));
  r->method_ = "GET";
  r->getWithBody_ = true;
  return r;
}

// Names and values are escaped separately, so their own '&' and '=' cannot split a field: a = "1
// 2" and b = "x&y" give "a=1%202&b=x%26y".
std::shared_ptr<WebRequest> WebRequest::PostUrlEncoded(std::string url, const WebForm& form) {
  std::string body;
  for (const WebForm::Part& part : form.parts()) {
    if (!body.empty()) body += '&';
    body += EscapeURL(part.name) + "=" + EscapeURL(part.data);
  }
  return Post(std::move(url), std::move(body), "application/x-www-form-urlencoded");
}

std::string WebRequest::EscapeURL(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    // Unsigned, since a negative char would index outside kHex. Escaping goes byte by byte: a
    // space becomes "%20" and the UTF-8 bytes C3 A9 become "%C3%A9".
    const auto b = static_cast<unsigned char>(c);
    if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || b == '-' || b == '.' ||
        b == '_' || b == '~') {
      out += c;
    } else {
      out += '%';
      out += kHex[b >> 4];
      out += kHex[b & 15];
    }
  }
  return out;
}

std::shared_ptr<WebRequest> WebRequest::GetTexture(std::string url, bool nonReadable) {
  auto r = Get(std::move(url));
  r->decodeTexture_ = true;
  r->textureNonReadable_ = nonReadable;
  return r;
}

Texture2D* WebRequest::texture() const { return texture_.get(); }

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, WebForm form) {
  auto r = Get(std::move(url));
  r->method_ = "POST";
  // Held as const behind a pointer, so the part data stays put while curl reads it.
  r->form_ = std::make_shared<const WebForm>(std::move(form));
  return r;
}

// Repeated names add further header lines, except Accept-Encoding, where the last value wins.
void WebRequest::SetRequestHeader(std::string name, std::string value) {
  if (EqualsIgnoreAsciiCase(name, "accept-encoding")) {
    acceptEncoding_ = std::move(value);
    hasAcceptEncoding_ = true;
    return;
  }
  requestHeaders_.emplace_back(std::move(name), std::move(value));
}

// The trailing ';' tells Start to pass the name on as it is.
void WebRequest::SetEmptyRequestHeader(std::string name) { requestHeaders_.emplace_back(std::move(name) + ";", ""); }

void WebRequest::Send() {
  if (state_ != State::Initial) {
    // The query and fragment are cut off to keep their contents out of the log.
    Debug::LogError("WebRequest: " + url_.substr(0, url_.find_first_of("?#")) + " was sent already");
    return;
  }
  WebRequestService::Current().Queue(shared_from_this());
}

void WebRequest::Abort() {
  // Cleared even when the request is done, so a finished handler that is still waiting will not
  // run.
  onFinished_ = nullptr;
  onProgress_ = nullptr;
  onData_ = nullptr;
  if (isDone()) return;
  if (WebRequestService* s = WebRequestService::Existing()) s->Abort(this);
  // Also covers a request that was never sent. For one inside curl, this is the state its
  // callbacks check to refuse more data.
  state_ = State::Aborted;
}

// Returns the first match, ignoring case; a missing header and an empty one both give an empty
// string.
std::string WebRequest::GetResponseHeader(std::string_view name) const {
  for (const auto& [n, v] : headers_)
    if (EqualsIgnoreAsciiCase(n, name)) return v;
  return {};
}

// Read at each time-out check, so running transfers without limits of their own follow the change
// too.
void WebRequest::SetDefaultTimeouts(double connectSeconds, double stallSeconds) {
  gConnectTimeout = connectSeconds;
  gStallTimeout = stallSeconds;
}
double WebRequest::DefaultConnectTimeout() { return gConnectTimeout; }
double WebRequest::DefaultStallTimeout() { return gStallTimeout; }
// Applies when pending requests are started; transfers already running are not stopped. 0 or less
// means no limit.
void WebRequest::SetMaxConnectionsPerServer(int connections) { gMaxPerServer = connections; }
void WebRequest::SetTlsSessionCacheTimeout(int seconds) { gTlsSessionCacheSeconds = seconds; }
int WebRequest::TlsSessionCacheTimeout() { return static_cast<int>(gTlsSessionCacheSeconds); }
void WebRequest::SetExtraTrustedCa(std::string pemFile) { gExtraCa = std::move(pemFile); }
bool WebRequest::StartsWithHttps(std::string_view url) { return EqualsIgnoreAsciiCase(url.substr(0, 6), "https:"); }
// Counts queued and running requests, not those waiting for their finished handler.
size_t WebRequest::ActiveCount() {
  const WebRequestService* s = WebRequestService::Existing();
  return s ? s->Count() : 0;
}

}  // namespace Engine
