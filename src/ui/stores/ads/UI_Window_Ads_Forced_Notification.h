#pragma once
// The notice shown after a forced advert ("UI_Window_Ads_Forced_Notification"), least form:
// OpenWindow loads the window from its bundle on the global routine runner and opens it.
#include "ui/framework/KVRTWindow.h"

class UI_Window_Ads_Forced_Notification : public KVRTWindow {
  KVRT_TYPE(UI_Window_Ads_Forced_Notification, KVRTWindow, "UI_Window_Ads_Forced_Notification")

 public:
  static constexpr const char* _windowId = "UI_Window_Ads_Forced_Notification";
  UI_Window_Ads_Forced_Notification() = default;
  UI_Window_Ads_Forced_Notification(const UI_Window_Ads_Forced_Notification& other) = default;

  static void OpenWindow();
};
