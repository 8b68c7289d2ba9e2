// Frame-loop costs: per-behaviour update and per-routine resumption; a pool item with its
// main-thread hand-back against a bare queue pair; building a multipart body against a copy.
#include <benchmark/benchmark.h>

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/ThreadPool.h"
#include "engine/WebForm.h"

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

}  // namespace

BENCHMARK_MAIN();

// ---- thread pool hand-back against a bare queue pair ----

namespace {

constexpr int kBatch = 1000;

// Baseline: one worker behind a mutex-and-condition-variable queue; results come back through a
// second locked queue that the main thread drains.
class BareQueuePair {
 public:
  BareQueuePair() : worker_([this] { Work(); }) {}
  ~BareQueuePair() {
    {
      std::lock_guard lock(m_);
      stop_ = true;
    }
    cv_.notify_one();
    worker_.join();
  }
  void Queue(std::function<void()> item) {
    {
      std::lock_guard lock(m_);
      items_.push_back(std::move(item));
    }
    cv_.notify_one();
  }
  void Post(std::function<void()> fn) {
    std::lock_guard lock(back_);
    results_.push_back(std::move(fn));
  }
  void Drain() {
    std::vector<std::function<void()>> run;
    {
      std::lock_guard lock(back_);
      run.swap(results_);
    }
    for (auto& fn : run) fn();
  }

 private:
  void Work() {
    while (true) {
      std::function<void()> item;
      {
        std::unique_lock lock(m_);
        cv_.wait(lock, [this] { return stop_ || !items_.empty(); });
        if (stop_) return;
        item = std::move(items_.front());
        items_.pop_front();
      }
      item();
    }
  }
  std::mutex m_, back_;
  std::condition_variable cv_;
  std::deque<std::function<void()>> items_;
  std::vector<std::function<void()>> results_;
  bool stop_ = false;
  std::thread worker_;
};

void BM_BareQueueHandBack(benchmark::State& state) {
  BareQueuePair q;
  int arrived = 0;
  for (auto _ : state) {
    arrived = 0;
    for (int i = 0; i < kBatch; ++i)
      q.Queue([&q, &arrived, i] { q.Post([&arrived, i] { arrived += i >= 0 ? 1 : 0; }); });
    while (arrived < kBatch) q.Drain();
  }
  state.SetItemsProcessed(state.iterations() * kBatch);
  state.counters["ns_per_item"] =
      benchmark::Counter(kBatch, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BareQueueHandBack)->Unit(benchmark::kMicrosecond);

void BM_ThreadPoolHandBack(benchmark::State& state) {
  Engine::Debug::SetDefaultSinkEnabled(false);
  Engine::RuntimeOptions o = Options();
  o.threadPoolWorkers = 1;
  Engine::Runtime rt(o);
  Engine::ThreadPool& pool = Engine::ThreadPool::Current();
  int arrived = 0;
  for (auto _ : state) {
    arrived = 0;
    for (int i = 0; i < kBatch; ++i)
      pool.Queue([&rt, &arrived, i] { rt.Post([&arrived, i] { arrived += i >= 0 ? 1 : 0; }); });
    while (arrived < kBatch) rt.Frame();
  }
  state.SetItemsProcessed(state.iterations() * kBatch);
  state.counters["ns_per_item"] =
      benchmark::Counter(kBatch, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ThreadPoolHandBack)->Unit(benchmark::kMicrosecond);

// ---- a 4 MiB multipart body against copying its bytes ----

const std::string& Picture() {
  static const std::string bytes = [] {
    std::string s(4u << 20, '\0');
    for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<char>(i * 2654435761u >> 24);
    return s;
  }();
  return bytes;
}

void BM_CopyFourMiB(benchmark::State& state) {
  for (auto _ : state) {
    std::string copy = Picture();
    benchmark::DoNotOptimize(copy.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(Picture().size()));
}
BENCHMARK(BM_CopyFourMiB)->Unit(benchmark::kMicrosecond);

void BM_MultipartFourMiB(benchmark::State& state) {
  for (auto _ : state) {
    Engine::WebForm form;
    form.AddField("authToken", "t1");
    form.AddBinaryData("image", Picture(), "ArtStudioImage", "image/jpeg");
    void* mime = form.MakeMime(nullptr);
    benchmark::DoNotOptimize(mime);
    Engine::WebForm::FreeMime(mime);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(Picture().size()));
}
BENCHMARK(BM_MultipartFourMiB)->Unit(benchmark::kMicrosecond);

}  // namespace
