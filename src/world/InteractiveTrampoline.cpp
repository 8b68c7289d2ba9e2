/*
 * Runs a trampoline bounce off the game clock: the component copies its height and duration into a
 * new bounce, which works out its offset afresh on each read.
 */
#include "world/InteractiveTrampoline.h"

#include <cmath>
#include <numbers>

#include "engine/BundleTypes.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Time.h"

TrampolineBounce::TrampolineBounce(Engine::Vector3 point, float height, float seconds)
    : groundPoint(point), height_(height), seconds_(seconds), start_(Engine::Time::timeAsDouble()) {}

float TrampolineBounce::GetCurrentOffset() const {
  const double t = Engine::Time::timeAsDouble() - start_;
  // Testing the duration first keeps a zero or negative one out of the division below.
  if (seconds_ <= 0 || t >= seconds_) return 0;
  // With height 2 and duration 1, 0.25 s gives about 1.41 and 0.5 s the peak of 2.
  return height_ * static_cast<float>(std::sin(std::numbers::pi * std::max(t, 0.0) / seconds_));
}

Engine::MemberTable InteractiveTrampoline::MakeMemberTable() {
  return Engine::MemberTableBuilder<InteractiveTrampoline>("InteractiveTrampoline")
      .Field("bounceHeight", &InteractiveTrampoline::bounceHeight)
      .Field("bounceTime", &InteractiveTrampoline::bounceTime)
      .Build();
}
KVRT_BUNDLE_COMPONENT(InteractiveTrampoline);

std::shared_ptr<TrampolineBounce> InteractiveTrampoline::GetBounce(Engine::Vector3 groundPoint) const {
  return std::make_shared<TrampolineBounce>(groundPoint, bounceHeight, bounceTime);
}
