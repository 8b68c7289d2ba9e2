#pragma once
// A trampoline, least form: what the mover asks of it. It sits on the ground object named
// "collision_trampoline"; GetBounce starts a bounce from a ground point: a sine arc
// `bounceHeight` high that lasts `bounceTime` seconds of the game clock, whose current height
// TrampolineBounce::GetCurrentOffset answers (0 once it is over).
#include <memory>

#include "core/ManagedBehaviour.h"
#include "engine/Math.h"
#include "engine/MemberTable.h"

class TrampolineBounce {
 public:
  TrampolineBounce(Engine::Vector3 point, float height, float seconds);
  Engine::Vector3 groundPoint;
  float GetCurrentOffset() const;

 private:
  float height_, seconds_;
  double start_;
};

class InteractiveTrampoline : public ManagedBehaviour {
  KVRT_TYPE(InteractiveTrampoline, ManagedBehaviour, "InteractiveTrampoline")
  KVRT_MEMBERS(InteractiveTrampoline)

 public:
  InteractiveTrampoline() = default;
  InteractiveTrampoline(const InteractiveTrampoline& other) = default;
  float bounceHeight = 2;
  float bounceTime = 1;
  std::shared_ptr<TrampolineBounce> GetBounce(Engine::Vector3 groundPoint) const;
};
