#pragma once
// Parts shown with their holder or its context:
// - `UI_EnableOnEnable` shows `enableThisGroup` while it is enabled;
// - `UI_LayerObjectToggle` destroys, once, `groupDestoryIfUI` in the user interface and
//   `groupDestoryIfNotUI` elsewhere;
// - `UI_ButtonWheel` shows `buttons` while the wheel's local x scale is not 0.
#include "core/ManagedBehaviour.h"
#include "engine/Object.h"

namespace Engine {
class GameObject;
}

class UI_EnableOnEnable : public ManagedBehaviour {
  KVRT_TYPE(UI_EnableOnEnable, ManagedBehaviour, "UI_EnableOnEnable")

 public:
  UI_EnableOnEnable() = default;
  UI_EnableOnEnable(const UI_EnableOnEnable& other) = default;
  Engine::Ref<Engine::GameObject> enableThisGroup;
  void MOnEnable() override;
  void MOnDisable() override;
};

class UI_LayerObjectToggle : public ManagedBehaviour {
  KVRT_TYPE(UI_LayerObjectToggle, ManagedBehaviour, "UI_LayerObjectToggle")

 public:
  UI_LayerObjectToggle() = default;
  UI_LayerObjectToggle(const UI_LayerObjectToggle& other) = default;
  Engine::Ref<Engine::GameObject> groupDestoryIfUI, groupDestoryIfNotUI;
  void MOnEnable() override;

 private:
  bool _executed = false;
};

class UI_ButtonWheel : public ManagedBehaviour {
  KVRT_TYPE(UI_ButtonWheel, ManagedBehaviour, "UI_ButtonWheel")

 public:
  UI_ButtonWheel() = default;
  UI_ButtonWheel(const UI_ButtonWheel& other) = default;
  Engine::Ref<Engine::GameObject> wheel, buttons;
  void MUpdate() override;
};
