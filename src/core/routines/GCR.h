#pragma once
#include "core/SceneBehaviour.h"

// The global routine runner: a scene object that survives scene loads, on which code without a
// scene object of its own starts routines. Made on first request.
class GCR : public SceneBehaviour {
  KVRT_TYPE(GCR, SceneBehaviour, "GCR")

 public:
  GCR();
  GCR(const GCR& other);

  // The runner, made when missing; nullptr once the runner got the quit notification or when the
  // application is not playing. While the main core quits, logs an error and makes none.
  static GCR* instance();
  // The runner when one exists, without making one.
  static GCR* InstanceIfExists() { return _instance.get(); }

 protected:
  void OnApplicationQuit() override;

 private:
  bool quitting_ = false;
  inline static Engine::Ref<GCR> _instance;
};
