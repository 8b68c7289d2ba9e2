/*
 * Keeps the request's texts, ids and button action in `last` before opening a plain KVRTWindow by
 * id, so code run during the opening can already read them.
 */
#include "ui/stores/UI_Window_ItemHighlight.h"

#include "ui/framework/KVRTWindowManager.h"

void UI_Window_ItemHighlight::OpenWindow(const std::string& defToHighlight, const std::string& message,
                                         std::function<void()> buttonAction, const std::string& imageDefId,
                                         const std::string& buttonText, const std::string& titleText) {
  last = {defToHighlight, message, imageDefId, buttonText, titleText, std::move(buttonAction)};
  KVRTWindowManager::OpenWindow<KVRTWindow>(_windowId);
}
