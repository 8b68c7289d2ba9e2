#pragma once
// The HUD's chat history panel, least form: whether it is open (`chatHistory.chatHistoryOn`); the
// toggle flips it and the close shuts it, each counted; whether its panel is shown; its `mode`
// (the live trade's history is Trade_Private). No lines listed, no slide, no unread count or sound.
#include <cstdint>

#include "core/ManagedBehaviour.h"

class UI_ChatHistory : public ManagedBehaviour {
  KVRT_TYPE(UI_ChatHistory, ManagedBehaviour, "UI_ChatHistory")

 public:
  enum class Mode : int32_t { All = 0, Buddy = 1, Trade_Private = 2 };
  struct State {
    bool chatHistoryOn = false;
  };

  UI_ChatHistory() = default;
  UI_ChatHistory(const UI_ChatHistory& other) = default;

  State chatHistory;
  Mode mode = Mode::All;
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
