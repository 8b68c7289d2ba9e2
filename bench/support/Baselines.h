#pragma once
// The bare costs the client's figures are measured against, registered beside them by each
// bench program: a virtual call per object (behaviours), a bare coroutine resume (routines), a
// vector of std::function called in turn (bus listeners), std::from_chars and std::to_chars
// (number text). Each is also a class whose Run() does one batch, so that a benchmark can time
// it right after its own loop (support/Ratio.h).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace BenchSupport {

// One virtual call on each of `n` heap objects.
class VirtualCalls {
 public:
  explicit VirtualCalls(int64_t n);
  ~VirtualCalls();
  void Run();
  struct Base;

 private:
  std::vector<std::unique_ptr<Base>> objects_;
};

// One resume of each of `n` suspended coroutines.
class CoroutineResumes {
 public:
  explicit CoroutineResumes(int64_t n);
  ~CoroutineResumes();
  CoroutineResumes(const CoroutineResumes&) = delete;
  CoroutineResumes& operator=(const CoroutineResumes&) = delete;
  void Run();

 private:
  std::vector<void*> handles_;
};

// One call of each of `n` std::function entries.
class FunctionVector {
 public:
  explicit FunctionVector(int64_t n);
  void Run();
  int64_t hits = 0;

 private:
  std::vector<std::function<void(int)>> listeners_;
};

// The benchmarks of the classes above: state.range(0) items per iteration, ns per item.
void BaselineVirtualCalls(benchmark::State& state);
void BaselineCoroutineResumes(benchmark::State& state);
void BaselineFunctionVector(benchmark::State& state);

// One std::from_chars of "1234.5678e-3" / of "-123456"; returns the value.
double FromCharsDouble();
int FromCharsInt();
// One std::to_chars of `x`, shortest form / 15 significant digits, into a stack buffer.
void ToCharsShortest(double x);
void ToChars15Digits(double x);

void BaselineFromCharsDouble(benchmark::State& state);
void BaselineFromCharsInt(benchmark::State& state);
void BaselineToCharsShortest(benchmark::State& state);
void BaselineToChars15Digits(benchmark::State& state);

}  // namespace BenchSupport
