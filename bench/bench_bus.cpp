// Message bus costs: one send delivered to 10 listeners, with the heap allocations per send.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>

#include "shared/CoreStatics.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/messaging/MessageManager.h"
#include "core/messaging/WindowMessages.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "support/AllocationCounter.h"
#include "support/Baselines.h"
#include "support/Ratio.h"

namespace {

class PingMessage : public Message {
  KVRT_TYPE(PingMessage, Message, "Bench.PingMessage")

 public:
  int32_t value = 0;
};

struct Counter {
  int64_t hits = 0;
  void OnPing(PingMessage& m) { hits += m.value; }
  void OnWindow(WindowOpenedMessage&) { ++hits; }
};

struct Bus {
  Bus() {
    Engine::Debug::SetDefaultSinkEnabled(false);
    Engine::RuntimeOptions o;
    o.dataRoot = std::filesystem::temp_directory_path() / "kvrt-bench-bus";
    rt = std::make_unique<Engine::Runtime>(o);
    ResetCoreStatics();
    CoreMessageManager::FastPlayModeReset();
    manager = Engine::GameObject::Create("MessageManager")->AddComponent<MessageManager>();
    manager->InitInternal();
    manager->Init();
  }
  ~Bus() {
    manager->DeinitInternal();
    ResetCoreStatics();
  }
  std::unique_ptr<Engine::Runtime> rt;
  MessageManager* manager = nullptr;
};

// Allocations per send, and the send against ten bare std::function calls.
void Report(benchmark::State& state, int64_t allocationsBefore, const BenchSupport::LoopClock& clock) {
  state.counters["allocs_per_send"] = benchmark::Counter(
      static_cast<double>(BenchSupport::AllocationCount() - allocationsBefore) / static_cast<double>(state.iterations()));
  BenchSupport::FunctionVector bare(10);
  BenchSupport::ReportRatio(state, clock, 1, [&] { bare.Run(); }, 1);
}

// A typed send of a message the sender keeps, to 10 member-function listeners.
void BM_SendTo10Listeners(benchmark::State& state) {
  Bus bus;
  Counter counters[10];
  for (Counter& c : counters) CoreMessageManager::AddListener(&c, &Counter::OnPing);
  PingMessage ping;
  ping.value = 1;
  CoreMessageManager::SendMessage(ping);
  const int64_t before = BenchSupport::AllocationCount();
  BenchSupport::LoopClock clock;
  for (auto _ : state) CoreMessageManager::SendMessage(ping);
  clock.Stop();
  Report(state, before, clock);
  benchmark::DoNotOptimize(counters[9].hits);
}
BENCHMARK(BM_SendTo10Listeners);

// A pooled window message: taken from the pool, sent tagged to 10 listeners, returned.
void BM_PooledTaggedSendTo10Listeners(benchmark::State& state) {
  Bus bus;
  Counter counters[10];
  for (Counter& c : counters) CoreMessageManager::AddListener(&c, &Counter::OnWindow);
  CoreMessageManager::SendTaggedMessage(WindowOpenedMessage::Create("UI_Window_Settings", nullptr));
  const int64_t before = BenchSupport::AllocationCount();
  BenchSupport::LoopClock clock;
  for (auto _ : state) CoreMessageManager::SendTaggedMessage(WindowOpenedMessage::Create("UI_Window_Settings", nullptr));
  clock.Stop();
  Report(state, before, clock);
  benchmark::DoNotOptimize(counters[9].hits);
}
BENCHMARK(BM_PooledTaggedSendTo10Listeners);

// Baseline: a bare vector of 10 std::function listeners called in turn.
BENCHMARK(BenchSupport::BaselineFunctionVector)->Name("Baseline_FunctionVector")->Arg(10);

}  // namespace

BENCHMARK_MAIN();
