/*
 * Carries a button style between UI_Themer and an OVButton, in both directions. The Add and Update
 * methods hand the button to the themer as the source of a stored style; ApplyTheme writes the
 * style under `_dataId` back onto the button.
 */
#include "ui/framework/UI_ButtonThemeApplier.h"

#include "core/audio/CoreAudioSource.h"
#include "engine/GameObject.h"
#include "ui/framework/OVControls.h"

OVButton* UI_ButtonThemeApplier::Target() {
  // Looked up at first need and then kept; a lookup that finds nothing is tried again at the next
  // call.
  if (!_buttonTarget && gameObject()) _buttonTarget = GetComponent<OVButton>();
  return _buttonTarget.get();
}

UI_Themer::Manifest UI_ButtonThemeApplier::GetDataOptions() {
  UI_Themer* themer = UI_Themer::instance();
  return themer ? themer->GetButtonDataOptions() : UI_Themer::Manifest();
}

bool UI_ButtonThemeApplier::AddThemeDataFromTarget(const std::string& inName) {
  UI_Themer* themer = UI_Themer::instance();
  OVButton* target = Target();
  return target && themer && themer->AddButtonThemeDataFromSrc(inName, *target);
}

bool UI_ButtonThemeApplier::UpdateThemeDataFromTarget(const std::string& inId, const std::string& inName) {
  UI_Themer* themer = UI_Themer::instance();
  OVButton* target = Target();
  return target && themer && themer->UpdateButtonThemeDataFromSrc(inId, inName, *target);
}

void UI_ButtonThemeApplier::ApplyTheme() {
  UI_Themer* themer = ThemerToApply();
  const UI_ButtonThemeData* d = themer ? themer->GetButtonThemeData(_dataId) : nullptr;
  // The button is sought only once a style is found, so an unknown id leaves it untouched.
  OVButton* button = d ? Target() : nullptr;
  if (!button) return;
  button->_clickSound = d->ClickSound();
  button->transition = d->Transition();
  button->colors = d->ColorBlock();
  button->spriteState = d->SpriteState();
}

void UI_ButtonThemeApplier::DereferenceAssets() {
  if (OVButton* button = Target()) button->ClearAssetReferences();
}
