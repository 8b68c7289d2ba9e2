#pragma once
// The mail composer ("UI_Window_Mail_Compose"), least form: a window opened by name that records
// the recipients it was given, in order; nothing is written or sent.
#include <string>
#include <vector>

#include "ui/framework/KVRTWindow.h"

class UI_Window_Mail_Compose : public KVRTWindow {
  KVRT_TYPE(UI_Window_Mail_Compose, KVRTWindow, "UI_Window_Mail_Compose")

 public:
  static constexpr const char* _windowId = "UI_Window_Mail_Compose";
  UI_Window_Mail_Compose() = default;
  UI_Window_Mail_Compose(const UI_Window_Mail_Compose& other) = default;

  void SetMailComposeInfo(const std::string& userName) { recipients.push_back(userName); }
  std::vector<std::string> recipients;
};
