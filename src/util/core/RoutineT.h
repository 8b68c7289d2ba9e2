#pragma once
// A routine wrapped so that the caller can wait for it, then read its result or the exception
// that ended it, and can cancel it.
//
//   Engine::Routine Fetch() {
//     co_yield nullptr;
//     co_yield RoutineT<std::string>::Result("done");  // ends the wrapper with that result
//     co_yield nullptr;                                // never runs
//   }
//   auto fetch = SceneBehaviourExt::StartRoutine<std::string>(behaviour, Fetch());
//   co_yield fetch->handle;
//   std::string text = fetch->Value();  // raises what ended the routine, if anything
//
// The wrapper advances the wrapped routine one step at a time itself and yields its waits
// unchanged (a wait of a driver of its own, which the engine treats as one frame, as one frame).
// An exception of the wrapped routine is kept in the wrapper, not reported by the engine;
// routines nested inside the wrapped one run as the engine runs them. A result is yielded as
// RoutineResult<T> of exactly the wrapper's T. A wrapper is held by a shared pointer (its routine
// keeps it alive), as StartRoutine makes it.
// Threads: main thread only.
#include <exception>
#include <memory>
#include <utility>

#include "engine/Routine.h"
#include "util/core/RoutineResult.h"

// The part of RoutineT<T> that does not depend on T.
class RoutineTBase : public std::enable_shared_from_this<RoutineTBase> {
 public:
  RoutineTBase() = default;
  RoutineTBase(const RoutineTBase&) = delete;
  RoutineTBase& operator=(const RoutineTBase&) = delete;
  virtual ~RoutineTBase() = default;

  // Asks the wrapper to end at its next step; Value then raises RoutineCancelledException.
  void Cancel() { isCancelled_ = true; }
  bool isCancelled() const { return isCancelled_; }
  // The exception that ended the wrapped routine, or the cancellation; none otherwise.
  const std::exception_ptr& error() const { return e_; }

  // The wrapper routine of `wrapped`, to start on a behaviour; it keeps this object alive.
  Engine::Routine InternalRoutine(Engine::Routine wrapped);

  // The engine's handle of the started wrapper (set by SceneBehaviourExt::StartRoutine).
  Engine::Coroutine handle;

 protected:
  void RethrowIfFailed() const {
    if (e_) std::rethrow_exception(e_);
  }
  // Takes the yielded value as the result when it is one.
  virtual bool TakeResult(Engine::YieldBox& value) = 0;

 private:
  static Engine::Routine Drive(std::shared_ptr<RoutineTBase> self, Engine::Routine::Handle routine);

  bool isCancelled_ = false;
  std::exception_ptr e_;
};

template <class T>
class RoutineT : public RoutineTBase {
 public:
  static RoutineResult<T> Result(T value) { return RoutineResult<T>(std::move(value)); }

  // The result (T's default until one was yielded); raises the stored exception when there is one.
  const T& Value() const {
    RethrowIfFailed();
    return returnVal_;
  }

 protected:
  bool TakeResult(Engine::YieldBox& value) override {
    auto* result = value.Get<RoutineResult<T>>();
    if (!result) return false;
    returnVal_ = std::move(result->result);
    return true;
  }

 private:
  T returnVal_{};
};
