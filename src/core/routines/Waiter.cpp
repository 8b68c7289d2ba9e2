/*
 * Decides when a deferred action is due, runs it and either ends the waiter or rearms it. Advance
 * is the shared path: it asks the virtual CheckForCompletion, calls the action, then uses
 * RestartForLoop while loops remain. The time and frame variants replace only the check and the
 * rearming.
 */
#include "core/routines/Waiter.h"

#include <exception>
#include <memory>

#include "core/logging/Dbg.h"

namespace OV::Waiters {

Waiter::Waiter(std::function<bool()> completionCheck, std::function<void()> action) : action_(std::move(action)) {
  if (completionCheck) completionCheck_ = std::make_unique<std::function<bool()>>(std::move(completionCheck));
}

const WaiterID& Waiter::ID() const {
  // Lives for the whole program, so a reference can be returned for a waiter without an id.
  static const WaiterID none;
  return id_ ? *id_ : none;
}

Waiter& Waiter::Cancel() {
  routineState_ = RoutineState::Cancelled;
  return *this;
}

Waiter& Waiter::SetLoops(int32_t loops) {
  // Stores the repeats left after the first run: 3 becomes 2, and the action runs at 2, 1 and 0.
  // Negative counts are kept as they are.
  remainingLoops_ = loops > 0 ? loops - 1 : loops;
  return *this;
}

Waiter& Waiter::SetUpdateType(UpdateType updateType) {
  updateType_ = updateType;
  return *this;
}

Waiter& Waiter::SetID(WaiterID id) {
  if (id.IsNone())
    id_.reset();
  else if (id_)
    *id_ = std::move(id);
  else
    id_ = std::make_unique<WaiterID>(std::move(id));
  return *this;
}

Waiter& Waiter::Init() {
  routineState_ = RoutineState::Running;
  remainingLoops_ = 0;
  return *this;
}

void Waiter::Advance(float elapsedSeconds) {
  if (!HasCompletionCheck() || !action_) {
    Dbg::LogError("Simple Routine has null delegates and cannot Update!!!");
    return;
  }
  // A waiter cancelled by an earlier action in the same pass is still listed, and stops here.
  if (routineState_ != RoutineState::Running) return;
  try {
    if (!CheckForCompletion(elapsedSeconds)) return;
    action_();
    routineState_ = RoutineState::Completed;
    if (remainingLoops_ == 0) return;
    RestartForLoop();
    // A negative count is not lowered, so it never reaches the 0 that ends the loop.
    if (remainingLoops_ > 0) --remainingLoops_;
  } catch (const std::exception& e) {
    Dbg::LogError(std::string("Encountered error in Waiter! Stopping waiter. Error: \n ") + e.what());
    routineState_ = RoutineState::Failed;
  } catch (...) {
    Dbg::LogError("Encountered error in Waiter! Stopping waiter. Error: \n unknown error");
    routineState_ = RoutineState::Failed;
  }
}

TimeWaiter::TimeWaiter(float seconds, std::function<void()> action)
    : Waiter({}, std::move(action)), timeToWait_(seconds), remainingTime_(seconds) {}

void TimeWaiter::RestartForLoop() {
  routineState_ = RoutineState::Running;
  // Overshoot is not carried over: a 1.0 s wait that ended at -0.3 starts again from 1.0.
  remainingTime_ = timeToWait_;
}

bool TimeWaiter::CheckForCompletion(float elapsedSeconds) {
  remainingTime_ -= elapsedSeconds;
  return remainingTime_ <= 0.0f;
}

FrameWaiter::FrameWaiter(int32_t frames, std::function<void()> action)
    : Waiter({}, std::move(action)), framesToWait_(frames), remainingFrames_(frames) {}

void FrameWaiter::RestartForLoop() {
  routineState_ = RoutineState::Running;
  remainingFrames_ = framesToWait_;
}

bool FrameWaiter::CheckForCompletion(float /*elapsedSeconds*/) {
  // Counts down before testing, so 0 and 1 are both due on the first pass, and 2 on the second.
  --remainingFrames_;
  return remainingFrames_ < 1;
}

}  // namespace OV::Waiters
