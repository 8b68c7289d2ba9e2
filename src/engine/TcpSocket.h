#pragma once
// One TCP connection, optionally under TLS, advanced once per frame by the frame loop (a frame
// service): nothing blocks the main thread and every handler runs on it.
//
// Connect resolves the host on a worker thread (the last address of the list is dialled), then
// connects without blocking. A connection not made within the connect time-out (runtime clock,
// setting of the service) fails. With TLS the handshake runs on the main thread; the chain and the
// host name are always verified against the system's trusted roots, plus one extra CA file when
// the service names one. Once open, each frame reads 4096-byte blocks until none is left and
// writes the queued bytes in order. Close shuts the connection down both ways. The attempt, and
// once open the read awaited after a send (at most 0.25 s), hold a clock that waits for I/O.
//
// Handlers: OnConnected(true, "") once open, or OnConnected(false, error) when the attempt
// fails; OnData for every block read; OnClosed(reason) when an open connection ends by the peer
// or an error (never after Close). An exception thrown by a handler is logged.
// The first socket makes the process ignore SIGPIPE (a write to a closed peer is an error).
// Threads: main thread only, but for the resolver worker. Close (and the socket's end) never waits
// for a look-up in progress: its worker is handed to the service and joined when the runtime ends.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/IoWait.h"

namespace Engine {

class TcpSocket : public std::enable_shared_from_this<TcpSocket> {
 public:
  enum class State { Idle, Resolving, Connecting, Handshaking, Open, Closed };

  using ConnectedHandler = std::function<void(bool ok, const std::string& error)>;
  using DataHandler = std::function<void(const char* data, size_t size)>;
  using ClosedHandler = std::function<void(const std::string& reason)>;
  // Resolves a host to its addresses in numeric text form; empty with `error` set on failure.
  // Runs on the worker thread.
  using Resolver = std::function<std::vector<std::string>(const std::string& host, std::string& error)>;

  static std::shared_ptr<TcpSocket> Create();
  ~TcpSocket();
  TcpSocket(const TcpSocket&) = delete;
  TcpSocket& operator=(const TcpSocket&) = delete;

  void OnConnected(ConnectedHandler handler) { onConnected_ = std::move(handler); }
  void OnData(DataHandler handler) { onData_ = std::move(handler); }
  void OnClosed(ClosedHandler handler) { onClosed_ = std::move(handler); }

  // Starts an attempt; `tlsHost` non-empty turns TLS on and names the host to verify. Ignored
  // unless Idle or Closed.
  void Connect(const std::string& host, int32_t port, const std::string& tlsHost = {});
  // Queues bytes for the open connection; false (nothing queued) when it is not open.
  bool Send(std::string bytes);
  // Ends the connection or the attempt; no handler runs after it.
  void Close();
  State state() const { return state_; }
  bool IsOpen() const { return state_ == State::Open; }
  // Bytes queued and not yet written.
  size_t PendingWrite() const;

  // Service settings (main thread).
  static void SetConnectTimeout(double seconds);
  static double ConnectTimeout();
  // One more trusted CA (PEM file); empty: the system's roots only.
  static void SetExtraTrustedCa(std::string pemFile);
  // Replaces the system resolver (tests); nullptr restores it.
  static void SetResolver(Resolver resolver);

  // Advances the socket (called by the service each frame; tests may call it directly).
  void Pump();

 private:
  struct Tls;
  struct Lookup;
  TcpSocket();
  void StartConnect(const std::string& address);
  void PumpConnecting();
  void PumpHandshake();
  void PumpOpen();
  bool ReadAll();
  bool WriteAll();
  void Fail(const std::string& error);
  void Lost(const std::string& reason);
  void Release();
  void JoinLookup();

  State state_ = State::Idle;
  int fd_ = -1;
  int32_t port_ = 0;
  std::string tlsHost_;
  double deadline_ = 0;
  std::unique_ptr<Tls> tls_;
  std::shared_ptr<Lookup> lookup_;
  // I/O a waiting clock holds for: the attempt, then a read awaited after each send (capped short,
  // since not every message is answered).
  IoWait::Ticket io_;
  std::string out_;
  size_t outStart_ = 0;
  std::vector<char> readBuffer_;
  ConnectedHandler onConnected_;
  DataHandler onData_;
  ClosedHandler onClosed_;
};

}  // namespace Engine
