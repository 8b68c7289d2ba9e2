#pragma once
#include <stdexcept>

// Raised by RoutineT<T>::Value when the routine was cancelled.
class RoutineCancelledException : public std::runtime_error {
 public:
  RoutineCancelledException() : std::runtime_error("Coroutine was cancelled") {}
};
