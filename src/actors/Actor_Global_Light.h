#pragma once
// The global actor light, least form: the static instance while enabled and the default light
// colour given to actor shading. Nothing reads the colour into a shader yet.
#include "core/SceneBehaviour.h"
#include "engine/Color.h"
#include "engine/Object.h"

class Actor_Global_Light : public SceneBehaviour {
  KVRT_TYPE(Actor_Global_Light, SceneBehaviour, "Actor_Global_Light")

 public:
  Actor_Global_Light() { SetFrameEvents(0); }
  Actor_Global_Light(const Actor_Global_Light& other) : SceneBehaviour(other), defaultLightColor(other.defaultLightColor) {}

  Engine::Color defaultLightColor = Engine::Color::white();

  static Actor_Global_Light* instance() { return instance_.get(); }

 protected:
  void OnEnable() override { instance_ = this; }
  void OnDisable() override {
    if (instance_.get() == this) instance_ = nullptr;
  }

 private:
  inline static Engine::Ref<Actor_Global_Light> instance_;
};
