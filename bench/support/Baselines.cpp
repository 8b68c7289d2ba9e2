/*
 * Times passes over items that are built before the loop starts: a constructor makes n of them,
 * Run() touches each once, and the benchmark calls Run() once per iteration with n from
 * state.range(0). PerItem() then turns the loop's time into a figure per item. The number-text
 * benchmarks keep no such object and convert one value per iteration.
 */
#include "support/Baselines.h"

#include <charconv>
#include <coroutine>

namespace BenchSupport {

namespace {

// Call it after the loop, when the iteration count is final. The rate is items times iterations
// over time, and kInvert turns it into time per item: 1000 items in 2 µs give 5e8 per second,
// inverted to 2e-9 s.
void PerItem(benchmark::State& state, const char* name) {
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.counters[name] = benchmark::Counter(static_cast<double>(state.range(0)),
                                            benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The least coroutine that can be resumed forever.
struct Bare {
  struct promise_type {
    Bare get_return_object() { return Bare{std::coroutine_handle<promise_type>::from_promise(*this)}; }
    // Creating the coroutine runs none of its body; the first resume goes as far as the first
    // co_yield.
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    std::suspend_always yield_value(int) noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() {}
  };
  // Bare has no destructor, so the frame outlives the temporary from Forever() until destroy() is
  // called on its address.
  std::coroutine_handle<promise_type> handle;
};

Bare Forever() {
  while (true) co_yield 0;
}


}  // namespace

struct VirtualCalls::Base {
  virtual ~Base() = default;
  virtual void Tick() = 0;
};

namespace {
struct Ticking final : VirtualCalls::Base {
  int ticks = 0;
  void Tick() override { ++ticks; }
};
}  // namespace

VirtualCalls::VirtualCalls(int64_t n) {
  for (int64_t i = 0; i < n; ++i) objects_.push_back(std::make_unique<Ticking>());
}
// Defined here because unique_ptr needs the complete Base to delete it, and the header only
// declares it.
VirtualCalls::~VirtualCalls() = default;
void VirtualCalls::Run() {
  for (auto& o : objects_) o->Tick();
  benchmark::DoNotOptimize(objects_.data());
}

CoroutineResumes::CoroutineResumes(int64_t n) {
  for (int64_t i = 0; i < n; ++i) handles_.push_back(Forever().handle.address());
}
CoroutineResumes::~CoroutineResumes() {
  for (void* h : handles_) std::coroutine_handle<>::from_address(h).destroy();
}
void CoroutineResumes::Run() {
  for (void* h : handles_) std::coroutine_handle<>::from_address(h).resume();
}

FunctionVector::FunctionVector(int64_t n) {
  // With n = 3, one Run() raises hits by 3.
  for (int64_t i = 0; i < n; ++i) listeners_.emplace_back([this](int v) { hits += v; });
}
void FunctionVector::Run() {
  for (auto& l : listeners_) l(1);
  benchmark::DoNotOptimize(hits);
}

void BaselineVirtualCalls(benchmark::State& state) {
  VirtualCalls bare(state.range(0));
  for (auto _ : state) bare.Run();
  PerItem(state, "ns_per_call");
}

void BaselineCoroutineResumes(benchmark::State& state) {
  CoroutineResumes bare(state.range(0));
  for (auto _ : state) bare.Run();
  PerItem(state, "ns_per_resume");
}

void BaselineFunctionVector(benchmark::State& state) {
  FunctionVector bare(state.range(0));
  for (auto _ : state) bare.Run();
  PerItem(state, "ns_per_call");
}

double FromCharsDouble() {
  const char text[] = "1234.5678e-3";
  double v = 0;
  // The - 1 leaves out the terminating NUL; the text parses to 1.2345678.
  std::from_chars(text, text + sizeof text - 1, v);
  benchmark::DoNotOptimize(v);
  return v;
}

int FromCharsInt() {
  const char text[] = "-123456";
  int v = 0;
  std::from_chars(text, text + sizeof text - 1, v);
  benchmark::DoNotOptimize(v);
  return v;
}

void ToCharsShortest(double x) {
  char buf[64];
  benchmark::DoNotOptimize(std::to_chars(buf, buf + sizeof buf, x).ptr);
}

void ToChars15Digits(double x) {
  char buf[64];
  benchmark::DoNotOptimize(std::to_chars(buf, buf + sizeof buf, x, std::chars_format::general, 15).ptr);
}

void BaselineFromCharsDouble(benchmark::State& state) {
  for (auto _ : state) FromCharsDouble();
}

void BaselineFromCharsInt(benchmark::State& state) {
  for (auto _ : state) FromCharsInt();
}

void BaselineToCharsShortest(benchmark::State& state) {
  double x = 1234.5678;
  for (auto _ : state) {
    ToCharsShortest(x);
    // Changes the value so that successive iterations format different digits.
    x += 0.001;
  }
}

void BaselineToChars15Digits(benchmark::State& state) {
  double x = 1234.5678;
  for (auto _ : state) {
    ToChars15Digits(x);
    x += 0.001;
  }
}

}  // namespace BenchSupport
