#pragma once
// The chat bar's sending and the answers to chat-filter warnings, as the keyboard manager runs
// them. A line goes out only after the chat word check: a blank line is ignored, Invalid queues
// the OK popup "20391", SuperNaughty reports the line ("fsnw") and clears the field, Valid goes
// as pack chat while the pack window is open, else as the local avatar's safe chat, else, in the
// dungeon-crawler level, through the dungeon UI. Warnings concern only the local player: Medium
// thinks "17431" (risk above 3) or "32666" (into the dungeon UI's chat without a local avatar in
// that level), High opens the protective-chat window set up with the warning and the chat text,
// Severe is only logged. Typed text is never logged.
//
// The pack window and the dungeon UI belong to their own features, which install the roads.
#include <cstdint>
#include <string>

#include <functional>

#include "engine/Delegate.h"
#include "social/ChatManager.h"

class FacilitatorWarningMessage;

// Where a valid line goes besides the local avatar; each is empty until its feature installs it.
struct KeyboardChatRoads {
  std::function<bool()> packWindowOpen;
  std::function<void(const std::string&)> sendPackChat;
  std::function<bool()> inDungeonLevel;
  std::function<void(const std::string&)> sendDungeonChat;
  std::function<void(const std::string&)> showDungeonThought;  // in the UI's chat, default colour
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
  static KeyboardChatRoads& Roads();
};
