#pragma once
// The kit's typewriter effect on the label of its object: the label's text is revealed one
// character at a time on the frame clock (Time::time), charsPerSecond of them a second, with an
// extra delayOnPeriod after ".", "!" and "?" and delayOnNewLine after a line break. Bracket tags
// (FontRecord::TagLength) are revealed whole with the character after them, so a tag never shows
// half-typed. The effect takes the label's text when it first updates or on ResetToBeginning;
// when the last character shows (or on Finish) the label holds the whole text and onFinished runs
// once. Threads: main thread only.
#include <cstddef>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Delegate.h"

namespace Engine {

class UILabel;

class UITypewriterEffect final : public Behaviour {
  KVRT_TYPE(UITypewriterEffect, Behaviour, "Engine.UITypewriterEffect")

 public:
  UITypewriterEffect() = default;
  UITypewriterEffect(const UITypewriterEffect& other)
      : Behaviour(other), charsPerSecond(other.charsPerSecond), delayOnPeriod(other.delayOnPeriod),
        delayOnNewLine(other.delayOnNewLine) {}

  int32_t charsPerSecond = 20;
  float delayOnPeriod = 0;
  float delayOnNewLine = 0;
  Delegate<void()> onFinished;

  // Whether characters are still to be revealed.
  bool isActive() const { return active_; }
  // Starts again from the first character with the label's current text.
  void ResetToBeginning();
  // Shows the whole text at once (onFinished runs when it was still typing).
  void Finish();

 protected:
  void Update() override;

 private:
  UILabel* Label() const;
  void Show();
  bool started_ = false;
  bool active_ = false;
  std::string fullText_;
  size_t shown_ = 0;  // bytes of fullText_ shown
  float nextTime_ = 0;
};

}  // namespace Engine
