/*
 * Tests the two readers of colour text: TryParse takes hex forms only, and TryParseWithNames takes
 * colour names as well. Tables of text and expected bytes cover what is accepted. The rejected
 * texts start from a colour already filled in, because a failed read must answer false and leave
 * the caller's value alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/HtmlColor.h"

namespace {

using Engine::Color;
using Engine::Color32;

TEST(HtmlColorTest, ReadsEveryHexForm) {
  struct Case {
    const char* text;
    Color32 expected;
  };
  // In the short forms each digit is doubled, so "#f0a" reads as ff, 00, aa. Four or eight digits
  // carry an alpha; without one it is ff.
  const Case cases[] = {
      {"#58a838", {0x58, 0xa8, 0x38, 0xff}},   {"#C72525FF", {0xc7, 0x25, 0x25, 0xff}},
      {"#B65EBF80", {0xb6, 0x5e, 0xbf, 0x80}}, {"#f0a", {0xff, 0x00, 0xaa, 0xff}},
      {"#1234", {0x11, 0x22, 0x33, 0x44}},     {"#000000", {0, 0, 0, 0xff}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Color color;
    ASSERT_TRUE(Engine::HtmlColor::TryParse(c.text, color));
    EXPECT_EQ(Color32(color), c.expected);
  }
  Color cavrel;
  ASSERT_TRUE(Engine::HtmlColor::TryParse("#4561a8", cavrel));
  // Hex 45 is 69, and channels are stored as fractions of 255.
  EXPECT_FLOAT_EQ(cavrel.r, 69.0f / 255.0f);
  EXPECT_FLOAT_EQ(cavrel.a, 1.0f);
}

TEST(HtmlColorTest, BadTextAnswersFalseAndKeepsTheColour) {
  // Apart from missing marks, a leading space and the non-hex "g", these fail on their digit
  // count: 5, 7 and 10 are not accepted lengths.
  const char* cases[] = {"", "#", "58a838", "#58a83", "#58a838f", "#58a83g", "#58a838FF00", " #58a838", "red"};
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    // Four different values, so a change to any one channel would show.
    Color color(0.25f, 0.5f, 0.75f, 0.125f);
    EXPECT_FALSE(Engine::HtmlColor::TryParse(text, color));
    EXPECT_EQ(color, Color(0.25f, 0.5f, 0.75f, 0.125f));
  }
}

// The named form reads the hex forms as before, and names in any case; unknown names and
// near-misses keep the colour.
TEST(HtmlColorTest, NamesAreReadOnlyByTheNamedForm) {
  struct Case {
    const char* text;
    Color32 expected;
  };
  // Plain "green" is the half-bright 128, while "lime" is the full 255; both spellings of grey are
  // known.
  const Case cases[] = {
      {"red", {255, 0, 0, 255}},     {"Orange", {255, 165, 0, 255}}, {"GREY", {128, 128, 128, 255}},
      {"gray", {128, 128, 128, 255}}, {"green", {0, 128, 0, 255}},   {"lime", {0, 255, 0, 255}},
      {"lightblue", {173, 216, 230, 255}}, {"#0000FF80", {0, 0, 255, 128}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Color color;
    ASSERT_TRUE(Engine::HtmlColor::TryParseWithNames(c.text, color));
    EXPECT_EQ(Color32(color), c.expected);
  }
  // Part of a name, a name with something added and a hex form of the wrong length must all fail.
  for (const char* text : {"", "reds", "re", "light blue", "#12", "notacolour"}) {
    SCOPED_TRACE(text);
    Color color(0.25f, 0.5f, 0.75f, 0.125f);
    EXPECT_FALSE(Engine::HtmlColor::TryParseWithNames(text, color));
    EXPECT_EQ(color, Color(0.25f, 0.5f, 0.75f, 0.125f));
  }
  Color color;
  EXPECT_FALSE(Engine::HtmlColor::TryParse("red", color)) << "the hex form stays strict";
}

}  // namespace
