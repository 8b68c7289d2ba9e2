#pragma once
// The blocked-chat notice, least form: the window opened by name "UI_Window_ProtectiveChat" and
// set up with the warning's severity, its chat tag and the chat field's text.
#include <cstdint>
#include <string>

#include "ui/framework/KVRTWindow.h"

class UI_Window_ProtectiveChat : public KVRTWindow {
  KVRT_TYPE(UI_Window_ProtectiveChat, KVRTWindow, "UI_Window_ProtectiveChat")
  KVRT_MEMBERS(UI_Window_ProtectiveChat)

 public:
  UI_Window_ProtectiveChat() = default;
  UI_Window_ProtectiveChat(const UI_Window_ProtectiveChat& other) = default;

  void Setup(int32_t severity, std::string tag, std::string text) {
    severity_ = severity;
    tag_ = std::move(tag);
    text_ = std::move(text);
  }
  int32_t severity() const { return severity_; }
  const std::string& tag() const { return tag_; }
  const std::string& text() const { return text_; }

 private:
  int32_t severity_ = 0;
  std::string tag_;
  std::string text_;
};
