// The chat check's keyboard front ends on the two text fields: they live with the fields they
// rewrite and use only the check's public steps.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Color.h"
#include "social/ChatManager.h"
#include "ui/input/UIInputKV.h"
#include "ui/input/UI_UserInput.h"
#include "util/TextUtf16.h"

namespace {

// Signed, so that callers can subtract two lengths and get a negative shift when the text shrinks.
// It asks TextUtf16 because text.size() would count bytes, two of them for an é.
int32_t FieldChatLength(std::string_view text) { return static_cast<int32_t>(TextUtf16::Length(text)); }

}  // namespace

ChatAdjustResult ChatManager::AdjustTextKVInput(UI_UserInput& field, bool finishedTyping, CommunicationMethod method) {
  Init();
  // With the custom keyboard off nothing is checked or rewritten: the answer is Valid for whatever
  // the field holds.
  if (!CustomKeyboardOn()) {
    field.SetActiveTextColor(Engine::Color(103.0f / 255.0f, 69.0f / 255.0f, 38.0f / 255.0f, 1.0f));
    return ChatAdjustResult::Valid;
  }
  const std::string old = field.Text();
  const KeyboardText adjusted = AdjustKeyboardText(old, field.CursorPosition(), finishedTyping, method);
  // Returned before any write, so the field still holds the typed line when the caller deals with
  // it.
  if (adjusted.result == ChatAdjustResult::SuperNaughty) return adjusted.result;
  field.SetColoredText(adjusted.coloredText);
  // Keeps the cursor at the same distance from the end: at 8 of 10 characters, a rewrite to 7
  // gives 8 + 7 - 10 = 5.
  field.SetCursorPosition(field.CursorPosition() + FieldChatLength(adjusted.text) - FieldChatLength(old));
  field.SetText(adjusted.text);
  return adjusted.result;
}

ChatAdjustResult ChatManager::AdjustTextKVInput(UIInputKV& field, bool finishedTyping, CommunicationMethod method) {
  Init();
  if (!CustomKeyboardOn()) return ChatAdjustResult::Valid;
  const std::string old = field.text();
  const KeyboardText adjusted = AdjustKeyboardText(old, field.cursorPos(), finishedTyping, method);
  if (adjusted.result == ChatAdjustResult::SuperNaughty) return adjusted.result;
  field.SetColoredText(adjusted.coloredText);
  field.SetCursorPos(field.cursorPos() + FieldChatLength(adjusted.text) - FieldChatLength(old));
  field.SetText(adjusted.text);
  return adjusted.result;
}
