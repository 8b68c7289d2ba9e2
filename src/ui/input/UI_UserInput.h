#pragma once
// A text field wrapper, least form: the platform's standard input (its text, select-all-on-focus
// option and change handlers named by method) or the game's own `UIInputKV` when one is set.
// Focus goes through the keyboard manager: focusing records the wrapper as the focused field and
// opens (or switches) the keyboard; unfocusing clears it. With a game field, the field's own
// focus (held through this wrapper) is the wrapper's.
//
// Change and submit handlers are named: each name is looked up in the keyboard manager's handler
// registry when the standard input's text changes, or when it gets the Return key (the standard
// input submits on Return); no reflection, an unknown name runs nothing.
#include <cstdint>
#include <string>
#include <vector>

#include "core/SceneBehaviour.h"
#include "engine/Color.h"
#include "engine/Object.h"
#include "ui/input/KeyboardTypes.h"

class UIInputKV;

class UI_UserInput : public SceneBehaviour {
  KVRT_TYPE(UI_UserInput, SceneBehaviour, "UI_UserInput")
  KVRT_MEMBERS(UI_UserInput)

 public:
  UI_UserInput() = default;
  UI_UserInput(const UI_UserInput&) = default;

  Engine::Ref<UIInputKV> inputKV;
  bool isEmailField = false;         // the standard input's content type
  bool selectAllTextOnFocus = true;  // the standard input's option
  std::vector<std::string> onChangeHandlers;  // method names on the keyboard manager
  std::vector<std::string> onSubmitHandlers;  // the same, run on Return

  std::string Text() const;
  // Stores a different text; the standard input then runs its change handlers.
  void SetText(const std::string& value);
  // The custom input's type, or Email for a standard e-mail field, else Qwerty.
  KeyboardType keyboardType() const;
  // The game field's focus when it has one, else the standard input's.
  bool IsSelectedOrFocused() const;
  void SetSelectedOrFocused(bool on);
  void SetFocus() { SetSelectedOrFocused(true); }
  void KeyPress(const KeyboardKeyInfo& key, bool shifted);
  // The game field's coloured text, cursor and text colour; the standard input keeps its own
  // colours and its cursor stays at the end of its text.
  std::string ColoredText() const;
  void SetColoredText(const std::string& value);
  int32_t CursorPosition();
  void SetCursorPosition(int32_t position);
  Engine::Color ActiveTextColor() const;
  void SetActiveTextColor(Engine::Color color);

 private:
  void RunChangeHandlers();
  std::string text_;
  std::string coloredText_;
  Engine::Color activeTextColor_ = Engine::Color(1, 1, 1, 1);
  bool focused_ = false;
};
