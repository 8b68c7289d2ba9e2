#pragma once
// The settings window ("UI_Window_Settings"), least form: a window opened by name. Opening hides
// the HUD's spinner and logs the opening; "btn_Close" closes it. No tabs, no settings read or
// written.
#include "engine/MemberTable.h"
#include "ui/framework/KVRTWindow.h"

class UI_Settings : public KVRTWindow {
  KVRT_TYPE(UI_Settings, KVRTWindow, "UI_Settings")
  KVRT_MEMBERS(UI_Settings)

 public:
  static constexpr const char* _windowId = "UI_Window_Settings";
  UI_Settings() = default;
  UI_Settings(const UI_Settings& other) : KVRTWindow(other) {}

  void BtnClicked_Close();

 protected:
  void OnOpen() override;

 private:
  void BindButtons();
  bool buttonsBound_ = false;
};
