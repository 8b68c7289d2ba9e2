#pragma once
// Keeps the interface's event-system object alive across scene loads: the first one registers as
// `instance`; a later one (brought by another scene) destroys its whole object.
#include "core/SceneBehaviour.h"
#include "engine/Object.h"

class UI_EventSystem : public SceneBehaviour {
  KVRT_TYPE(UI_EventSystem, SceneBehaviour, "UI_EventSystem")

 public:
  UI_EventSystem() = default;
  UI_EventSystem(const UI_EventSystem& other) : SceneBehaviour(other) {}
  static UI_EventSystem* instance() { return _instance.get(); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  inline static Engine::Ref<UI_EventSystem> _instance;
};
