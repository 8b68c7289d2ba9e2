#include "engine/IoWait.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>

namespace Engine {

namespace {

using Steady = std::chrono::steady_clock;

struct Entry {
  Steady::time_point start;
  double maxHold;
};

struct Registry {
  std::mutex mutex;
  std::condition_variable released;
  std::map<uint64_t, Entry> tickets;
  uint64_t nextId = 1;
  uint64_t releases = 0;
};

// Never destroyed: tickets are released by requests a static runtime's teardown ends.
Registry& TheRegistry() {
  static Registry& registry = *new Registry;
  return registry;
}

}  // namespace

IoWait::Ticket& IoWait::Ticket::operator=(Ticket&& other) noexcept {
  if (this != &other) {
    Release();
    id_ = other.id_;
    other.id_ = 0;
  }
  return *this;
}

void IoWait::Ticket::Release() {
  if (id_ == 0) return;
  Registry& r = TheRegistry();
  {
    std::lock_guard lock(r.mutex);
    r.tickets.erase(id_);
    ++r.releases;
  }
  id_ = 0;
  r.released.notify_all();
}

IoWait::Ticket IoWait::Begin(double maxHoldSeconds) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  const uint64_t id = r.nextId++;
  r.tickets.emplace(id, Entry{Steady::now(), maxHoldSeconds});
  return Ticket(id);
}

bool IoWait::Holding(double boundSeconds) {
  Registry& r = TheRegistry();
  const Steady::time_point now = Steady::now();
  std::lock_guard lock(r.mutex);
  for (const auto& [id, entry] : r.tickets) {
    const double age = std::chrono::duration<double>(now - entry.start).count();
    if (age < std::min(boundSeconds, entry.maxHold)) return true;
  }
  return false;
}

void IoWait::WaitForRelease(double seconds) {
  Registry& r = TheRegistry();
  std::unique_lock lock(r.mutex);
  const uint64_t seen = r.releases;
  r.released.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return r.releases != seen; });
}

size_t IoWait::InFlight() {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  return r.tickets.size();
}

}  // namespace Engine
