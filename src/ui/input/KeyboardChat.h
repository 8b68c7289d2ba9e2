#pragma once
// The chat bar's sending and the answers to chat-filter warnings, as the keyboard manager runs
// them. A line goes out only after the chat word check: a blank line is ignored, Invalid queues
// the OK popup "20391", SuperNaughty reports the line ("fsnw") and clears the field, Valid says
// it as safe chat. Warnings concern only the local player: Medium thinks "17431" (risk above 3)
// or "32666", High opens the protective-chat window, Severe is only logged. Typed text is never
// logged.
#include <cstdint>
#include <string>

#include "engine/Delegate.h"
#include "social/ChatManager.h"

enum class FacilitatorSeverity : int32_t { Low = 0, Medium = 1, High = 2, Severe = 3 };

struct FacilitatorWarningMessage {
  int32_t userId = -1;
  FacilitatorSeverity severity = FacilitatorSeverity::Low;
  int32_t risk = 0;
  std::string chatTag;
};

class KeyboardChat {
 public:
  // The chat bar's send of `field`; the field is cleared after a sent or reported line. Answers
  // whether the keyboard should close (a SuperNaughty line).
  static bool Chat(std::string& field);
  // After each change of the chat input: with mentions off every '@' is removed; a SuperNaughty
  // text is reported and cleared (answers true: close the keyboard); else the listeners hear it.
  static bool OnChatInputChanged(std::string& field, CommunicationMethod method, bool mentionsOn);
  // A warning of the chat filter; `localUserId` is the local player's game-server id.
  static void OnFacilitatorWarning(const FacilitatorWarningMessage& warning, int32_t localUserId,
                                   const std::string& chatFieldText);
  // Told the chat input after each change that passes the word check.
  static Engine::Delegate<void(const std::string&)>& ChatInputChanged();
};
