/*
 * Hands the input's text to the action given in Setup and toggles the box. The toggle changes only
 * the box itself; the other groups follow in the next managed update, which polls the box's state,
 * so they stay right whoever shows or hides it.
 */
#include "ui/widgets/UI_SimplePageSystem_Search.h"

#include "engine/GameObject.h"
#include "engine/WidgetKitInput.h"
#include "util/SharedUtils.h"

void UI_SimplePageSystem_Search::Setup(std::function<void(const std::string&)> inOnSearchAction) {
  _onSearchAction = std::move(inOnSearchAction);
  setup = true;
}

void UI_SimplePageSystem_Search::MStart() {
  ManagedBehaviour::MStart();
  if (groupSearch) SharedUtils::SetActiveUI(groupSearch.get(), false);
}

void UI_SimplePageSystem_Search::MUpdate() {
  ManagedBehaviour::MUpdate();
  if (groupOffWhenSearchActive.empty() || !groupSearch) return;
  const bool hidden = !groupSearch->activeSelf();
  for (const auto& go : groupOffWhenSearchActive)
    if (go) SharedUtils::SetActiveUI(go.get(), hidden);
}

void UI_SimplePageSystem_Search::OnSearchInputChanged() {
  if (_onSearchAction && input) _onSearchAction(input->value());
}

void UI_SimplePageSystem_Search::BtnClicked_Toggle() {
  if (!groupSearch) return;
  groupSearch->SetActive(!groupSearch->activeSelf());
  // Tested after the flip, so only a toggle that hid the box empties and unfocuses the input.
  if (!groupSearch->activeSelf()) Clear();
}

void UI_SimplePageSystem_Search::Clear() {
  if (!input) return;
  input->SetValue("");
  input->SetSelected(false);
}

void UI_SimplePageSystem_Search::SetFocused(bool inValue) {
  if (input) input->SetSelected(inValue);
}
