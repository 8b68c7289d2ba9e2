#pragma once
// The shared in-world button, least form: the managed behaviour world signs derive from. Its
// `button` child carries the widget-kit button whose click runs `BtnClicked` (the binding a
// scene gives it), at any distance: nothing shows by distance, faces the camera or tweens.
#include "core/ManagedBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

namespace Engine {
class GameObject;
}

class UI_InteractiveButton : public ManagedBehaviour {
  KVRT_TYPE(UI_InteractiveButton, ManagedBehaviour, "UI_InteractiveButton")
  KVRT_MEMBERS(UI_InteractiveButton)

 public:
  UI_InteractiveButton() = default;
  UI_InteractiveButton(const UI_InteractiveButton& other)
      : ManagedBehaviour(other), button(other.button), activationDistance(other.activationDistance) {}

  Engine::Ref<Engine::GameObject> button;
  float activationDistance = 3;

  // The tap action; the base does nothing.
  virtual void BtnClicked() {}
  void MStart() override;

 private:
  bool bound_ = false;
};
