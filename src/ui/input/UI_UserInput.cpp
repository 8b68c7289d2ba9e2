#include "ui/input/UI_UserInput.h"

#include "engine/BundleTypes.h"
#include "engine/MemberTableBuilder.h"
#include "ui/input/KeyboardManager.h"
#include "ui/input/UIInputKV.h"
#include "util/TextUtf16.h"

Engine::MemberTable UI_UserInput::MakeMemberTable() {
  return Engine::MemberTableBuilder<UI_UserInput>("UI_UserInput")
      .Field("inputKV", &UI_UserInput::inputKV)
      .Field("isEmailField", &UI_UserInput::isEmailField)
      .Field("selectAllTextOnFocus", &UI_UserInput::selectAllTextOnFocus)
      .Field("onChangeHandlers", &UI_UserInput::onChangeHandlers)
      .Field("onSubmitHandlers", &UI_UserInput::onSubmitHandlers)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_UserInput);

std::string UI_UserInput::Text() const { return inputKV ? inputKV->text() : text_; }

void UI_UserInput::SetText(const std::string& value) {
  if (inputKV) {
    inputKV->SetText(value);
    return;
  }
  if (value == text_) return;
  text_ = value;
  RunChangeHandlers();
}

void UI_UserInput::RunChangeHandlers() {
  for (const std::string& name : onChangeHandlers) KeyboardManager::RunHandler(name);
}

KeyboardType UI_UserInput::keyboardType() const {
  if (inputKV) return inputKV->keyboardType;
  return isEmailField ? KeyboardType::Email : KeyboardType::Qwerty;
}

bool UI_UserInput::IsSelectedOrFocused() const { return inputKV ? inputKV->isFocused() : focused_; }

void UI_UserInput::SetSelectedOrFocused(bool on) {
  if (inputKV) {
    inputKV->SetWrapper(this);
    inputKV->SetFocused(on);
    return;
  }
  if (on == focused_) return;
  focused_ = on;
  KeyboardManager* keyboard = KeyboardManager::instance();
  if (!keyboard) return;
  if (on) {
    keyboard->focusedInputField = this;
    if (keyboard->IsOpen())
      keyboard->SwitchLayout(keyboardType());
    else
      keyboard->Open(keyboardType());
  } else if (keyboard->focusedInputField == this) {
    keyboard->focusedInputField = nullptr;
  }
}

void UI_UserInput::KeyPress(const KeyboardKeyInfo& key, bool shifted) {
  if (inputKV) {
    inputKV->KeyPress(key, shifted);
    return;
  }
  const std::string& typed = key.GetString(shifted);
  if (!typed.empty()) {
    SetText(text_ + typed);
    return;
  }
  if (key.command == KeyboardKeyCommand::Backspace && !text_.empty()) {
    size_t end = text_.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(text_[end]) & 0xC0) == 0x80) --end;
    SetText(text_.substr(0, end));
  }
  if (key.command == KeyboardKeyCommand::Return)
    for (const std::string& name : onSubmitHandlers) KeyboardManager::RunHandler(name);
}

std::string UI_UserInput::ColoredText() const { return inputKV ? inputKV->coloredText() : coloredText_; }

void UI_UserInput::SetColoredText(const std::string& value) {
  if (inputKV) inputKV->SetColoredText(value);
  else coloredText_ = value;
}

int32_t UI_UserInput::CursorPosition() {
  return inputKV ? inputKV->cursorPos() : static_cast<int32_t>(TextUtf16::Length(text_));
}

void UI_UserInput::SetCursorPosition(int32_t position) {
  if (inputKV) inputKV->SetCursorPos(position);
}

Engine::Color UI_UserInput::ActiveTextColor() const { return inputKV ? inputKV->activeTextColor : activeTextColor_; }

void UI_UserInput::SetActiveTextColor(Engine::Color color) {
  if (inputKV) inputKV->activeTextColor = color;
  else activeTextColor_ = color;
}
