#pragma once
// The HUD's chat history panel, least form: whether it is open (`chatHistory.chatHistoryOn`); the
// toggle flips it and the close shuts it, each counted; whether its panel is shown. No lines listed, no slide, no unread count
// or sound.
#include <cstdint>

#include "core/ManagedBehaviour.h"

class UI_ChatHistory : public ManagedBehaviour {
  KVRT_TYPE(UI_ChatHistory, ManagedBehaviour, "UI_ChatHistory")

 public:
  struct State {
    bool chatHistoryOn = false;
  };

  UI_ChatHistory() = default;
  UI_ChatHistory(const UI_ChatHistory& other) = default;

  State chatHistory;
  int32_t toggles = 0;
  int32_t closes = 0;

  void BtnClicked_ToggleChatHistory() {
    ++toggles;
    chatHistory.chatHistoryOn = !chatHistory.chatHistoryOn;
  }
  bool panelShown = true;
  void HidePanel() { panelShown = false; }
  void CloseChatHistory() {
    ++closes;
    chatHistory.chatHistoryOn = false;
  }
};
