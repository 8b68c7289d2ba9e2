/*
 * Decides what happens to a chat line after the word check and to a warning that comes back from
 * the chat filter. Chat runs the check as finished typing when a line is sent, OnChatInputChanged
 * as unfinished while it is typed; both edit the caller's string in place, and true asks the
 * caller to close the keyboard. Other features reach this code through two shared statics, the
 * roads and the change listeners, and a line or thought takes the first road that applies.
 */
#include "ui/input/KeyboardChat.h"

#include <algorithm>

#include "actors/Avatar_Local.h"
#include "core/logging/Dbg.h"
#include "data/charts/LocalizationChartData.h"
#include "net/replies/moderation/FacilitatorMessages.h"
#include "net/requests/FacilitatorXtHandler.h"
#include "social/UI_Window_ProtectiveChat.h"
#include "ui/framework/KVRTWindowManager.h"
#include "ui/framework/UIWindowId.h"
#include "util/InvariantNumber.h"
#include "util/TextUtf16.h"

namespace {

constexpr const char* kInvalidChatText = "20391";
constexpr const char* kHighRiskThought = "17431";
constexpr const char* kLowRiskThought = "32666";
constexpr int32_t kHighRisk = 3;

}  // namespace

KeyboardChatRoads& KeyboardChat::Roads() {
  // Created on first use, so a feature can install its roads during start-up in whatever order the
  // statics of other files are built.
  static KeyboardChatRoads roads;
  return roads;
}

Engine::Delegate<void(const std::string&)>& KeyboardChat::ChatInputChanged() {
  static Engine::Delegate<void(const std::string&)> listeners;
  return listeners;
}

bool KeyboardChat::Chat(std::string& field) {
  if (TextUtf16::Trim(field).empty()) return false;
  // The check gets a copy: on Invalid the field keeps what the player wrote, and on Valid the
  // checked copy is what goes out.
  std::string text = field;
  switch (ChatManager::AdjustTextKVInput(text, true, CommunicationMethod::Chat)) {
    case ChatAdjustResult::Invalid:
      KVRTWindowManager::QueuePopupOK(LocalizationChartData::Get(kInvalidChatText));
      return false;
    case ChatAdjustResult::SuperNaughty:
      FacilitatorXtHandler::SaidSuperNaughtyWord(text);
      field.clear();
      return true;
    case ChatAdjustResult::Valid: {
      const KeyboardChatRoads& roads = Roads();
      // Pack chat is asked first, so with the pack window open even a present local avatar stays
      // silent.
      if (roads.packWindowOpen && roads.packWindowOpen()) {
        if (roads.sendPackChat) roads.sendPackChat(text);
      } else if (Avatar_Local* avatar = Avatar_Local::instance()) {
        avatar->Chat(text, 0);
      } else if (roads.inDungeonLevel && roads.inDungeonLevel() && roads.sendDungeonChat) {
        roads.sendDungeonChat(text);
      }
      field.clear();
      return false;
    }
  }
  return false;
}

bool KeyboardChat::OnChatInputChanged(std::string& field, CommunicationMethod method, bool mentionsOn) {
  if (!mentionsOn) std::erase(field, '@');
  if (field.empty()) {  // nothing to check: a cleared field is never reported again
    ChatInputChanged()(field);
    return false;
  }
  std::string text = field;
  if (ChatManager::AdjustTextKVInput(text, false, method) == ChatAdjustResult::SuperNaughty) {
    FacilitatorXtHandler::SaidSuperNaughtyWord(text);
    field.clear();
    return true;
  }
  ChatInputChanged()(field);
  return false;
}

void KeyboardChat::OnFacilitatorWarning(const FacilitatorWarningMessage& warning, int32_t localUserId,
                                        const std::string& chatFieldText) {
  if (warning.UserId != localUserId) return;
  switch (warning.ChatSeverity) {
    case ChatSeverity::Medium: {
      const std::string thought = LocalizationChartData::Get(warning.Risk > kHighRisk ? kHighRiskThought : kLowRiskThought);
      const KeyboardChatRoads& roads = Roads();
      if (Avatar_Local* avatar = Avatar_Local::instance())
        avatar->ShowThoughtBubble(thought);
      else if (roads.inDungeonLevel && roads.inDungeonLevel() && roads.showDungeonThought)
        roads.showDungeonThought(thought);
      break;
    }
    case ChatSeverity::High: {
      const ChatSeverity severity = warning.ChatSeverity;
      const std::string tag = Invariant::ToString(warning.ChatTag);
      // Severity, tag and text are captured by value, because `warning` and `chatFieldText` are
      // references that may be gone when the window runs its setup.
      KVRTWindowManager::OpenWindow<UI_Window_ProtectiveChat>(
          UIWindowId::ProtectiveChat, [severity, tag, chatFieldText](UI_Window_ProtectiveChat* window) {
            if (window) window->Setup(static_cast<int32_t>(severity), tag, chatFieldText);
          });
      break;
    }
    case ChatSeverity::Severe:
      Dbg::LogError("Severe chat should NOT be handled here!");
      break;
    case ChatSeverity::None:
      break;
  }
}
