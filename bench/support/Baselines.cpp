#include "support/Baselines.h"

#include <charconv>
#include <coroutine>
#include <functional>
#include <memory>
#include <vector>

namespace BenchSupport {

namespace {

void PerItem(benchmark::State& state, const char* name) {
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.counters[name] = benchmark::Counter(static_cast<double>(state.range(0)),
                                            benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

struct Base {
  virtual ~Base() = default;
  virtual void Tick() = 0;
};
struct Ticking final : Base {
  int ticks = 0;
  void Tick() override { ++ticks; }
};

// The least coroutine that can be resumed forever.
struct Bare {
  struct promise_type {
    Bare get_return_object() { return Bare{std::coroutine_handle<promise_type>::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    std::suspend_always yield_value(int) noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() {}
  };
  std::coroutine_handle<promise_type> handle;
};

Bare Forever() {
  while (true) co_yield 0;
}

}  // namespace

void BaselineVirtualCalls(benchmark::State& state) {
  std::vector<std::unique_ptr<Base>> objects;
  for (int64_t i = 0; i < state.range(0); ++i) objects.push_back(std::make_unique<Ticking>());
  for (auto _ : state)
    for (auto& o : objects) o->Tick();
  benchmark::DoNotOptimize(objects.data());
  PerItem(state, "ns_per_call");
}

void BaselineCoroutineResumes(benchmark::State& state) {
  std::vector<Bare> routines;
  for (int64_t i = 0; i < state.range(0); ++i) routines.push_back(Forever());
  for (auto _ : state)
    for (auto& r : routines) r.handle.resume();
  for (auto& r : routines) r.handle.destroy();
  PerItem(state, "ns_per_resume");
}

void BaselineFunctionVector(benchmark::State& state) {
  int64_t hits = 0;
  std::vector<std::function<void(int)>> listeners;
  for (int64_t i = 0; i < state.range(0); ++i) listeners.emplace_back([&hits](int v) { hits += v; });
  for (auto _ : state)
    for (auto& l : listeners) l(1);
  benchmark::DoNotOptimize(hits);
  PerItem(state, "ns_per_call");
}

void BaselineFromCharsDouble(benchmark::State& state) {
  const char text[] = "1234.5678e-3";
  double v = 0;
  for (auto _ : state) {
    std::from_chars(text, text + sizeof text - 1, v);
    benchmark::DoNotOptimize(v);
  }
}

void BaselineFromCharsInt(benchmark::State& state) {
  const char text[] = "-123456";
  int v = 0;
  for (auto _ : state) {
    std::from_chars(text, text + sizeof text - 1, v);
    benchmark::DoNotOptimize(v);
  }
}

void BaselineToCharsShortest(benchmark::State& state) {
  char buf[64];
  double x = 1234.5678;
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::to_chars(buf, buf + sizeof buf, x).ptr);
    x += 0.001;
  }
}

void BaselineToChars15Digits(benchmark::State& state) {
  char buf[64];
  double x = 1234.5678;
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::to_chars(buf, buf + sizeof buf, x, std::chars_format::general, 15).ptr);
    x += 0.001;
  }
}

}  // namespace BenchSupport
