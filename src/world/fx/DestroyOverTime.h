#pragma once
// Destroys its object `lifetime` seconds after it starts, least form: no effect fading.
#include "core/SceneBehaviour.h"

class DestroyOverTime : public SceneBehaviour {
  KVRT_TYPE(DestroyOverTime, SceneBehaviour, "DestroyOverTime")

 public:
  DestroyOverTime() = default;
  DestroyOverTime(const DestroyOverTime& other) : SceneBehaviour(other), lifetime(other.lifetime) {}

  float lifetime = 0;

 protected:
  void Start() override;
};
