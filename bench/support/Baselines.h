#pragma once
// The bare costs the client's figures are measured against, registered beside them by each
// bench program: a virtual call per object (behaviours), a bare coroutine resume (routines), a
// vector of std::function called in turn (bus listeners), std::from_chars and std::to_chars
// (number text). Each reports ns per item; docs/ gives the ratios.
#include <benchmark/benchmark.h>

namespace BenchSupport {

// One virtual call on each of state.range(0) heap objects, per iteration.
void BaselineVirtualCalls(benchmark::State& state);
// One resume of each of state.range(0) suspended coroutines, per iteration.
void BaselineCoroutineResumes(benchmark::State& state);
// One call of each of state.range(0) std::function entries, per iteration.
void BaselineFunctionVector(benchmark::State& state);
// std::from_chars of "1234.5678e-3" and of "-123456".
void BaselineFromCharsDouble(benchmark::State& state);
void BaselineFromCharsInt(benchmark::State& state);
// std::to_chars of a double, shortest form and with 15 significant digits.
void BaselineToCharsShortest(benchmark::State& state);
void BaselineToChars15Digits(benchmark::State& state);

}  // namespace BenchSupport
