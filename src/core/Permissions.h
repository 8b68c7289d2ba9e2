#pragma once
#include "core/SceneBehaviour.h"

// The script of the program's first scene: loads "Splash" as the only scene.
class Permissions : public SceneBehaviour {
  KVRT_TYPE(Permissions, SceneBehaviour, "Permissions")

 public:
  Permissions();
  Permissions(const Permissions& other);

 protected:
  void Awake() override;

 private:
  static Engine::Routine AskForPermissions();
};
