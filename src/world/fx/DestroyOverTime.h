#pragma once
// Destroys its object `lifetime` seconds after it starts (the engine's start, so that an effect
// made where no manager runs its managed calls still goes).
#include "core/SceneBehaviour.h"

class DestroyOverTime : public SceneBehaviour {
  KVRT_TYPE(DestroyOverTime, SceneBehaviour, "DestroyOverTime")

 public:
  DestroyOverTime() = default;
  DestroyOverTime(const DestroyOverTime& other) : SceneBehaviour(other), lifetime(other.lifetime) {}

  float lifetime = 1;

 protected:
  void Start() override;
};
