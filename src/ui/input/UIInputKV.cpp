/*
 * Edits a line of text from on-screen keys. KeyPress turns a key into an insertion, a deletion, a
 * cursor move, a submit or a window command. Edits split the text at the cursor in UTF-16 units,
 * join it again as UTF-8 and pass it to SetText, whose change handlers include Validate, which may
 * correct the text. Update refreshes the label and caret each frame, so edits leave the label
 * alone. All fields share the static current, which blocks nested handler runs.
 */
#include "ui/input/UIInputKV.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <cmath>

#include "core/logging/Dbg.h"
#include "data/charts/GlobalChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "engine/GameObject.h"
#include "engine/Geometry.h"
#include "engine/LabelLayout.h"
#include "engine/Texture2D.h"
#include "engine/Time.h"
#include "engine/UIEventListener.h"
#include "engine/WidgetKit.h"
#include "ui/framework/KVRTWindowManager.h"
#include "ui/framework/UIWindowId.h"
#include "ui/hud/UI_Window_Actions.h"
#include "ui/hud/UI_Window_Emotes.h"
#include "ui/input/KeyboardManager.h"
#include "ui/input/UI_UserInput.h"
#include "util/RuntimeRegex.h"
#include "util/TextUtf16.h"

namespace {

bool IsHigh(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLow(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// Punctuation (any \p{P}) or a space.
bool PunctOrSpace(char16_t u) { return u == u' ' || u_ispunct(static_cast<UChar32>(u)); }

// Trims leading spaces, replaces each double space by one (one pass), and lowers A-Z after the
// first character of every space-separated word.
std::string TidyPackName(const std::string& name) {
  // For a name of nothing but spaces the search gives npos; min turns that into the size, so
  // substr returns an empty string instead of throwing.
  std::string s = name.substr(std::min(name.find_first_not_of(' '), name.size()));
  std::string once;
  for (size_t i = 0; i < s.size(); ++i) {
    once += s[i];
    if (s[i] == ' ' && i + 1 < s.size() && s[i + 1] == ' ') ++i;
  }
  bool first = true;
  for (char& c : once) {
    if (c == ' ') {
      first = true;
      continue;
    }
    // Bytes of multi-byte UTF-8 characters lie outside A-Z and pass unchanged. "MY  PACK" has
    // become "MY PACK" above and leaves here as "My Pack".
    if (!first && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    first = false;
  }
  return once;
}

constexpr float kBlinkSeconds = 0.5f;
constexpr int32_t kCaretWidth = 2;

constexpr std::string_view kRepostChatWindow = "UI_Window_RepostChat";

void CloseActionsAndEmotes() {
  KVRTWindowManager::CloseWindow(UIWindowId::Actions, true, false);
  KVRTWindowManager::CloseWindow(UIWindowId::Emotes, true, false);
}

// Opens the window from the key when it is missing or not open, else closes it.
void ToggleWindow(std::string_view id, const KeyboardKeyInfo& key, void (*open)(const KeyboardKeyInfo&)) {
  const KVRTWindow* window = KVRTWindowManager::GetWindow(id);
  if (window == nullptr || !window->IsOpen())
    open(key);
  else
    KVRTWindowManager::CloseWindow(id, true, false);
}

// Keeps the first character and lowers the rest.
std::string TidyUserName(const std::string& name) {
  // DecodeOne moves i past the first character, which may take several bytes, so the split cannot
  // cut it: "ALICE" becomes "Alice", "aLICE" becomes "alice".
  size_t i = 0;
  TextUtf16::DecodeOne(name, i);
  return name.substr(0, i) + TextUtf16::ToLowerInvariant(std::string_view(name).substr(i));
}

}  // namespace

UIInputKV::UIInputKV() { onChange.Add(this, &UIInputKV::OnOwnChange); }

// Copies settings and text but no run-time state: the copy starts with the cursor at 0 and without
// caret, wrapper or compiled filter. The source's handlers are not carried over either, so the
// validating one is added again, bound to the new object.
UIInputKV::UIInputKV(const UIInputKV& other)
    : SceneBehaviour(other), regexType(other.regexType), keyboardType(other.keyboardType), returnType(other.returnType),
      hideCharactersWithAsterisks(other.hideCharactersWithAsterisks), characterLimit(other.characterLimit),
      defaultTextDefID(other.defaultTextDefID), label(other.label), activeTextColor(other.activeTextColor),
      caretColor(other.caretColor), selectOnTab(other.selectOnTab), selectOnPrevTab(other.selectOnPrevTab), selectOnReturn(other.selectOnReturn),
      text_(other.text_) {
  onChange.Add(this, &UIInputKV::OnOwnChange);
}

UIInputKV::~UIInputKV() {
  // The static pointer outlives the field; left set, it would dangle and keep every other field
  // from running its handlers.
  if (current == this) current = nullptr;
}

void UIInputKV::Update() {
  // The pattern comes from chart data that may arrive after the field, so this waits for it.
  // Validate then filters text set in the meantime.
  if (!regexCompiled_ && GlobalChartData::HasInstance()) {
    CompileRegex(GetRegexPattern());
    Validate();
  }
  UpdateLabel();
  if (inited_) Blink();
}

void UIInputKV::OnEnable() { Engine::UIEventListener::Get(gameObject())->onPress.Add(this, &UIInputKV::OnKitPress); }

void UIInputKV::OnDisable() {
  if (auto* listener = gameObject()->GetComponent<Engine::UIEventListener>())
    listener->onPress.Remove(this, &UIInputKV::OnKitPress);
  Cleanup();
}

// --- focus ---

UI_UserInput* UIInputKV::wrapper() const {
  // The stored holder counts only while it still points back at this field. Otherwise the search
  // climbs from the field's own object through its parents, and its result is not stored.
  if (wrapper_ && wrapper_->inputKV.get() == this) return wrapper_.get();
  for (Engine::Transform* t = transform(); t; t = t->parent())
    for (UI_UserInput* holder : t->gameObject()->GetComponents<UI_UserInput>())
      if (holder->inputKV.get() == this) return holder;
  return nullptr;
}

void UIInputKV::SetWrapper(UI_UserInput* holder) { wrapper_ = holder; }

Engine::UITexture* UIInputKV::caret() const { return caret_.get(); }

bool UIInputKV::isFocused() const {
  const KeyboardManager* keyboard = KeyboardManager::instance();
  // The null test on focusedInputField matters: a field without a holder has a null wrapper(), and
  // two nulls would compare as focused.
  return keyboard && keyboard->focusedInputField && keyboard->focusedInputField.get() == wrapper();
}

void UIInputKV::SetFocused(bool focused) {
  // Also keeps an unfocused field from clearing another field's focus and closing the keyboard it
  // uses.
  if (focused == isFocused()) return;
  KeyboardManager* keyboard = KeyboardManager::instance();
  if (!focused) {
    if (keyboard) keyboard->focusedInputField = nullptr;
    if (caret_) caret_->SetEnabled(false);
    KeyboardManager::Close();
    return;
  }
  UI_UserInput* holder = wrapper();
  if (!keyboard || !holder) {
    if (!noWrapperLogged_) Dbg::LogError(gameObject()->name() + " cannot take focus without a keyboard manager and a UI_UserInput");
    noWrapperLogged_ = true;
    return;
  }
  keyboard->focusedInputField = holder;
  if (keyboard->IsOpen())
    keyboard->SwitchLayout(keyboardType);
  else
    keyboard->Open(keyboardType);
  ShowCaret();
}

// Restarts the blink with the bar visible, so it does not vanish just as the cursor moves: shown
// at 10.2 s, it stays until 10.7 s.
void UIInputKV::ShowCaret() {
  if (caret_) caret_->SetEnabled(true);
  nextBlink_ = Engine::Time::time() + kBlinkSeconds;
}

void UIInputKV::Blink() {
  if (!caret_) return;
  // Another field can take the focus without SetFocused(false) being called here, so the caret is
  // hidden here too.
  if (!isFocused()) {
    caret_->SetEnabled(false);
    return;
  }
  if (Engine::Time::time() < nextBlink_) return;
  caret_->SetEnabled(!caret_->enabled());
  nextBlink_ = Engine::Time::time() + kBlinkSeconds;
}

void UIInputKV::Cleanup() {
  if (caret_) caret_->SetEnabled(false);
  if (blankTex_) Engine::Object::Destroy(blankTex_.get());
  blankTex_ = nullptr;
}

// --- the label ---

void UIInputKV::Init(bool force) {
  // UpdateLabel calls this each frame, so the setup runs once unless forced. Without a label it
  // returns before inited_ is set, and the next call tries again.
  if (inited_ && !force) return;
  if (!label) {
    if (!noLabelLogged_) Dbg::LogError(gameObject()->name() + " No label in Init");
    noLabelLogged_ = true;
    return;
  }
  inited_ = true;
  if (!blankTex_) {
    blankTex_ = Engine::Asset::Make<Engine::Texture2D>(2, 2, Engine::TextureFormat::RGBA32, false);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 2; ++x) blankTex_->SetPixel(x, y, Engine::Color::white());
    blankTex_->Apply();
  }
  if (!caret_) {
    Engine::GameObject* go = Engine::GameObject::Create("Input Caret");
    go->transform()->SetParent(label->transform(), false);
    caret_ = go->AddComponent<Engine::UITexture>();
  }
  caret_->SetMainTexture(blankTex_.get());
  caret_->pivot = label->pivot;
  caret_->anchored = true;
  caret_->SetEnabled(false);
  caret_->depth = label->depth;
  caret_->color = caretColor;
  nextBlink_ = Engine::Time::time() + kBlinkSeconds;
  label->applyGradient = false;
  label->color = activeTextColor;
  if (label->alignment == Engine::UILabel::Alignment::Justified) label->alignment = Engine::UILabel::Alignment::Left;
  inactiveTextColor_ = Engine::Color(activeTextColor.r, activeTextColor.g, activeTextColor.b, 0.35f);
  if (!defaultTextDefID.empty()) defaultText_ = LocalizationChartData::GetString(defaultTextDefID);
  if (keyboardType == KeyboardType::Chat) regexType = InputRegexType::Chat;
  if (keyboardType == KeyboardType::Email) regexType = InputRegexType::Email;
}

void UIInputKV::UpdateLabel(bool forcePlaceholder) {
  Init();
  if (!label) return;
  const auto show = [this](const std::string& shown, const Engine::Color& color) {
    if (label->text != shown) label->text = shown;
    label->color = color;
  };
  if (forcePlaceholder && !defaultText_.empty()) return show(defaultText_, inactiveTextColor_);
  if (isFocused()) {
    if (caret_) {
      caret_->pivot = label->pivot;
      caret_->SetMainTexture(blankTex_.get());
      caret_->color = caretColor;
    }
    // The label holds the plain text only while the caret is measured, since cursor positions
    // count units of text_ and not of the coloured text. PlaceCaret must stay between the two show
    // calls.
    show(cursorText(), activeTextColor);
    PlaceCaret();
    return show(coloredText(), activeTextColor);
  }
  if (text_.empty() && !defaultText_.empty()) return show(defaultText_, inactiveTextColor_);
  show(coloredText(), activeTextColor);
}

void UIInputKV::PlaceCaret() {
  if (!caret_) return;
  const Engine::Rect gap = Engine::LabelLayout(*label).CaretRect(cursorPos());
  caret_->width = kCaretWidth;
  caret_->height = std::max(1, static_cast<int32_t>(std::lround(gap.height)));
  const Engine::Vector2 pivot = caret_->pivotOffset();
  const auto w = static_cast<float>(caret_->width), h = static_cast<float>(caret_->height);
  // The position set is the pivot's, so the offsets centre the bar on gap.x and rest its lower
  // edge on gap.y. With width 2 and pivot.x 0, x is gap.x - 1; with height 20 and pivot.y 1, y is
  // gap.y + 20.
  caret_->transform()->SetLocalPosition({gap.x + (pivot.x - 0.5f) * w, gap.y + pivot.y * h, 0});
}

// --- the pointer ---

void UIInputKV::OnPress(bool pressed) {
  if (!pressed || !label || !isFocused()) return;
  const auto scheme = Engine::WidgetKit::currentScheme();
  if (scheme != Engine::WidgetKit::ControlScheme::Mouse && scheme != Engine::WidgetKit::ControlScheme::Touch) return;
  // The hit test reads the label's current text, so the plain text goes in first; an index into
  // the coloured text might not fit text_.
  label->text = cursorText();
  SetCursorPos(IndexUnderPointer());
  label->text = coloredText();
}

// Lays a plane through three corners of the label in world space and follows the pointer's ray to
// it, so a turned or scaled label works too. Width 200, height 40 and pivot (0, 1) give local
// corners (0, -40), (0, 0) and (200, 0). A ray that misses gives 0, the start of the text.
int32_t UIInputKV::IndexUnderPointer() const {
  const Engine::Transform* t = label->transform();
  const Engine::Vector2 pivot = label->pivotOffset();
  const auto w = static_cast<float>(label->width), h = static_cast<float>(label->height);
  const float left = -pivot.x * w, bottom = -pivot.y * h;
  const Engine::Plane corners(t->TransformPoint({left, bottom, 0}), t->TransformPoint({left, bottom + h, 0}),
                              t->TransformPoint({left + w, bottom + h, 0}));
  const Engine::Ray ray = Engine::WidgetKit::currentRay();
  float enter = 0;
  if (!corners.Raycast(ray, enter)) return 0;
  return label->GetCharacterIndexAtPosition(ray.GetPoint(enter));
}

// --- text and cursor ---

void UIInputKV::SetText(const std::string& value) {
  if (value == text_) return;
  text_ = value;
  // coloredText() prefers any non-empty coloured text, so a leftover would still show in an
  // emptied field.
  if (text_.empty()) coloredText_.clear();
  RunChange();
}

void UIInputKV::RunChange() {
  // A SetText made inside a handler, as by Validate, has already stored its text; returning here
  // keeps the correction from starting another round.
  if (current != nullptr) return;
  current = this;
  onChange();
  current = nullptr;
}

std::string UIInputKV::coloredText() const {
  if (hideCharactersWithAsterisks) return std::string(TextUtf16::Length(text_), '*');
  return coloredText_.empty() ? text_ : coloredText_;
}

std::string UIInputKV::cursorText() const {
  // One asterisk per UTF-16 unit, not per character, so cursor positions fit both forms.
  return hideCharactersWithAsterisks ? std::string(TextUtf16::Length(text_), '*') : text_;
}

// Other methods may leave cursorPos_ beyond a text that has since become shorter, so read the
// cursor through here. The value is clamped, moved back by one if it splits a surrogate pair, and
// stored: 7 in a text of 4 units becomes 4.
int32_t UIInputKV::cursorPos() {
  const std::u16string t = TextUtf16::ToUtf16(text_);
  int32_t p = std::clamp(cursorPos_, 0, static_cast<int32_t>(t.size()));
  if (p > 0 && p < static_cast<int32_t>(t.size()) && IsLow(t[static_cast<size_t>(p)]) && IsHigh(t[static_cast<size_t>(p - 1)])) --p;
  cursorPos_ = p;
  return p;
}

void UIInputKV::SetCursorPos(int32_t position) {
  if (position == cursorPos_) return;
  cursorPos_ = position;
  if (isFocused()) ShowCaret();
}

std::string UIInputKV::GetLeftText() {
  return TextUtf16::Substring(text_, 0, static_cast<size_t>(cursorPos()));
}

std::string UIInputKV::GetRightText() { return TextUtf16::Substring(text_, static_cast<size_t>(cursorPos())); }

void UIInputKV::Insert(std::string_view typed) {
  const std::u16string left = TextUtf16::ToUtf16(GetLeftText());
  const std::u16string right = TextUtf16::ToUtf16(GetRightText());
  const std::u16string in = TextUtf16::ToUtf16(typed);
  std::u16string buffer = left;
  const size_t limit = characterLimit > 0 ? static_cast<size_t>(characterLimit) : 0;
  for (size_t i = 0; i < in.size(); ++i) {
    const char16_t c = in[i];
    // A space typed after a word and a space turns the earlier space into a full stop: "Hi " plus
    // " " gives "Hi. ". After punctuation or a second space nothing is replaced.
    if (c == u' ' && left.size() > 1 && left.back() == u' ' && !PunctOrSpace(left[left.size() - 2])) buffer.back() = u'.';
    const size_t units = IsHigh(c) && i + 1 < in.size() && IsLow(in[i + 1]) ? 2 : 1;
    // With a limit of 5 and 4 units present, one unit fits (4 + 1 - 1 is below 5) but a pair does
    // not (4 + 2 - 1 reaches 5), so it is never halved. The rest of the typed text is dropped too.
    if (limit > 0 && right.size() + buffer.size() + units - 1 >= limit) break;
    if (c == 0) continue;
    buffer.append(in, i, units);
    i += units - 1;
  }
  // Set before SetText so that change handlers see the cursor behind the insertion; if the filter
  // shortens the text, cursorPos() clamps it.
  cursorPos_ = static_cast<int32_t>(buffer.size());
  SetText(TextUtf16::ToUtf8(buffer + right));
}

void UIInputKV::DoBackspace() {
  const int32_t at = cursorPos();
  if (text_.empty() || at == 0) return;
  std::u16string left = TextUtf16::ToUtf16(GetLeftText());
  const bool pair = left.size() >= 2 && IsLow(left.back()) && IsHigh(left[left.size() - 2]);
  left.resize(left.size() - (pair ? 2 : 1));
  const bool beforeEnd = at < static_cast<int32_t>(TextUtf16::Length(text_));
  // Must be read before cursorPos_ moves: GetRightText splits at the cursor and would otherwise
  // bring the removed character back.
  const std::string right = GetRightText();
  // A cursor at the end needs no move, as cursorPos() clamps it to the shorter text.
  if (beforeEnd) cursorPos_ = static_cast<int32_t>(left.size());
  SetText(TextUtf16::ToUtf8(left) + right);
}

void UIInputKV::DoDelete() {
  const int32_t at = cursorPos();
  if (text_.empty() || at >= static_cast<int32_t>(TextUtf16::Length(text_))) return;
  std::u16string right = TextUtf16::ToUtf16(GetRightText());
  const bool pair = right.size() >= 2 && IsHigh(right[0]) && IsLow(right[1]);
  SetText(GetLeftText() + TextUtf16::ToUtf8(std::u16string_view(right).substr(pair ? 2 : 1)));
}

void UIInputKV::MoveCursorLeft() {
  const std::u16string t = TextUtf16::ToUtf16(text_);
  int32_t p = cursorPos() - 1;
  // On the low half of a pair, steps on to before the high half: in "a" plus one pair, the cursor
  // goes from 3 to 2 and then to 1. From 0, p is -1 and must not index t.
  if (p > 0 && IsLow(t[static_cast<size_t>(p)]) && IsHigh(t[static_cast<size_t>(p - 1)])) --p;
  cursorPos_ = std::max(p, 0);
}

void UIInputKV::MoveCursorRight() {
  const std::u16string t = TextUtf16::ToUtf16(text_);
  const int32_t size = static_cast<int32_t>(t.size());
  int32_t p = cursorPos();
  if (p < size) p += p + 1 < size && IsHigh(t[static_cast<size_t>(p)]) && IsLow(t[static_cast<size_t>(p + 1)]) ? 2 : 1;
  cursorPos_ = std::min(p, size);
}

// --- keys and submit ---

void UIInputKV::KeyPress(const KeyboardKeyInfo& key, bool shifted) {
  const std::string& typed = key.GetString(shifted);
  if (!typed.empty()) {
    Insert(typed);
    return;
  }
  switch (key.command) {
    case KeyboardKeyCommand::Backspace: DoBackspace(); break;
    case KeyboardKeyCommand::Delete: DoDelete(); break;
    case KeyboardKeyCommand::Left: MoveCursorLeft(); break;
    case KeyboardKeyCommand::Right: MoveCursorRight(); break;
    case KeyboardKeyCommand::Return:
      if (returnType == KeyboardReturnType::NewLine)
        Insert("\n");
      else
        Submit();
      if (selectOnReturn) Engine::WidgetKit::SetSelectedObject(selectOnReturn.get());
      break;
    case KeyboardKeyCommand::Tab:
      if (selectOnTab) Engine::WidgetKit::SetSelectedObject(selectOnTab.get());
      break;
    case KeyboardKeyCommand::PrevTab:
      if (selectOnPrevTab) Engine::WidgetKit::SetSelectedObject(selectOnPrevTab.get());
      break;
    default: RunWindowKey(key); break;
  }
}

bool UIInputKV::RunWindowKey(const KeyboardKeyInfo& key) {
  switch (key.command) {
    case KeyboardKeyCommand::Close:
      if (KeyboardManager* keyboard = KeyboardManager::instance()) keyboard->SetAlwaysStayOpen(false);
      KeyboardManager::Close();
      CloseActionsAndEmotes();
      break;
    case KeyboardKeyCommand::Emote: ToggleWindow(UIWindowId::Emotes, key, &UI_Window_Emotes::OpenFromKeyboard); break;
    case KeyboardKeyCommand::Action: ToggleWindow(UIWindowId::Actions, key, &UI_Window_Actions::OpenFromKeyboard); break;
    case KeyboardKeyCommand::RepostChat:
      if (KVRTWindowManager::GetWindow(kRepostChatWindow) == nullptr)
        KVRTWindowManager::OpenWindow(kRepostChatWindow, nullptr);
      else
        KVRTWindowManager::CloseWindow(kRepostChatWindow, true, false);
      break;
    case KeyboardKeyCommand::SwitchToCustom:
      KeyboardManager::ForceTouchscreenKeyboard();
      if (KeyboardManager* keyboard = KeyboardManager::instance()) keyboard->SwitchLayout(KeyboardType::Chat);
      CloseActionsAndEmotes();
      break;
    default: return false;
  }
  return true;
}

void UIInputKV::Submit() {
  if (!gameObject()->activeInHierarchy()) return;
  if (current == nullptr) {
    current = this;
    onSubmit();
    current = nullptr;
  }
  // With selectOnReturn set, KeyPress moves the selection itself once Submit returns.
  if (!selectOnReturn) Engine::WidgetKit::SetSelectedObject(nullptr);
}

// --- the filter ---

std::string UIInputKV::RegexSettingID(InputRegexType type, bool russian) {
  // Both user name purposes share a filter, and only names and chat have a separate Russian one.
  // None and Redemption reach the default, whose empty ID means no filter.
  switch (type) {
    case InputRegexType::UserNameCreate:
    case InputRegexType::UserNameEnter: return russian ? "59110" : "3158";
    case InputRegexType::Chat: return russian ? "64322" : "18136";
    case InputRegexType::Email: return "17486";
    case InputRegexType::PackName: return "45623";
    default: return "";
  }
}

std::string UIInputKV::GetRegexPattern() const {
  const bool russian = LocalizationChartData::GetCurrentSystemLanguage() == Engine::SystemLanguage::Russian;
  const std::string id = RegexSettingID(regexType, russian);
  return id.empty() ? std::string() : GlobalChartData::GetStringWithDefID(id);
}

void UIInputKV::CompileRegex(std::string_view pattern) {
  // Set for an empty pattern as well, or Update would look the pattern up again each frame.
  regexCompiled_ = true;
  regex_ = pattern.empty() ? nullptr : std::make_unique<RuntimeRegex>(pattern);
}

void UIInputKV::Validate() {
  if (!regex_ || text_.empty()) return;
  if (!regex_->CountMatches(text_)) return;  // did not compile, or stopped at a limit: logged once
  std::string result = regex_->Replace(text_, "");
  if (!result.empty() && regexType == InputRegexType::PackName) result = TidyPackName(result);
  if (!result.empty() && regexType == InputRegexType::UserNameCreate) result = TidyUserName(result);
  // From the change handler this only stores the text, as current is set. From Update, with no
  // handlers running, it starts them, and the result is validated once more.
  if (result != text_) SetText(result);
}
