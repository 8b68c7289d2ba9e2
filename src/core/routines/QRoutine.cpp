/*
 * Runs a coroutine step by step, with nested routines and waits for other routines on innerStack_.
 * Start makes the first step; each step checks what the top level waits for, advances it if free,
 * and lets TakeNewValue sort the newly yielded value. noYield_ marks that the routine wants to go
 * on in the same frame. Cancel, Finish and Fail end the routine and run at most one of the
 * caller's end actions.
 */
#include "core/routines/QRoutine.h"

#include "core/logging/Dbg.h"
#include "core/routines/QRoutineGroup.h"
#include "core/routines/QRoutineMaster.h"
#include "engine/Demangle.h"
#include "engine/Time.h"

const char* ToString(QRoutineState state) {
  switch (state) {
    case QRoutineState::Queued: return "Queued";
    case QRoutineState::Running: return "Running";
    case QRoutineState::Canceled: return "Canceled";
    case QRoutineState::Finished: return "Finished";
  }
  return "Unknown";
}

// The clock starts when the instruction is made, so one built ahead of its co_yield has already
// used up part of its time.
QRoutineWaitForSeconds::QRoutineWaitForSeconds(float s) : seconds(s), startTime(Engine::Time::time()) {}
bool QRoutineWaitForSeconds::OverTime() const { return seconds <= Engine::Time::time() - startTime; }

QRoutineWaitForFrames::QRoutineWaitForFrames(int32_t f) : frames(f), startFrame(Engine::Time::frameCount()) {}
// Made in frame 10 with 3 frames, it holds the routine back in frames 11 and 12 and lets it go on
// in 13.
bool QRoutineWaitForFrames::OverTime() const { return Engine::Time::frameCount() - startFrame >= frames; }

QRoutine::QRoutine(const std::shared_ptr<QRoutineGroup>& parentGroup, StartQRoutineOptions options)
    : addPriority_(options.addPriority),
      startAction_(std::move(options.action)),
      name_(std::move(options.name)),
      parentGroup_(parentGroup),
      finishedAction_(std::move(options.finishedAction)),
      canceledAction_(std::move(options.canceledAction)) {
  // The name is read before Release gives the frame away. From then on this object owns the frame
  // and destroys it in ReleaseFrames.
  routineFunction_ = options.routine.FunctionName();
  routine_ = options.routine.Release();
}

QRoutine::~QRoutine() { ReleaseFrames(); }

// Both holders are emptied before their frames are destroyed, so a repeated call finds nothing to
// destroy twice. Entries that wait for a QRoutine have no frame of their own.
void QRoutine::ReleaseFrames() {
  // Top first, as the frames were made.
  auto stack = std::move(innerStack_);
  innerStack_.clear();
  for (auto it = stack.rbegin(); it != stack.rend(); ++it)
    if (it->handle) it->handle.destroy();
  if (routine_) std::exchange(routine_, {}).destroy();
}

QRoutinePtr QRoutine::StartQRoutine(Engine::Routine routine, QRoutineAction finishedAction,
                                    QRoutineAction canceledAction) {
  return QRoutineMaster::StandardGroup()->StartQRoutine(std::move(routine), std::move(finishedAction),
                                                        std::move(canceledAction));
}

std::shared_ptr<QRoutineAsync> QRoutine::StartQRoutineAsync(Engine::Routine routine, QRoutineAction finishedAction,
                                                            QRoutineAction canceledAction) {
  return QRoutineMaster::StandardGroup()->StartQRoutineAsync(std::move(routine), std::move(finishedAction),
                                                             std::move(canceledAction));
}

void QRoutine::Start() {
  if (state_ != QRoutineState::Queued) return;
  state_ = QRoutineState::Running;
  Step();
}

namespace {
// Runs a caller's action once; its failure is logged and ends nothing else.
void RunAction(QRoutineAction action, QRoutine& routine) {
  if (!action) return;
  try {
    action(routine);
  } catch (...) {
    Dbg::LogException(std::current_exception());
  }
}
}  // namespace

// The state is set before the action runs, so that a Cancel or Finish from inside it is a no-op.
void QRoutine::Cancel() {
  const bool wasRunning = state_ == QRoutineState::Running;
  noYield_ = false;
  state_ = QRoutineState::Canceled;
  ++endedCount_;
  // A routine canceled while still queued, or after it has ended, runs no action. Moving the
  // action out means it cannot run again.
  if (wasRunning) RunAction(std::move(canceledAction_), *this);
}

void QRoutine::Finish() {
  auto group = parentGroup_.lock();
  // A vanished target turns the end into a cancel, so the finished action never runs for a
  // destroyed object. If the group itself is gone, the routine finishes normally.
  if (group && group->TargetObjectDestroyed()) {
    Cancel();
    return;
  }
  const bool wasRunning = state_ == QRoutineState::Running;
  noYield_ = false;
  state_ = QRoutineState::Finished;
  ++endedCount_;
  if (wasRunning) RunAction(std::move(finishedAction_), *this);
}

void QRoutine::Fail() {
  Dbg::LogException(std::current_exception());
  // Set before Finish, so that the end action can already read Failed().
  failed_ = true;
  Finish();
}

// The pointer is taken by value, so the coroutine frame keeps the awaited routine alive while it
// waits.
Engine::Routine QRoutine::WaitFor(QRoutinePtr routine) {
  while (routine->Running()) co_yield nullptr;
}

Engine::Routine QRoutine::Wait() { return WaitFor(shared_from_this()); }

bool QRoutine::Waiting(const Engine::Wait& wait) {
  if (wait.kind != Engine::Wait::Kind::Custom) return false;
  const Engine::YieldBox& v = wait.custom;
  if (auto* w = v.Get<QRoutineWaitForTrue>()) return !w->True();
  if (auto* w = v.Get<QRoutineWaitForSeconds>()) return !w->OverTime();
  if (auto* w = v.Get<QRoutineWaitForFrames>()) return !w->OverTime();
  // Other values do not hold the routine back here; their pause of one frame comes from StepOnce
  // returning after the advance.
  return false;
}

void QRoutine::TakeNewValue(Engine::Wait& wait) {
  if (wait.kind == Engine::Wait::Kind::Nested) {
    // Takes the handle out of the wait, so that only innerStack_ owns the nested frame. The kind
    // is reset as well, leaving the parent with a plain wait when the nested routine ends.
    auto nested = Engine::Routine::Handle::from_address(std::exchange(wait.nested, {}).address());
    wait.kind = Engine::Wait::Kind::NextFrame;
    if (nested) {
      innerStack_.push_back({nested, nullptr});
      // Lets the nested routine make its first step without losing a frame.
      noYield_ = true;
    }
    return;
  }
  if (wait.kind != Engine::Wait::Kind::Custom) return;
  if (auto* other = wait.custom.Get<QRoutinePtr>()) {
    if (*other) {
      innerStack_.push_back({{}, *other});
      noYield_ = true;
    }
  } else if (wait.custom.Get<QRoutineNoYield>()) {
    noYield_ = true;
  }
}

void QRoutine::Step() {
  try {
    StepOnce();
  } catch (...) {
    // A start action or a wait condition failed: the routine ends here.
    Fail();
  }
}

void QRoutine::StepOnce() {
  while (true) {
    // Runs on each pass of the loop, not only at the start: once per step, and once more whenever
    // a finished level is popped and the loop goes on.
    if (startAction_) startAction_(*this);
    if (innerStack_.empty()) {
      // Without a coroutine the start action was the whole work, so the routine ends after it.
      if (!routine_) {
        Finish();
        return;
      }
      Engine::Wait& wait = routine_.promise().wait;
      // A result is noticed one step after it was yielded: TakeNewValue ignores it, and the next
      // step stores it and finishes. The code after that co_yield never runs. Only the outermost
      // routine is checked; a result yielded by a nested one acts as a plain one-frame wait.
      if (wait.kind == Engine::Wait::Kind::Custom && IsResultYield(wait.custom)) {
        OnResultYield(wait.custom);
        Finish();
        return;
      }
      if (Waiting(wait)) return;
      bool failed = false;
      if (!QRoutineMaster::GuardedAdvance(routine_, this, &failed)) {
        failed_ = failed;
        Finish();
        return;
      }
      TakeNewValue(routine_.promise().wait);
      return;
    }
    Nested& top = innerStack_.back();
    if (top.waitFor) {
      // A canceled routine also counts as ended, so waiting for it cannot block forever.
      if (top.waitFor->Running()) return;  // waits a frame
      innerStack_.pop_back();
      continue;
    }
    Engine::Routine::Handle h = top.handle;
    if (Waiting(h.promise().wait)) return;
    // No failure flag is asked for here, so a nested routine that throws does not set failed_ and
    // its parent continues.
    if (QRoutineMaster::GuardedAdvance(h, this)) {
      TakeNewValue(h.promise().wait);
      return;
    }
    // Ended (or failed): the level below goes on in this step.
    h.destroy();
    innerStack_.pop_back();
  }
}

std::string QRoutine::Name() const { return name_.empty() ? RoutineName() : name_; }

// Example: "Engine::Routine Ns::Loader::Load(int)" is cut at the "(", loses the return type up to
// the last blank, and becomes "Ns.Loader.Load()".
std::string QRoutine::PrettyName(std::string_view signature) {
  // The parameter list: the first "(" outside template brackets.
  int depth = 0;
  size_t open = std::string_view::npos;
  for (size_t i = 0; i < signature.size(); ++i) {
    char c = signature[i];
    if (c == '<') ++depth;
    else if (c == '>') --depth;
    else if (c == '(' && depth == 0) {
      open = i;
      break;
    }
  }
  if (open == std::string_view::npos) return "";
  std::string_view head = signature.substr(0, open);
  // The qualified name: after the last blank outside template brackets (the return type).
  depth = 0;
  // Stays 0 when there is no return type, and the whole head is then the name.
  size_t start = 0;
  // Going backwards, ">" opens a bracket level and "<" closes it, so the blank in "Map<A,
  // B>::Find" does not split the name.
  for (size_t i = head.size(); i-- > 0;) {
    char c = head[i];
    if (c == '>') ++depth;
    else if (c == '<') --depth;
    else if (c == ' ' && depth == 0) {
      start = i + 1;
      break;
    }
  }
  std::string out;
  std::string_view name = head.substr(start);
  for (size_t i = 0; i < name.size(); ++i) {
    if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
      out += '.';
      ++i;
    } else {
      out += name[i];
    }
  }
  return out + "()";
}

std::string QRoutine::RoutineName() const {
  // The function text is kept apart from the frame, so the name is still known after
  // ReleaseFrames.
  if (routine_ || (routineFunction_ && *routineFunction_)) return PrettyName(routineFunction_);
  if (startAction_) return Engine::Demangle(startAction_.target_type().name());
  return "None";
}

std::optional<std::string> QRoutine::InnerRoutineName() const {
  if (innerStack_.empty()) return std::nullopt;
  // Only the top level is named, as it is the one the next step looks at.
  const Nested& top = innerStack_.back();
  if (top.waitFor) return std::string("QRoutine.Wait()");
  return PrettyName(top.handle.promise().function);
}
