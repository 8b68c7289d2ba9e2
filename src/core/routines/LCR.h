#pragma once
#include "core/SceneBehaviour.h"

// The level routine runner: a scene object of the current scene, so that its routines end with
// the level. Made on first request in each scene.
class LCR : public SceneBehaviour {
  KVRT_TYPE(LCR, SceneBehaviour, "LCR")

 public:
  LCR();
  LCR(const LCR& other);

  // The runner of the current scene, made when missing; nullptr while the application quits or
  // is not playing.
  static LCR* instance();
  static void ResetStatics() { quitting = false; }

 protected:
  void OnApplicationQuit() override;

 private:
  inline static bool quitting = false;
  inline static Engine::Ref<LCR> _instance;
};
