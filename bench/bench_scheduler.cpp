// Scheduler and deferred-call costs: starting and finishing QRoutines, stepping running ones,
// and advancing pending waiters. Heap allocations are counted per step.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <new>
#include <vector>

#include "core/routines/QRoutine.h"
#include "core/routines/QRoutineGroup.h"
#include "core/routines/QRoutineMaster.h"
#include "core/routines/WaitController.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "support/AllocationCounter.h"
#include "support/Baselines.h"
#include "support/Ratio.h"

namespace {

Engine::RuntimeOptions Options() {
  Engine::RuntimeOptions o;
  o.dataRoot = std::filesystem::temp_directory_path() / "kvrt-bench";
  o.fixedDeltaTime = 1000.0f;  // no fixed steps
  return o;
}

// What scheduling a call as a waiter must do, bare: one shared object per call holding the
// std::function (the caller gets a handle to it), listed, then called and let go.
class SharedCalls {
 public:
  explicit SharedCalls(int n) : n_(n) { list_.reserve(static_cast<size_t>(n)); }
  void Run() {
    for (int i = 0; i < n_; ++i) {
      auto call = std::make_shared<Call>(Call{[this] { ++runs_; }});
      list_.push_back(call);  // the caller's handle goes at once
      benchmark::DoNotOptimize(call.get());
    }
    for (const auto& call : list_) call->action();
    list_.clear();
    benchmark::DoNotOptimize(runs_);
  }

 private:
  struct Call {
    std::function<void()> action;
  };
  int n_;
  int64_t runs_ = 0;
  std::vector<std::shared_ptr<Call>> list_;
};

Engine::Routine Quick() { co_return; }

Engine::Routine Loop() {
  while (true) co_yield nullptr;
}

Engine::Routine LoopWithWaits() {
  while (true) {
    co_yield QRoutine::WaitForFrames(1);
    co_yield QRoutine::NoYield();
  }
}

// n routines as shared records (callers hold them): a state (1: running) and the engine
// coroutine, destroyed with the list.
class RoutineRecords {
 public:
  RoutineRecords(int n, bool waits) {
    for (int i = 0; i < n; ++i)
      records_.push_back(std::make_shared<Record>(Record{1, (waits ? LoopWithWaits() : Loop()).Release()}));
  }
  ~RoutineRecords() {
    for (const auto& r : records_) r->handle.destroy();
  }
  RoutineRecords(const RoutineRecords&) = delete;
  RoutineRecords& operator=(const RoutineRecords&) = delete;

 protected:
  struct Record {
    int state;
    Engine::Routine::Handle handle;
  };
  std::vector<std::shared_ptr<Record>> records_;
};

// What stepping a running routine must do, bare: each routine's state checked before its engine
// coroutine is resumed, `resumes` times a frame (a routine that yields a frame wait and then a
// no-yield is resumed twice), the yielded wait read back each time.
class RecordResumes : RoutineRecords {
 public:
  RecordResumes(int n, bool waits) : RoutineRecords(n, waits), resumes_(waits ? 2 : 1) {}
  void Run() {
    for (const auto& r : records_) {
      if (r->state != 1) continue;
      for (int k = 0; k < resumes_; ++k) {
        r->handle.resume();
        kinds_ += static_cast<int>(r->handle.promise().wait.kind);
      }
    }
    benchmark::DoNotOptimize(kinds_);
  }

 private:
  int resumes_;
  int64_t kinds_ = 0;
};

// The same records with the decisions a step must make around each resume: before it, whether
// a yielded frame wait is over (its start frame against the frame count); after it, whether the
// routine ended or failed, and a no-yield taken at once in the same frame. The routine being
// resumed is noted meanwhile (a routine started inside the step belongs to it).
class SameWorkSteps : RoutineRecords {
 public:
  SameWorkSteps(int n, bool waits) : RoutineRecords(n, waits), frame_(Engine::Time::frameCount()) {}
  void Run() {
    ++frame_;  // the waits were made at the frame count of the set-up: each is over
    for (const auto& r : records_) {
      if (r->state != 1) continue;
      for (;;) {
        const Engine::Wait& wait = r->handle.promise().wait;
        if (wait.kind == Engine::Wait::Kind::Custom)
          if (const auto* frames = wait.custom.Get<QRoutineWaitForFrames>();
              frames && frame_ - frames->startFrame < frames->frames)
            break;
        current_ = r.get();
        r->handle.resume();
        current_ = nullptr;
        if (r->handle.done() || r->handle.promise().error) {
          r->state = 3;
          break;
        }
        const Engine::Wait& next = r->handle.promise().wait;
        if (next.kind != Engine::Wait::Kind::Custom || !next.custom.Get<QRoutineNoYield>()) break;
        ++noYields_;
      }
    }
    benchmark::DoNotOptimize(noYields_);
    benchmark::DoNotOptimize(current_);
  }

 private:
  int32_t frame_;
  int64_t noYields_ = 0;
  const Record* current_ = nullptr;
};

// Starts n routines that end in their first step, and runs the frame that finishes them.
void BM_StartAndFinishQRoutines(benchmark::State& state) {
  Engine::Debug::SetDefaultSinkEnabled(false);
  QRoutineMaster::ResetStatics();
  Engine::Runtime rt(Options());
  const int n = static_cast<int>(state.range(0));
  auto group = QRoutineGroup::Create("bench");
  QRoutineMaster::MasterGroup()->AddSubGroup(group);
  rt.Frame();
  for (auto _ : state) {
    for (int i = 0; i < n; ++i) group->StartQRoutine(Quick());
    rt.Frame();
  }
  state.counters["ns_per_routine"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  QRoutineMaster::ResetStatics();
}
BENCHMARK(BM_StartAndFinishQRoutines)->Arg(10000)->Unit(benchmark::kMicrosecond);

// One frame pass over n running routines; reports heap allocations per step.
void BM_StepRunningQRoutines(benchmark::State& state) {
  Engine::Debug::SetDefaultSinkEnabled(false);
  QRoutineMaster::ResetStatics();
  Engine::Runtime rt(Options());
  const int n = static_cast<int>(state.range(0));
  const bool waits = state.range(1) != 0;
  auto group = QRoutineGroup::Create("bench");
  QRoutineMaster::MasterGroup()->AddSubGroup(group);
  for (int i = 0; i < n; ++i) group->StartQRoutine(waits ? LoopWithWaits() : Loop());
  rt.Frame();
  rt.Frame();
  const int64_t before = BenchSupport::AllocationCount();
  BenchSupport::LoopClock clock;
  for (auto _ : state) rt.Frame();
  clock.Stop();
  const int64_t allocations = BenchSupport::AllocationCount() - before;
  BenchSupport::CoroutineResumes bare(n);
  BenchSupport::ReportRatio(state, clock, n, [&] { bare.Run(); }, n);
  RecordResumes records(n, waits);
  BenchSupport::ReportRatio(state, clock, n, [&] { records.Run(); }, n, "x_record_resumes");
  SameWorkSteps same(n, waits);
  BenchSupport::ReportRatio(state, clock, n, [&] { same.Run(); }, n, "x_same_work");
  state.counters["ns_per_step"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_step"] =
      static_cast<double>(allocations) / (static_cast<double>(state.iterations()) * static_cast<double>(n));
  QRoutineMaster::ResetStatics();
}
BENCHMARK(BM_StepRunningQRoutines)->Args({10000, 0})->Args({10000, 1})->Unit(benchmark::kMicrosecond);

// One frame with n tracked waiters that are not due yet.
void BM_AdvanceWaiters(benchmark::State& state) {
  Engine::Debug::SetDefaultSinkEnabled(false);
  Engine::Runtime rt(Options());
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    if (i % 2)
      OV::Waiters::WaitController::DoAfterFrames(1 << 30, [] {});
    else
      OV::Waiters::WaitController::DoAfterWait(1e9f, [] {});
  }
  rt.Frame();
  const int64_t before = BenchSupport::AllocationCount();
  for (auto _ : state) rt.Frame();
  const int64_t allocations = BenchSupport::AllocationCount() - before;
  state.counters["ns_per_waiter"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_AdvanceWaiters)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Making n waiters that run in the next frame, and that frame.
void BM_ScheduleAndRunWaiters(benchmark::State& state) {
  Engine::Debug::SetDefaultSinkEnabled(false);
  Engine::Runtime rt(Options());
  const int n = static_cast<int>(state.range(0));
  int runs = 0;
  rt.Frame();
  BenchSupport::LoopClock clock;
  for (auto _ : state) {
    for (int i = 0; i < n; ++i) OV::Waiters::WaitController::DoAfterFrames(1, [&runs] { ++runs; });
    rt.Frame();
    rt.Frame();
  }
  clock.Stop();
  benchmark::DoNotOptimize(runs);
  BenchSupport::FunctionVector bare(n);
  BenchSupport::ReportRatio(state, clock, n, [&] { bare.Run(); }, n);
  SharedCalls shared(n);
  BenchSupport::ReportRatio(state, clock, n, [&] { shared.Run(); }, n, "x_shared_calls");
  state.counters["ns_per_waiter"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ScheduleAndRunWaiters)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_RecordResumes(benchmark::State& state) {
  Engine::Debug::SetDefaultSinkEnabled(false);
  Engine::Runtime rt(Options());  // the frame waits read the frame count
  RecordResumes records(static_cast<int>(state.range(0)), state.range(1) != 0);
  for (auto _ : state) records.Run();
  state.counters["ns_per_step"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                     benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RecordResumes)->Name("Baseline_RecordResume")->Args({10000, 0})->Args({10000, 1})->Unit(benchmark::kMicrosecond);

void BM_SharedCalls(benchmark::State& state) {
  SharedCalls shared(static_cast<int>(state.range(0)));
  for (auto _ : state) shared.Run();
  state.counters["ns_per_call"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                     benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Baselines: a bare coroutine resume per routine step, a std::function call per waiter, a shared
// object made per call (SharedCalls).
BENCHMARK(BM_SharedCalls)->Name("Baseline_SharedCall")->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BenchSupport::BaselineCoroutineResumes)->Name("Baseline_CoroutineResume")->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BenchSupport::BaselineFunctionVector)->Name("Baseline_FunctionVector")->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
