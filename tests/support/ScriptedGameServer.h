#pragma once
// A game server on 127.0.0.1 (an ephemeral port) that tests script: it records every
// NUL-ended message it receives, answers a message starting with a scripted prefix with the
// scripted bytes (sent as given: the test writes the NULs, or leaves them out), sends raw bytes
// on request (several calls make several writes), stays silent otherwise, and closes the client
// on request. In TLS mode it serves the certificate and key files it is given. One client at a
// time; a new one replaces the last. It stops at the latest in its destructor.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

class ScriptedGameServer {
 public:
  using Ms = std::chrono::milliseconds;
  struct TlsFiles {
    std::string certificate;
    std::string key;
  };

  explicit ScriptedGameServer(std::optional<TlsFiles> tls = std::nullopt);
  // Listens on another loopback address (host order, e.g. 0x7F000002 for 127.0.0.2) and a given
  // port (0: an ephemeral one), so two servers can share a port as two game-server nodes.
  ScriptedGameServer(std::optional<TlsFiles> tls, uint32_t loopbackAddress, uint16_t port);
  ~ScriptedGameServer();
  ScriptedGameServer(const ScriptedGameServer&) = delete;
  ScriptedGameServer& operator=(const ScriptedGameServer&) = delete;

  uint16_t port() const { return port_; }
  // A received message starting with `prefix` is answered with `bytes` (first match, each time).
  void Answer(std::string prefix, std::string bytes);
  // Bytes written to the client as one write, in call order.
  void Send(std::string bytes);
  void CloseClient();
  // Messages received so far, without their NUL.
  std::vector<std::string> Frames() const;
  bool WaitForFrames(size_t n, Ms timeout = std::chrono::seconds(5)) const;
  // Clients accepted so far (TLS: the handshake done).
  size_t Accepted() const { return accepted_.load(); }
  void Stop();

 private:
  void Loop();
  bool Serve(int fd);

  int listenFd_ = -1;
  uint16_t port_ = 0;
  void* ctx_ = nullptr;  // SSL_CTX
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::atomic<size_t> accepted_{0};
  mutable std::mutex mutex_;
  std::vector<std::pair<std::string, std::string>> answers_;
  std::deque<std::string> outbox_;
  bool closeClient_ = false;
  std::vector<std::string> frames_;
};

// A test CA and a server certificate for one DNS name signed by it, made with the openssl tool
// in a fresh temporary folder (removed by the destructor).
class TestCertificates {
 public:
  // `signedByCa` false: the server certificate is self-signed.
  explicit TestCertificates(const std::string& dnsName, bool signedByCa = true);
  ~TestCertificates();
  bool ok() const { return ok_; }
  std::string caFile() const { return dir_ + "/ca.crt"; }
  ScriptedGameServer::TlsFiles server() const { return {dir_ + "/server.crt", dir_ + "/server.key"}; }

 private:
  std::string dir_;
  bool ok_ = false;
};
