/*
 * Edits a UTF-8 text value from a frame's typed characters and keeps bar values in range, running
 * `onChange` only when the stored value differs. `Update` edits a copy of the value and hands it
 * to `SetValue`, which applies the limit, stores the result, refreshes the label and then
 * notifies. `onSubmit` comes last, so its listeners read the finished value.
 */
#include "engine/WidgetKitInput.h"

#include <algorithm>

#include "engine/BundleTypes.h"
#include "engine/Input.h"
#include "engine/MemberTableBuilder.h"
#include "engine/WidgetKit.h"

namespace Engine {

namespace {

// Byte length of the longest prefix of `text` within `limit` UTF-16 units (a lead byte of four
// bytes is a pair of units; a malformed byte counts as one unit).
size_t PrefixWithinUnits(const std::string& text, int32_t limit) {
  size_t i = 0;
  int32_t units = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    size_t len = 1;
    int32_t cost = 1;
    if (lead >= 0xF0 && lead < 0xF8) len = 4, cost = 2;
    else if (lead >= 0xE0) len = lead < 0xF0 ? 3 : 1;
    else if (lead >= 0xC0) len = 2;
    // A sequence cut off at the end of the text must not carry `i` past its size.
    len = std::min(len, text.size() - i);
    // Stops before a character that would only half fit: with limit 3, two letters and a four-byte
    // character cost 2 + 2 = 4, so just the letters' 2 bytes are kept.
    if (units + cost > limit) break;
    units += cost;
    i += len;
  }
  return i;
}

}  // namespace

void UIInput::SetValue(const std::string& text) {
  std::string kept = characterLimit > 0 ? text.substr(0, PrefixWithinUnits(text, characterLimit)) : text;
  // An equal value still rewrites the label, because `defaultText` or `masked` may have changed
  // since the last write.
  if (kept == value_) {
    UpdateLabel();
    return;
  }
  value_ = std::move(kept);
  UpdateLabel();
  onChange.Invoke();
}

void UIInput::UpdateLabel() {
  if (!label) return;
  if (value_.empty()) {
    label->text = defaultText;
    return;
  }
  if (!masked) {
    label->text = value_;
    return;
  }
  std::string stars;
  // Counts the bytes that start a character, so a three-byte character gives one star.
  for (const char c : value_)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) stars += '*';
  label->text = std::move(stars);
}

void UIInput::Update() {
  if (!selected_) return;
  const std::string& typed = Input::inputString();
  if (typed.empty()) return;
  std::string text = value_;
  bool submit = false;
  for (const char c : typed) {
    // Drops the continuation bytes first, then the lead byte, so one backspace removes one whole
    // character.
    if (c == '\b') {
      while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
      if (!text.empty()) text.pop_back();
    } else if (c == '\n' || c == '\r') {
      submit = true;
    } else {
      text += c;
    }
  }
  SetValue(text);
  if (submit) onSubmit.Invoke();
}

void UIProgressBar::SetValue(float v) {
  v = std::clamp(v, 0.0f, 1.0f);
  // Compared after clamping, so setting 1.5 on a full bar counts as no change.
  if (v == value_) return;
  value_ = v;
  onChange.Invoke();
}

MemberTable UIInput::MakeMemberTable() {
  return MemberTableBuilder<UIInput>("Engine.UIInput")
      .Field("label", &UIInput::label)
      .Field("characterLimit", &UIInput::characterLimit)
      .Field("defaultText", &UIInput::defaultText)
      .Field("masked", &UIInput::masked)
      .Build();
}
MemberTable UIProgressBar::MakeMemberTable() {
  return MemberTableBuilder<UIProgressBar>("Engine.UIProgressBar").Build();
}
MemberTable UISlider::MakeMemberTable() {
  return MemberTableBuilder<UISlider>("Engine.UISlider").Base<UIProgressBar>().Build();
}

KVRT_BUNDLE_COMPONENT(UIInput);
KVRT_BUNDLE_COMPONENT(UIProgressBar);
KVRT_BUNDLE_COMPONENT(UISlider);

}  // namespace Engine
