#pragma once
// Real I/O in flight that a simulated clock waits for (SimulatedClock::WaitForIo): the web
// requests, file copies and socket reads the client started. A source holds a ticket for each
// operation while it runs; such a clock does not advance a frame while a ticket is held that was
// taken less than the clock's bound ago (real time; a ticket may cap its own hold shorter), and
// each held frame first waits a little real time, or until a ticket ends.
// Threads: tickets may be taken and released on any thread.
#include <cstddef>
#include <cstdint>
#include <limits>

namespace Engine {

class IoWait {
 public:
  class Ticket {
   public:
    Ticket() = default;
    ~Ticket() { Release(); }
    Ticket(Ticket&& other) noexcept : id_(other.id_) { other.id_ = 0; }
    Ticket& operator=(Ticket&& other) noexcept;
    Ticket(const Ticket&) = delete;
    Ticket& operator=(const Ticket&) = delete;
    bool held() const { return id_ != 0; }
    void Release();

   private:
    friend class IoWait;
    explicit Ticket(uint64_t id) : id_(id) {}
    uint64_t id_ = 0;
  };

  // An operation in flight until the ticket is released; it holds a waiting clock for at most
  // `maxHoldSeconds` of real time.
  static Ticket Begin(double maxHoldSeconds = std::numeric_limits<double>::infinity());
  // Whether a ticket taken less than min(`boundSeconds`, its own cap) of real time ago is held.
  static bool Holding(double boundSeconds);
  // Waits up to `seconds` of real time, returning early when a ticket is released.
  static void WaitForRelease(double seconds);
  static size_t InFlight();
};

}  // namespace Engine
