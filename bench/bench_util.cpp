// Hot paths of the shared utilities: cached lower-casing, invariant number text, the seeded
// generator, byte counts and dates.
#include <benchmark/benchmark.h>

#include "support/Baselines.h"
#include "util/DateTime.h"
#include "util/InvariantNumber.h"
#include "util/core/CoreSharedUtils.h"
#include "util/misc/JavaRandom.h"
#include "util/misc/JavaUtilsExtensions.h"

namespace {

void BM_FastToLowerCached(benchmark::State& state) {
  const std::string text = "Avatars/Wolf/Accessories/Hat_Winter_LQ";
  CoreSharedUtils::FastToLower(text);
  for (auto _ : state) benchmark::DoNotOptimize(&CoreSharedUtils::FastToLower(text));
}
BENCHMARK(BM_FastToLowerCached);

void BM_ParseInt32(benchmark::State& state) {
  int32_t v = 0;
  for (auto _ : state) {
    Invariant::TryParseInt32(" -123456 ", v);
    benchmark::DoNotOptimize(v);
  }
}
BENCHMARK(BM_ParseInt32);

void BM_ParseDouble(benchmark::State& state) {
  double v = 0;
  for (auto _ : state) {
    Invariant::TryParseDouble("1,234.5678e-3", v);
    benchmark::DoNotOptimize(v);
  }
}
BENCHMARK(BM_ParseDouble);

void BM_FormatDouble(benchmark::State& state) {
  const char* formats[] = {"", "R", "F2", "N2"};
  const char* format = formats[state.range(0)];
  double x = 1234.5678;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Invariant::ToString(x, format));
    x += 0.001;
  }
  state.SetLabel(*format ? format : "G");
}
BENCHMARK(BM_FormatDouble)->DenseRange(0, 3);

// Baselines: the standard library's locale-free conversions.
BENCHMARK(BenchSupport::BaselineFromCharsInt)->Name("Baseline_FromCharsInt");
BENCHMARK(BenchSupport::BaselineFromCharsDouble)->Name("Baseline_FromCharsDouble");
BENCHMARK(BenchSupport::BaselineToCharsShortest)->Name("Baseline_ToCharsShortest");
BENCHMARK(BenchSupport::BaselineToChars15Digits)->Name("Baseline_ToChars15Digits");

void BM_JavaRandomNextIntBound(benchmark::State& state) {
  JavaUtils::JavaRandom r(42);
  for (auto _ : state) benchmark::DoNotOptimize(r.NextInt(100));
}
BENCHMARK(BM_JavaRandomNextIntBound);

void BM_JavaHashCode(benchmark::State& state) {
  const std::string text = "GhostRainbowWolf_2024_Event";
  for (auto _ : state) benchmark::DoNotOptimize(JavaUtils::JavaUtilsExtensions::JavaHashCode(text));
}
BENCHMARK(BM_JavaHashCode);

void BM_FormatBytes(benchmark::State& state) {
  int64_t n = 123456789;
  for (auto _ : state) benchmark::DoNotOptimize(CoreSharedUtils::FormatBytesToMegaBytes(n++));
}
BENCHMARK(BM_FormatBytes);

void BM_DateParts(benchmark::State& state) {
  int64_t t = DateTime(2024, 12, 31).Ticks();
  for (auto _ : state) {
    const DateTime d(t);
    benchmark::DoNotOptimize(d.Year() + d.Month() + d.Day());
    t += TimeSpan::TicksPerHour;
  }
}
BENCHMARK(BM_DateParts);

}  // namespace

BENCHMARK_MAIN();
