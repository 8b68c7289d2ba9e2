#pragma once
// Routines on behaviours: a wrapper with a result (RoutineT) and a value driven over time.
// Threads: main thread only.
#include <functional>
#include <memory>

#include "engine/Behaviour.h"
#include "util/core/RoutineT.h"

class SceneBehaviourExt {
 public:
  // Starts the wrapper of `routine` on `behaviour`; wait for `handle`, then read `Value`.
  template <class T>
  static std::shared_ptr<RoutineT<T>> StartRoutine(Engine::Behaviour* behaviour, Engine::Routine routine) {
    auto wrapper = std::make_shared<RoutineT<T>>();
    wrapper->handle = behaviour->StartCoroutine(wrapper->InternalRoutine(std::move(routine)));
    return wrapper;
  }

  // Calls `action` every frame with `mapping` of the elapsed share of `duration` (game time),
  // first with mapping(0) and last with mapping(1). Only builds the routine.
  static Engine::Routine OverTime(Engine::Behaviour* behaviour, float duration, std::function<float(float)> mapping,
                                  std::function<void(float)> action);
};
