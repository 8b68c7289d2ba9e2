/*
 * Ties an applier to the theme messages: enabling applies the style and, in play, subscribes;
 * disabling in play unsubscribes.
 */
#include "ui/framework/UI_ThemeApplier.h"

#include "core/messaging/CoreMessageManager.h"
#include "core/messaging/CoreMessages.h"
#include "engine/Application.h"

void UI_ThemeApplier::OnEnable() {
  ApplyTheme();
  if (Engine::Application::isPlaying()) CoreMessageManager::AddListener(this, &UI_ThemeApplier::OnThemeChanged);
}

void UI_ThemeApplier::OnDisable() {
  if (Engine::Application::isPlaying()) CoreMessageManager::RemoveListener(this, &UI_ThemeApplier::OnThemeChanged);
}

void UI_ThemeApplier::OnThemeChanged(ThemeChangedMessage& /*message*/) { ApplyTheme(); }

UI_Themer* UI_ThemeApplier::ThemerToApply() const {
  // Tested before instance(), so an unthemed or edited control does not trigger the load of the
  // themer here.
  if (_dataId == "none" || _editMode) return nullptr;
  return UI_Themer::instance();
}
