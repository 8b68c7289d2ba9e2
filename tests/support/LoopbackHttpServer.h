#pragma once
// A real HTTP (or HTTPS, with a fresh self-signed certificate) server on 127.0.0.1, run on
// its own thread for the length of a test. Handlers run on the server's threads.
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace TestSupport {

class LoopbackHttpServer {
 public:
  using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

  // `tls`: serve HTTPS with a self-signed certificate no client trusts.
  explicit LoopbackHttpServer(bool tls = false);
  // HTTPS with the given certificate and key (PEM files), e.g. of TestCertificates.
  LoopbackHttpServer(const std::string& certificateFile, const std::string& keyFile);
  ~LoopbackHttpServer();
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  // Answers with "Connection: close" unless keep-alive is asked for, so that a server never
  // waits for idle client connections when it stops.
  void SetKeepAlive(bool keepAlive) { keepAlive_ = keepAlive; }
  // Register before Start.
  void Get(const std::string& pattern, Handler handler);
  void Post(const std::string& pattern, Handler handler);
  void Start();
  int port() const { return port_; }
  // "http://127.0.0.1:<port>" + path.
  std::string Url(const std::string& path) const;

  // Handlers that stall wait here until Release (or the server's end).
  void WaitForRelease();
  void Release();
  // Releases stalled handlers and waits until every handler has returned; later requests are
  // refused. An owner whose handlers use its own members calls this first in its destructor.
  void Stop();

  std::atomic<int> hits{0};

 private:
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;
  bool tls_;
  bool keepAlive_ = false;
  std::atomic<bool> listenDone_{false};
  std::string certDir_;
  std::mutex mutex_;
  std::condition_variable cv_;
  bool released_ = false;
};

// A TCP listener on 127.0.0.1 that accepts connections and closes them at once, without a reply.
class ClosingTcpServer {
 public:
  ClosingTcpServer();
  ~ClosingTcpServer();
  int port() const { return port_; }
  int accepted() const { return accepted_.load(); }

 private:
  int fd_ = -1;
  int port_ = 0;
  std::atomic<int> accepted_{0};
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// Limits the size of files this process may write (as a full disk would); writes past the limit
// fail. Restores the old limit on destruction.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(long long bytes);
  ~FileSizeLimit();

 private:
  unsigned long long oldSoft_ = 0;
  unsigned long long oldHard_ = 0;
  void (*oldHandler_)(int) = nullptr;
};

}  // namespace TestSupport
