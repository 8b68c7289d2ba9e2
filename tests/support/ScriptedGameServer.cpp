/*
 * Speaks a NUL-framed protocol over plain TCP or TLS from one background thread, while tests drive
 * it through state under one mutex. The constructor listens and starts Loop, which accepts a
 * client and stays in Serve until that client leaves, is closed or the server stops. Serve writes
 * the queued bytes, reads what arrives, cuts it into frames, records each and writes the first
 * matching answer. TestCertificates makes the PEM files for TLS mode by running the openssl tool.
 */
#include "support/ScriptedGameServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <random>

namespace {

// Poll time-out: the longest an idle pass waits before it looks at stop_ and the outbox again.
constexpr int kServerTickMs = 5;

}  // namespace

ScriptedGameServer::ScriptedGameServer(std::optional<TlsFiles> tls) : ScriptedGameServer(std::move(tls), INADDR_LOOPBACK, 0) {}

ScriptedGameServer::ScriptedGameServer(std::optional<TlsFiles> tls, uint32_t loopbackAddress, uint16_t port) {
  if (tls) {
    SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
    SSL_CTX_use_certificate_chain_file(ctx, tls->certificate.c_str());
    SSL_CTX_use_PrivateKey_file(ctx, tls->key.c_str(), SSL_FILETYPE_PEM);
    ctx_ = ctx;
  }
  listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(loopbackAddress);
  addr.sin_port = htons(port);
  ::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  ::listen(listenFd_, 8);
  socklen_t len = sizeof addr;
  ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
  port_ = ntohs(addr.sin_port);
  // Started last, because Loop reads listenFd_ and ctx_ without a lock.
  thread_ = std::thread([this] { Loop(); });
}

ScriptedGameServer::~ScriptedGameServer() {
  Stop();
  if (ctx_) SSL_CTX_free(static_cast<SSL_CTX*>(ctx_));
}

void ScriptedGameServer::Stop() {
  stop_ = true;
  // The thread polls listenFd_, so it is joined before the descriptor is closed. Both checks let
  // the destructor call Stop again after a test has.
  if (thread_.joinable()) thread_.join();
  if (listenFd_ >= 0) ::close(listenFd_);
  listenFd_ = -1;
}

void ScriptedGameServer::Answer(std::string prefix, std::string bytes) {
  std::lock_guard lock(mutex_);
  // Order matters, as the first match wins: with "ab" registered before "abc", the message "abcd"
  // gets the answer of "ab".
  answers_.emplace_back(std::move(prefix), std::move(bytes));
}

void ScriptedGameServer::Send(std::string bytes) {
  std::lock_guard lock(mutex_);
  // The outbox is not tied to a client: bytes queued while none is connected go to the next one.
  outbox_.push_back(std::move(bytes));
}

void ScriptedGameServer::CloseClient() {
  std::lock_guard lock(mutex_);
  closeClient_ = true;
}

std::vector<std::string> ScriptedGameServer::Frames() const {
  std::lock_guard lock(mutex_);
  return frames_;
}

bool ScriptedGameServer::WaitForFrames(size_t n, Ms timeout) const {
  const auto until = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < until) {
    {
      std::lock_guard lock(mutex_);
      // Counts frames since construction, over all clients. The lock is dropped before the sleep
      // so that the server thread can add more.
      if (frames_.size() >= n) return true;
    }
    std::this_thread::sleep_for(Ms(2));
  }
  return false;
}

void ScriptedGameServer::Loop() {
  while (!stop_) {
    pollfd p{listenFd_, POLLIN, 0};
    if (::poll(&p, 1, kServerTickMs) <= 0) continue;
    const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    {
      std::lock_guard lock(mutex_);
      // A close asked for while no client was connected does not carry over to this one.
      closeClient_ = false;
    }
    Serve(fd);
    ::close(fd);
  }
}

bool ScriptedGameServer::Serve(int fd) {
  SSL* ssl = nullptr;
  if (ctx_) {
    ssl = SSL_new(static_cast<SSL_CTX*>(ctx_));
    SSL_set_fd(ssl, fd);
    if (SSL_accept(ssl) != 1) {
      // The OpenSSL error queue belongs to the thread, so a failed handshake is cleared before the
      // next client uses it. Such a client does not count as accepted.
      ERR_clear_error();
      SSL_free(ssl);
      return false;
    }
  }
  ++accepted_;
  // Repeats until all bytes are taken, since a send may accept just a part. On a plain socket
  // MSG_NOSIGNAL turns a vanished peer into an error instead of SIGPIPE.
  auto write = [&](const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
      const long n = ssl ? SSL_write(ssl, bytes.data() + done, static_cast<int>(bytes.size() - done))
                         : ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
      if (n <= 0) return false;
      done += static_cast<size_t>(n);
    }
    return true;
  };
  std::string pending;
  bool open = true;
  while (open && !stop_) {
    std::deque<std::string> out;
    bool close = false;
    {
      std::lock_guard lock(mutex_);
      // Takes the whole queue at once, so the writes below run without the lock and tests can go
      // on queueing.
      out.swap(outbox_);
      close = closeClient_;
    }
    for (const std::string& bytes : out) open = open && write(bytes);
    // Checked after the writes: a Send followed by CloseClient still delivers its bytes first.
    if (close) break;
    pollfd p{fd, POLLIN, 0};
    // OpenSSL may already hold decrypted bytes while the socket itself is quiet; polling then
    // would delay them.
    if (!(ssl && SSL_pending(ssl) > 0) && ::poll(&p, 1, kServerTickMs) <= 0) continue;
    char buf[4096];
    const long got = ssl ? SSL_read(ssl, buf, sizeof buf) : ::recv(fd, buf, sizeof buf, 0);
    if (got <= 0) break;
    pending.append(buf, static_cast<size_t>(got));
    size_t nul;
    // One read may hold several frames or a part of one: "ab\0cd" yields "ab" and keeps "cd" until
    // its NUL arrives.
    while ((nul = pending.find('\0')) != std::string::npos) {
      std::string frame = pending.substr(0, nul);
      pending.erase(0, nul + 1);
      std::string answer;
      {
        std::lock_guard lock(mutex_);
        frames_.push_back(frame);
        for (const auto& [prefix, bytes] : answers_)
          if (frame.compare(0, prefix.size(), prefix) == 0) {
            answer = bytes;
            break;
          }
      }
      // Written after the lock is released. A scripted answer of no bytes counts as silence.
      if (!answer.empty()) open = open && write(answer);
    }
  }
  if (ssl) {
    SSL_shutdown(ssl);
    SSL_free(ssl);
  }
  ::shutdown(fd, SHUT_RDWR);
  return true;
}

TestCertificates::TestCertificates(const std::string& dnsName, bool signedByCa) {
  std::mt19937_64 random(std::random_device{}());
  // The random number keeps test processes that run at the same time out of each other's folder.
  dir_ = (std::filesystem::temp_directory_path() / ("kvrt-certs-" + std::to_string(random()))).string();
  std::filesystem::create_directories(dir_);
  const std::string d = "'" + dir_ + "'";
  const std::string quiet = " >/dev/null 2>&1";
  std::string script =
      "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -keyout " + d + "/ca.key -out " + d +
      "/ca.crt -days 2 -subj /CN=KvrtTestCA -addext basicConstraints=critical,CA:TRUE" + quiet;
  if (signedByCa) {
    // The request carries no subjectAltName; the DNS name that clients check is added from ext.cnf
    // when the CA signs.
    script += " && openssl req -new -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -keyout " + d +
              "/server.key -out " + d + "/server.csr -subj /CN=" + dnsName + quiet +
              " && printf 'subjectAltName=DNS:" + dnsName + "\\n' > " + d + "/ext.cnf" + " && openssl x509 -req -in " +
              d + "/server.csr -CA " + d + "/ca.crt -CAkey " + d + "/ca.key -CAcreateserial -days 2 -out " + d +
              "/server.crt -extfile " + d + "/ext.cnf" + quiet;
  } else {
    // The CA file exists in this case too but did not sign the server certificate, so verifying
    // against caFile() fails.
    script += " && openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -keyout " + d +
              "/server.key -out " + d + "/server.crt -days 2 -subj /CN=" + dnsName +
              " -addext subjectAltName=DNS:" + dnsName + quiet;
  }
  // The steps are chained with &&, so this is true only when each of them succeeded.
  ok_ = std::system(script.c_str()) == 0;
}

TestCertificates::~TestCertificates() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(dir_, ignored);
}
