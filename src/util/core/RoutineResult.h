#pragma once
// A result yielded by a routine: it ends a RoutineT<T> wrapper, or a scheduler's QRoutineT<T>,
// with that value (of exactly T).
#include <utility>

template <class T>
class RoutineResult {
 public:
  using EngineYieldValue = void;
  explicit RoutineResult(T value) : result(std::move(value)) {}
  T result;
};
