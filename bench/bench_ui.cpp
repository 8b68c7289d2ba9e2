// Tween costs: 10,000 running tweens advanced by one frame, against a bare loop that evaluates
// the same easings on the same values. Heap allocations are counted per frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Tween.h"
#include "support/AllocationCounter.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr Engine::Ease kEases[] = {Engine::Ease::Linear, Engine::Ease::InOutQuad, Engine::Ease::OutCubic,
                                   Engine::Ease::InOutSine, Engine::Ease::OutBack};
constexpr size_t kEaseCount = sizeof(kEases) / sizeof(kEases[0]);

Engine::RuntimeOptions Options() {
  Engine::RuntimeOptions o;
  o.dataRoot = std::filesystem::temp_directory_path() / "kvrt-bench";
  return o;
}

float Duration(size_t i) { return 0.5f + static_cast<float>(i % 7) * 0.25f; }

void BM_TweensAdvanceOneFrame(benchmark::State& state) {
  Engine::Debug::SetDefaultSinkEnabled(false);
  Engine::Runtime rt(Options());
  const size_t n = static_cast<size_t>(state.range(0));
  std::vector<float> values(n, 0.0f);
  Engine::TweenLibrary::Reserve(n);
  std::vector<Engine::TweenPtr> tweens;
  tweens.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    float* v = &values[i];
    auto t = Engine::Tween::To([v] { return Engine::TweenValue{{*v, 0, 0, 0}}; },
                               [v](const Engine::TweenValue& x) { *v = x.v[0]; }, Engine::TweenValue{{10, 0, 0, 0}}, 1,
                               Duration(i));
    t->SetEase(kEases[i % kEaseCount]).SetLoops(-1, Engine::LoopType::Yoyo);
    tweens.push_back(std::move(t));
  }
  Engine::TweenLibrary::Step(kFrame, kFrame);  // every tween takes its start value
  const int64_t before = BenchSupport::AllocationCount();
  int64_t frames = 0;
  for (auto _ : state) {
    Engine::TweenLibrary::Step(kFrame, kFrame);
    benchmark::DoNotOptimize(values.data());
    ++frames;
  }
  const int64_t allocations = BenchSupport::AllocationCount() - before;
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
  state.counters["ns_per_tween"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TweensAdvanceOneFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The baseline: the same positions, yoyo loops and easings in plain arrays.
void BM_BareEasingLoop(benchmark::State& state) {
  const size_t n = static_cast<size_t>(state.range(0));
  std::vector<float> values(n, 0.0f), position(n, 0.0f), duration(n);
  std::vector<int> loop(n, 0);
  for (size_t i = 0; i < n; ++i) duration[i] = Duration(i);
  for (auto _ : state) {
    for (size_t i = 0; i < n; ++i) {
      position[i] += kFrame;
      while (position[i] >= duration[i]) {
        position[i] -= duration[i];
        ++loop[i];
      }
      const float f = position[i] / duration[i];
      const float e = Engine::EvaluateEase(kEases[i % kEaseCount], (loop[i] & 1) ? 1 - f : f);
      values[i] = 10.0f * e;
    }
    benchmark::DoNotOptimize(values.data());
  }
  state.counters["ns_per_tween"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BareEasingLoop)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
