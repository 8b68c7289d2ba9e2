#include "ui/input/KeyboardChat.h"

#include <algorithm>

#include "actors/Avatar_Local.h"
#include "core/logging/Dbg.h"
#include "data/charts/LocalizationChartData.h"
#include "net/FacilitatorXtHandler.h"
#include "ui/framework/KVRTWindowManager.h"
#include "util/TextUtf16.h"

namespace {

constexpr const char* kInvalidChatText = "20391";
constexpr const char* kHighRiskThought = "17431";
constexpr const char* kLowRiskThought = "32666";
constexpr int32_t kHighRisk = 3;

}  // namespace

Engine::Delegate<void(const std::string&)>& KeyboardChat::ChatInputChanged() {
  static Engine::Delegate<void(const std::string&)> listeners;
  return listeners;
}

bool KeyboardChat::Chat(std::string& field) {
  if (TextUtf16::Trim(field).empty()) return false;
  std::string text = field;
  switch (ChatManager::AdjustTextKVInput(text, true, CommunicationMethod::Chat)) {
    case ChatValidity::Invalid:
      KVRTWindowManager::QueuePopupOK(LocalizationChartData::Get(kInvalidChatText));
      return false;
    case ChatValidity::SuperNaughty:
      FacilitatorXtHandler::SaidSuperNaughtyWord(text);
      field.clear();
      return true;
    case ChatValidity::Valid:
      if (Avatar_Local* avatar = Avatar_Local::instance()) avatar->Chat(text, 0);
      field.clear();
      return false;
  }
  return false;
}

bool KeyboardChat::OnChatInputChanged(std::string& field, CommunicationMethod method, bool mentionsOn) {
  if (!mentionsOn) std::erase(field, '@');
  std::string text = field;
  if (ChatManager::AdjustTextKVInput(text, false, method) == ChatValidity::SuperNaughty) {
    FacilitatorXtHandler::SaidSuperNaughtyWord(text);
    field.clear();
    return true;
  }
  ChatInputChanged()(field);
  return false;
}

void KeyboardChat::OnFacilitatorWarning(const FacilitatorWarningMessage& warning, int32_t localUserId,
                                        const std::string& chatFieldText) {
  if (warning.userId != localUserId) return;
  switch (warning.severity) {
    case FacilitatorSeverity::Medium:
      if (Avatar_Local* avatar = Avatar_Local::instance())
        avatar->ShowThoughtBubble(LocalizationChartData::Get(warning.risk > kHighRisk ? kHighRiskThought : kLowRiskThought));
      break;
    case FacilitatorSeverity::High:
      // The window's set-up (severity, chat tag, the chat field's text) waits for its own class.
      static_cast<void>(chatFieldText);
      KVRTWindowManager::OpenWindow("UI_Window_ProtectiveChat", nullptr);
      break;
    case FacilitatorSeverity::Severe:
      Dbg::LogError("Severe chat should NOT be handled here!");
      break;
    case FacilitatorSeverity::Low:
      break;
  }
}
