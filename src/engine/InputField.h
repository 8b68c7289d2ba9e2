#pragma once
// The canvas's single-line text input. Taking focus opens the system keyboard on the field's
// text; while focused, the keyboard's text becomes the field's text (onValueChanged per change).
// When the user presses done the edit ends with the typed text; cancel puts back the text the
// field had when it took focus. Either way onEndEdit runs and the field lets go of the keyboard.
// Losing focus otherwise (DeactivateInputField, disabling) closes the keyboard.
#include <string>

#include "engine/Behaviour.h"
#include "engine/Delegate.h"
#include "engine/SystemKeyboard.h"

namespace Engine {

class InputField : public Behaviour {
  KVRT_TYPE(InputField, Behaviour, "Engine.InputField")

 public:
  const std::string& text() const { return text_; }
  void SetText(std::string text);
  bool isFocused() const { return focused_; }
  SystemKeyboard::Type keyboardType = SystemKeyboard::Type::Default;

  void ActivateInputField();
  void DeactivateInputField();

  Delegate<void(const std::string&)> onValueChanged;
  Delegate<void(const std::string&)> onEndEdit;

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  void EndEdit();
  std::string text_;
  std::string textAtFocus_;
  bool focused_ = false;
};

}  // namespace Engine
