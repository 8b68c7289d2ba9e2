#pragma once
// The widget kit's value controls, as records: the text input (value, selection, a character
// limit in UTF-16 units, a change list) and the progress bar and slider (a value with a change
// list). Nothing is drawn here. A masked text input shows one '*' per character of its value
// on its label. A selected text input takes the frame's typed characters
// (`Input::inputString`): a backspace removes the last character, a line break or carriage
// return runs the submit list instead of being typed.
// Threads: main thread only.
#include <cstdint>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/Delegate.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "engine/WidgetKit.h"

namespace Engine {

class UILabel;

class UIInput final : public Behaviour {
  KVRT_TYPE(UIInput, Behaviour, "Engine.UIInput")
  KVRT_MEMBERS(UIInput)

 public:
  UIInput() = default;
  UIInput(const UIInput& other)
      : Behaviour(other), label(other.label), characterLimit(other.characterLimit), defaultText(other.defaultText),
        caretColor(other.caretColor), activeTextColor(other.activeTextColor), selectionColor(other.selectionColor),
        defaultColor(other.defaultColor), masked(other.masked), value_(other.value_) {}

  Ref<UILabel> label;          // shows the value (or the default text while empty)
  int32_t characterLimit = 0;  // UTF-16 units; 0 for none
  std::string defaultText;
  Color caretColor = Color::white(), activeTextColor = Color::white(), selectionColor = Color::white(),
        defaultColor = Color::white();
  Delegate<void()> onChange, onSubmit;
  bool masked = false;  // a password's input

  const std::string& value() const { return value_; }
  // Keeps the first `characterLimit` UTF-16 units (never splitting a character), writes the
  // label, and runs the change list when the value changed.
  void SetValue(const std::string& text);
  // Writes the value (masked when asked), or the default text while empty, on the label.
  void UpdateLabel();
  bool isSelected() const { return selected_; }
  void SetSelected(bool selected) { selected_ = selected; }

 protected:
  void Update() override;

 private:
  std::string value_;
  bool selected_ = false;
};

class UIProgressBar : public Behaviour {
  KVRT_TYPE(UIProgressBar, Behaviour, "Engine.UIProgressBar")
  KVRT_MEMBERS(UIProgressBar)

 public:
  UIProgressBar() = default;
  UIProgressBar(const UIProgressBar& other)
      : Behaviour(other), foregroundWidget(other.foregroundWidget), value_(other.value_) {}
  Delegate<void()> onChange;
  Ref<UIWidget> foregroundWidget;  // the widget drawn over the filled part; none for none
  float value() const { return value_; }
  // Clamps to [0, 1]; the change list runs on a change.
  void SetValue(float v);

 private:
  float value_ = 0;
};

class UISlider final : public UIProgressBar {
  KVRT_TYPE(UISlider, UIProgressBar, "Engine.UISlider")
  KVRT_MEMBERS(UISlider)

 public:
  UISlider() = default;
  UISlider(const UISlider&) = default;
};

}  // namespace Engine
