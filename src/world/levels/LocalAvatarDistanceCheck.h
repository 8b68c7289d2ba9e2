#pragma once
// Whether the local avatar is near this object, re-tested every frame while a local avatar exists.
// Near: at most `distanceToCheck` away in a straight line and not more than 5 above the object
// (any depth below). OnStateChange runs with the new answer whenever it changes.
#include "core/ManagedBehaviour.h"
#include "engine/Delegate.h"
#include "engine/MemberTable.h"

class LocalAvatarDistanceCheck : public ManagedBehaviour {
  KVRT_TYPE(LocalAvatarDistanceCheck, ManagedBehaviour, "LocalAvatarDistanceCheck")
  KVRT_MEMBERS(LocalAvatarDistanceCheck)

 public:
  LocalAvatarDistanceCheck() = default;
  LocalAvatarDistanceCheck(const LocalAvatarDistanceCheck& other)
      : ManagedBehaviour(other), distanceToCheck(other.distanceToCheck) {}

  float distanceToCheck = 5;
  Engine::Delegate<void(bool)> OnStateChange;

  bool IsNear() const { return isNear_; }
  void MUpdate() override;

 private:
  bool isNear_ = false;
};
