// The managed update loop: one manager's per-frame pass over many managed behaviours.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <algorithm>
#include <memory>
#include <new>
#include <vector>

#include "core/Core.h"
#include "shared/CoreStatics.h"
#include "core/ManagedBehaviour.h"
#include "core/ManagerBase.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "support/AllocationCounter.h"
#include "support/Baselines.h"
#include "support/Ratio.h"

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

// The work the pass must do per behaviour, bare: its handle's liveness check (handle to anchor to
// object), the three delivered-call flags on the object and the virtual call, over heap objects
// of a behaviour's size each with its own anchor, as the engine makes them.
class HandleCalls {
 public:
  HandleCalls(int n, size_t objectSize) {
    for (int i = 0; i < n; ++i) {
      void* memory = ::operator new(std::max(objectSize, sizeof(Object)));
      auto* object = new (memory) Object();
      memory_.push_back(memory);
      auto anchor = std::make_shared<Anchor>();
      anchor->object = object;
      handles_.push_back(std::move(anchor));
    }
  }
  ~HandleCalls() {
    for (void* memory : memory_) {
      static_cast<Object*>(memory)->~Object();
      ::operator delete(memory);
    }
  }
  HandleCalls(const HandleCalls&) = delete;
  HandleCalls& operator=(const HandleCalls&) = delete;
  void Run() {
    for (const auto& handle : handles_) {
      Object* o = handle ? handle->object : nullptr;
      if (o && o->awoken && o->started && o->enabled) o->Tick();
    }
  }

 private:
  struct Object {
    virtual ~Object() = default;
    virtual void Tick() { ++ticks; }
    bool awoken = true, started = true, enabled = true;
    int ticks = 0;
  };
  struct Anchor {
    Object* object = nullptr;
  };
  std::vector<void*> memory_;
  std::vector<std::shared_ptr<Anchor>> handles_;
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
    BenchSupport::LoopClock clock;
    for (auto _ : state) rt.Frame();
    clock.Stop();
    const double allocations = static_cast<double>(BenchSupport::AllocationCount() - allocationsBefore);
    BenchSupport::VirtualCalls bare(n);
    BenchSupport::ReportRatio(state, clock, n, [&] { bare.Run(); }, n);
    HandleCalls handles(n, sizeof(Ticker));
    BenchSupport::ReportRatio(state, clock, n, [&] { handles.Run(); }, n, "x_handle_calls");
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

// Baselines: a bare virtual call per behaviour; the same through each behaviour's handle and flags.
void BM_HandleCalls(benchmark::State& state) {
  HandleCalls handles(static_cast<int>(state.range(0)), sizeof(Ticker));
  for (auto _ : state) handles.Run();
  state.counters["ns_per_call"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                     benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_HandleCalls)->Name("Baseline_HandleCall")->Arg(10000)->Unit(benchmark::kMicrosecond);

BENCHMARK(BenchSupport::BaselineVirtualCalls)->Name("Baseline_VirtualCall")->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
