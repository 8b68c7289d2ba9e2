#pragma once
// Destroys its object `lifeTime` seconds of scaled time after it starts.
#include "engine/Behaviour.h"

class KillOverTime : public Engine::Behaviour {
  KVRT_TYPE(KillOverTime, Engine::Behaviour, "KillOverTime")

 public:
  float lifeTime = 3;

 protected:
  void Start() override;
};
