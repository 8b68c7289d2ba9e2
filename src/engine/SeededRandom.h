#pragma once
// The base library's seeded generator (a subtractive lagged generator over 55 words, modulus
// 2^31 − 1), so that a seed gives every client the same sequence the original clients drew.
// Checked against the runtime's own output (tests/vectors/SeededRandomVectors.cs). Each object
// keeps its own state; not thread-safe.
#include <array>
#include <cstdint>

namespace Engine {

class SeededRandom {
 public:
  explicit SeededRandom(int32_t seed);
  // In [0, 2^31 − 1).
  int32_t Next();
  // In [0, maxValue); 0 for maxValue 0. A negative maximum answers 0 (the runtime raises).
  int32_t Next(int32_t maxValue);
  // In [minValue, maxValue); minValue when they are equal or maxValue is smaller.
  int32_t Next(int32_t minValue, int32_t maxValue);
  // In [0, 1).
  double NextDouble();

 private:
  int32_t InternalSample();
  double Sample() { return InternalSample() * (1.0 / 2147483647.0); }
  double SampleForLargeRange();
  std::array<int32_t, 56> seeds_{};
  int next_ = 0, nextP_ = 21;
};

}  // namespace Engine
