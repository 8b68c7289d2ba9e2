/*
 * Mirrors the system keyboard's text by comparing it with text_ in each focused Update, while
 * SetText writes the other way. text_ is assigned before the listeners run, so they read the new
 * value.
 */
#include "engine/InputField.h"

#include <utility>

namespace Engine {

void InputField::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  if (focused_) SystemKeyboard::SetText(text_);
  onValueChanged.Invoke(text_);
}

void InputField::ActivateInputField() {
  if (focused_) return;
  focused_ = true;
  textAtFocus_ = text_;
  SystemKeyboard::Open(text_, keyboardType);
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  focused_ = false;
  SystemKeyboard::Close();
}

void InputField::Update() {
  if (!focused_) return;
  if (SystemKeyboard::text() != text_) {
    text_ = SystemKeyboard::text();
    onValueChanged.Invoke(text_);
  }
  if (!SystemKeyboard::visible()) EndEdit();
}

// Focus is cleared before the listeners run, so one of them may call ActivateInputField and start
// a new edit.
void InputField::EndEdit() {
  focused_ = false;
  if (SystemKeyboard::status() == SystemKeyboard::Status::Canceled && text_ != textAtFocus_) {
    text_ = textAtFocus_;
    onValueChanged.Invoke(text_);
  }
  onEndEdit.Invoke(text_);
}

void InputField::OnDisable() { DeactivateInputField(); }

}  // namespace Engine
