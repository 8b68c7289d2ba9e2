// Message bus costs: one send delivered to 10 listeners, with the heap allocations per send.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "shared/CoreStatics.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/messaging/MessageManager.h"
#include "ui/framework/WindowMessages.h"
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

// What a send must do, bare: the event id written into the message and compared with the one
// its listeners are listed under, then per listener a record's tag, its target's liveness and
// the message's class checked before its member function is called through a stored thunk.
// With `pooled`, the message is taken from a stack of idle ones, given its tag, and cleared and
// put back after the delivery.
template <class M>
class ListenerRecords {
 public:
  ListenerRecords(Counter* counters, int n, void (Counter::*fn)(M&), std::string_view eventId)
      : eventId_(eventId), listedId_(eventId) {
    for (int i = 0; i < n; ++i) records_.push_back(Record{&Call, &counters[i], fn, &M::StaticType(), nullptr, {}, true});
  }
  void Send(M& message, std::string_view tag = {}) {
    message.SetEventId(eventId_);
    if (listedId_ != eventId_) return;
    const Engine::TypeInfo& type = message.GetType();
    for (const Record& r : records_) {
      if (!r.anyTag && r.tag != tag) continue;
      if (r.anchor && !r.anchor->object) continue;
      if (&type != r.type) continue;
      r.thunk(r, message);
    }
  }
  void SendPooled(std::vector<std::unique_ptr<M>>& idle, std::string_view tag) {
    std::unique_ptr<M> message = std::move(idle.back());
    idle.pop_back();
    message->SetParams(tag, nullptr);
    Send(*message, message->GetTag());
    message->ClearParams();
    idle.push_back(std::move(message));
  }

 private:
  struct Record {
    void (*thunk)(const Record&, M&);
    Counter* target;
    void (Counter::*fn)(M&);
    const Engine::TypeInfo* type;
    std::shared_ptr<Engine::ObjectAnchor> anchor;
    std::string tag;
    bool anyTag;
  };
  static void Call(const Record& r, M& message) { (r.target->*r.fn)(message); }
  std::string_view eventId_;
  std::string listedId_;
  std::vector<Record> records_;
};

// Allocations per send, and the send against ten bare std::function calls and against the
// listener records (`x_records`).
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
  Counter bareCounters[10];
  ListenerRecords<PingMessage> records(bareCounters, 10, &Counter::OnPing, PingMessage::StaticType().fullName);
  BenchSupport::ReportRatio(state, clock, 1, [&] { records.Send(ping); }, 1, "x_records");
  benchmark::DoNotOptimize(counters[9].hits);
  benchmark::DoNotOptimize(bareCounters[9].hits);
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
  Counter bareCounters[10];
  ListenerRecords<WindowOpenedMessage> records(bareCounters, 10, &Counter::OnWindow,
                                               WindowOpenedMessage::StaticType().fullName);
  std::vector<std::unique_ptr<WindowOpenedMessage>> idle;
  idle.push_back(std::make_unique<WindowOpenedMessage>());
  BenchSupport::ReportRatio(state, clock, 1, [&] { records.SendPooled(idle, "UI_Window_Settings"); }, 1, "x_records");
  benchmark::DoNotOptimize(counters[9].hits);
  benchmark::DoNotOptimize(bareCounters[9].hits);
}
BENCHMARK(BM_PooledTaggedSendTo10Listeners);

// Baseline: a bare vector of 10 std::function listeners called in turn.
BENCHMARK(BenchSupport::BaselineFunctionVector)->Name("Baseline_FunctionVector")->Arg(10);

}  // namespace

BENCHMARK_MAIN();
