/*
 * Runs small servers on background threads and lowers the process's file-size limit, so that tests
 * meet real network and disk failures. For the HTTP server, handlers are registered first, then
 * Start binds a port and gives the listening loop to a thread; Stop wakes stalled handlers before
 * it ends that loop and joins. The hit counter is atomic and the release flag sits under a mutex,
 * since handlers and the test thread share both.
 */
#include "support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

namespace TestSupport {
namespace {

// Writes a self-signed certificate and key for 127.0.0.1 into `dir`.
void MakeCertificate(const std::string& dir) {
  EVP_PKEY* key = EVP_EC_gen("P-256");
  X509* cert = X509_new();
  // The version field counts from zero: 2 means X.509 v3.
  X509_set_version(cert, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
  X509_gmtime_adj(X509_getm_notBefore(cert), -60);
  X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
  X509_set_pubkey(cert, key);
  X509_NAME* name = X509_get_subject_name(cert);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
  // Issuer and subject are the same name and the key signs its own certificate, which makes it
  // self-signed.
  X509_set_issuer_name(cert, name);
  X509_sign(cert, key, EVP_sha256());
  FILE* c = std::fopen((dir + "/cert.pem").c_str(), "w");
  FILE* k = std::fopen((dir + "/key.pem").c_str(), "w");
  if (!c || !k) throw std::runtime_error("cannot write test certificate");
  PEM_write_X509(c, cert);
  PEM_write_PrivateKey(k, key, nullptr, nullptr, 0, nullptr, nullptr);
  std::fclose(c);
  std::fclose(k);
  X509_free(cert);
  EVP_PKEY_free(key);
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer(bool tls) : tls_(tls) {
  if (tls) {
    // mkdtemp overwrites the X's in place, so this has to be a writable array, not a pointer to a
    // literal.
    char pattern[] = "/tmp/kvrt-cert-XXXXXX";
    if (!mkdtemp(pattern)) throw std::runtime_error("mkdtemp failed");
    certDir_ = pattern;
    MakeCertificate(certDir_);
    server_ = std::make_unique<httplib::SSLServer>((certDir_ + "/cert.pem").c_str(), (certDir_ + "/key.pem").c_str());
  } else {
    server_ = std::make_unique<httplib::Server>();
  }
}

// certDir_ stays empty here, so the destructor leaves the caller's files alone.
LoopbackHttpServer::LoopbackHttpServer(const std::string& certificateFile, const std::string& keyFile)
    : server_(std::make_unique<httplib::SSLServer>(certificateFile.c_str(), keyFile.c_str())), tls_(true) {}

LoopbackHttpServer::~LoopbackHttpServer() {
  Stop();
  if (!certDir_.empty()) std::filesystem::remove_all(certDir_);
}

void LoopbackHttpServer::Stop() {
  // Must come first: a handler still in WaitForRelease would hold up the join below for up to 30
  // seconds.
  Release();
  // stop() does nothing until the listening thread has marked itself running: repeat it.
  for (int i = 0; i < 500 && thread_.joinable() && !listenDone_; ++i) {
    server_->stop();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // The listening thread ends after the worker threads, so no handler runs past this join.
  if (thread_.joinable()) thread_.join();
}

void LoopbackHttpServer::Get(const std::string& pattern, Handler handler) {
  server_->Get(pattern, [this, handler](const httplib::Request& req, httplib::Response& res) {
    // Counted before the handler runs, so a test can see a request that is still stalled inside
    // it.
    ++hits;
    handler(req, res);
    if (!keepAlive_) res.set_header("Connection", "close");
  });
}

void LoopbackHttpServer::Post(const std::string& pattern, Handler handler) {
  server_->Post(pattern, [this, handler](const httplib::Request& req, httplib::Response& res) {
    ++hits;
    handler(req, res);
    if (!keepAlive_) res.set_header("Connection", "close");
  });
}

void LoopbackHttpServer::Start() {
  // Binding happens on the caller's thread, so port() and Url() are valid as soon as Start
  // returns.
  port_ = server_->bind_to_any_port("127.0.0.1");
  if (port_ <= 0) throw std::runtime_error("cannot bind a loopback port");
  thread_ = std::thread([this] {
    server_->listen_after_bind();
    listenDone_ = true;
  });
}

std::string LoopbackHttpServer::Url(const std::string& path) const {
  return std::string(tls_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) + path;
}

void LoopbackHttpServer::WaitForRelease() {
  std::unique_lock lock(mutex_);
  // The predicate covers a Release that came before the wait. released_ is not set back, so later
  // calls return at once.
  cv_.wait_for(lock, std::chrono::seconds(30), [this] { return released_; });
}

void LoopbackHttpServer::Release() {
  {
    std::lock_guard lock(mutex_);
    released_ = true;
  }
  cv_.notify_all();
}

ClosingTcpServer::ClosingTcpServer() {
  fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the kernel pick a free port; getsockname reads it back below.
  addr.sin_port = 0;
  if (::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd_, 16) != 0)
    throw std::runtime_error("cannot listen on loopback");
  socklen_t len = sizeof addr;
  ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
  port_ = ntohs(addr.sin_port);
  thread_ = std::thread([this] {
    while (!stop_) {
      pollfd p{fd_, POLLIN, 0};
      // The 50 ms time-out bounds how long the destructor waits for the loop to see stop_.
      if (::poll(&p, 1, 50) <= 0) continue;
      const int c = ::accept(fd_, nullptr, nullptr);
      if (c >= 0) {
        ++accepted_;
        ::close(c);
      }
    }
  });
}

ClosingTcpServer::~ClosingTcpServer() {
  stop_ = true;
  thread_.join();
  ::close(fd_);
}

FileSizeLimit::FileSizeLimit(long long bytes) {
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  oldSoft_ = old.rlim_cur;
  oldHard_ = old.rlim_max;
  oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);  // writes fail with EFBIG instead of a signal
  // The hard limit keeps its value: an unprivileged process could not raise it again afterwards.
  rlimit lim{static_cast<rlim_t>(bytes), old.rlim_max};
  setrlimit(RLIMIT_FSIZE, &lim);
}

FileSizeLimit::~FileSizeLimit() {
  rlimit old{static_cast<rlim_t>(oldSoft_), static_cast<rlim_t>(oldHard_)};
  // The limit goes back before the signal handler, so no write meets the low limit with SIGXFSZ at
  // its default, which ends the process.
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler_);
}

}  // namespace TestSupport
