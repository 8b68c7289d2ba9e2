/*
 * Runs each socket as a state machine: Connect starts a look-up, and Pump carries the attempt
 * through connecting, the optional handshake and the open exchange, taking several steps in one
 * call when nothing has to be waited for. A shared service holds the sockets weakly and pumps the
 * live ones each frame. A failing or lost socket releases its resources and becomes Closed before
 * its handler runs, so the handler may call Connect at once. Code that has just run a handler must
 * therefore check state_ again before using fd_ or tls_.
 */
#include "engine/TcpSocket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/Log.h"
#include "engine/RuntimeService.h"
#include "engine/Time.h"

namespace Engine {

namespace {

constexpr size_t kReadBlock = 4096;
// How long a read awaited after a send holds a clock that waits for I/O (real seconds).
constexpr double kAwaitedReadHold = 0.25;
// Read once by each Connect to fix its deadline, so a change leaves attempts already under way
// alone.
double gConnectTimeout = 20.0;
std::string gExtraCa;
TcpSocket::Resolver gResolver;

// The default resolver. It runs on the worker thread, so it touches no socket and reports through
// its result and `error` alone.
std::vector<std::string> SystemResolve(const std::string& host, std::string& error) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  // Without a socket type, getaddrinfo lists the same address once for each type.
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  const int rc = getaddrinfo(host.c_str(), nullptr, &hints, &found);
  std::vector<std::string> out;
  if (rc != 0) {
    error = gai_strerror(rc);
    return out;
  }
  for (addrinfo* a = found; a; a = a->ai_next) {
    char text[INET6_ADDRSTRLEN] = {};
    const void* addr = a->ai_family == AF_INET
                           ? static_cast<const void*>(&reinterpret_cast<const sockaddr_in*>(a->ai_addr)->sin_addr)
                           : static_cast<const void*>(&reinterpret_cast<const sockaddr_in6*>(a->ai_addr)->sin6_addr);
    if ((a->ai_family == AF_INET || a->ai_family == AF_INET6) && inet_ntop(a->ai_family, addr, text, sizeof text))
      out.emplace_back(text);
  }
  freeaddrinfo(found);
  if (out.empty()) error = "no address for " + host;
  return out;
}

// Reports the oldest queued OpenSSL error and then empties the queue, so that leftovers cannot be
// taken for the cause of a later failure.
std::string SslErrorText() {
  const unsigned long code = ERR_get_error();
  if (code == 0) return "TLS error";
  char text[256] = {};
  ERR_error_string_n(code, text, sizeof text);
  ERR_clear_error();
  return text;
}

// Stops a handler's exception here; let through, it would leave OnFrame and skip the sockets still
// to be pumped in that frame.
template <class Fn>
void Guarded(Fn&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    Debug::LogError(std::string("Socket handler failed: ") + e.what());
  } catch (...) {
    Debug::LogError("Socket handler failed");
  }
}

class TcpSocketService : public RuntimeService<TcpSocketService> {
 public:
  ~TcpSocketService() override {
    for (std::thread& t : retired_)
      if (t.joinable()) t.join();
  }
  void Add(const std::shared_ptr<TcpSocket>& socket) { sockets_.push_back(socket); }
  // A resolver worker whose answer came too late: joined when the runtime ends.
  void Retire(std::thread worker) { retired_.push_back(std::move(worker)); }
  // A socket created by a handler is added to sockets_, not to the copy, so the service first
  // pumps it on the next frame.
  void OnFrame() override {
    // Pumping may run handlers that open new sockets: walk a copy.
    std::vector<std::weak_ptr<TcpSocket>> now = sockets_;
    for (auto& weak : now)
      if (auto socket = weak.lock()) socket->Pump();
    std::erase_if(sockets_, [](const std::weak_ptr<TcpSocket>& w) { return w.expired(); });
  }

 private:
  std::vector<std::weak_ptr<TcpSocket>> sockets_;
  std::vector<std::thread> retired_;
};

}  // namespace

// Either pointer can be null when set-up stopped half-way, hence the checks before freeing.
struct TcpSocket::Tls {
  SSL_CTX* ctx = nullptr;
  SSL* ssl = nullptr;
  ~Tls() {
    if (ssl) SSL_free(ssl);
    if (ctx) SSL_CTX_free(ctx);
  }
};

// Shared by the socket and its worker: the worker's own reference keeps it alive after the socket
// has forgotten it. The thread must be joined, moved out or detached before this is destroyed,
// since destroying a joinable std::thread ends the process.
struct TcpSocket::Lookup {
  std::thread worker;
  std::mutex mutex;
  // Set last, under the mutex. Once it is seen true the worker writes nothing more, so the results
  // can be taken without the lock.
  bool done = false;
  std::vector<std::string> addresses;
  std::string error;
};

// The service keeps only a weak reference, so the caller must hold the returned pointer or the
// socket ends at once.
std::shared_ptr<TcpSocket> TcpSocket::Create() {
  // TLS writes go through write(2), which raises SIGPIPE on a closed peer: the error is enough.
  static std::once_flag once;
  std::call_once(once, [] { std::signal(SIGPIPE, SIG_IGN); });
  std::shared_ptr<TcpSocket> socket(new TcpSocket());
  TcpSocketService::Get().Add(socket);
  return socket;
}

TcpSocket::TcpSocket() = default;

TcpSocket::~TcpSocket() {
  JoinLookup();
  Release();
}

void TcpSocket::SetConnectTimeout(double seconds) { gConnectTimeout = seconds; }
double TcpSocket::ConnectTimeout() { return gConnectTimeout; }
void TcpSocket::SetExtraTrustedCa(std::string pemFile) { gExtraCa = std::move(pemFile); }
void TcpSocket::SetResolver(Resolver resolver) { gResolver = std::move(resolver); }

size_t TcpSocket::PendingWrite() const { return out_.size() - outStart_; }

// Everything left from an earlier connection is dropped first, including unsent bytes, which would
// otherwise go out on the new one. If the thread cannot start, OnConnected(false, ...) runs before
// this call returns.
void TcpSocket::Connect(const std::string& host, int32_t port, const std::string& tlsHost) {
  if (state_ != State::Idle && state_ != State::Closed) return;
  JoinLookup();
  Release();
  port_ = port;
  tlsHost_ = tlsHost;
  out_.clear();
  outStart_ = 0;
  // One deadline covers look-up, connect and handshake together: with 20 s, a look-up of 5 s
  // leaves 15 s for the other two.
  deadline_ = Time::realtimeSinceStartupAsDouble() + gConnectTimeout;
  state_ = State::Resolving;
  io_ = IoWait::Begin();
  lookup_ = std::make_shared<Lookup>();
  // Copied on the main thread, so the worker never reads the global while SetResolver replaces it.
  Resolver resolver = gResolver ? gResolver : Resolver(SystemResolve);
  std::shared_ptr<Lookup> lookup = lookup_;
  try {
    lookup->worker = std::thread([lookup, resolver, host] {
      std::string error;
      std::vector<std::string> addresses;
      try {
        addresses = resolver(host, error);
      } catch (const std::exception& e) {
        error = e.what();
      }
      std::lock_guard lock(lookup->mutex);
      lookup->addresses = std::move(addresses);
      lookup->error = std::move(error);
      lookup->done = true;
    });
  } catch (const std::exception& e) {
    lookup_.reset();
    Fail(std::string("cannot start the resolver: ") + e.what());
  }
}

// Only queues; the writing is done by WriteAll during Pump. An empty queue takes over the string
// instead of copying it.
bool TcpSocket::Send(std::string bytes) {
  if (state_ != State::Open) return false;
  io_ = IoWait::Begin(kAwaitedReadHold);
  if (outStart_ == out_.size()) {
    out_ = std::move(bytes);
    outStart_ = 0;
  } else {
    out_ += bytes;
  }
  return true;
}

// Sets Closed directly rather than through Lost, which is why OnClosed does not run. Bytes still
// queued are not flushed.
void TcpSocket::Close() {
  JoinLookup();
  if (fd_ >= 0 && state_ == State::Open) {
    // Sends the TLS closing alert without waiting for the peer's own. It is limited to Open
    // because it must not be called during a handshake.
    if (tls_ && tls_->ssl) SSL_shutdown(tls_->ssl);
    shutdown(fd_, SHUT_RDWR);
  }
  Release();
  state_ = State::Closed;
}

// Leaves lookup_ empty and its thread no longer joinable. A finished worker is joined here, which
// takes next to no time.
void TcpSocket::JoinLookup() {
  if (!lookup_) return;
  bool done = false;
  {
    std::lock_guard lock(lookup_->mutex);
    done = lookup_->done;
  }
  // A worker still resolving is never waited for: it finishes on its own (its answer is
  // forgotten) and is joined when the runtime ends.
  if (lookup_->worker.joinable()) {
    if (done) lookup_->worker.join();
    else if (TcpSocketService* service = TcpSocketService::Existing()) service->Retire(std::move(lookup_->worker));
    else lookup_->worker.detach();
  }
  lookup_.reset();
}

// Can be repeated: a second call finds no TLS state and fd_ at -1. TLS goes first because it still
// refers to the descriptor, which SSL_set_fd does not make it own.
void TcpSocket::Release() {
  io_.Release();
  tls_.reset();
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

// The states are tested in order with separate ifs, so one that advances is carried on in the same
// frame. If a failure handler starts a new attempt, the state is Resolving and the remaining tests
// do nothing.
void TcpSocket::Pump() {
  auto keep = shared_from_this();  // a handler may drop the last outside reference
  if (state_ == State::Resolving) {
    bool done = false;
    {
      std::lock_guard lock(lookup_->mutex);
      done = lookup_->done;
    }
    if (!done) {
      if (Time::realtimeSinceStartupAsDouble() >= deadline_) {
        // The worker cannot be stopped: it finishes on its own and its answer is forgotten.
        TcpSocketService::Get().Retire(std::move(lookup_->worker));
        lookup_.reset();
        Fail("Connection timed out");
      }
      return;
    }
    std::vector<std::string> addresses = std::move(lookup_->addresses);
    std::string error = std::move(lookup_->error);
    JoinLookup();
    if (addresses.empty()) return Fail(error.empty() ? "host not found" : error);
    StartConnect(addresses.back());
  }
  if (state_ == State::Connecting) PumpConnecting();
  if (state_ == State::Handshaking) PumpHandshake();
  if (state_ == State::Open) PumpOpen();
}

// Takes numeric addresses only, IPv4 tried before IPv6; a host name fails here.
void TcpSocket::StartConnect(const std::string& address) {
  sockaddr_storage storage{};
  socklen_t length = 0;
  auto* v4 = reinterpret_cast<sockaddr_in*>(&storage);
  auto* v6 = reinterpret_cast<sockaddr_in6*>(&storage);
  const auto netPort = htons(static_cast<uint16_t>(port_));
  if (inet_pton(AF_INET, address.c_str(), &v4->sin_addr) == 1) {
    v4->sin_family = AF_INET;
    v4->sin_port = netPort;
    length = sizeof(sockaddr_in);
  } else if (inet_pton(AF_INET6, address.c_str(), &v6->sin6_addr) == 1) {
    v6->sin6_family = AF_INET6;
    v6->sin6_port = netPort;
    length = sizeof(sockaddr_in6);
  } else {
    return Fail("not an address: " + address);
  }
  fd_ = ::socket(storage.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd_ < 0) return Fail(std::strerror(errno));
  int one = 1;
  setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  // EINPROGRESS is the usual answer of a non-blocking connect. An immediate success takes the same
  // path, and the next poll reports it.
  if (::connect(fd_, reinterpret_cast<sockaddr*>(&storage), length) != 0 && errno != EINPROGRESS)
    return Fail(std::strerror(errno));
  state_ = State::Connecting;
}

// Polls with a zero time-out, so it returns at once.
void TcpSocket::PumpConnecting() {
  pollfd p{fd_, POLLOUT, 0};
  const int ready = ::poll(&p, 1, 0);
  if (ready == 0) {
    if (Time::realtimeSinceStartupAsDouble() >= deadline_) Fail("Connection timed out");
    return;
  }
  int error = 0;
  socklen_t size = sizeof error;
  // A refused connection also makes the socket ready, so readiness alone proves nothing: SO_ERROR
  // holds the real outcome. If poll itself failed, getsockopt is skipped and errno is poll's.
  if (ready < 0 || getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &size) != 0) error = errno;
  if (error != 0) return Fail(std::strerror(error));
  if (tlsHost_.empty()) {
    state_ = State::Open;
    io_.Release();
    Guarded([&] {
      if (onConnected_) onConnected_(true, {});
    });
    return;
  }
  tls_ = std::make_unique<Tls>();
  tls_->ctx = SSL_CTX_new(TLS_client_method());
  if (!tls_->ctx) return Fail(SslErrorText());
  SSL_CTX_set_min_proto_version(tls_->ctx, TLS1_2_VERSION);
  // The context must be set up before SSL_new, which copies its settings into the connection.
  SSL_CTX_set_verify(tls_->ctx, SSL_VERIFY_PEER, nullptr);
  SSL_CTX_set_default_verify_paths(tls_->ctx);
  if (!gExtraCa.empty() && SSL_CTX_load_verify_locations(tls_->ctx, gExtraCa.c_str(), nullptr) != 1)
    return Fail("cannot read the trusted CA " + gExtraCa + ": " + SslErrorText());
  tls_->ssl = SSL_new(tls_->ctx);
  if (!tls_->ssl) return Fail(SslErrorText());
  // A write may take part of the queue, and Send may move the buffer before a blocked write is
  // retried; OpenSSL would reject such a retry without the second mode.
  SSL_set_mode(tls_->ssl, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
  SSL_set_fd(tls_->ssl, fd_);
  SSL_set_tlsext_host_name(tls_->ssl, tlsHost_.c_str());
  // Chain verification alone would accept a valid certificate of another host; this ties it to the
  // expected name. The SNI name set above only tells the server which certificate to offer.
  if (SSL_set1_host(tls_->ssl, tlsHost_.c_str()) != 1) return Fail(SslErrorText());
  SSL_set_connect_state(tls_->ssl);
  state_ = State::Handshaking;
}

void TcpSocket::PumpHandshake() {
  // SSL_get_error also looks at the thread's error queue, so a stale entry would make a mere wait
  // look like a failure.
  ERR_clear_error();
  const int rc = SSL_do_handshake(tls_->ssl);
  if (rc == 1) {
    state_ = State::Open;
    io_.Release();
    Guarded([&] {
      if (onConnected_) onConnected_(true, {});
    });
    return;
  }
  const int why = SSL_get_error(tls_->ssl, rc);
  if (why == SSL_ERROR_WANT_READ || why == SSL_ERROR_WANT_WRITE) {
    if (Time::realtimeSinceStartupAsDouble() >= deadline_) Fail("TLS handshake timed out");
    return;
  }
  // A certificate problem is reported first, being clearer than the general handshake error.
  const long verify = SSL_get_verify_result(tls_->ssl);
  if (verify != X509_V_OK) return Fail(std::string("certificate rejected: ") + X509_verify_cert_error_string(verify));
  Fail("TLS handshake failed: " + SslErrorText());
}

void TcpSocket::PumpOpen() {
  if (!WriteAll()) return;
  if (!ReadAll()) return;
  // Sends what the data handlers queued during ReadAll in this frame instead of the next.
  WriteAll();
}

// Returns true when the socket is open with nothing more to read, and false when it was lost or a
// handler ended it. With 10000 bytes waiting on a plain socket, the handler gets 4096, 4096 and
// 1808.
bool TcpSocket::ReadAll() {
  if (readBuffer_.size() != kReadBlock) readBuffer_.resize(kReadBlock);
  while (state_ == State::Open) {
    ssize_t got = 0;
    if (tls_) {
      ERR_clear_error();
      const int rc = SSL_read(tls_->ssl, readBuffer_.data(), static_cast<int>(kReadBlock));
      if (rc <= 0) {
        const int why = SSL_get_error(tls_->ssl, rc);
        // A TLS read may need to write, and a write to read; either way the call is simply
        // repeated on a later frame.
        if (why == SSL_ERROR_WANT_READ || why == SSL_ERROR_WANT_WRITE) return true;
        Lost(why == SSL_ERROR_ZERO_RETURN ? "closed by the peer" : "TLS read failed: " + SslErrorText());
        return false;
      }
      got = rc;
    } else {
      got = ::recv(fd_, readBuffer_.data(), kReadBlock, 0);
      if (got < 0) {
        if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return true;
        Lost(std::strerror(errno));
        return false;
      }
      if (got == 0) {
        Lost("closed by the peer");
        return false;
      }
    }
    io_.Release();
    Guarded([&] {
      if (onData_) onData_(readBuffer_.data(), static_cast<size_t>(got));
    });
  }
  return false;
}

// Returns true while the connection stays open, even if bytes remain. When 6000 of 10000 bytes are
// taken, outStart_ becomes 6000 and the rest follows without shifting the buffer.
bool TcpSocket::WriteAll() {
  while (state_ == State::Open && outStart_ < out_.size()) {
    const size_t left = out_.size() - outStart_;
    ssize_t sent = 0;
    if (tls_) {
      ERR_clear_error();
      // The cap keeps the length within the int that SSL_write takes.
      const int rc = SSL_write(tls_->ssl, out_.data() + outStart_, static_cast<int>(std::min<size_t>(left, 1 << 20)));
      if (rc <= 0) {
        const int why = SSL_get_error(tls_->ssl, rc);
        if (why == SSL_ERROR_WANT_READ || why == SSL_ERROR_WANT_WRITE) return true;
        Lost("TLS write failed: " + SslErrorText());
        return false;
      }
      sent = rc;
    } else {
      sent = ::send(fd_, out_.data() + outStart_, left, MSG_NOSIGNAL);
      if (sent < 0) {
        if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return true;
        Lost(std::strerror(errno));
        return false;
      }
    }
    outStart_ += static_cast<size_t>(sent);
  }
  if (outStart_ == out_.size()) {
    out_.clear();
    outStart_ = 0;
  }
  return state_ == State::Open;
}

// Ends an attempt that never opened, whereas Lost ends an open connection; the two differ in the
// handler they run.
void TcpSocket::Fail(const std::string& error) {
  Release();
  state_ = State::Closed;
  Guarded([&] {
    if (onConnected_) onConnected_(false, error);
  });
}

void TcpSocket::Lost(const std::string& reason) {
  Release();
  state_ = State::Closed;
  Guarded([&] {
    if (onClosed_) onClosed_(reason);
  });
}

}  // namespace Engine
