/*
 * Carries one routine from Ready through Running to Finished and then tears down its scene object.
 * Setup stores the routine and the object it serves, and StartRoutine hands the routine to the
 * engine and waits for it. Meanwhile Update polls the served object each frame, so the two paths
 * share only the state and the stored references.
 */
#include "core/routines/RoutineController.h"

#include <stdexcept>
#include <string>

#include "core/logging/Dbg.h"
#include "engine/GameObject.h"
#include "core/CoreDoNotDestroyOnLoad.h"

const char* ToString(RoutineState state) {
  switch (state) {
    case RoutineState::Ready: return "Ready";
    case RoutineState::Running: return "Running";
    case RoutineState::Finished: return "Finished";
  }
  return "Unknown";
}

RoutineController::RoutineController(const RoutineController& other)
    : SceneBehaviour(other), initializingObject_(other.initializingObject_), state_(other.state_) {}

void RoutineController::Setup(Engine::Routine routine, Engine::Object* initializingObject) {
  // Noted before the move, since routine_ gives its content away again when StartRoutine yields
  // it.
  hasRoutine_ = routine.Valid();
  routine_ = std::move(routine);
  initializingObject_ = initializingObject;
  state_ = RoutineState::Ready;
}

Engine::Routine RoutineController::StartRoutine() {
  gameObject()->AddComponent<CoreDoNotDestroyOnLoad>();
  if (gameObject()->name().find("NULL") != std::string::npos) {
    if (routine_.Valid())
      Dbg::LogError(std::string("====================== NULL ROUTINE OBJECT for ") + routine_.FunctionName() +
                    " ======================");
    else
      Dbg::LogError("====================== NULL ROUTINE OBJECT ======================");
  }
  if (state_ != RoutineState::Ready)
    throw std::logic_error(std::string("Unable to start coroutine in state: ") + ToString(state_));
  state_ = RoutineState::Running;
  // The engine runs the routine as a nested one, to its end, waiting as it asks.
  if (routine_.Valid()) co_yield std::move(routine_);
  // Set before the end-of-frame wait, so Update stops watching the initializing object while the
  // teardown is pending.
  state_ = RoutineState::Finished;
  co_yield StartCoroutine(FinishRoutine());
}

Engine::Routine RoutineController::FinishRoutine() {
  co_yield Engine::WaitForEndOfFrame{};
  Engine::Object::Destroy(gameObject());
}

void RoutineController::Update() {
  if (state_ != RoutineState::Running) return;
  // A null object given to Setup reads the same as a destroyed one here.
  if (!initializingObject_ || !hasRoutine_) Engine::Object::Destroy(gameObject());
}
