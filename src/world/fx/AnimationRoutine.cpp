/*
 * Runs a list of steps on one object as a coroutine that is suspended between frames. Each step
 * sets its animator parameter and then moves, turns or waits until its own end condition holds.
 * The running flag is read only between passes, so clearing it lets the current pass finish. A
 * pass notes whether it gave up a frame, which decides if the loop must yield before repeating.
 */
#include "world/fx/AnimationRoutine.h"

#include <algorithm>
#include <cmath>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace {
float RoutineAngleDegrees(Engine::Vector3 a, Engine::Vector3 b) {
  const float la = a.magnitude(), lb = b.magnitude();
  // A zero vector has no direction; answering 0 makes a turn towards the object's own position
  // count as finished.
  if (la <= 0 || lb <= 0) return 0;
  // Rounding can push the quotient slightly past 1, for which acos would return NaN.
  const float c = std::clamp(Engine::Vector3::Dot(a, b) / (la * lb), -1.0f, 1.0f);
  return std::acos(c) * 57.29578f;
}

void SetStepParameter(Engine::Animator* animator, const AnimationRoutineStep& step) {
  if (!animator || step.animParameterName.empty()) return;
  using P = AnimationRoutineStep::ParameterType;
  switch (step.parameterType) {
    case P::Int: animator->SetInteger(step.animParameterName, step.intParameter); break;
    case P::Float: animator->SetFloat(step.animParameterName, step.floatParameter); break;
    case P::Bool: animator->SetBool(step.animParameterName, step.boolParameter); break;
    case P::Trigger: animator->SetTrigger(step.animParameterName); break;
    case P::None: break;
  }
}
}  // namespace

void AnimationRoutine::Awake() {
  // An animator assigned beforehand is kept; only a missing one is looked up, and this happens
  // before the routine can need it.
  if (!animator) animator = gameObject()->GetComponent<Engine::Animator>();
  if (startOnAwake) StartRoutine();
}

void AnimationRoutine::StartRoutine() {
  // Must be set before the coroutine starts, as its loop condition tests it.
  running = true;
  StartCoroutine(Run(this));
}

Engine::Routine AnimationRoutine::Run(Engine::Ref<AnimationRoutine> self) {
  while (self && self->running) {
    ++self->passes;
    bool waited = false;
    for (size_t i = 0; self && i < self->steps.size(); ++i) {
      // A copy, so the step stays valid across the yields below even if the list is changed.
      const AnimationRoutineStep step = self->steps[i];
      SetStepParameter(self->animator.get(), step);
      Engine::Transform* t = self->transform();
      using S = AnimationRoutineStep::StepType;
      if (step.stepType == S::Move && step.moveDestination) {
        // The limit is on the squared distance, so the move ends within 0.00001 units. An object
        // already there takes no frame.
        while (self && step.moveDestination &&
               Engine::Vector3::SqrMagnitude(t->position() - step.moveDestination->position()) >= 1e-10f) {
          t->SetPosition(Engine::Vector3::MoveTowards(t->position(), step.moveDestination->position(),
                                                      step.moveSpeed * Engine::Time::deltaTime()));
          waited = true;
          co_yield nullptr;
        }
      } else if (step.stepType == S::Rotate && step.rotateTarget) {
        while (self && step.rotateTarget) {
          const Engine::Vector3 to = step.rotateTarget->position() - t->position();
          Engine::Vector3 forward = t->forward();
          forward = Engine::Vector3::RotateTowards(forward, to, step.rotateSpeed * Engine::Time::deltaTime(), 0);
          // A zero vector gives no direction to look in, so the rotation is left alone.
          if (Engine::Vector3::SqrMagnitude(forward) > 0) t->SetRotation(Engine::Quaternion::LookRotation(forward));
          // Tested after turning and before yielding, so a target less than 1 degree away
          // completes the step in the same frame.
          if (RoutineAngleDegrees(t->forward(), to) < 1) break;
          waited = true;
          co_yield nullptr;
        }
      } else if (step.stepType == S::Wait) {
        self->elapsedTime = 0;
        // With a waitTime of 0.1 and frames of 0.04 s the sum reaches 0.12 after three frames; a
        // waitTime of 0 takes none.
        while (self && self->elapsedTime < step.waitTime) {
          self->elapsedTime += Engine::Time::deltaTime();
          waited = true;
          co_yield nullptr;
        }
      }
    }
    if (!self) co_return;
    if (!self->repeat) {
      self->running = false;
      co_return;
    }
    // Without this, a repeating routine with no steps, or with steps that are already complete,
    // would loop forever inside one frame.
    if (!waited) co_yield nullptr;
  }
}
