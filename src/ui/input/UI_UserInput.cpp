/*
 * Puts one interface over two text widgets, the game's own UIInputKV and the kit's standard
 * UIInput. UsesOwnWidget chooses between them from inputKV and _customKeyboard, and most accessors
 * branch on it. Setup makes that choice, first in Awake and again whenever the standalone keyboard
 * changes. The character limit, text colour and hiding are written to both widgets through their
 * own methods, so they still hold after a switch. SetState drives the status groups, the error and
 * the background height, while Update keeps the tip, the clear button and a short refocus period
 * up to date.
 */
#include "ui/input/UI_UserInput.h"

#include <algorithm>

#include "core/messaging/CoreMessageManager.h"
#include "data/charts/GlobalChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "engine/Application.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/WidgetKit.h"
#include "engine/WidgetKitInput.h"
#include "core/messaging/EventID.h"
#include "ui/input/KeyboardManager.h"
#include "ui/input/UIInputKV.h"
#include "ui/input/UI_TweenForKeyboard.h"
#include "util/TextUtf16.h"
#include "core/CorePlatformUtils.h"

namespace {

// A desktop build, or the editor's stand-in for one.
bool UserInputOnDesktop() {
  if (CorePlatformUtils::IsStandalone()) return true;
  const Engine::RuntimePlatform platform = Engine::Application::platform();
  return platform == Engine::RuntimePlatform::WindowsPlayer || platform == Engine::RuntimePlatform::OSXPlayer ||
         platform == Engine::RuntimePlatform::LinuxPlayer;
}

// The other wrappers of the objects above `go` (nearest first), or below it (depth first).
std::vector<UI_UserInput*> WrappersAbove(const Engine::GameObject* go) {
  std::vector<UI_UserInput*> found;
  // Starts at the parent, so wrappers on the object itself are left out, and the last entry is the
  // one nearest the root.
  for (Engine::Transform* t = go->transform()->parent(); t; t = t->parent())
    for (UI_UserInput* w : t->gameObject()->GetComponents<UI_UserInput>()) found.push_back(w);
  return found;
}

}  // namespace

Engine::MemberTable UI_UserInput::MakeMemberTable() {
  using U = UI_UserInput;
  return Engine::MemberTableBuilder<U>("UI_UserInput")
      .Field("defaultLocalizationDefID", &U::defaultLocalizationDefID)
      .Field("instructionsLocalizationDefID", &U::instructionsLocalizationDefID)
      .Field("input", &U::input)
      .Field("inputKV", &U::inputKV)
      .Field("isEmailField", &U::isEmailField)
      .Field("selectAllTextOnFocus", &U::selectAllTextOnFocus)
      .Field("onChangeHandlers", &U::onChangeHandlers)
      .Field("onSubmitHandlers", &U::onSubmitHandlers)
      .Field("groupClearInput", &U::groupClearInput)
      .Field("groupOffIfActive", &U::groupOffIfActive)
      .Field("alwaysShowTip", &U::alwaysShowTip)
      .Field("_linkedInput", &U::_linkedInput)
      .Field("type", &U::type)
      .Field("groupYes", &U::groupYes)
      .Field("groupNo", &U::groupNo)
      .Field("groupLoading", &U::groupLoading)
      .Field("groupError", &U::groupError)
      .Field("labelError", &U::labelError)
      .Field("groupInstructions", &U::groupInstructions)
      .Field("spriteBG", &U::spriteBG)
      .Field("bgHeightDefault", &U::bgHeightDefault)
      .Field("bgHeightWithButton", &U::bgHeightWithButton)
      .Field("transTime", &U::transTime)
      .Field("button", &U::button)
      .Field("groupHiddenInputOn", &U::groupHiddenInputOn)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_UserInput);

// Calls SetActive only on a real change, which matters because Update comes through here each
// frame. An unset group is ignored, so these fields are optional.
void UI_UserInput::ShowGroup(const Engine::Ref<Engine::GameObject>& group, bool on) {
  if (group && group->activeSelf() != on) group->SetActive(on);
}

// --- the widget's properties ---

bool UI_UserInput::UsesOwnWidget() const { return inputKV && _customKeyboard; }

bool UI_UserInput::TakesTypedText() const {
  return !UsesOwnWidget() && input && input->isSelected() && input->isActiveAndEnabled();
}

UI_TweenForKeyboard* UI_UserInput::keyboardTween() const { return _keyboardTweenScript.get(); }

// Returns the standard widget, looking for it on this object and adding one if there is none.
// bound_ remembers which widget carries the handlers: repeated calls do not subscribe twice, and
// if input has been replaced, the handlers move from the old widget to the new one.
Engine::UIInput* UI_UserInput::Standard() {
  if (!input) input = gameObject()->GetComponent<Engine::UIInput>();
  if (!input) input = gameObject()->AddComponent<Engine::UIInput>();
  if (bound_ != input) {
    if (Engine::UIInput* old = bound_.get()) {
      old->onChange.Remove(changeToken_);
      old->onSubmit.Remove(submitToken_);
    }
    // The handlers test a Ref to this wrapper, so an event that fires after it has gone does
    // nothing.
    const Engine::Ref<UI_UserInput> self(this);
    changeToken_ = input->onChange.Add([self] {
      if (self) self->RunChangeHandlers();
    });
    submitToken_ = input->onSubmit.Add([self] {
      if (self) self->RunSubmitHandlers();
    });
    bound_ = input;
  }
  return input.get();
}

// Reads input directly instead of through Standard(), so asking for the text does not create a
// widget; with none, the text is empty. The setter does go through Standard() and may add one.
std::string UI_UserInput::Text() const {
  if (UsesOwnWidget()) return inputKV->text();
  return input ? input->value() : std::string();
}

void UI_UserInput::SetText(const std::string& value) {
  if (UsesOwnWidget()) {
    inputKV->SetText(value);
    return;
  }
  Standard()->SetValue(value);
}

void UI_UserInput::RunChangeHandlers() {
  for (const std::string& name : onChangeHandlers) KeyboardManager::RunHandler(name);
}

void UI_UserInput::RunSubmitHandlers() {
  for (const std::string& name : onSubmitHandlers) KeyboardManager::RunHandler(name);
}

Engine::UILabel* UI_UserInput::Label() const {
  if (UsesOwnWidget()) return inputKV->label.get();
  return input ? input->label.get() : nullptr;
}

void UI_UserInput::SetLabel(Engine::UILabel* label) {
  if (UsesOwnWidget())
    inputKV->label = label;
  else
    Standard()->label = label;
}

int32_t UI_UserInput::Width() const {
  const Engine::UILabel* label = Label();
  return label ? label->width : 0;
}

KeyboardType UI_UserInput::keyboardType() const {
  if (UsesOwnWidget()) return inputKV->keyboardType;
  return isEmailField ? KeyboardType::Email : KeyboardType::Qwerty;
}

// The standard widget keeps only the email flag, so a type other than Email reads back as Qwerty.
void UI_UserInput::SetKeyboardType(KeyboardType value) {
  if (UsesOwnWidget()) inputKV->keyboardType = value;
  else isEmailField = value == KeyboardType::Email;
}

bool UI_UserInput::IsSelectedOrFocused() const {
  if (UsesOwnWidget()) return inputKV->isFocused();
  return input && input->isSelected();
}

// Gives or takes away focus. The game's own widget handles this itself once it has been told its
// wrapper. For the standard widget, this method also records the wrapper in the keyboard manager
// and opens, switches or closes the keyboard. Asking again while this wrapper is already recorded
// leaves the keyboard alone, which Update relies on while it repeats the request.
void UI_UserInput::SetSelectedOrFocused(bool on) {
  if (UsesOwnWidget()) {
    inputKV->SetWrapper(this);
    inputKV->SetFocused(on);
    return;
  }
  if (KeyboardManager* keyboard = KeyboardManager::instance()) {
    if (on && keyboard->focusedInputField != this) {
      keyboard->focusedInputField = this;
      if (keyboard->IsOpen())
        keyboard->SwitchLayout(keyboardType());
      else
        keyboard->Open(keyboardType());
    } else if (!on && keyboard->focusedInputField == this) {
      // Reached only by the wrapper that holds the focus. A field that loses its selection after
      // another has taken over must not close the keyboard the other one is using.
      keyboard->focusedInputField = nullptr;
      KeyboardManager::Close();
    }
  }
  Standard()->SetSelected(on);
}

int32_t UI_UserInput::CharacterLimit() const {
  if (UsesOwnWidget()) return inputKV->characterLimit;
  return input ? input->characterLimit : 0;
}

std::string UI_UserInput::ColoredText() const { return UsesOwnWidget() ? inputKV->coloredText() : std::string(); }

void UI_UserInput::SetColoredText(const std::string& value) {
  if (UsesOwnWidget()) inputKV->SetColoredText(value);
}

// For the standard widget the cursor is taken to be at the end of the text, and SetCursorPosition
// does nothing.
int32_t UI_UserInput::CursorPosition() {
  return UsesOwnWidget() ? inputKV->cursorPos() : static_cast<int32_t>(TextUtf16::Length(Text()));
}

void UI_UserInput::SetCursorPosition(int32_t position) {
  if (UsesOwnWidget()) inputKV->SetCursorPos(position);
}

Engine::Color UI_UserInput::ActiveTextColor() const {
  if (UsesOwnWidget()) return inputKV->activeTextColor;
  return input ? input->activeTextColor : Engine::Color::white();
}

void UI_UserInput::SetActiveTextColor(Engine::Color color) {
  if (UsesOwnWidget()) inputKV->activeTextColor = color;
  else Standard()->activeTextColor = color;
}

Engine::Color UI_UserInput::CaretColor() const {
  if (UsesOwnWidget()) return inputKV->caretColor;
  return input ? input->caretColor : Engine::Color::white();
}

void UI_UserInput::SetCaretColor(Engine::Color color) {
  if (UsesOwnWidget()) inputKV->caretColor = color;
  else Standard()->caretColor = color;
}

// An empty id leaves the current placeholder as it is. Otherwise both widgets get it, the game's
// own as an id and the standard one as text already looked up.
void UI_UserInput::SetDefaultID(const std::string& id) {
  if (id.empty()) return;
  defaultLocalizationDefID = id;
  if (inputKV) inputKV->defaultTextDefID = id;
  // A missing text (logged by the look-up) leaves the placeholder empty rather than "-1".
  const std::string text = LocalizationChartData::GetString(id);
  Engine::UIInput* standard = Standard();
  standard->defaultText = text == "-1" ? std::string() : text;
  standard->UpdateLabel();
}

// --- operations ---

void UI_UserInput::Setup() {
  // Setup can run many times, so its steps must bear repeating. It notes whether a button was
  // assigned at all, since ToggleButton uses that later.
  _hasButton = static_cast<bool>(button);
  ShowGroup(button, false);
  SetInstructionsIfNeeded();
  for (const auto& group : {groupLoading, groupNo, groupYes, groupInstructions}) ShowGroup(group, false);
  _keyboardTweenScript = gameObject()->GetComponentInParent<UI_TweenForKeyboard>();
  // Without a UI_TweenForKeyboard on this object or above it, _customKeyboard keeps the value it
  // had.
  if (UI_TweenForKeyboard* tween = _keyboardTweenScript.get()) {
    _customKeyboard = KeyboardManager::CustomKeyboardAvailable && !tween->forceIOSKeyboard;
    if (inputKV) inputKV->SetEnabled(_customKeyboard);
  }
  // Has to follow the choice above, because UsesOwnWidget reads _customKeyboard.
  Standard()->SetEnabled(!UsesOwnWidget());
}

// Shows the group that matches the state and hides the others. The button is hidden in every case,
// even for YES: it comes back only when the tween to the taller background completes.
void UI_UserInput::SetState(STATE state, const std::string& errorDefId) {
  ShowGroup(button, false);
  ShowGroup(groupNo, state == STATE::NO);
  ShowGroup(groupYes, state == STATE::YES);
  ShowGroup(groupLoading, state == STATE::LOADING);
  switch (state) {
    case STATE::YES: TweenWindowHeight(_hasButton); break;
    case STATE::NONE:
    case STATE::NO:
    case STATE::LOADING: TweenWindowHeight(false); break;
  }
  _currentState = state;
  // The error is separate from the state and changes only with its id: going from empty to an id
  // shows the group, going back to empty hides it, and repeating the same id skips the text
  // look-up.
  if (errorDefId == _currentError) return;
  ToggleError(!errorDefId.empty(), errorDefId);
  _currentError = errorDefId;
}

void UI_UserInput::TweenWindowHeight(bool withButton) {
  Engine::UISprite* sprite = spriteBG.get();
  if (!sprite) return;
  // Ends the previous tween first, since two running at once would both write the height.
  if (heightTween_) heightTween_->Kill();
  const Engine::Ref<Engine::UISprite> bg(sprite);
  const Engine::Ref<UI_UserInput> self(this);
  const int32_t height = withButton ? bgHeightWithButton : bgHeightDefault;
  heightTween_ = Engine::Tween::To(
      [bg] {
        Engine::TweenValue v;
        if (bg) v.v[0] = static_cast<float>(bg->height);
        return v;
      },
      [bg](const Engine::TweenValue& v) {
        // Heights are whole numbers, so a tween value of 71.9 is stored as 71.
        if (bg) bg->height = static_cast<int32_t>(v.v[0]);
      },
      Engine::TweenValue{{static_cast<float>(height), 0, 0, 0}}, 1, transTime);
  heightTween_->SetEase(easeType);
  if (withButton)
    heightTween_->callbacks().onComplete = [self] {
      if (self) self->ToggleButton(true);
    };
}

void UI_UserInput::ToggleButton(bool on) {
  // Hiding works in any state, but showing needs YES to be current still, because the request
  // arrives transTime after SetState and the state may have changed by then.
  if (_hasButton) ShowGroup(button, on && _currentState == STATE::YES);
}

void UI_UserInput::ToggleError(bool on, const std::string& defId) {
  ShowGroup(groupError, on);
  if (on && labelError) labelError->text = LocalizationChartData::GetString(defId);
}

// Leaves the loading and error groups and _currentState untouched.
void UI_UserInput::SetAllOff() {
  ShowGroup(groupYes, false);
  ShowGroup(groupNo, false);
}

void UI_UserInput::ToggleHideInput() {
  SetHideInput(!_hidingInput);
  // The linked field receives this field's new value and is not toggled itself, so the two end up
  // alike even if they differed: hidden here and shown there becomes shown in both. SetHideInput
  // does not follow links, so two fields linked to each other do not call back and forth.
  if (UI_UserInput* linked = _linkedInput.get(); linked && linked != this) linked->SetHideInput(_hidingInput);
}

void UI_UserInput::SetHideInput(bool hide) {
  _hidingInput = hide;
  if (inputKV) {
    inputKV->hideCharactersWithAsterisks = hide;
    inputKV->UpdateLabel();
  }
  Engine::UIInput* standard = Standard();
  standard->masked = hide;
  standard->UpdateLabel();
  ShowGroup(groupHiddenInputOn, hide);
}

// The keyboard's stay-open mark and the kit's selection are left to the keyboard manager's own
// flows: set here by the chat bar's focus, the first would pin the keyboard open (the back key
// could never close it) and the second would leave the chat bar selected.
void UI_UserInput::SetFocus() {
  SetSelectedOrFocused(true);
  // While this timer runs, Update asks for the focus again each frame, which wins it back if
  // something else takes it right after this call.
  _focusTimer = kFocusSeconds;
}

void UI_UserInput::Reset() {
  SetText("");
  SetState(STATE::NONE, "");
}

void UI_UserInput::UpdateLabel() {
  Standard()->UpdateLabel();
  if (inputKV) inputKV->Init(true);
}

void UI_UserInput::SetCharLimit(int32_t limit) {
  Standard()->characterLimit = limit;
  if (inputKV) inputKV->characterLimit = limit;
}

void UI_UserInput::SetColor(Engine::Color color) {
  Standard()->activeTextColor = color;
  if (inputKV) inputKV->activeTextColor = color;
}

// Sets _hasInstructions only when the group, its label and the looked-up text are all there. The
// look-up answers "-1" for a missing text, and returning then keeps Update from showing a tip with
// no proper text.
void UI_UserInput::SetInstructionsIfNeeded() {
  if (!groupInstructions || instructionsLocalizationDefID.empty()) return;
  Engine::UILabel* label = groupInstructions->GetComponentInChildren<Engine::UILabel>(true);
  if (!label) return;
  const std::string text = LocalizationChartData::GetString(instructionsLocalizationDefID);
  if (text == "-1") return;
  label->text = text;
  _hasInstructions = true;
}

// Applies one key from the on-screen keyboard. A key without text is first offered to RunWindowKey
// and goes no further if that returns true. The game's own widget then handles the rest itself,
// while for the standard widget text is added and removed at the end only.
void UI_UserInput::KeyPress(const KeyboardKeyInfo& key, bool shifted) {
  const std::string& typed = key.GetString(shifted);
  if (typed.empty() && UIInputKV::RunWindowKey(key)) return;
  if (UsesOwnWidget()) {
    inputKV->KeyPress(key, shifted);
    return;
  }
  const std::string text = Text();
  if (!typed.empty()) {
    SetText(text + typed);
    return;
  }
  if (key.command == KeyboardKeyCommand::Backspace && !text.empty()) {
    // Steps back over UTF-8 continuation bytes so that a whole character is removed. For "aé",
    // bytes 61 C3 A9, end starts at 2, moves to 1 past A9 and stops at C3, so substr(0, 1) leaves
    // "a". Cutting a single byte would leave invalid text.
    size_t end = text.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    SetText(text.substr(0, end));
  }
  if (key.command == KeyboardKeyCommand::Return) RunSubmitHandlers();
}

// --- life cycle ---

void UI_UserInput::Awake() {
  // Setup comes first so that the choice of widget is made before anything else here.
  Setup();
  SetDefaultID(defaultLocalizationDefID);
  // Password and username fields take their limits from the chart, replacing those set on the
  // widgets; other types keep what they have.
  if (type == TYPE::Password) SetCharLimit(GlobalChartData::GetIntWithDefID(kPasswordLimitDefId));
  if (type == TYPE::Username) SetCharLimit(GlobalChartData::GetIntWithDefID(kUsernameLimitDefId));
  // A link that is already set wins. Otherwise the highest wrapper above is used: with A above B
  // above this one, the list is B, A and back() gives A. Failing that, the last wrapper found
  // below is taken, and with none the link stays empty.
  if (_linkedInput) return;
  const std::vector<UI_UserInput*> above = WrappersAbove(gameObject());
  if (!above.empty()) {
    _linkedInput = above.back();
    return;
  }
  UI_UserInput* last = nullptr;
  for (UI_UserInput* w : gameObject()->GetComponentsInChildren<UI_UserInput>(true))
    if (w != this) last = w;
  _linkedInput = last;
}

void UI_UserInput::OnEnable() {
  // listening_ keeps the subscription single and lets OnDisable run twice, as it can when
  // OnDestroy calls it again.
  if (listening_ || !UserInputOnDesktop()) return;
  listening_ = true;
  CoreMessageManager::AddListener(EventID::OnStandaloneKeyboardChange, this, &UI_UserInput::OnStandaloneKeyboardChanged);
}

void UI_UserInput::OnDisable() {
  if (!listening_) return;
  listening_ = false;
  CoreMessageManager::RemoveListener(EventID::OnStandaloneKeyboardChange, this,
                                     &UI_UserInput::OnStandaloneKeyboardChanged);
}

void UI_UserInput::OnStandaloneKeyboardChanged(Message& /*message*/) { Setup(); }

void UI_UserInput::Update() {
  const bool focused = IsSelectedOrFocused();
  // alwaysShowTip replaces only the need for focus; the tip still requires a loaded text and a
  // state other than YES.
  ShowGroup(groupInstructions, (alwaysShowTip || focused) && _hasInstructions && _currentState != STATE::YES);
  ShowGroup(groupClearInput, !Text().empty());
  if (_focusTimer > 0) {
    _focusTimer -= Engine::Time::deltaTime();
    // Not once the keyboard has been closed: that would open it again.
    const KeyboardManager* keyboard = KeyboardManager::instance();
    if (!keyboard || keyboard->IsOpen()) SetSelectedOrFocused(true);
  }
  // Must come after the clear group is updated above, since it reads that group's active flag as
  // the sign that there is text. The group therefore shows only while the field is empty and not
  // focused. Focus is queried again because the timer branch may just have changed it.
  if (groupOffIfActive && groupClearInput)
    ShowGroup(groupOffIfActive, !IsSelectedOrFocused() && !groupClearInput->activeSelf());
}

void UI_UserInput::OnDestroy() {
  OnDisable();
  // Uses bound_ and not input, because the tokens belong to the widget the handlers were added to.
  if (Engine::UIInput* standard = bound_.get()) {
    standard->onChange.Remove(changeToken_);
    standard->onSubmit.Remove(submitToken_);
  }
  // Releases the stay-open mark whichever field caused it to be set, so the keyboard can be closed
  // again.
  if (KeyboardManager* keyboard = KeyboardManager::instance(); keyboard && keyboard->alwaysStayOpen())
    keyboard->SetAlwaysStayOpen(false);
  if (heightTween_) heightTween_->Kill();
}
