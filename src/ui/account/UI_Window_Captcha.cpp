/*
 * Carries the two image names from the open request into the window through a callback, and passes
 * the answer straight to the network handler.
 */
#include "ui/account/UI_Window_Captcha.h"

#include "engine/BundleTypes.h"
#include "engine/MemberTableBuilder.h"
#include "net/requests/FacilitatorXtHandler.h"
#include "ui/framework/KVRTWindowManager.h"
#include "ui/framework/UIWindowId.h"

Engine::MemberTable UI_Window_Captcha::MakeMemberTable() {
  return Engine::MemberTableBuilder<UI_Window_Captcha>("UI_Window_Captcha").Base<KVRTWindow>().Build();
}
KVRT_BUNDLE_COMPONENT(UI_Window_Captcha);

void UI_Window_Captcha::OpenWindow(std::string topImage, std::string bottomImage) {
  // The callback owns both strings, so they stay valid however late it runs.
  KVRTWindowManager::OpenWindow<UI_Window_Captcha>(
      UIWindowId::Captcha, [top = std::move(topImage), bottom = std::move(bottomImage)](UI_Window_Captcha* window) {
        // With a null window the images are dropped.
        if (window) window->Setup(top, bottom);
      });
}

// Reads no window state, so it does not depend on Setup.
void UI_Window_Captcha::Submit(double answer) { FacilitatorXtHandler::RequestCaptcha(answer); }
