#pragma once
// Tasks: values that become available later, completed on the main thread.
//
//   Engine::Task<int> t = Engine::RunOnPool([points] { return Classify(points); });
//   co_yield t;                 // a routine goes on in the frame after t completed
//   int best = t.Result();      // rethrows the exception of a faulted task
//
// A task completes once, with a value or an exception, through its TaskCompletionSource, on the
// main thread. Continuations (ContinueWith) run on the main thread in the queue step after the
// completion. A routine that yields a task resumes in the first frame after the one in which the
// task completed; `Delay` tasks complete in the frame-service step of the first frame whose clock
// time reaches their end, and a routine waiting for one goes on in that frame's routine step
// (never in the frame that made it).
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/AsyncOperation.h"
#include "engine/ThreadPool.h"

namespace Engine::detail {
// Runs `fn` on the main thread at the next queue step (thread-safe).
void PostToMainThread(std::function<void()> fn);
}  // namespace Engine::detail

namespace Engine {

namespace detail {

class TaskStateBase : public AsyncOperation, public std::enable_shared_from_this<TaskStateBase> {
 public:
  using Hook = std::function<void(const std::shared_ptr<TaskStateBase>&)>;
  bool ReadyToResume() const override;
  std::exception_ptr error() const { return error_; }
  // Posted to the main thread once the task is complete (at once if it is).
  void AddContinuation(Hook fn);
  // Called inside the completion, before continuations are posted (at once if complete).
  void OnComplete(Hook fn);
  // Ends the task; `sameFrame` lets a routine go on in this frame's routine step.
  void Finish(std::exception_ptr error, bool sameFrame);

 private:
  std::exception_ptr error_;
  int32_t resumeFrame_ = 0;
  std::vector<Hook> continuations_;
  std::vector<Hook> onComplete_;
};

template <class T>
struct TaskState final : TaskStateBase {
  std::optional<T> value;
};
template <>
struct TaskState<void> final : TaskStateBase {};

// Adds a step run once per frame in the frame-service step until it answers true.
void AddTaskPoller(std::function<bool()> step);

}  // namespace detail

template <class T>
class TaskCompletionSource;

template <class T>
class Task {
 public:
  Task() = default;
  bool valid() const { return state_ != nullptr; }
  bool IsCompleted() const { return state_ && state_->isDone(); }
  bool IsFaulted() const { return IsCompleted() && state_->error(); }
  bool IsCompletedSuccessfully() const { return IsCompleted() && !state_->error(); }
  std::exception_ptr Exception() const { return state_ ? state_->error() : nullptr; }

  // The value (nothing for Task<void>); rethrows a fault; std::logic_error before completion.
  decltype(auto) Result() const {
    if (!IsCompleted()) throw std::logic_error("Task: the result was read before the task completed");
    if (state_->error()) std::rethrow_exception(state_->error());
    if constexpr (!std::is_void_v<T>) return static_cast<const T&>(*state_->value);
  }

  // `fn(task)` on the main thread, in the queue step after completion.
  void ContinueWith(std::function<void(const Task&)> fn) const {
    state_->AddContinuation([fn = std::move(fn)](const std::shared_ptr<detail::TaskStateBase>& s) { fn(Of(s)); });
  }
  // `fn(task)` inside the completion itself (no hand-back).
  void OnComplete(std::function<void(const Task&)> fn) const {
    state_->OnComplete([fn = std::move(fn)](const std::shared_ptr<detail::TaskStateBase>& s) { fn(Of(s)); });
  }

  // Lets routines `co_yield` the task.
  operator AsyncOperationPtr() const { return state_; }

  static Task FromException(std::exception_ptr e) {
    TaskCompletionSource<T> s;
    s.TrySetException(std::move(e));
    return s.task();
  }
  template <class... A>
  static Task FromResult(A&&... value) {
    TaskCompletionSource<T> s;
    s.TrySetResult(std::forward<A>(value)...);
    return s.task();
  }

 private:
  friend class TaskCompletionSource<T>;
  static Task Of(const std::shared_ptr<detail::TaskStateBase>& s) {
    Task t;
    t.state_ = std::static_pointer_cast<detail::TaskState<T>>(s);
    return t;
  }
  std::shared_ptr<detail::TaskState<T>> state_;
};

// The writing side of a task. Main thread only; the first result or exception wins.
template <class T>
class TaskCompletionSource {
 public:
  TaskCompletionSource() : state_(std::make_shared<detail::TaskState<T>>()) {}
  Task<T> task() const {
    Task<T> t;
    t.state_ = state_;
    return t;
  }
  template <class... A>
  bool TrySetResult(A&&... value) const {
    if (state_->isDone()) return false;
    if constexpr (!std::is_void_v<T>) state_->value.emplace(std::forward<A>(value)...);
    state_->Finish(nullptr, sameFrame_);
    return true;
  }
  bool TrySetException(std::exception_ptr e) const {
    if (state_->isDone()) return false;
    state_->Finish(e ? e : std::make_exception_ptr(std::logic_error("Task faulted without an exception")), sameFrame_);
    return true;
  }
  // For completions made in the frame-service step, just before the routine step.
  void ResumeInSameFrame() { sameFrame_ = true; }

 private:
  std::shared_ptr<detail::TaskState<T>> state_;
  bool sameFrame_ = false;
};

// Completes after `milliseconds` on the runtime's clock, at the earliest in the next frame.
Task<void> Delay(int milliseconds);

// Checks `condition` once per frame in the frame-service step (after Update), from the next frame
// on, and completes with `make()` when it holds; an exception from either faults the task.
// No time-out. A routine waiting for it goes on in the frame it completed.
template <class T>
Task<T> WaitUntilTask(std::function<bool()> condition, std::function<T()> make) {
  TaskCompletionSource<T> source;
  source.ResumeInSameFrame();
  detail::AddTaskPoller([source, condition = std::move(condition), make = std::move(make)] {
    try {
      if (!condition()) return false;
      source.TrySetResult(make());
    } catch (...) {
      source.TrySetException(std::current_exception());
    }
    return true;
  });
  return source.task();
}
Task<void> WaitUntilTask(std::function<bool()> condition);

// Completes when every task has, with their values in order; faulted with the first fault in the
// order given.
template <class T>
Task<std::vector<T>> WhenAll(const std::vector<Task<T>>& tasks) {
  struct Slots {
    TaskCompletionSource<std::vector<T>> source;
    std::vector<std::optional<T>> values;
    std::vector<std::exception_ptr> errors;
    size_t left = 0;
  };
  auto slots = std::make_shared<Slots>();
  slots->values.resize(tasks.size());
  slots->errors.resize(tasks.size());
  slots->left = tasks.size();
  const auto finish = [](Slots& s) {
    std::vector<T> out;
    out.reserve(s.values.size());
    for (size_t i = 0; i < s.values.size(); ++i) {
      if (s.errors[i]) {
        s.source.TrySetException(s.errors[i]);
        return;
      }
      out.push_back(std::move(*s.values[i]));
    }
    s.source.TrySetResult(std::move(out));
  };
  Task<std::vector<T>> result = slots->source.task();
  if (tasks.empty()) finish(*slots);
  for (size_t i = 0; i < tasks.size(); ++i) {
    tasks[i].OnComplete([slots, i, finish](const Task<T>& t) {
      if (t.IsFaulted())
        slots->errors[i] = t.Exception();
      else
        slots->values[i].emplace(t.Result());
      if (--slots->left == 0) finish(*slots);
    });
  }
  return result;
}
Task<void> WhenAll(const std::vector<Task<void>>& tasks);

// Runs `fn` on the runtime's ThreadPool; the task completes on the main thread (in a later queue
// step) with its result or its exception. `fn` must touch no engine object: give it copies.
template <class F>
auto RunOnPool(F fn) -> Task<std::invoke_result_t<F&>> {
  using R = std::invoke_result_t<F&>;
  TaskCompletionSource<R> source;
  ThreadPool::Current().Queue([source, fn = std::move(fn)]() mutable {
    std::function<void()> complete;
    try {
      if constexpr (std::is_void_v<R>) {
        fn();
        complete = [source] { source.TrySetResult(); };
      } else {
        complete = [source, value = std::make_shared<R>(fn())] { source.TrySetResult(std::move(*value)); };
      }
    } catch (...) {
      complete = [source, e = std::current_exception()] { source.TrySetException(e); };
    }
    detail::PostToMainThread(std::move(complete));
  });
  return source.task();
}

}  // namespace Engine
