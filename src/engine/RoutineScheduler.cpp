#include "engine/RoutineScheduler.h"

#include <algorithm>
#include <utility>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/TimeState.h"

namespace Engine {

using detail::RoutineTask;

RoutineScheduler::~RoutineScheduler() { Clear(); }

void RoutineScheduler::Clear() {
  // Frames are destroyed here; a frame's destructors may start or stop routines, so loop.
  while (!tasks_.empty()) {
    auto tasks = std::move(tasks_);
    tasks_.clear();
    for (auto& t : tasks)
      if (!t->stack.empty()) Finish(*t);
  }
}

size_t RoutineScheduler::Count() const {
  return static_cast<size_t>(std::count_if(tasks_.begin(), tasks_.end(), [](const auto& t) { return !t->stopped; }));
}

Coroutine RoutineScheduler::Start(Behaviour* owner, Routine routine) {
  if (!routine.Valid()) return {};
  if (!owner || !owner->gameObject() || !owner->gameObject()->activeInHierarchy()) {
    Debug::LogError("Coroutine couldn't be started because the game object '" +
                        (owner && owner->gameObject() ? owner->gameObject()->name() : std::string("none")) +
                        "' is inactive!",
                    owner);
    return {};
  }
  auto task = std::make_unique<RoutineTask>();
  task->stack.push_back(routine.Release());
  task->owner = owner->Anchor();
  task->ownerBehaviour = owner;
  task->state = std::make_shared<detail::CoroutineState>();
  task->state->task = task.get();
  ++owner->routineCount_;
  Coroutine handle(task->state);
  RoutineTask& ref = *task;
  tasks_.push_back(std::move(task));
  if (!Step(ref)) Finish(ref);
  return handle;
}

void RoutineScheduler::Stop(const Coroutine& routine) {
  const auto& state = routine.State();
  if (!state || !state->task) return;
  RoutineTask& task = *state->task;
  if (task.running)
    task.stopped = true;
  else
    Finish(task);
}

void RoutineScheduler::StopAll(Behaviour* owner) {
  const ObjectAnchor* anchor = owner->Anchor().get();
  for (size_t i = 0; i < tasks_.size(); ++i) {
    RoutineTask& t = *tasks_[i];
    if (t.owner.get() != anchor || t.stack.empty()) continue;
    if (t.running)
      t.stopped = true;
    else
      Finish(t);
  }
}

void RoutineScheduler::Begin(Wait& wait) {
  const TimeState& ts = Runtime::Current().timeState();
  wait.frame = ts.frameCount;
  switch (wait.kind) {
    case Wait::Kind::Seconds: wait.until = ts.time + wait.seconds; break;
    case Wait::Kind::RealSeconds: wait.until = Time::realtimeSinceStartupAsDouble() + wait.seconds; break;
    case Wait::Kind::EndOfFrame: endOfFrameWaiters_ = true; break;
    case Wait::Kind::FixedUpdate: fixedWaiters_ = true; break;
    default: break;
  }
}

bool RoutineScheduler::Step(RoutineTask& task) {
  task.running = true;
  bool alive = true;
  while (true) {
    Routine::Handle h = task.stack.back();
    h.resume();
    auto& p = h.promise();
    if (p.error) {
      auto error = std::exchange(p.error, nullptr);
      Runtime::Current().ReportException(error, task.owner->object);
      alive = false;
      break;
    }
    if (task.stopped || !task.owner->object) {
      alive = false;
      break;
    }
    if (h.done()) {
      h.destroy();
      task.stack.pop_back();
      if (task.stack.empty()) {
        alive = false;
        break;
      }
      continue;  // the parent goes on at once
    }
    if (p.wait.kind == Wait::Kind::Nested) {
      auto nested = Routine::Handle::from_address(std::exchange(p.wait.nested, {}).address());
      p.wait.kind = Wait::Kind::NextFrame;
      if (nested) {
        task.stack.push_back(nested);
        continue;  // the nested routine starts at once
      }
    }
    Begin(p.wait);
    break;
  }
  task.running = false;
  return alive;
}

void RoutineScheduler::Finish(RoutineTask& task) {
  if (task.stopped && task.stack.empty() && task.state->finished) return;
  task.stopped = true;
  auto stack = std::move(task.stack);
  task.stack.clear();
  for (auto it = stack.rbegin(); it != stack.rend(); ++it) it->destroy();
  if (!task.state->finished) {
    task.state->finished = true;
    task.state->task = nullptr;
    if (task.owner->object) --task.ownerBehaviour->routineCount_;
  }
  dirty_ = true;
}

bool RoutineScheduler::Ready(const RoutineTask& task, Phase phase, const TimeState& ts) const {
  const Wait& w = task.stack.back().promise().wait;
  switch (w.kind) {
    case Wait::Kind::NextFrame:
    case Wait::Kind::Nested:
    case Wait::Kind::Custom:
      return phase == Phase::Frame && ts.frameCount > w.frame;
    case Wait::Kind::Seconds:
      return phase == Phase::Frame && ts.frameCount > w.frame && ts.time >= w.until;
    case Wait::Kind::RealSeconds:
      return phase == Phase::Frame && ts.frameCount > w.frame && Time::realtimeSinceStartupAsDouble() >= w.until;
    case Wait::Kind::EndOfFrame:
      return phase == Phase::EndOfFrame;
    case Wait::Kind::FixedUpdate:
      return phase == Phase::Fixed;
    case Wait::Kind::Until:
      return phase == Phase::Frame && ts.frameCount > w.frame && (!w.predicate || w.predicate());
    case Wait::Kind::While:
      return phase == Phase::Frame && ts.frameCount > w.frame && !(w.predicate && w.predicate());
    case Wait::Kind::Coroutine:
      return phase == Phase::Frame && (!w.other || w.other->finished);
    case Wait::Kind::Async:
      return phase == Phase::Frame && (!w.async || w.async->ReadyToResume());
  }
  return false;
}

void RoutineScheduler::Resume(Phase phase) {
  const TimeState& ts = Runtime::Current().timeState();
  ++resuming_;
  // Routines started during the pass have run to their first wait already: they wait for the next.
  for (size_t i = 0, n = tasks_.size(); i < n; ++i) {
    RoutineTask& t = *tasks_[i];
    if (t.stopped || t.stack.empty()) continue;
    if (!t.owner->object) {
      Finish(t);
      continue;
    }
    bool ready;
    try {
      ready = Ready(t, phase, ts);
    } catch (...) {
      Runtime::Current().ReportException(std::current_exception(), t.owner->object);
      Finish(t);
      continue;
    }
    if (ready && !Step(t)) Finish(t);
  }
  --resuming_;
  if (resuming_ == 0 && dirty_) Compact();
}

void RoutineScheduler::Compact() {
  tasks_.erase(std::remove_if(tasks_.begin(), tasks_.end(), [](const auto& t) { return t->stopped && !t->running; }),
               tasks_.end());
  dirty_ = false;
}

void RoutineScheduler::ResumeFrame() { Resume(Phase::Frame); }
void RoutineScheduler::ResumeFixed() {
  if (!std::exchange(fixedWaiters_, false)) return;
  Resume(Phase::Fixed);
}
void RoutineScheduler::ResumeEndOfFrame() {
  if (!std::exchange(endOfFrameWaiters_, false)) return;
  Resume(Phase::EndOfFrame);
}

}  // namespace Engine
