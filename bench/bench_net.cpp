// Reply routing and the request entry: 100,000 replies through the router (typed and raw routes)
// against an unordered_map find of the same codes plus one call; a pass over 10,000 held replies
// against moving 10,000 vectors between two reused ones; unsigned requests through the entry.
// Each reports ns per item and heap allocations per item.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/CoreStatics.h"
#include "core/LoadingManager.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/messaging/MessageManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "net/connection/NetworkManager.h"
#include "net/connection/RealServerManager.h"
#include "net/connection/SentRequest.h"
#include "net/replies/XtRouter.h"
#include "support/AllocationCounter.h"

namespace {

constexpr int kReplies = 100'000;
constexpr int kHeld = 10'000;

using FieldsPtr = Xt::XtRouter::FieldsPtr;

// The connection manager keeping the requests it is handed.
class BenchRealServer : public RealServerManager {
  KVRT_TYPE(BenchRealServer, RealServerManager, "BenchRealServer")

 public:
  std::vector<SentRequest> requests;
  void SetXtObject_Str(std::string cmd, std::vector<std::string> params, bool isWorld, bool useSubRoom,
                       bool restartKeepAlive) override {
    requests.push_back({std::move(cmd), std::move(params), isWorld, useSubRoom, restartKeepAlive});
  }
};

struct Net {
  Net() {
    Engine::Debug::SetDefaultSinkEnabled(false);
    Engine::RuntimeOptions o;
    o.dataRoot = std::filesystem::temp_directory_path() / "kvrt-bench-net";
    rt = std::make_unique<Engine::Runtime>(o);
    ResetCoreStatics();
    CoreMessageManager::FastPlayModeReset();
    Xt::XtRouter::ResetForTesting();
    NetworkManager::ResetStaticsForTesting();
    bus = Start<MessageManager>("MessageManager");
    bus->Init();
    loading = Start<LoadingManager>("LoadingManager");
    real = Start<BenchRealServer>("RealServerManager");
    network = Start<NetworkManager>("NetworkManager");
    network->Init();
    network->SetServerMode(ServerMode::RealServer);
    real->SetIsConnectedForTesting(true);
    real->SetIsLoggedIn(true);
    LoadingManager::SetQueueMessages(false);
  }
  ~Net() {
    network->MOnDestroy();
    for (ManagerBase* m : std::initializer_list<ManagerBase*>{network, real, loading, bus}) m->DeinitInternal();
    Xt::XtRouter::ResetForTesting();
    ResetCoreStatics();
  }
  template <class T>
  static T* Start(const char* name) {
    T* m = Engine::GameObject::Create(name)->AddComponent<T>();
    m->InitInternal();
    return m;
  }
  std::unique_ptr<Engine::Runtime> rt;
  MessageManager* bus = nullptr;
  LoadingManager* loading = nullptr;
  BenchRealServer* real = nullptr;
  NetworkManager* network = nullptr;
};

// Replies of three fields whose codes cycle through `codes`.
std::vector<FieldsPtr> Replies(const std::vector<std::string>& codes, int count) {
  std::vector<FieldsPtr> out;
  out.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i)
    out.push_back(std::make_shared<const Xt::XtRouter::Fields>(
        Xt::XtRouter::Fields{codes[static_cast<size_t>(i) % codes.size()], "12", std::to_string(i)}));
  return out;
}

void Report(benchmark::State& state, int64_t before, int perIteration) {
  const double items = static_cast<double>(state.iterations()) * perIteration;
  state.SetItemsProcessed(static_cast<int64_t>(items));
  state.counters["allocs_per_item"] =
      benchmark::Counter(static_cast<double>(BenchSupport::AllocationCount() - before) / items);
  state.counters["ns_per_item"] = benchmark::Counter(items, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Typed placeholder routes: the base payload is built (sender slot read) and handed on.
const std::vector<std::string> kTyped{"ab", "ac", "ag", "ii", "bd", "el", "dsi", "tu"};
// Raw routes.
const std::vector<std::string> kRaw{"ms", "mm", "ml", "mgs", "zl", "zs", "jl", "tnl"};

void RouteAll(benchmark::State& state, const std::vector<std::string>& codes) {
  Net net;
  const auto replies = Replies(codes, kReplies);
  for (const auto& r : replies) Xt::XtRouter::OnStringMessage(r);
  const int64_t before = BenchSupport::AllocationCount();
  for (auto _ : state)
    for (const auto& r : replies) Xt::XtRouter::OnStringMessage(r);
  Report(state, before, kReplies);
}

void BM_RouteTyped(benchmark::State& state) { RouteAll(state, kTyped); }
BENCHMARK(BM_RouteTyped)->Unit(benchmark::kMillisecond);

void BM_RouteRaw(benchmark::State& state) { RouteAll(state, kRaw); }
BENCHMARK(BM_RouteRaw)->Unit(benchmark::kMillisecond);

// Baseline: a find of the same codes in an unordered_map of function pointers, plus the call.
int64_t gCalls = 0;
void Count(const FieldsPtr& f) { gCalls += static_cast<int64_t>(f->size()); }

void BM_BaselineMapFindAndCall(benchmark::State& state) {
  std::unordered_map<std::string, void (*)(const FieldsPtr&)> table;
  for (const auto& c : kTyped) table[c] = &Count;
  const auto replies = Replies(kTyped, kReplies);
  const int64_t before = BenchSupport::AllocationCount();
  for (auto _ : state)
    for (const auto& r : replies) {
      const auto it = table.find(r->front());
      if (it != table.end()) it->second(r);
    }
  benchmark::DoNotOptimize(gCalls);
  Report(state, before, kReplies);
}
BENCHMARK(BM_BaselineMapFindAndCall)->Unit(benchmark::kMillisecond);

// A pass over 10,000 held "au" replies while the world still loads: each is offered and kept.
void BM_DequeueHeld(benchmark::State& state) {
  Net net;
  LoadingManager::SetQueueMessages(true);
  for (const auto& r : Replies({"au"}, kHeld)) Xt::XtRouter::OnStringMessage(r);
  Xt::XtRouter::DequeueMessages();
  const int64_t before = BenchSupport::AllocationCount();
  for (auto _ : state) Xt::XtRouter::DequeueMessages();
  Report(state, before, kHeld);
  if (Xt::XtRouter::QueuedMessages().size() != static_cast<size_t>(kHeld)) state.SkipWithError("replies lost");
}
BENCHMARK(BM_DequeueHeld)->Unit(benchmark::kMicrosecond);

// Baseline: 10,000 vectors moved from one reused vector to another and back.
void BM_BaselineMoveVectors(benchmark::State& state) {
  std::vector<FieldsPtr> from = Replies({"au"}, kHeld), to;
  to.reserve(from.size());
  const int64_t before = BenchSupport::AllocationCount();
  for (auto _ : state) {
    to.clear();
    for (auto& r : from) to.push_back(std::move(r));
    from.clear();
    std::swap(from, to);
    benchmark::DoNotOptimize(from.data());
  }
  Report(state, before, kHeld);
}
BENCHMARK(BM_BaselineMoveVectors)->Unit(benchmark::kMicrosecond);

// Unsigned requests of three parameters through the entry to the recording server manager; the
// parameter lists are made before timing, and the manager's record keeps them.
void BM_MakeRequestUnsigned(benchmark::State& state) {
  Net net;
  constexpr size_t kBatch = 1000;
  net.real->requests.reserve(kBatch);
  NetworkManager::MakeRequest("au", {"1", "2", "3"}, true, false, true, false);
  std::vector<NetworkManager::Params> lists(kBatch, NetworkManager::Params{"1", "2", "3"});
  int64_t allocations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    net.real->requests.clear();
    for (auto& l : lists) l = {"1", "2", "3"};
    state.ResumeTiming();
    const int64_t before = BenchSupport::AllocationCount();
    for (auto& l : lists) NetworkManager::MakeRequest("au", std::move(l), true, false, true, false);
    allocations += BenchSupport::AllocationCount() - before;
  }
  const double items = static_cast<double>(state.iterations()) * kBatch;
  state.SetItemsProcessed(static_cast<int64_t>(items));
  state.counters["allocs_per_item"] = benchmark::Counter(static_cast<double>(allocations) / items);
  state.counters["ns_per_item"] = benchmark::Counter(items, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MakeRequestUnsigned);

}  // namespace

BENCHMARK_MAIN();
