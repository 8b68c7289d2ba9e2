#pragma once
// The category buttons' controller of a list, least form: selecting one of the second-look
// buttons below it marks that one selected and every other one not selected.
#include "core/ManagedBehaviour.h"

class UI_Btn_Master_02;

class UI_CategoryLabelController : public ManagedBehaviour {
  KVRT_TYPE(UI_CategoryLabelController, ManagedBehaviour, "UI_CategoryLabelController")

 public:
  UI_CategoryLabelController() = default;
  UI_CategoryLabelController(const UI_CategoryLabelController& other) = default;
  void Select(UI_Btn_Master_02* inButton);
  int selectCount = 0;
};
