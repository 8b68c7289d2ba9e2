#pragma once
// The global routine runner: a scene object named "GlobalCoroutineObject" that survives scene
// loads, on which code without a scene object of its own starts routines. Made on first use.
#include "engine/Behaviour.h"
#include "engine/Object.h"

class GCR : public Engine::Behaviour {
  KVRT_TYPE(GCR, Engine::Behaviour, "GCR")

 public:
  // The runner, made when missing; nullptr when the application is not playing.
  static GCR* instance();
  static GCR* InstanceIfExists() { return _instance.get(); }

 private:
  inline static Engine::Ref<GCR> _instance;
};
