// Frame-loop costs: per-behaviour update and per-routine resumption, beside a bare virtual call
// and a bare coroutine resume.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "support/Baselines.h"

namespace {

class Ticker : public Engine::Behaviour {
 public:
  int ticks = 0;

 protected:
  void Update() override { ++ticks; }
};

Engine::RuntimeOptions Options() {
  Engine::RuntimeOptions o;
  o.dataRoot = std::filesystem::temp_directory_path() / "kvrt-bench";
  o.fixedDeltaTime = 1000.0f;  // no fixed steps: measure updates only
  return o;
}

Engine::Routine Loop() {
  while (true) co_yield nullptr;
}

void BM_FrameWithBehaviours(benchmark::State& state) {
  Engine::Debug::SetDefaultSinkEnabled(false);
  Engine::Runtime rt(Options());
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) Engine::GameObject::Create("b")->AddComponent<Ticker>();
  rt.Frame();
  for (auto _ : state) rt.Frame();
  state.SetItemsProcessed(state.iterations() * n);
  state.counters["ns_per_behaviour"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWithBehaviours)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_RoutineResumption(benchmark::State& state) {
  Engine::Debug::SetDefaultSinkEnabled(false);
  Engine::Runtime rt(Options());
  const int n = static_cast<int>(state.range(0));
  auto* host = Engine::GameObject::Create("host")->AddComponent<Engine::Behaviour>();
  for (int i = 0; i < n; ++i) host->StartCoroutine(Loop());
  rt.Frame();
  for (auto _ : state) rt.Frame();
  state.SetItemsProcessed(state.iterations() * n);
  state.counters["ns_per_resume"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RoutineResumption)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Baselines: a bare virtual call per behaviour, a bare coroutine resume per routine.
BENCHMARK(BenchSupport::BaselineVirtualCalls)->Name("Baseline_VirtualCall")->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BenchSupport::BaselineCoroutineResumes)->Name("Baseline_CoroutineResume")->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
