/*
 * Reveals a label's text by rewriting it each time with a longer prefix of a stored full copy.
 * ResetToBeginning takes that copy and sets the schedule; Update moves the byte offset forward
 * while the clock has passed the next due time, and Show writes the prefix to the label.
 * Completion clears the active flag before onFinished runs.
 */
#include "engine/UITypewriterEffect.h"

#include "engine/FontRecord.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/WidgetKit.h"

namespace Engine {

namespace {

// The byte length of the UTF-8 character at text[at].
size_t CharacterLength(std::string_view text, size_t at) {
  size_t end = at + 1;
  while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
  return end - at;
}

}  // namespace

UILabel* UITypewriterEffect::Label() const { return gameObject() ? gameObject()->GetComponent<UILabel>() : nullptr; }

void UITypewriterEffect::ResetToBeginning() {
  UILabel* label = Label();
  started_ = true;
  fullText_ = label ? label->text : std::string();
  shown_ = 0;
  active_ = true;
  // The first character is due at once, so it shows in the same update that starts the effect.
  nextTime_ = Time::time();
  Show();
}

void UITypewriterEffect::Finish() {
  if (!active_) return;
  shown_ = fullText_.size();
  active_ = false;
  Show();
  onFinished.Invoke();
}

void UITypewriterEffect::Show() {
  if (UILabel* label = Label()) label->text = fullText_.substr(0, shown_);
}

void UITypewriterEffect::Update() {
  if (!started_) ResetToBeginning();
  if (!active_) return;
  // A rate of 0 or less gives a step of 0, so only the punctuation and line break delays can hold
  // the loop back.
  const float step = charsPerSecond > 0 ? 1.0f / static_cast<float>(charsPerSecond) : 0.0f;
  bool changed = false;
  // Due times add up from the schedule, not from the current frame, so slow frames catch up: at 20
  // a second, a 0.1 s frame reveals about two characters.
  while (active_ && Time::time() >= nextTime_) {
    const std::string_view text = fullText_;
    while (shown_ < text.size() && text[shown_] == '[') {
      const size_t tag = FontRecord::TagLength(text, shown_);
      // A bracket that opens no tag is typed as an ordinary character.
      if (tag == 0) break;
      shown_ += tag;
    }
    // Reached at once by an empty text, and by one with only tags left.
    if (shown_ >= text.size()) {
      active_ = false;
      break;
    }
    const char c = text[shown_];
    shown_ += CharacterLength(text, shown_);
    changed = true;
    nextTime_ += step;
    if (c == '.' || c == '!' || c == '?') nextTime_ += delayOnPeriod;
    if (c == '\n') nextTime_ += delayOnNewLine;
    // Closing tags right after the last character belong to it.
    size_t after = shown_;
    while (after < text.size() && text[after] == '[' && FontRecord::TagLength(text, after) != 0)
      after += FontRecord::TagLength(text, after);
    if (after >= text.size()) {
      shown_ = text.size();
      active_ = false;
    }
  }
  if (changed || !active_) Show();
  if (!active_) onFinished.Invoke();
}

}  // namespace Engine
