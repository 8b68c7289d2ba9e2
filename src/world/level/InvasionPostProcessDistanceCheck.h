#pragma once
// Near certain objects the invasion colour grading is suppressed: every frame, while
// `canControlEffect` is set, the invasion look is allowed exactly when the `distanceCheck` on the
// same object reports the local avatar not near.
#include "core/SceneBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

class LocalAvatarDistanceCheck;

class InvasionPostProcessDistanceCheck : public SceneBehaviour {
  KVRT_TYPE(InvasionPostProcessDistanceCheck, SceneBehaviour, "InvasionPostProcessDistanceCheck")
  KVRT_MEMBERS(InvasionPostProcessDistanceCheck)

 public:
  InvasionPostProcessDistanceCheck() = default;
  InvasionPostProcessDistanceCheck(const InvasionPostProcessDistanceCheck& other)
      : SceneBehaviour(other), distanceCheck(other.distanceCheck), canControlEffect(other.canControlEffect) {}

  Engine::Ref<LocalAvatarDistanceCheck> distanceCheck;
  bool canControlEffect = true;
  void SetCanControlEffect(bool can) { canControlEffect = can; }

  void Awake() override;
  void Update() override;
};
