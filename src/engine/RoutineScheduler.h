#pragma once
// Internal: runs routines started on behaviours. Tasks live in one list; each frame every task
// whose wait is over is resumed once. Nested routines run on the task's own stack.
// Threads: main thread only.
#include <memory>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/WalkSafeList.h"

namespace Engine {

class Behaviour;
struct TimeState;

namespace detail {
struct RoutineTask {
  std::vector<Routine::Handle> stack;
  std::shared_ptr<ObjectAnchor> owner;
  Behaviour* ownerBehaviour = nullptr;  // valid while owner->object is set
  std::shared_ptr<CoroutineState> state;
  bool stopped = false;
  bool running = false;
};
}  // namespace detail

class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  Coroutine Start(Behaviour* owner, Routine routine);
  void Stop(const Coroutine& routine);
  void StopAll(Behaviour* owner);

  // Frame phases.
  void ResumeFrame();       // ordinary waits
  void ResumeFixed();       // WaitForFixedUpdate
  void ResumeEndOfFrame();  // WaitForEndOfFrame
  void Clear();

  size_t Count() const;

 private:
  enum class Phase { Frame, Fixed, EndOfFrame };
  // Runs the task until it waits or ends. Returns false when the task is over.
  bool Step(detail::RoutineTask& task);
  bool Ready(const detail::RoutineTask& task, Phase phase, const TimeState& ts) const;
  void Finish(detail::RoutineTask& task);
  void Resume(Phase phase);
  void Compact();
  void Begin(Wait& wait);

  // Routines started during a pass are parked by the list: they wait for the next pass.
  WalkSafeList<std::unique_ptr<detail::RoutineTask>> tasks_;
  bool dirty_ = false;
  // Set when a routine waits for the end of the frame or the fixed step, so that those passes
  // are skipped when nothing waits for them.
  bool endOfFrameWaiters_ = false;
  bool fixedWaiters_ = false;
};

}  // namespace Engine
