/*
 * Opens the XP popup by name and hands it the update message through the callback.
 */
#include "ui/journey/UI_Popup_XPNotify.h"

#include "ui/framework/KVRTWindowManager.h"

void UI_Popup_XPNotify::OpenWindow(std::shared_ptr<PackPointUpdateMessage> message) {
  KVRTWindowManager::OpenWindow<UI_Popup_XPNotify>(_windowId, [message](UI_Popup_XPNotify* w) {
    if (w) w->update = message;
  });
}
