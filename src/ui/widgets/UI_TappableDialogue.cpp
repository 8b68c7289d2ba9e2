/*
 * Setup keeps the window and the id that a later tap reports.
 */
#include "ui/widgets/UI_TappableDialogue.h"

#include "data/charts/LocalizationChartData.h"
#include "engine/WidgetKit.h"

void UI_TappableDialogue::Setup(ManagedBehaviour* inSceneUI, const std::string& inOptionDefId) {
  _sceneUI = inSceneUI;
  _optionDefId = inOptionDefId;
  if (label) label->text = LocalizationChartData::GetString(inOptionDefId);
}

void UI_TappableDialogue::OnTapped() {
  // The cast gives null for no window or one without the interface, and the tap is ignored.
  if (auto* scene = dynamic_cast<IDialogueSceneUI*>(_sceneUI.get())) scene->OnDialogueOptionClicked(_optionDefId);
}
