/*
 * Checks the mapping between text indices and positions in a label, in both directions: CaretRect
 * turns an index into a caret, and IndexAt turns a point into the nearest index. Tables of cases
 * vary pivot, alignment, wrapping, overflow, tags and password display, and each case builds a new
 * label from a LabelSetup. The expected numbers all follow from one fixed character width and one
 * line height, in a space whose origin is the label's pivot and whose y points up. Indices count
 * UTF-16 units of the source text, so tags and surrogate pairs take up indices without adding a
 * matching width.
 */
#include "engine/LabelLayout.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/WidgetKit.h"
#include "support/TestRuntime.h"

namespace {

using namespace Engine;
using Pivot = UIWidget::Pivot;
using Align = UILabel::Alignment;
using Overflow = UILabel::Overflow;

// DejaVu Sans Mono at 20: every character advances 1233 units, 12.041015625 px; lines are
// 23.28125 px apart.
struct LabelSetup {
  // The cases fill these by position, so the order of the fields matters. The default 50 height
  // holds two lines (46.5625) at full size, which is why ShrinkContent leaves the expected sizes
  // unscaled.
  std::string text;
  int32_t width = 100;
  int32_t height = 50;
  Pivot pivot = Pivot::Left;
  Align alignment = Align::Automatic;
  Overflow overflow = Overflow::ShrinkContent;
  bool hidden = false;
};

UILabel* MakeMonoLabel(const LabelSetup& s) {
  // Callers create a TestRuntime first. The font and size are fixed here because the expected
  // positions are multiples of this font's advance at 20.
  auto* label = GameObject::Create("label")->AddComponent<UILabel>();
  label->fontName = "DejaVuSansMono";
  label->fontSize = 20;
  label->text = s.text;
  label->width = s.width;
  label->height = s.height;
  label->pivot = s.pivot;
  label->alignment = s.alignment;
  label->overflowMethod = s.overflow;
  label->hidesCharacters = s.hidden;
  return label;
}

// Four bytes in UTF-8, one printed character. In "a" + kSmile + "b" the valid gaps are therefore
// 0, 1, 3 and 4; index 2 falls inside the pair.
const std::string kSmile = "\xF0\x9F\x98\x80";  // two UTF-16 units

TEST(LabelLayoutTest, CaretStandsAtTheGapBeforeTheIndex) {
  // Not used again by name; it is held so that it outlives the labels made below.
  TestRuntime t;
  struct Case {
    const char* name;
    LabelSetup label;
    int32_t index;
    float x, y;  // the caret's bottom end, in the label's space
  };
  const Case cases[] = {
      // One line in the middle of a 50-high label: from y -11.640625 up.
      {"left pivot, start", {"abc"}, 0, 0, -11.640625f},
      {"left pivot, end", {"abc"}, 3, 36.123046875f, -11.640625f},
      {"past the end is the end", {"abc"}, 9, 36.123046875f, -11.640625f},
      {"centred by the pivot", {"abc", 100, 50, Pivot::Center}, 0, -18.0615234375f, -11.640625f},
      {"centred, end", {"abc", 100, 50, Pivot::Center}, 3, 18.0615234375f, -11.640625f},
      {"right by the pivot, at the top", {"abc", 100, 50, Pivot::TopRight}, 3, 0, -23.28125f},
      {"right by the pivot, start", {"abc", 100, 50, Pivot::TopRight}, 0, -36.123046875f, -23.28125f},
      {"right aligned on a bottom-left pivot", {"abc", 100, 50, Pivot::BottomLeft, Align::Right}, 1, 75.91796875f, 0},
      {"justified prints left", {"abc", 100, 50, Pivot::Center, Align::Justified}, 1, -37.958984375f, -11.640625f},
      {"empty text, centred", {"", 100, 50, Pivot::Center}, 0, 0, -11.640625f},
      {"empty text, left", {""}, 0, 0, -11.640625f},
      // Two lines: the block is 46.5625 high, centred; line 0 from y 0 up, line 1 below.
      {"before a line break", {"ab\ncd"}, 2, 24.08203125f, 0},
      {"after a line break", {"ab\ncd"}, 3, 0, -23.28125f},
      {"after a final line break", {"ab\n"}, 3, 0, -23.28125f},
      // Tags print nothing but count: "[ff0000]" is 0-7, a 8, b 9, "[-]" 10-12, c 13.
      {"before a leading tag", {"[ff0000]ab[-]c"}, 0, 0, -11.640625f},
      {"inside a tag", {"[ff0000]ab[-]c"}, 11, 24.08203125f, -11.640625f},
      {"after a closing tag", {"[ff0000]ab[-]c"}, 13, 24.08203125f, -11.640625f},
      {"tagged end", {"[ff0000]ab[-]c"}, 14, 36.123046875f, -11.640625f},
      {"inside a pair stands before it", {"a" + kSmile + "b"}, 2, 12.041015625f, -11.640625f},
      // Password: one asterisk per character; the pair is units 1-2.
      {"password, after the pair", {"\xC3\xA9" + kSmile + "x", 100, 50, Pivot::Left, Align::Automatic,
                                    Overflow::ShrinkContent, true}, 3, 24.08203125f, -11.640625f},
      {"password, end", {"\xC3\xA9" + kSmile + "x", 100, 50, Pivot::Left, Align::Automatic,
                         Overflow::ShrinkContent, true}, 4, 36.123046875f, -11.640625f},
      // "aaaa bbbbbbb" at 100 wide: "aaaa" on line 0 (the space ends it), "bbbbbbb" on line 1.
      {"wrapped, before the breaking space", {"aaaa bbbbbbb"}, 4, 48.1640625f, 0},
      {"wrapped, the carried word", {"aaaa bbbbbbb"}, 5, 0, -23.28125f},
      {"wrapped, inside the carried word", {"aaaa bbbbbbb"}, 8, 36.123046875f, -23.28125f},
      {"wrapped, end", {"aaaa bbbbbbb"}, 12, 84.287109375f, -23.28125f},
      {"wrapped and centred", {"aaaa bbbbbbb", 100, 50, Pivot::Center}, 5, -42.1435546875f, -23.28125f},
      // A clamped label one line high shows line 0 only.
      {"clamped, hidden line", {"aaaa bbbbbbb", 100, 30, Pivot::Left, Align::Automatic, Overflow::ClampContent}, 8,
       48.1640625f, -11.640625f},
      // Resizing freely: no wrap, the text longer than the label's 50.
      {"resizing freely past the width", {"aaaaaaaaaa", 50, 30, Pivot::Left, Align::Automatic, Overflow::ResizeFreely},
       10, 120.41015625f, -11.640625f},
      {"resizing freely, centred on the printed width",
       {"aaaaaaaaaa", 50, 30, Pivot::Center, Align::Automatic, Overflow::ResizeFreely}, 0, -60.205078125f,
       -11.640625f},
      // Resizing its height: three lines from the top of a top pivot, whatever the height set.
      {"resizing its height", {"aaaa\naaaa\naa", 100, 10, Pivot::TopLeft, Align::Automatic, Overflow::ResizeHeight}, 12,
       24.08203125f, -69.84375f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The caret has no width, its x and y are its bottom end, and it is one full line high even
    // for empty text or an index inside a tag.
    const Rect caret = LabelLayout(*MakeMonoLabel(c.label)).CaretRect(c.index);
    EXPECT_FLOAT_EQ(caret.x, c.x);
    EXPECT_FLOAT_EQ(caret.y, c.y);
    EXPECT_FLOAT_EQ(caret.width, 0);
    EXPECT_FLOAT_EQ(caret.height, 23.28125f);
  }
}

TEST(LabelLayoutTest, IndexAtAPointIsTheNearestGapOnTheLineUnderIt) {
  TestRuntime t;
  struct Case {
    const char* name;
    LabelSetup label;
    float x, y;
    int32_t index;
  };
  // "abc\ndef", left pivot, 50 high: line 0 spans y 0 to 23.28125, line 1 -23.28125 to 0.
  const LabelSetup twoLines{"abc\ndef"};
  // The border between two gaps is the middle of a character. For a that is 6.02, so x 5 gives 0
  // and x 7 gives 1; for c it is 24.08 + 6.02 = 30.10, so x 30 still gives 2. A point above or
  // below the text takes the nearest shown line, and its x still counts there. With tags the
  // answer is an index into the source: the gap after a in "[ff0000]ab[-]c" is 9, not 1.
  const Case cases[] = {
      {"before the middle of a", twoLines, 5, 10, 0},
      {"past the middle of a", twoLines, 7, 10, 1},
      {"just before the middle of c", twoLines, 30, 10, 2},
      {"past the line's end: before its break", twoLines, 200, 10, 3},
      {"second line", twoLines, 13, -10, 5},
      {"left of the second line", twoLines, -50, -10, 4},
      {"past the end of the text", twoLines, 200, -10, 7},
      {"above every line", twoLines, 5, 100, 0},
      {"below every line", twoLines, 5, -100, 4},
      {"centred, left of the middle", {"abc", 100, 50, Pivot::Center}, -1, 0, 1},
      {"centred, right of the middle", {"abc", 100, 50, Pivot::Center}, 1, 0, 2},
      {"right aligned, left of the text", {"abc", 100, 50, Pivot::TopRight}, -90, -5, 0},
      {"empty text", {"", 100, 50, Pivot::Center}, 30, 0, 0},
      {"tags are skipped", {"[ff0000]ab[-]c"}, 13, 0, 9},
      {"tagged end", {"[ff0000]ab[-]c"}, 40, 0, 14},
      {"never inside a pair", {"a" + kSmile + "b"}, 15, 0, 1},
      {"after a pair", {"a" + kSmile + "b"}, 23, 0, 3},
      {"password units", {"\xC3\xA9" + kSmile + "x", 100, 50, Pivot::Left, Align::Automatic, Overflow::ShrinkContent, true},
       30, 0, 3},
      {"wrapped, past line 0: before its breaking space", {"aaaa bbbbbbb"}, 90, 10, 4},
      {"wrapped, start of line 1", {"aaaa bbbbbbb"}, 1, -10, 5},
      {"wrapped, end", {"aaaa bbbbbbb"}, 200, -10, 12},
      {"clamped: below is the shown line", {"aaaa bbbbbbb", 100, 30, Pivot::Left, Align::Automatic, Overflow::ClampContent},
       200, -40, 4},
      {"resizing freely past the width",
       {"aaaaaaaaaa", 50, 30, Pivot::Left, Align::Automatic, Overflow::ResizeFreely}, 115, 0, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LabelLayout(*MakeMonoLabel(c.label)).IndexAt({c.x, c.y}), c.index);
  }
}

TEST(LabelLayoutTest, CharactersCarryTheirUnitsLinesAndBoxes) {
  TestRuntime t;
  // The source indices are "[b]" 0-2, a 3, the pair 4-5, the line break 6 and b 7. The tag yields
  // no entry, so four characters remain.
  const LabelLayout layout(*MakeMonoLabel({"[b]a" + kSmile + "\nb"}));
  // A failed count has to stop the test here, since the loop below uses the size of chars to index
  // want.
  ASSERT_EQ(layout.lineCount(), 2);
  const auto& chars = layout.characters();
  ASSERT_EQ(chars.size(), 4u);
  struct Want {
    int32_t index, units, line;
    float x, y, width;
    bool breaks;
  };
  // The line break is an entry of its own: zero width, at the end of the line it closes, and the
  // one with breaksLine set. The pair is a single entry of two units, so the next index jumps from
  // 4 to 6.
  const Want want[] = {
      {3, 1, 0, 0, 0, 12.041015625f, false},
      {4, 2, 0, 12.041015625f, 0, 12.041015625f, false},
      {6, 1, 0, 24.08203125f, 0, 0, true},
      {7, 1, 1, 0, -23.28125f, 12.041015625f, false},
  };
  for (size_t i = 0; i < chars.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(chars[i].index, want[i].index);
    EXPECT_EQ(chars[i].units, want[i].units);
    EXPECT_EQ(chars[i].line, want[i].line);
    EXPECT_FLOAT_EQ(chars[i].rect.x, want[i].x);
    EXPECT_FLOAT_EQ(chars[i].rect.y, want[i].y);
    EXPECT_FLOAT_EQ(chars[i].rect.width, want[i].width);
    EXPECT_EQ(chars[i].breaksLine, want[i].breaks);
  }
}

TEST(LabelLayoutTest, TheLabelAnswersAWorldPointThroughItsTransform) {
  TestRuntime t;
  // Left pivot, so local x 0 is the start of the text and the label's position is the middle of
  // its left edge.
  UILabel* label = MakeMonoLabel({"abcdef"});
  label->transform()->SetLocalPosition({300, 400, 5});
  // The scale makes the test notice a conversion that only subtracts the position: that would give
  // local x 50 and index 4 instead of 25 and index 2.
  label->transform()->SetLocalScale({2, 2, 1});
  // Local x 25 (nearest gap 24.08: index 2) is world x 350.
  EXPECT_EQ(label->GetCharacterIndexAtPosition({350, 400, 5}), 2);
  // World x 250 is local -25, left of the text, and is held to the first gap.
  EXPECT_EQ(label->GetCharacterIndexAtPosition({250, 400, 5}), 0);
}

}  // namespace
