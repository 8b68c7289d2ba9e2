/*
 * Answers HTTP requests over raw sockets, so that a reply can break the protocol at a chosen
 * point. An acceptor thread starts one worker per connection; the worker reads the request, has it
 * logged and matched to a reply, and sends that reply with its fault applied. The mutex guards the
 * replies, the request log, the worker list and the open sockets, which the test and the threads
 * share. Threads wait in short polls or on the condition variable, so they notice a stop or the
 * end of the lifetime soon.
 */
#include "support/FaultHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <stdexcept>

namespace {

constexpr size_t kMaxHead = 64 * 1024;
constexpr size_t kMaxBody = 16 * 1024 * 1024;
constexpr size_t kMaxConnections = 256;
// Longest single poll, and so about how long a polling thread can take to see stopping_.
constexpr int kTickMs = 20;

bool EqualsNoCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // tolower is undefined for negative values, which a plain char above 127 may have;
           // hence the casts.
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::string Trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

const char* Reason(int status) {
  switch (status) {
    case 200: return "OK";
    case 204: return "No Content";
    case 206: return "Partial Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 304: return "Not Modified";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 416: return "Range Not Satisfiable";
    case 500: return "Internal Server Error";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    default: return "Status";
  }
}

}  // namespace

// The first match wins when a header is repeated.
std::string FaultHttpServer::Request::Header(const std::string& name) const {
  for (const auto& [k, v] : headers)
    if (EqualsNoCase(k, name)) return v;
  return {};
}

FaultHttpServer::FaultHttpServer(Ms lifetime) : deadline_(std::chrono::steady_clock::now() + lifetime) {
  listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listenFd_ < 0) throw std::runtime_error("FaultHttpServer: socket failed");
  const int one = 1;
  ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the kernel pick a free port, which getsockname writes back into addr. The socket
  // is already listening when the constructor returns, so a client may connect before the acceptor
  // first polls.
  addr.sin_port = 0;
  socklen_t len = sizeof addr;
  if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listenFd_, 64) != 0 ||
      ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    ::close(listenFd_);
    throw std::runtime_error(std::string("FaultHttpServer: cannot listen on 127.0.0.1: ") + std::strerror(errno));
  }
  port_ = ntohs(addr.sin_port);
  acceptor_ = std::thread([this] { AcceptLoop(); });
}

FaultHttpServer::~FaultHttpServer() { Stop(); }

std::string FaultHttpServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void FaultHttpServer::Script(Reply reply) {
  std::lock_guard lock(mutex_);
  script_.push_back(std::move(reply));
}

void FaultHttpServer::Route(const std::string& path, Reply reply) {
  std::lock_guard lock(mutex_);
  routes_[path] = std::move(reply);
}

void FaultHttpServer::SetDefault(Reply reply) {
  std::lock_guard lock(mutex_);
  default_ = std::move(reply);
}

std::vector<FaultHttpServer::Request> FaultHttpServer::Requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

size_t FaultHttpServer::RequestCount() const {
  std::lock_guard lock(mutex_);
  return requests_.size();
}

// Returns at once if enough requests are already logged, and false on timeout. Stopping the server
// does not end the wait early, since the condition looks only at the count.
bool FaultHttpServer::WaitForRequests(size_t n, Ms timeout) const {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, timeout, [&] { return requests_.size() >= n; });
}

void FaultHttpServer::Stop() {
  // Set before the mutex is taken: a Pause that has just read false holds the mutex until it
  // waits, so the notify below cannot slip past it.
  stopping_ = true;
  {
    std::lock_guard lock(mutex_);
    // Shutdown wakes a worker blocked on its socket but leaves the descriptor open, because each
    // worker closes its own.
    for (int fd : open_) ::shutdown(fd, SHUT_RDWR);
  }
  changed_.notify_all();
  if (acceptor_.joinable()) acceptor_.join();
  // Only the acceptor adds workers, so the list is final once it is joined. The threads are joined
  // outside the mutex, which each worker needs for its last step; holding it here would deadlock.
  std::vector<std::thread> workers;
  {
    std::lock_guard lock(mutex_);
    workers.swap(workers_);
  }
  for (auto& w : workers) w.join();
  if (listenFd_ >= 0) {
    ::close(listenFd_);
    listenFd_ = -1;
  }
}

// The wait ends at the server's deadline if that comes before `d`, and the result is then false as
// well.
bool FaultHttpServer::Pause(Ms d) {
  const auto until = std::chrono::steady_clock::now() + d;
  std::unique_lock lock(mutex_);
  changed_.wait_until(lock, std::min(until, deadline_), [&] { return stopping_.load(); });
  return !stopping_ && std::chrono::steady_clock::now() < deadline_;
}

void FaultHttpServer::AcceptLoop() {
  size_t accepted = 0;
  while (!stopping_) {
    // The end of the lifetime stops everything as Stop() does but joins nothing; the threads are
    // left for Stop() to join.
    if (std::chrono::steady_clock::now() >= deadline_) {
      stopping_ = true;
      std::lock_guard lock(mutex_);
      for (int fd : open_) ::shutdown(fd, SHUT_RDWR);
      changed_.notify_all();
      break;
    }
    pollfd p{listenFd_, POLLIN, 0};
    if (::poll(&p, 1, kTickMs) <= 0) continue;
    const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    // Counts connections over the whole lifetime, not those open at once: the 256th is served, the
    // 257th is closed unanswered.
    if (++accepted > kMaxConnections) {
      ::close(fd);
      continue;
    }
    std::lock_guard lock(mutex_);
    // Listed before its worker starts, so a stop can reach the socket from the beginning.
    open_.push_back(fd);
    workers_.emplace_back([this, fd] { Serve(fd); });
  }
}

bool FaultHttpServer::SendAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    if (stopping_) return false;
    pollfd p{fd, POLLOUT, 0};
    if (::poll(&p, 1, kTickMs) <= 0) continue;
    // send may take only part of the data, so the loop goes on from there. MSG_NOSIGNAL turns a
    // closed peer into an error instead of a SIGPIPE that would end the test process.
    const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
    if (n <= 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

FaultHttpServer::Reply FaultHttpServer::Choose(const Request& request) {
  std::lock_guard lock(mutex_);
  // Logged before the reply is chosen, so WaitForRequests can return while the reply is still
  // delayed, and dropped requests count too.
  requests_.push_back(request);
  changed_.notify_all();
  if (!script_.empty()) {
    // A scripted reply is used up, while routes and the default are copied and serve again.
    Reply r = std::move(script_.front());
    script_.pop_front();
    return r;
  }
  // "/a?x=1" looks up "/a"; without a '?' find gives npos and substr keeps the whole path.
  const auto path = request.path.substr(0, request.path.find('?'));
  if (const auto it = routes_.find(path); it != routes_.end()) return it->second;
  return default_;
}

void FaultHttpServer::Serve(int fd) {
  // Read the head, then a body of Content-Length bytes.
  std::string in;
  size_t headEnd = std::string::npos;
  size_t need = 0;
  Request request;
  char buf[8192];
  for (;;) {
    if (stopping_) break;
    // With a head of 40 bytes, blank line included, and Content-Length 5, reading ends at 45
    // bytes.
    if (headEnd != std::string::npos && in.size() >= headEnd + need) break;
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, kTickMs) <= 0) continue;
    const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n <= 0) break;
    in.append(buf, static_cast<size_t>(n));
    if (headEnd == std::string::npos) {
      const auto end = in.find("\r\n\r\n");
      if (end == std::string::npos) {
        if (in.size() > kMaxHead) break;
        continue;
      }
      headEnd = end + 4;
      size_t lineEnd = in.find("\r\n");
      const std::string first = in.substr(0, lineEnd);
      // The path lies between the first and the last space: in "GET /a?x=1 HTTP/1.1" these are at
      // 3 and 10, which leaves the 6 characters "/a?x=1".
      const auto sp1 = first.find(' '), sp2 = first.rfind(' ');
      request.method = first.substr(0, sp1);
      if (sp1 != std::string::npos && sp2 > sp1) request.path = first.substr(sp1 + 1, sp2 - sp1 - 1);
      // `end` is also where the last header's line break starts, so that line is still parsed and
      // the next position falls past the end. Without headers the loop does not run.
      for (size_t pos = lineEnd + 2; pos < end;) {
        const size_t e = in.find("\r\n", pos);
        const std::string line = in.substr(pos, e - pos);
        const auto colon = line.find(':');
        if (colon != std::string::npos) request.headers.emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
        pos = e + 2;
      }
      const std::string length = request.Header("Content-Length");
      // No length, or one that is not a number, means an empty body. A longer body than kMaxBody
      // is logged cut to that size.
      need = length.empty() ? 0 : std::min<size_t>(std::strtoull(length.c_str(), nullptr, 10), kMaxBody);
    }
  }
  // If the client leaves early, the head grows too long or the server stops, the request is
  // neither logged nor answered.
  const bool complete = headEnd != std::string::npos && in.size() >= headEnd + need;
  if (complete && !stopping_) {
    request.body = in.substr(headEnd, need);
    const Reply reply = Choose(request);
    bool ok = Pause(reply.delay);
    if (ok && reply.fault == Fault::Garbage) {
      SendAll(fd, reply.body.data(), reply.body.size());
    } else if (ok && reply.fault != Fault::Drop) {
      // Stall and CloseEarly still declare the full body size, which is how the client can tell
      // that bytes are missing.
      const int64_t length = reply.fault == Fault::WrongLength ? reply.declaredLength : static_cast<int64_t>(reply.body.size());
      std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " " + Reason(reply.status) + "\r\n";
      head += "Content-Length: " + std::to_string(length) + "\r\n";
      for (const auto& [k, v] : reply.headers) head += k + ": " + v + "\r\n";
      head += "Connection: close\r\n\r\n";
      ok = SendAll(fd, head.data(), head.size());
      const bool cut = reply.fault == Fault::Stall || reply.fault == Fault::CloseEarly;
      const size_t total = cut ? std::min(reply.faultAfter, reply.body.size()) : reply.body.size();
      // A 10-byte body with chunkSize 4 goes out as 4, 4 and 2 bytes, with a pause before the
      // second and third. Without a chunk size it goes in one step; the minimum of 1 keeps the
      // step above zero.
      const size_t step = reply.chunkSize > 0 ? reply.chunkSize : std::max<size_t>(total, 1);
      for (size_t sent = 0; ok && sent < total; sent += step) {
        if (sent > 0) ok = Pause(reply.chunkDelay);
        if (ok) ok = SendAll(fd, reply.body.data() + sent, std::min(step, total - sent));
      }
      if (ok && reply.fault == Fault::Stall) {
        // Silence until the client closes or the server stops.
        while (!stopping_ && std::chrono::steady_clock::now() < deadline_) {
          // Whatever the client still sends is read and discarded; only a closed connection or an
          // error ends the silence early.
          pollfd p{fd, POLLIN, 0};
          if (::poll(&p, 1, kTickMs) > 0 && ::recv(fd, buf, sizeof buf, 0) <= 0) break;
        }
      }
    }
  }
  // Delisting and closing happen under one lock. Otherwise a stop could shut down a descriptor
  // number already reused for another connection.
  std::lock_guard lock(mutex_);
  open_.erase(std::remove(open_.begin(), open_.end(), fd), open_.end());
  ::shutdown(fd, SHUT_RDWR);
  ::close(fd);
}
