/*
 * Completes tasks and hands their results on. TaskService checks timers and pollers once per frame
 * and completes their sources; Finish then runs the completion hooks directly and posts the
 * continuations to the main thread. Delay, WaitUntilTask and WhenAll are built from a completion
 * source plus a timer, a poller or hooks on other tasks.
 */
#include "engine/Task.h"

#include <algorithm>

#include "engine/RuntimeService.h"
#include "engine/Time.h"

namespace Engine {
namespace {

// Timers and pollers of the runtime's tasks, checked in the frame-service step.
class TaskService final : public RuntimeService<TaskService> {
 public:
  void AddTimer(double until, TaskCompletionSource<void> source) {
    timers_.push_back({until, Time::frameCount(), std::move(source)});
  }
  void AddPoller(std::function<bool()> step) { pollers_.push_back({Time::frameCount(), std::move(step)}); }

  void OnFrame() override {
    const double now = Runtime::Current().clock().Now();
    const int32_t frame = Time::frameCount();
    std::vector<Timer> due;
    // The frame test keeps a timer from firing in the frame that made it: Delay(0) made in frame 7
    // completes in frame 8 at the earliest.
    const auto isDue = [&](const Timer& t) { return t.frame < frame && now >= t.until; };
    for (const Timer& t : timers_)
      if (isDue(t)) due.push_back(t);
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), isDue), timers_.end());
    // Completion hooks may add timers, so this walks copies after the due timers have left the
    // list.
    for (const Timer& t : due) t.source.TrySetResult();
    // Steps may add pollers: walk a snapshot of those made before this frame.
    std::vector<Poller> current;
    current.swap(pollers_);
    // A poller made in this frame is kept without being run; an older one is kept until its step
    // answers true.
    for (Poller& p : current)
      if (p.frame >= frame || !p.step()) pollers_.push_back(std::move(p));
  }

 private:
  struct Timer {
    double until;
    int32_t frame;
    TaskCompletionSource<void> source;
  };
  struct Poller {
    int32_t frame;
    std::function<bool()> step;
  };
  std::vector<Timer> timers_;
  std::vector<Poller> pollers_;
};

}  // namespace

namespace detail {

bool TaskStateBase::ReadyToResume() const { return isDone() && Time::frameCount() >= resumeFrame_; }

void TaskStateBase::AddContinuation(Hook fn) {
  if (isDone()) {
    PostToMainThread([self = shared_from_this(), fn = std::move(fn)] { fn(self); });
    return;
  }
  continuations_.push_back(std::move(fn));
}

void TaskStateBase::OnComplete(Hook fn) {
  if (isDone()) {
    fn(shared_from_this());
    return;
  }
  onComplete_.push_back(std::move(fn));
}

// The error and resume frame are set before Complete, so whoever sees the task done reads final
// values. Completed in frame 10, it lets a routine resume in frame 11, or in 10 with `sameFrame`.
// Holding `self` keeps the state alive while hooks run.
void TaskStateBase::Finish(std::exception_ptr error, bool sameFrame) {
  const std::shared_ptr<TaskStateBase> self = shared_from_this();
  error_ = std::move(error);
  resumeFrame_ = Time::frameCount() + (sameFrame ? 0 : 1);
  Complete();
  for (auto& fn : std::exchange(onComplete_, {})) fn(self);
  for (auto& fn : std::exchange(continuations_, {}))
    PostToMainThread([self, fn = std::move(fn)] { fn(self); });
}

void PostToMainThread(std::function<void()> fn) { Runtime::Current().Post(std::move(fn)); }

void AddTaskPoller(std::function<bool()> step) { TaskService::Get().AddPoller(std::move(step)); }

}  // namespace detail

Task<void> Delay(int milliseconds) {
  TaskCompletionSource<void> source;
  // Must precede AddTimer, because the flag belongs to each copy of the source and the timer
  // stores a copy.
  source.ResumeInSameFrame();
  // Negative delays count as zero; 250 ms becomes 0.25 s on the clock.
  const double until = Runtime::Current().clock().Now() + std::max(0, milliseconds) / 1000.0;
  TaskService::Get().AddTimer(until, source);
  return source.task();
}

Task<void> WaitUntilTask(std::function<bool()> condition) {
  TaskCompletionSource<void> source;
  source.ResumeInSameFrame();
  detail::AddTaskPoller([source, condition = std::move(condition)] {
    try {
      if (!condition()) return false;
      source.TrySetResult();
    } catch (...) {
      // A throwing condition faults the task and, through the return below, also ends the polling.
      source.TrySetException(std::current_exception());
    }
    return true;
  });
  return source.task();
}

Task<void> WhenAll(const std::vector<Task<void>>& tasks) {
  struct Slots {
    TaskCompletionSource<void> source;
    std::vector<std::exception_ptr> errors;
    size_t left = 0;
  };
  auto slots = std::make_shared<Slots>();
  slots->errors.resize(tasks.size());
  slots->left = tasks.size();
  // Scans by index, so the reported fault is the first in the order given, not in time.
  const auto finish = [](Slots& s) {
    for (const auto& e : s.errors)
      if (e) {
        s.source.TrySetException(e);
        return;
      }
    s.source.TrySetResult();
  };
  Task<void> result = slots->source.task();
  // With no tasks no hook would ever fire, so the result is completed here.
  if (tasks.empty()) finish(*slots);
  for (size_t i = 0; i < tasks.size(); ++i) {
    // A task already complete calls its hook at once, which is why `left` holds the full count
    // before this loop.
    tasks[i].OnComplete([slots, i, finish](const Task<void>& t) {
      slots->errors[i] = t.Exception();
      if (--slots->left == 0) finish(*slots);
    });
  }
  return result;
}

}  // namespace Engine
