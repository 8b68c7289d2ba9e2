/*
 * Gives a list of buttons one selection by telling each button below it whether it was chosen.
 */
#include "ui/inventory/UI_CategoryLabelController.h"

#include "engine/GameObject.h"
#include "ui/inventory/UI_Btn_Master_02.h"

void UI_CategoryLabelController::Select(UI_Btn_Master_02* inButton) {
  ++selectCount;
  // Inactive buttons are included. A null `inButton` matches none and clears the selection.
  for (UI_Btn_Master_02* b : gameObject()->GetComponentsInChildren<UI_Btn_Master_02>(true)) b->SetSelected(b == inButton);
}
