#pragma once
// The text field wrapper of every window with a text box: the widget kit's standard input
// (`input`: its value, character limit, colours, mask and selection; the wrapper's change and
// submit handlers, named by method, run from its change and submit lists) or the game's own
// `UIInputKV` when one is in use, plus what forms need: a placeholder and an instructions tip
// from localisation ids, validation marks (yes, no, loading) with a localised error line, a clear
// button, a mask shared with a linked field (a password and its confirmation), and a background
// that grows to show an action button while the text is valid. A field whose template names no
// standard input uses the one on its object, or adds one there.
//
// Which widget is in use: a field under a `UI_TweenForKeyboard` uses its own widget only when the
// keyboard manager offers the custom keyboard and the tween does not force the platform keyboard;
// a field under none keeps the widget its template gives it (the own widget when set). On a
// desktop a field runs `Setup` again on "OnStandaloneKeyboardChanged" while it is enabled.
//
// Focus goes through the keyboard manager: focusing records the wrapper as the focused field and
// opens (or switches) the keyboard; unfocusing the focused field clears it and closes the
// keyboard; the standard input's selection follows. A selected standard input takes the frame's
// typed characters itself (the keyboard manager leaves them to it). `SetFocus` selects the field
// and forces its focus back every frame for 1 s while the keyboard stays open. Each handler name
// is looked up in the keyboard manager's handler registry; no reflection, an unknown name runs
// nothing.
//
// Keys from the keyboard manager: text, deletion, cursor and Return keys edit the widget in use;
// the window keys (close, emotes, actions, repost, switch keyboards) run once, here, and are not
// handed on to the own widget, which would run them again.
//
// At wake-up: `Setup`, the placeholder id, the character limit of a Password (global "17487") or
// Username (global "17485") field, and the linked field when none was set (the last other wrapper
// among the parents, else among the children). Every frame: the tip shows while (`alwaysShowTip`
// or focused) and the field has a tip and is not YES; the clear button shows while there is text;
// `groupOffIfActive` hides while focused, else shows exactly when the clear button is hidden.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/SceneBehaviour.h"
#include "engine/Color.h"
#include "engine/Object.h"
#include "ui/input/KeyboardTypes.h"

class Message;
class UIInputKV;
class UI_TweenForKeyboard;
namespace Engine {
class GameObject;
class Tween;
class UIInput;
class UILabel;
class UISprite;
enum class Ease : int32_t;
}  // namespace Engine

class UI_UserInput : public SceneBehaviour {
  KVRT_TYPE(UI_UserInput, SceneBehaviour, "UI_UserInput")
  KVRT_MEMBERS(UI_UserInput)

 public:
  enum class TYPE : int32_t { None = 0, Username = 1, Password = 2 };
  enum class STATE : int32_t { NONE = 0, NO = 1, YES = 2, LOADING = 3 };
  static constexpr const char* kPasswordLimitDefId = "17487";
  static constexpr const char* kUsernameLimitDefId = "17485";
  static constexpr float kFocusSeconds = 1.0f;

  UI_UserInput() = default;
  UI_UserInput(const UI_UserInput&) = default;

  std::string defaultLocalizationDefID;
  std::string instructionsLocalizationDefID;
  Engine::Ref<Engine::UIInput> input;
  Engine::Ref<UIInputKV> inputKV;
  bool isEmailField = false;         // the standard input's content type
  bool selectAllTextOnFocus = true;  // the standard input's option
  std::vector<std::string> onChangeHandlers;  // method names on the keyboard manager
  std::vector<std::string> onSubmitHandlers;  // the same, run on Return
  Engine::Ref<Engine::GameObject> groupClearInput;
  Engine::Ref<Engine::GameObject> groupOffIfActive;
  bool alwaysShowTip = false;
  Engine::Ref<UI_UserInput> _linkedInput;
  TYPE type = TYPE::None;
  Engine::Ref<Engine::GameObject> groupYes, groupNo, groupLoading, groupError;
  Engine::Ref<Engine::UILabel> labelError;
  Engine::Ref<Engine::GameObject> groupInstructions;
  Engine::Ref<Engine::UISprite> spriteBG;
  int32_t bgHeightDefault = 0;
  int32_t bgHeightWithButton = 0;
  float transTime = 0.25f;
  Engine::Ease easeType = static_cast<Engine::Ease>(10);  // in-out cubic
  Engine::Ref<Engine::GameObject> button;
  Engine::Ref<Engine::GameObject> groupHiddenInputOn;

  // --- the widget's properties ---
  std::string Text() const;
  // Stores a different text (cut to the character limit); the standard input then runs its change
  // handlers.
  void SetText(const std::string& value);
  // The label of the widget in use, and its width (0 without one).
  Engine::UILabel* Label() const;
  void SetLabel(Engine::UILabel* label);
  int32_t Width() const;
  // The custom input's type, or Email for a standard e-mail field, else Qwerty. Setting Email on
  // the standard input makes it an e-mail field, any other value a plain one.
  KeyboardType keyboardType() const;
  void SetKeyboardType(KeyboardType type);
  // The game field's focus when it is in use, else the standard input's.
  bool IsSelectedOrFocused() const;
  void SetSelectedOrFocused(bool on);
  int32_t CharacterLimit() const;
  void SetCharacterLimit(int32_t limit) { SetCharLimit(limit); }
  // The game field's coloured text and cursor; the standard input has no coloured text (empty,
  // a new one is ignored) and its cursor stays at the end of its text.
  std::string ColoredText() const;
  void SetColoredText(const std::string& value);
  int32_t CursorPosition();
  void SetCursorPosition(int32_t position);
  Engine::Color ActiveTextColor() const;
  void SetActiveTextColor(Engine::Color color);
  Engine::Color CaretColor() const;
  void SetCaretColor(Engine::Color color);
  STATE CurrentState() const { return _currentState; }
  const std::string& CurrentError() const { return _currentError; }
  const std::string& DefaultID() const { return defaultLocalizationDefID; }
  // A non-empty id is stored and given to both widgets as their placeholder; an empty one is
  // ignored.
  void SetDefaultID(const std::string& id);
  bool UsesOwnWidget() const;
  // The standard input is in use, selected and live: it reads the frame's typed characters.
  bool TakesTypedText() const;
  bool hasInstructions() const { return _hasInstructions; }
  bool hidingInput() const { return _hidingInput; }
  float focusTimer() const { return _focusTimer; }
  UI_TweenForKeyboard* keyboardTween() const;

  // --- operations ---
  void Setup();
  // Marks for NO, YES and LOADING; the background grows for YES with a button (the button shows
  // once it has grown) and goes back to its default height otherwise; a new error id shows its
  // localised text on the error line (an empty one hides it), the same id again redraws nothing.
  void SetState(STATE state, const std::string& errorDefId = "");
  void TweenWindowHeight(bool withButton);
  void ToggleButton(bool on);
  void ToggleError(bool on, const std::string& defId);
  void SetAllOff();
  void ToggleHideInput();
  void SetHideInput(bool hide);
  void SetFocus();
  void Reset();
  void BtnClicked_ClearInput() { Reset(); }
  void UpdateLabel();
  void SetCharLimit(int32_t limit);
  void SetColor(Engine::Color color);
  void SetInstructionsIfNeeded();
  void KeyPress(const KeyboardKeyInfo& key, bool shifted);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void RunChangeHandlers();
  void RunSubmitHandlers();
  void OnStandaloneKeyboardChanged(Message& message);
  // The standard input, found on the object or added there on first use, with the change and
  // submit lists bound.
  Engine::UIInput* Standard();
  static void ShowGroup(const Engine::Ref<Engine::GameObject>& group, bool on);
  Engine::Ref<Engine::UIInput> bound_;
  uint64_t changeToken_ = 0, submitToken_ = 0;
  bool listening_ = false;
  Engine::Ref<UI_TweenForKeyboard> _keyboardTweenScript;
  bool _customKeyboard = true;
  float _focusTimer = 0;
  bool _hasInstructions = false;
  bool _hasButton = false;
  bool _hidingInput = false;
  STATE _currentState = STATE::NONE;
  std::string _currentError;
  std::shared_ptr<Engine::Tween> heightTween_;
};
