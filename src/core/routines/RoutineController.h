#pragma once
// Runs one routine on a scene object of its own that survives scene loads (and is destroyed by
// the game's reset), and destroys that object once the routine has ended, or as soon as the
// object the routine runs for dies.
//
//   auto* controller = Engine::GameObject::Create("Loader")->AddComponent<RoutineController>();
//   controller->Setup(Load(), requester);
//   controller->StartCoroutine(controller->StartRoutine());
//
// Threads: main thread only.
#include <cstdint>

#include "core/SceneBehaviour.h"
#include "engine/Routine.h"

enum class RoutineState : int32_t { Ready = 0, Running = 1, Finished = 2 };
const char* ToString(RoutineState state);

class RoutineController : public SceneBehaviour {
  KVRT_TYPE(RoutineController, SceneBehaviour, "RoutineController")

 public:
  RoutineController() = default;
  // A copy gets no routine of its own.
  RoutineController(const RoutineController& other);

  void Setup(Engine::Routine routine, Engine::Object* initializingObject);
  // The controller's routine, to start on the controller itself; started twice (not Ready), it
  // raises std::logic_error "Unable to start coroutine in state: " + the state's name.
  Engine::Routine StartRoutine();
  // Waits for the end of the frame, then destroys the controller's object.
  Engine::Routine FinishRoutine();

  RoutineState state() const { return state_; }

 protected:
  void Update() override;

 private:
  Engine::Routine routine_;
  bool hasRoutine_ = false;  // the routine was given (it moves to the engine while it runs)
  Engine::Ref<Engine::Object> initializingObject_;
  RoutineState state_ = RoutineState::Ready;
};
