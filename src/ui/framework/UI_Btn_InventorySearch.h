#pragma once
// The inventory search button, least form: its search switch.
#include "core/SceneBehaviour.h"

class UI_Btn_InventorySearch : public SceneBehaviour {
  KVRT_TYPE(UI_Btn_InventorySearch, SceneBehaviour, "UI_Btn_InventorySearch")

 public:
  UI_Btn_InventorySearch() = default;
  UI_Btn_InventorySearch(const UI_Btn_InventorySearch&) = default;
  bool searchOn = false;
  // Switches the search (off when `forceClose`).
  void BtnCLicked_ToggleSearch(bool forceClose) { searchOn = forceClose ? false : !searchOn; }
};
