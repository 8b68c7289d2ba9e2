#pragma once
// Ratios to a baseline measured in the same benchmark run: the benchmark's loop is timed on the
// thread's CPU clock, then the baseline runs right after it on the same clock, and the
// "x_baseline" counter gives (ns per measured item) / (ns per baseline item). CPU time keeps the
// ratio steady on a loaded machine, where wall times of the two halves differ with the load.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace BenchSupport {

// CPU time used by the calling thread, in nanoseconds.
double ThreadCpuNs();

// Started before the benchmark's loop and stopped right after it (before any baseline is set
// up); read afterwards.
class LoopClock {
 public:
  LoopClock() : start_(ThreadCpuNs()) {}
  void Stop() { end_ = ThreadCpuNs(); }
  double NsPerIteration(const benchmark::State& state) const {
    const double iterations = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    return ((end_ < 0 ? ThreadCpuNs() : end_) - start_) / iterations;
  }

 private:
  double start_;
  double end_ = -1;
};

// CPU ns per call of `run`: calls are timed in batches long enough (a millisecond) that reading
// the thread clock, itself a system call, does not count; the least of three batches.
template <class F>
double NsPerCall(F&& run) {
  int64_t batch = 1;
  double best = -1;
  for (int rounds = 0; rounds < 3;) {
    const double start = ThreadCpuNs();
    for (int64_t i = 0; i < batch; ++i) run();
    const double elapsed = ThreadCpuNs() - start;
    if (elapsed < 1e6 && batch < (int64_t{1} << 40)) {
      batch *= 2;
      continue;
    }
    const double perCall = elapsed / static_cast<double>(batch);
    if (best < 0 || perCall < best) best = perCall;
    ++rounds;
  }
  return best;
}

// Sets `counter` ("x_baseline") to `measuredNsPerItem` over the ns per item of `baseline`, one
// call of which handles `baselineItemsPerCall` items, and the counter plus "_ns" to the latter.
template <class F>
void ReportRatioNs(benchmark::State& state, double measuredNsPerItem, F&& baseline, double baselineItemsPerCall,
                   const char* counter = "x_baseline") {
  const double bare = NsPerCall(baseline) / baselineItemsPerCall;
  state.counters[counter] = bare > 0 ? measuredNsPerItem / bare : 0.0;
  state.counters[std::string(counter) + "_ns"] = bare;
}

// The same from the loop's clock over `itemsPerIteration` items per iteration.
template <class F>
void ReportRatio(benchmark::State& state, const LoopClock& clock, double itemsPerIteration, F&& baseline,
                 double baselineItemsPerCall, const char* counter = "x_baseline") {
  ReportRatioNs(state, clock.NsPerIteration(state) / itemsPerIteration, baseline, baselineItemsPerCall, counter);
}

}  // namespace BenchSupport
