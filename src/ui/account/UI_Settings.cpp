/*
 * Opens and closes the settings window. OnOpen binds the close button before the base class opens,
 * then turns off the HUD's loading state; a click on "btn_Close" ends in the window manager
 * closing it by id.
 */
#include "ui/account/UI_Settings.h"

#include "core/logging/Dbg.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/WidgetKit.h"
#include "ui/framework/KVRTWindowManager.h"
#include "ui/hud/UI_HUD.h"

Engine::MemberTable UI_Settings::MakeMemberTable() {
  return Engine::MemberTableBuilder<UI_Settings>("UI_Settings").Base<KVRTWindow>().Build();
}
KVRT_BUNDLE_COMPONENT(UI_Settings);

void UI_Settings::OnOpen() {
  BindButtons();
  KVRTWindow::OnOpen();
  if (UI_HUD* hud = UI_HUD::instance()) hud->Loading(false);
  Dbg::Log("#Settings# Settings window opened");
}

void UI_Settings::BtnClicked_Close() { KVRTWindowManager::CloseWindow(_windowId, true, false); }

void UI_Settings::BindButtons() {
  // OnOpen runs on each opening, and a second binding would close twice per click. Without a game
  // object the flag stays false, so a later opening tries again.
  if (buttonsBound_ || !gameObject()) return;
  buttonsBound_ = true;
  const Engine::Ref<UI_Settings> self(this);
  for (Engine::UIButton* button : gameObject()->GetComponentsInChildren<Engine::UIButton>(true))
    if (button->gameObject()->name() == "btn_Close")
      button->onClick.Add([self] {
        if (UI_Settings* w = self.get()) w->BtnClicked_Close();
      });
}
