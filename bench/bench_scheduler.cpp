// Scheduler and deferred-call costs: starting and finishing QRoutines, stepping running ones,
// and advancing pending waiters. Heap allocations are counted per step.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>

#include "core/routines/QRoutine.h"
#include "core/routines/QRoutineGroup.h"
#include "core/routines/QRoutineMaster.h"
#include "core/routines/WaitController.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "support/AllocationCounter.h"
#include "support/Baselines.h"

namespace {

Engine::RuntimeOptions Options() {
  Engine::RuntimeOptions o;
  o.dataRoot = std::filesystem::temp_directory_path() / "kvrt-bench";
  o.fixedDeltaTime = 1000.0f;  // no fixed steps
  return o;
}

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
  for (auto _ : state) rt.Frame();
  const int64_t allocations = BenchSupport::AllocationCount() - before;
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
  for (auto _ : state) {
    for (int i = 0; i < n; ++i) OV::Waiters::WaitController::DoAfterFrames(1, [&runs] { ++runs; });
    rt.Frame();
    rt.Frame();
  }
  benchmark::DoNotOptimize(runs);
  state.counters["ns_per_waiter"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ScheduleAndRunWaiters)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Baselines: a bare coroutine resume per routine step, a std::function call per waiter.
BENCHMARK(BenchSupport::BaselineCoroutineResumes)->Name("Baseline_CoroutineResume")->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BenchSupport::BaselineFunctionVector)->Name("Baseline_FunctionVector")->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
