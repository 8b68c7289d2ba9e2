/*
 * Opens the forced-advert notice by starting the window manager's coroutine on the global runner;
 * without a runner it logs an error and opens nothing.
 */
#include "ui/stores/ads/UI_Window_Ads_Forced_Notification.h"

#include <string>

#include "core/logging/Dbg.h"
#include "core/routines/GCR.h"
#include "ui/framework/KVRTWindowManager.h"

void UI_Window_Ads_Forced_Notification::OpenWindow() {
  Dbg::Log(std::string("Opening window ") + _windowId);
  GCR* runner = GCR::instance();
  if (!runner) {
    Dbg::LogError("UI_Window_Ads_Forced_Notification: no routine runner to open the window");
    return;
  }
  runner->StartCoroutine(KVRTWindowManager::OpenBundledWindow(_windowId, nullptr));
}
