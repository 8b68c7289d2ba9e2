// The managed update loop: one manager's per-frame pass over many managed behaviours.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>

#include "core/Core.h"
#include "core/CoreStatics.h"
#include "core/ManagedBehaviour.h"
#include "core/ManagerBase.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "support/AllocationCounter.h"
#include "support/Baselines.h"

namespace {

class BenchPlatformManager : public ManagerBase {
  KVRT_TYPE(BenchPlatformManager, ManagerBase, "PlatformManager")

 public:
  BenchPlatformManager() = default;
  BenchPlatformManager(const BenchPlatformManager& other) = default;
};

class Ticker : public ManagedBehaviour {
  KVRT_TYPE(Ticker, ManagedBehaviour, "bench.Ticker")

 public:
  Ticker() = default;
  Ticker(const Ticker& other) = default;
  void MUpdate() override { ++ticks; }
  int ticks = 0;
};

Engine::RuntimeOptions Options() {
  Engine::RuntimeOptions o;
  o.dataRoot = std::filesystem::temp_directory_path() / "kvrt-bench-core";
  o.fixedDeltaTime = 1000.0f;  // no fixed steps
  return o;
}

// A frame in which the platform manager's pass drives `n` managed behaviours (and nothing else
// runs per frame): the frame time over n is the pass's cost per behaviour.
void BM_ManagedPass(benchmark::State& state) {
  Engine::Debug::SetDefaultSinkEnabled(false);
  ResetCoreStatics();
  {
    Engine::Runtime rt(Options());
    Engine::GameObject* coreObject = Engine::GameObject::Create("Core");
    coreObject->SetActive(false);
    Core* core = coreObject->AddComponent<Core>();
    core->platformManager = Engine::GameObject::CreateTemplate("tpl")->AddComponent<BenchPlatformManager>();
    coreObject->SetActive(true);
    const int n = static_cast<int>(state.range(0));
    Ticker* last = nullptr;
    for (int i = 0; i < n; ++i) last = Engine::GameObject::Create("t")->AddComponent<Ticker>();
    rt.RunFrames(3);
    if (!Core::Loaded() || !last || last->ticks == 0) state.SkipWithError("the pass did not run");
    const int64_t allocationsBefore = BenchSupport::AllocationCount();
    for (auto _ : state) rt.Frame();
    const double allocations = static_cast<double>(BenchSupport::AllocationCount() - allocationsBefore);
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["ns_per_behaviour"] = benchmark::Counter(
        static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] = allocations / static_cast<double>(state.iterations());
  }
  ResetCoreStatics();
}
BENCHMARK(BM_ManagedPass)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same frame without behaviours: the engine's fixed cost of a frame.
void BM_EmptyFrame(benchmark::State& state) {
  Engine::Debug::SetDefaultSinkEnabled(false);
  Engine::Runtime rt(Options());
  rt.Frame();
  for (auto _ : state) rt.Frame();
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

// Baseline: a bare virtual call per behaviour.
BENCHMARK(BenchSupport::BaselineVirtualCalls)->Name("Baseline_VirtualCall")->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
