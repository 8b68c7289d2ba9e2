/*
 * Checks text measuring against exact figures taken from the font's units, then line wrapping,
 * markup tags, odd bytes, unknown faces and the printed size of a label. Most tests share the
 * default face at size 20 and compare one measured text with another, so that they need few fixed
 * numbers. Tests that read the log or create objects set up a TestRuntime first.
 */
#include "engine/FontRecord.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/WidgetKit.h"
#include "support/TestRuntime.h"

namespace {

using namespace Engine;

const FontRecord& SansAt20() {
  const FontRecord* font = FontRecord::Get(FontRecord::kDefaultFace, 20);
  EXPECT_NE(font, nullptr) << "the DejaVu fonts of scripts/setup.sh are missing";
  return *font;
}

// The widths come from the font's own units (DejaVu Sans: 2048 a square), not from hinting.
TEST(FontRecordTest, MeasuresFromTheFontsUnits) {
  const FontRecord& font = SansAt20();
  // H 1540, e 1260, l 569, o 1253 units (5191 in all), at 20 / 2048 pixels a unit.
  EXPECT_FLOAT_EQ(font.Measure("Hello").width, 50.693359375f);
  // Measuring the same text again must not change the answer.
  EXPECT_FLOAT_EQ(font.Measure("Hello").width, font.Measure("Hello").width);
  EXPECT_EQ(font.Measure("Hello").lineCount, 1);
  // (1901 + 483) * 20 / 2048 = 23.28125.
  EXPECT_FLOAT_EQ(font.lineHeight(), 23.28125f);  // ascender 1901 + descender 483 units
  EXPECT_FLOAT_EQ(font.Advance(' '), 6.357421875f);  // 651 units
  // Twice the size gives exactly twice the width, which rounding to whole pixels would spoil.
  EXPECT_FLOAT_EQ(FontRecord::Get(FontRecord::kDefaultFace, 40)->Measure("Hello").width, 101.38671875f);
  EXPECT_GT(FontRecord::Get(FontRecord::kDefaultFace, 20, FontStyle::Bold)->Measure("Hello").width, 50.7f);
}

TEST(FontRecordTest, WrapsAtSpacesAndLineBreaks) {
  const FontRecord& font = SansAt20();
  const float word = font.Measure("aaa").width;
  const float both = font.Measure("aaa bbb").width;
  struct Case {
    const char* text;
    float wrap;
    int32_t lines;
    float width;
  };
  // A wrap of 0 means no limit. In the third case the limit lies halfway between one word and
  // both, so the text breaks at the space; the width is that of the widest line, "bbb". Empty text
  // still counts as one line.
  const Case cases[] = {
      {"aaa bbb", 0, 1, both},
      {"aaa bbb", both + 1, 1, both},
      {"aaa bbb", word + (both - word) / 2, 2, font.Measure("bbb").width},
      {"aaa\nbbb", 0, 2, font.Measure("bbb").width},
      {"", 0, 1, 0},
      {"aaaaaa", word + 1, 2, word},  // a word wider than the line breaks between characters
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(c.wrap));
    const PrintedSize size = font.Measure(c.text, c.wrap);
    EXPECT_EQ(size.lineCount, c.lines);
    EXPECT_FLOAT_EQ(size.width, c.width);
    EXPECT_FLOAT_EQ(size.height, static_cast<float>(c.lines) * font.lineHeight());
  }
}

TEST(FontRecordTest, KitTagsTakeNoRoom) {
  const FontRecord& font = SansAt20();
  const float hello = font.Measure("Hello").width;
  // Colours of six or eight hex digits, styles, links and an empty pair of tags all add nothing to
  // the width.
  const char* const tagged[] = {"[ff0000]Hello[-]", "[b]Hel[/b]lo", "[ff000080][url=x]Hello[/url]", "[sub][/sub]Hello"};
  for (const char* text : tagged) {
    SCOPED_TRACE(text);
    EXPECT_FLOAT_EQ(font.Measure(text).width, hello);
  }
  // Brackets that form no known tag are printed and take room: a plain word, a colour of four
  // digits, and a bracket that is never closed.
  EXPECT_GT(font.Measure("[hello]").width, font.Measure("hello").width);
  EXPECT_GT(font.Measure("[ff00]Hello").width, hello);
  EXPECT_GT(font.Measure("[Hello").width, hello);
  // Text beyond ASCII and broken UTF-8 measure without fault.
  EXPECT_GT(font.Measure("\xC3\xA9t\xC3\xA9").width, 0);
  // The broken byte has a width of its own. The literal is split because "b" is a hex digit and
  // would otherwise join the \xFF escape.
  EXPECT_GT(font.Measure("a\xFF" "b").width, font.Measure("ab").width);
}

TEST(FontRecordTest, AnUnknownFaceMeasuresWithTheDefaultAndLogsOnce) {
  TestRuntime t;
  const FontRecord* font = FontRecord::Get("NoSuchFace", 20);
  ASSERT_NE(font, nullptr);
  EXPECT_FLOAT_EQ(font->Measure("Hello").width, 50.693359375f);
  // Another size of the same unknown face: the log line is counted once for the name, not once a
  // size.
  EXPECT_EQ(FontRecord::Get("NoSuchFace", 21)->size(), 21);
  EXPECT_EQ(t.log().Count("no face named \"NoSuchFace\""), 1u);
  // Size 0 yields no font at all, unlike an unknown name.
  EXPECT_EQ(FontRecord::Get(FontRecord::kDefaultFace, 0), nullptr);
}

TEST(FontRecordTest, LabelsPrintAtTheirWidthUnlessTheyResizeFreely) {
  TestRuntime t;
  auto* label = GameObject::Create("label")->AddComponent<UILabel>();
  const FontRecord& font = SansAt20();
  label->text = "aaa bbb";
  // Room for "aaa b" but not for the whole text, so the label breaks at the space.
  label->width = static_cast<int32_t>(font.Measure("aaa b").width);
  EXPECT_EQ(label->printedSize().lineCount, 2);
  // In this mode the label's width no longer limits the line.
  label->overflowMethod = UILabel::Overflow::ResizeFreely;
  EXPECT_EQ(label->printedSize().lineCount, 1);
  label->hidesCharacters = true;
  label->text = "\xC3\xA9t\xC3\xA9";
  // Five bytes but three characters: hidden text is measured as one asterisk a character.
  EXPECT_FLOAT_EQ(label->printedSize().width, font.Measure("***").width);
}

}  // namespace
