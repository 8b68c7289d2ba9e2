/*
 * Runs a wrapped routine step by step inside a driver routine, so that its result, error or
 * cancellation ends up in the wrapper. After each resume, Drive looks for an error, the end or a
 * result, and otherwise yields an equivalent wait to its own runner. Nested routines get a driver
 * without a wrapper, which rethrows errors instead of storing them.
 */
#include "util/core/RoutineT.h"

#include "util/core/RoutineCancelledException.h"

namespace {

// Owns a routine frame taken out of its Routine and destroys it with the driver.
struct RoutineFrame {
  explicit RoutineFrame(Engine::Routine::Handle h) : handle(h) {}
  // Two owners would destroy the same frame twice, so copying is ruled out.
  RoutineFrame(const RoutineFrame&) = delete;
  RoutineFrame& operator=(const RoutineFrame&) = delete;
  ~RoutineFrame() {
    if (handle) handle.destroy();
  }
  Engine::Routine::Handle handle;
};

}  // namespace

Engine::Routine RoutineTBase::InternalRoutine(Engine::Routine wrapped) {
  // The shared pointer passed to the driver keeps the wrapper alive while the driver exists; the
  // wrapper must already be owned by a shared_ptr.
  return Drive(shared_from_this(), wrapped.Release());
}

// With `self`, the wrapper of a RoutineT; without, the driver of a routine nested in it.
Engine::Routine RoutineTBase::Drive(std::shared_ptr<RoutineTBase> self, Engine::Routine::Handle routine) {
  RoutineFrame frame(routine);
  while (frame.handle) {
    // Cancellation is noticed before the next resume, so a pending wait, including a whole nested
    // routine, ends first.
    if (self && self->isCancelled_) {
      self->e_ = std::make_exception_ptr(RoutineCancelledException());
      co_return;
    }
    frame.handle.resume();
    auto& promise = frame.handle.promise();
    // The error is tested before done(), since a routine ended by an exception would otherwise
    // pass for a normal finish.
    if (promise.error) {
      auto error = std::exchange(promise.error, nullptr);
      if (!self) std::rethrow_exception(error);
      self->e_ = error;
      co_return;
    }
    if (frame.handle.done()) co_return;
    Engine::Wait& wait = promise.wait;
    // Accepting a result ends the driver and destroys the frame, so code after that yield in the
    // wrapped routine does not run.
    if (self && wait.kind == Engine::Wait::Kind::Custom && self->TakeResult(wait.custom)) co_return;
    // The predicate stays in the waiting routine's promise until it is resumed again.
    const std::function<bool()>* predicate = &wait.predicate;
    switch (wait.kind) {
      case Engine::Wait::Kind::NextFrame:
      case Engine::Wait::Kind::Custom: co_yield nullptr; break;
      case Engine::Wait::Kind::Seconds: co_yield Engine::WaitForSeconds{wait.seconds}; break;
      case Engine::Wait::Kind::RealSeconds: co_yield Engine::WaitForSecondsRealtime{wait.seconds}; break;
      case Engine::Wait::Kind::EndOfFrame: co_yield Engine::WaitForEndOfFrame{}; break;
      case Engine::Wait::Kind::FixedUpdate: co_yield Engine::WaitForFixedUpdate{}; break;
      case Engine::Wait::Kind::Until:
        // An empty predicate ends the wait at once, here and in the While case.
        co_yield Engine::WaitUntil([predicate] { return !*predicate || (*predicate)(); });
        break;
      case Engine::Wait::Kind::While:
        co_yield Engine::WaitWhile([predicate] { return *predicate && (*predicate)(); });
        break;
      case Engine::Wait::Kind::Nested: {
        // The handle is taken out of the wait, leaving the nested driver as the owner that
        // destroys the frame.
        auto nested = Engine::Routine::Handle::from_address(std::exchange(wait.nested, {}).address());
        wait.kind = Engine::Wait::Kind::NextFrame;
        if (nested) co_yield Drive(nullptr, nested);
        break;
      }
      case Engine::Wait::Kind::Coroutine: co_yield Engine::Coroutine(wait.other); break;
      case Engine::Wait::Kind::Async: co_yield wait.async; break;
    }
  }
}
