#pragma once
// The rewarded-advert offer shown after a loading screen ("UI_Window_Ads_Offer"), least form:
// OpenWindow loads the window from its bundle on the global routine runner and opens it.
#include "ui/framework/KVRTWindow.h"

class UI_Window_Ads_Offer : public KVRTWindow {
  KVRT_TYPE(UI_Window_Ads_Offer, KVRTWindow, "UI_Window_Ads_Offer")

 public:
  static constexpr const char* _windowId = "UI_Window_Ads_Offer";
  UI_Window_Ads_Offer() = default;
  UI_Window_Ads_Offer(const UI_Window_Ads_Offer& other) = default;

  static void OpenWindow();
};
