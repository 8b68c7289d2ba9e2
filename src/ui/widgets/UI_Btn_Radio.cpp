/*
 * A click on one radio button runs through its group and back: the group first resets the buttons
 * in its list, then the clicked one takes its selected look, and last the group stores the
 * button's index and has the username input updated. The group's own two methods are defined here
 * as well, next to the button code that calls them.
 */
#include "ui/widgets/UI_Btn_Radio.h"

#include "core/audio/CoreAudioManager.h"
#include "core/audio/CoreAudioSource.h"
#include "engine/GameObject.h"
#include "engine/WidgetKit.h"
#include "ui/framework/FeatureWindows.h"
#include "ui/framework/GameUIManager.h"
#include "ui/widgets/UI_RadioButtons.h"
#include "ui/framework/WidgetTweens.h"
#include "util/SharedUtils.h"

namespace {

constexpr Engine::Color kSelectedLabel{73.0f / 255.0f, 103.0f / 255.0f, 38.0f / 255.0f, 1};
constexpr Engine::Color kDeselectedLabel{103.0f / 255.0f, 69.0f / 255.0f, 38.0f / 255.0f, 1};

void Pop(Engine::Component* c) {
  if (c) WidgetTweens::ScaleFromTo(c->transform(), {1.1f, 1.1f, 1}, {0.9f, 0.9f, 1}, 0.7f, GameUIManager::squiggle);
}

void ShowRadioPart(const Engine::Ref<Engine::GameObject>& go, bool on) {
  if (go) SharedUtils::SetActiveUI(go.get(), on);
}

}  // namespace

void UI_Btn_Radio::BtnClicked_Select() {
  // Comes before the selected look is applied, because the sweep also resets this button when it
  // is in the group's list; run later, it would undo the steps below.
  if (radioButtonsScript) radioButtonsScript->DeselectAll();
  if (label) label->color = kSelectedLabel;
  Pop(texture.get());
  Pop(label.get());
  ShowRadioPart(groupSelected, true);
  ShowRadioPart(groupUnselected, false);
  if (radioButtonsScript) radioButtonsScript->SetSelected(index);
  CoreAudioManager::PlayUISound(buttonOneSound.get());
}

void UI_Btn_Radio::Deselect() {
  if (label) label->color = kDeselectedLabel;
  ShowRadioPart(groupSelected, false);
  ShowRadioPart(groupUnselected, true);
}

void UI_RadioButtons::SetSelected(int32_t inIndex) {
  // Stored before the update call, so that code run by it can already read the new index.
  selectedRadioButton = inIndex;
  FeatureWindows::UpdateCreateUsernameInput();
}

void UI_RadioButtons::DeselectAll() {
  for (const auto& b : _buttons)
    if (b) b->Deselect();
}
