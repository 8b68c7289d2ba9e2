#pragma once
// The game's own text field for the on-screen keyboard: the text and a cursor (both counted in
// UTF-16 units; the cursor never stands inside a surrogate pair), insertion with the double-space
// full stop and the character limit, the command keys, submit and change handlers, and a filter
// chosen by the field's purpose: a pattern of characters to remove, from the global chart data,
// compiled with the runtime-style regex helper. A pattern that does not compile, or a match that
// stops at a limit, is logged once by the helper and leaves the text as it was. Typed text is
// never logged.
//
// While focused, the "Input Caret" stands at the cursor's place in the label's plain text (the
// text, or its asterisks), laid out as the label prints it (Engine::LabelLayout): a thin bar one
// line high, centred on the gap. A press on the field's object while focused, under the mouse or
// touch scheme, moves the cursor to the gap nearest the pointer on the label's plane.
//
// Change and submit handlers are never re-entered: while any field runs its handlers (`current`),
// another change runs none. The field's own first change handler validates.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/SceneBehaviour.h"
#include "engine/Color.h"
#include "engine/Delegate.h"
#include "engine/Object.h"
#include "ui/input/KeyboardTypes.h"

class RuntimeRegex;
namespace Engine {
class GameObject;
class Texture2D;
class UILabel;
class UITexture;
}  // namespace Engine
class UI_UserInput;

enum class InputRegexType : int32_t {
  None = 0, UserNameCreate = 1, UserNameEnter = 2, Chat = 3, Email = 4, Redemption = 5, PackName = 6,
};
enum class KeyboardReturnType : int32_t { Submit = 0, NewLine = 1 };

class UIInputKV : public SceneBehaviour {
  KVRT_TYPE(UIInputKV, SceneBehaviour, "UIInputKV")

 public:
  UIInputKV();
  UIInputKV(const UIInputKV& other);
  ~UIInputKV() override;

  InputRegexType regexType = InputRegexType::None;
  KeyboardType keyboardType = KeyboardType::Qwerty;
  KeyboardReturnType returnType = KeyboardReturnType::Submit;
  bool hideCharactersWithAsterisks = false;
  int32_t characterLimit = 0;  // UTF-16 units; 0 for none
  std::string defaultTextDefID;  // the placeholder's localised text
  Engine::Ref<Engine::UILabel> label;
  Engine::Color activeTextColor = Engine::Color(1, 1, 1, 1);
  Engine::Color caretColor = Engine::Color(1, 1, 1, 0.8f);
  Engine::Ref<Engine::GameObject> selectOnTab, selectOnPrevTab, selectOnReturn;
  Engine::Delegate<void()> onSubmit, onChange;
  // The field whose change or submit handlers are running.
  inline static UIInputKV* current = nullptr;

  const std::string& text() const { return text_; }
  bool isFocused() const;
  void SetFocused(bool focused);
  UI_UserInput* wrapper() const;
  void SetWrapper(UI_UserInput* holder);
  void Init(bool force = false);
  // Shows the placeholder (forced, when there is one), else the focused or unfocused look.
  void UpdateLabel(bool forcePlaceholder = false);
  Engine::UITexture* caret() const;
  const std::string& defaultText() const { return defaultText_; }
  Engine::Color inactiveTextColor() const { return inactiveTextColor_; }
  // A different text is stored (an empty one also drops the coloured text) and the change
  // handlers run.
  void SetText(const std::string& value);
  // Asterisks of the text's length when hiding, else the coloured text, else the text.
  std::string coloredText() const;
  void SetColoredText(std::string value) { coloredText_ = std::move(value); }
  std::string cursorText() const;
  int32_t cursorPos();
  void SetCursorPos(int32_t position);

  void Insert(std::string_view typed);
  void KeyPress(const KeyboardKeyInfo& key, bool shifted);
  // The keyboard's window keys, whichever field has the focus: Close (the keyboard stops staying
  // open and closes, with the actions and emotes windows), Emote and Action (open the window from
  // the key, or close it when open), RepostChat (opens or closes its window), SwitchToCustom (asks
  // to switch keyboards, shows the chat layout, closes the actions and emotes windows). False for
  // any other key.
  static bool RunWindowKey(const KeyboardKeyInfo& key);
  void Submit();
  void Validate();
  std::string GetLeftText();
  std::string GetRightText();
  void DoBackspace();
  void DoDelete();
  void MoveCursorLeft();
  void MoveCursorRight();
  // The kit's press on the field's object.
  void OnPress(bool pressed);

  // The chart setting that holds the filter of a purpose ("" for none).
  static std::string RegexSettingID(InputRegexType type, bool russian);
  // The filter pattern of this field's purpose from the global chart data.
  std::string GetRegexPattern() const;
  // Compiles the filter (an empty pattern: none).
  void CompileRegex(std::string_view pattern);

 protected:
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void PlaceCaret();
  int32_t IndexUnderPointer() const;
  void OnKitPress(Engine::GameObject*, bool pressed) { OnPress(pressed); }
  void RunChange();
  void ShowCaret();
  void Blink();
  void Cleanup();
  void OnOwnChange() { Validate(); }

  std::string text_;
  std::string coloredText_;
  int32_t cursorPos_ = 0;
  std::unique_ptr<RuntimeRegex> regex_;
  bool regexCompiled_ = false;
  bool inited_ = false;
  bool noLabelLogged_ = false;
  bool noWrapperLogged_ = false;
  std::string defaultText_;
  Engine::Color inactiveTextColor_ = Engine::Color(1, 1, 1, 0.35f);
  Engine::Ref<UI_UserInput> wrapper_;
  Engine::Ref<Engine::UITexture> caret_;
  Engine::Ref<Engine::Texture2D> blankTex_;
  float nextBlink_ = 0;
};
