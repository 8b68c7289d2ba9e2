#pragma once
// A scripted sequence of moves, turns and waits, each step first setting an animator parameter;
// with `repeat` it starts over after the last step. A pass in which no step waits a frame gives
// the frame back before the next pass.
#include <string>
#include <vector>

#include "core/SceneBehaviour.h"
#include "engine/Routine.h"

namespace Engine {
class Animator;
class Transform;
}

struct AnimationRoutineStep {
  enum class StepType { Move = 0, Rotate = 1, Wait = 2 };
  enum class ParameterType { None = 0, Int = 1, Float = 2, Bool = 3, Trigger = 4 };

  StepType stepType = StepType::Wait;
  Engine::Ref<Engine::Transform> moveDestination;
  float moveSpeed = 0;
  Engine::Ref<Engine::Transform> rotateTarget;
  float rotateSpeed = 0;
  float waitTime = 0;
  std::string animParameterName;
  ParameterType parameterType = ParameterType::None;
  int intParameter = 0;
  float floatParameter = 0;
  bool boolParameter = false;
};

class AnimationRoutine : public SceneBehaviour {
  KVRT_TYPE(AnimationRoutine, SceneBehaviour, "AnimationRoutine")

 public:
  AnimationRoutine() = default;
  AnimationRoutine(const AnimationRoutine& other) = default;

  Engine::Ref<Engine::Animator> animator;
  std::vector<AnimationRoutineStep> steps;
  bool startOnAwake = false;
  bool repeat = false;
  bool running = false;
  float elapsedTime = 0;
  int passes = 0;  // passes begun, for the frame-back rule

  void StartRoutine();

 protected:
  void Awake() override;

 private:
  static Engine::Routine Run(Engine::Ref<AnimationRoutine> self);
};
