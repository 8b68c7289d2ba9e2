#pragma once
// The near-player switch of the invasion look, least form: whether it may control the effect, as
// last set. It switches no effect.
#include "core/ManagedBehaviour.h"
#include "engine/MemberTable.h"

class InvasionPostProcessDistanceCheck : public ManagedBehaviour {
  KVRT_TYPE(InvasionPostProcessDistanceCheck, ManagedBehaviour, "InvasionPostProcessDistanceCheck")
  KVRT_MEMBERS(InvasionPostProcessDistanceCheck)

 public:
  InvasionPostProcessDistanceCheck() = default;
  InvasionPostProcessDistanceCheck(const InvasionPostProcessDistanceCheck& other) = default;

  bool canControlEffect = true;
  void SetCanControlEffect(bool can) { canControlEffect = can; }
};
