#pragma once
// The shared in-world button, least form: the managed behaviour world signs derive from.
#include "core/ManagedBehaviour.h"

class UI_InteractiveButton : public ManagedBehaviour {
  KVRT_TYPE(UI_InteractiveButton, ManagedBehaviour, "UI_InteractiveButton")

 public:
  UI_InteractiveButton() = default;
  UI_InteractiveButton(const UI_InteractiveButton& other) = default;
};
