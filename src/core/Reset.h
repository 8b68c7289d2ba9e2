#pragma once
// The game's reset behaviour. Adding a `Reset` to a new scene object starts the teardown and
// restart; a second one while one exists destroys itself.
#include "engine/Behaviour.h"
#include "engine/Object.h"

class CoreReset : public Engine::Behaviour {
  KVRT_TYPE(CoreReset, Engine::Behaviour, "CoreReset")

 public:
  static CoreReset* instance() { return _instance.get(); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  inline static Engine::Ref<CoreReset> _instance;
};

class Reset : public CoreReset {
  KVRT_TYPE(Reset, CoreReset, "Reset")
};
