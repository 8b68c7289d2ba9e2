#pragma once
// A group of one-of-many buttons: remembers the selected button's value and tells the
// registration window to read its inputs again on every selection.
#include <cstdint>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "engine/Object.h"

class UI_Btn_Radio;

class UI_RadioButtons : public ManagedBehaviour {
  KVRT_TYPE(UI_RadioButtons, ManagedBehaviour, "UI_RadioButtons")

 public:
  UI_RadioButtons() = default;
  UI_RadioButtons(const UI_RadioButtons& other) = default;

  std::vector<Engine::Ref<UI_Btn_Radio>> _buttons;
  int32_t selectedRadioButton = 0;

  void SetSelected(int32_t inIndex);
  void DeselectAll();
};
