#pragma once
// A loopback HTTP/1.1 server on 127.0.0.1 that misbehaves on request: it answers slowly, stalls
// in the middle of a body, closes early, declares a wrong Content-Length, sends garbage or any
// status. Each request takes the next scripted reply (then the route's reply, then the default
// one). Every connection is answered once and closed. The server stops by itself after its
// lifetime, and at the latest in its destructor; a stalled reply never outlives the server.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

class FaultHttpServer {
 public:
  using Ms = std::chrono::milliseconds;

  enum class Fault {
    None,         // the reply as given
    Stall,        // headers and the first `faultAfter` body bytes, then silence until the client
                  // gives up or the server stops
    CloseEarly,   // headers and the first `faultAfter` body bytes, then the connection is closed
    WrongLength,  // Content-Length says `declaredLength`; the whole body is sent, then close
    Garbage,      // `body` is sent raw in place of a response, then close
    Drop,         // the connection is closed without a byte
  };

  struct Reply {
    int status = 200;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;  // added to Content-Length
    Fault fault = Fault::None;
    size_t faultAfter = 0;
    int64_t declaredLength = -1;
    Ms delay{0};          // before the status line
    size_t chunkSize = 0;  // with chunkDelay: body written this many bytes at a time
    Ms chunkDelay{0};

    static Reply Ok(std::string body) { return Reply{.body = std::move(body)}; }
    static Reply Status(int status, std::string body = {}) { return Reply{.status = status, .body = std::move(body)}; }
  };

  struct Request {
    std::string method;
    std::string path;  // with the query
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    std::string Header(const std::string& name) const;  // case-insensitive; empty when absent
  };

  explicit FaultHttpServer(Ms lifetime = std::chrono::seconds(30));
  ~FaultHttpServer();
  FaultHttpServer(const FaultHttpServer&) = delete;
  FaultHttpServer& operator=(const FaultHttpServer&) = delete;

  uint16_t port() const { return port_; }
  // "http://127.0.0.1:<port><path>".
  std::string Url(const std::string& path = "/") const;

  // Replies taken in order by the next requests, whatever their path.
  void Script(Reply reply);
  // The reply for a path (without the query) once the script is used up.
  void Route(const std::string& path, Reply reply);
  // The reply for everything else (404 until set).
  void SetDefault(Reply reply);

  // Requests fully read so far, in arrival order.
  std::vector<Request> Requests() const;
  size_t RequestCount() const;
  // Waits (bounded) until `n` requests have arrived.
  bool WaitForRequests(size_t n, Ms timeout = std::chrono::seconds(5)) const;

  // Closes the listener and every connection, and joins the threads. Idempotent.
  void Stop();
  bool Stopped() const { return stopping_.load(); }

 private:
  void AcceptLoop();
  void Serve(int fd);
  Reply Choose(const Request& request);
  bool SendAll(int fd, const char* data, size_t size);
  // Sleeps up to `d`; false when the server is stopping.
  bool Pause(Ms d);

  int listenFd_ = -1;
  uint16_t port_ = 0;
  std::chrono::steady_clock::time_point deadline_;
  std::atomic<bool> stopping_{false};
  std::thread acceptor_;

  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  std::deque<Reply> script_;
  std::map<std::string, Reply> routes_;
  Reply default_ = Reply::Status(404, "not found");
  std::vector<Request> requests_;
  std::vector<std::thread> workers_;
  std::vector<int> open_;
};
