#pragma once
// Destroys its object `lifetime` seconds after it starts, least form: no effect fading.
#include "core/ManagedBehaviour.h"

class DestroyOverTime : public ManagedBehaviour {
  KVRT_TYPE(DestroyOverTime, ManagedBehaviour, "DestroyOverTime")

 public:
  DestroyOverTime() = default;
  DestroyOverTime(const DestroyOverTime& other) : ManagedBehaviour(other), lifetime(other.lifetime) {}

  float lifetime = 0;

  void MStart() override;
};
