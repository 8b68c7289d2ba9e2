#include "engine/LabelLayout.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/FontRecord.h"
#include "engine/WidgetKit.h"

namespace Engine {

namespace {

// UTF-16 units of the UTF-8 bytes: one per character start, two for a four-byte character;
// a stray byte reads as one replacement character, as the font record reads it.
int32_t Utf16Units(std::string_view bytes) {
  int32_t units = 0;
  for (char b : bytes) {
    const auto u = static_cast<unsigned char>(b);
    if ((u & 0xC0) != 0x80) units += u >= 0xF0 ? 2 : 1;
  }
  return units;
}

float AlignShare(const UILabel& label) {
  switch (label.alignment) {
    case UILabel::Alignment::Left:
    case UILabel::Alignment::Justified: return 0;
    case UILabel::Alignment::Center: return 0.5f;
    case UILabel::Alignment::Right: return 1;
    case UILabel::Alignment::Automatic: break;
  }
  return label.pivotOffset().x;
}

// The first UTF-16 unit of each character of `text`, and the text's length at the end.
std::vector<int32_t> CharacterStarts(std::string_view text) {
  std::vector<int32_t> starts;
  int32_t units = 0;
  for (char b : text) {
    const auto u = static_cast<unsigned char>(b);
    if ((u & 0xC0) == 0x80) continue;
    starts.push_back(units);
    units += u >= 0xF0 ? 2 : 1;
  }
  starts.push_back(units);
  return starts;
}

}  // namespace

LabelLayout::LabelLayout(const UILabel& label) {
  textUnits_ = Utf16Units(label.text);
  const FontRecord* font = FontRecord::Get(label.fontName, label.fontSize, label.fontStyle);
  const bool freely = label.overflowMethod == UILabel::Overflow::ResizeFreely;
  const float wrap = freely ? 0.0f : static_cast<float>(label.width);
  // A password label prints one asterisk per character, standing for that character's units.
  std::vector<int32_t> starts;
  std::string masked;
  if (label.hidesCharacters) {
    starts = CharacterStarts(label.text);
    masked.assign(starts.size() - 1, '*');
  }
  const std::string_view printed = label.hidesCharacters ? std::string_view(masked) : std::string_view(label.text);
  PrintedLayout layout;
  if (font) {
    layout = font->LayOut(printed, wrap);
    lineHeight_ = font->lineHeight();
  } else {
    layout.lineWidths.push_back(0);
  }
  lineWidths_ = layout.lineWidths;
  const auto lines = static_cast<int32_t>(lineWidths_.size());
  const float printedHeight = static_cast<float>(lines) * lineHeight_;
  float printedWidth = 0;
  for (float w : lineWidths_) printedWidth = std::max(printedWidth, w);

  width_ = freely ? printedWidth : static_cast<float>(label.width);
  const float height = freely || label.overflowMethod == UILabel::Overflow::ResizeHeight
                           ? printedHeight
                           : static_cast<float>(label.height);
  shownLines_ = lines;
  if (label.overflowMethod == UILabel::Overflow::ClampContent && lineHeight_ > 0)
    shownLines_ = std::clamp(static_cast<int32_t>(std::floor(height / lineHeight_)), 1, lines);
  clamped_ = shownLines_ < lines;

  const Vector2 pivot = label.pivotOffset();
  left_ = -pivot.x * width_;
  const float bottom = -pivot.y * height;
  const float block = static_cast<float>(shownLines_) * lineHeight_;
  top_ = bottom + block + (height - block) * pivot.y;
  alignShare_ = AlignShare(label);

  std::string_view text = label.text;
  int32_t units = 0;
  size_t byte = 0;
  for (const PrintedGlyph& g : layout.glyphs) {
    if (g.line >= shownLines_) break;
    Character c;
    if (label.hidesCharacters) {
      c.index = starts[g.byte];
      c.units = starts[g.byte + 1] - c.index;
    } else {
      units += Utf16Units(text.substr(byte, g.byte - byte));
      byte = g.byte;
      c.index = units;
      c.units = Utf16Units(text.substr(g.byte, g.bytes));
    }
    c.line = g.line;
    c.breaksLine = g.breaksLine;
    c.rect = Rect(LineLeft(g.line) + g.x, top_ - static_cast<float>(g.line + 1) * lineHeight_, g.advance, lineHeight_);
    shown_.push_back(c);
  }
}

float LabelLayout::LineLeft(int32_t line) const {
  return left_ + (width_ - lineWidths_[static_cast<size_t>(line)]) * alignShare_;
}

Rect LabelLayout::CaretAt(int32_t line, float x) const {
  return Rect(x, top_ - static_cast<float>(line + 1) * lineHeight_, 0, lineHeight_);
}

int32_t LabelLayout::IndexAt(Vector2 local) const {
  const float row = lineHeight_ > 0 ? std::floor((top_ - local.y) / lineHeight_) : 0.0f;
  const int32_t line = row < 0 ? 0 : row >= static_cast<float>(shownLines_) ? shownLines_ - 1 : static_cast<int32_t>(row);
  const Character* last = nullptr;
  for (const Character& c : shown_) {
    if (c.line < line) continue;
    if (c.line > line) break;
    if (c.breaksLine || local.x < c.rect.x + c.rect.width * 0.5f) return c.index;
    last = &c;
  }
  const bool finalLine = line + 1 == static_cast<int32_t>(lineWidths_.size());
  if (finalLine || !last) return textUnits_;
  return last->index + last->units;
}

Rect LabelLayout::CaretRect(int32_t index) const {
  for (const Character& c : shown_)
    if (c.index + c.units > index) return CaretAt(c.line, c.rect.x);
  if (clamped_) {
    const int32_t line = shownLines_ - 1;
    return CaretAt(line, LineLeft(line) + lineWidths_[static_cast<size_t>(line)]);
  }
  if (shown_.empty()) return CaretAt(0, LineLeft(0));
  const Character& last = shown_.back();
  if (last.breaksLine) return CaretAt(last.line + 1, LineLeft(last.line + 1));
  return CaretAt(last.line, last.rect.x + last.rect.width);
}

}  // namespace Engine
