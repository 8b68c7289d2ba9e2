#pragma once
// Where a label's text prints, in the label's local space (pixels, x right, y up, the origin at
// the label's pivot), laid out as UILabel::printedSize measures it: the label's font, wrapped at
// its width unless it resizes freely, bracket tags printing nothing, a password label printing
// one asterisk per character.
//
// The widget's rectangle sits on its pivot (a label that resizes freely takes the printed size,
// one that resizes its height the printed height). Lines stack down from the top of the text
// block, which sits at the top, middle or bottom of the rectangle as the pivot's row says. Each
// line is aligned by the label's alignment; Automatic follows the pivot's column and Justified
// prints as Left. A clamped label shows the lines that fit its height (at least one); the others
// print nothing.
//
// Indices count UTF-16 units of the label's text, tags included, as the text fields count their
// cursors. A character of two units is one place: no index answered lies inside it.
// Threads: main thread.
#include <cstdint>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Math.h"

namespace Engine {

class UILabel;

class LabelLayout {
 public:
  struct Character {
    int32_t index = 0;  // first UTF-16 unit in the label's text
    int32_t units = 1;
    int32_t line = 0;
    Rect rect;  // its pen box, one line high; a character ending its line has no width
    bool breaksLine = false;  // a "\n", or the space its line broke at
  };

  explicit LabelLayout(const UILabel& label);

  // The lines shown (a clamped label drops those that do not fit).
  int32_t lineCount() const { return shownLines_; }
  float lineHeight() const { return lineHeight_; }
  // The shown characters in text order.
  const std::vector<Character>& characters() const { return shown_; }
  // The index of the caret place nearest to a local point: the line under the point (the first
  // or last line beyond them), then the character edge nearest along it.
  int32_t IndexAt(Vector2 local) const;
  // The caret before the character at `index` (clamped into the text), a zero-width rectangle one
  // line high: after the last character, at the end of its line, or at the start of the next line
  // when that character ends its line; at the line's start for an empty text.
  Rect CaretRect(int32_t index) const;

 private:
  float LineLeft(int32_t line) const;
  Rect CaretAt(int32_t line, float x) const;

  std::vector<Character> shown_;
  std::vector<float> lineWidths_;  // every printed line
  int32_t shownLines_ = 1;
  bool clamped_ = false;  // lines were dropped
  int32_t textUnits_ = 0;
  float lineHeight_ = 0;
  float left_ = 0, width_ = 0, top_ = 0;
  float alignShare_ = 0;  // of the room left on a line: 0 left, 0.5 centre, 1 right
};

}  // namespace Engine
