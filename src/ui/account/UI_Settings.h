#pragma once
// The settings window ("UI_Window_Settings"), least form: a window opened by name.
#include "ui/framework/KVRTWindow.h"

class UI_Settings : public KVRTWindow {
  KVRT_TYPE(UI_Settings, KVRTWindow, "UI_Settings")

 public:
  static constexpr const char* _windowId = "UI_Window_Settings";
  UI_Settings() = default;
  UI_Settings(const UI_Settings& other) = default;
};
