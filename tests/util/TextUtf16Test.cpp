/*
 * Checks that UTF-8 text is counted, cut and trimmed in UTF-16 units, and that malformed bytes
 * turn into U+FFFD instead of failing.
 */
#include "util/TextUtf16.h"

#include <gtest/gtest.h>

namespace {

TEST(TextUtf16Test, CountsAndCutsUtf16Units) {
  const std::string text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z";  // a é € 😀 z
  EXPECT_EQ(TextUtf16::Length(text), 6u);
  EXPECT_EQ(TextUtf16::Substring(text, 1, 2), "\xC3\xA9\xE2\x82\xAC");
  EXPECT_EQ(TextUtf16::Truncate(text, 4), "a\xC3\xA9\xE2\x82\xAC\xEF\xBF\xBD");  // half a pair becomes U+FFFD
  EXPECT_EQ(TextUtf16::Substring(text, 10), "");
  EXPECT_EQ(TextUtf16::ToUtf8(TextUtf16::ToUtf16(text)), text);
}

TEST(TextUtf16Test, MalformedInputBecomesReplacementCharacters) {
  // A sequence cut short yields one U+FFFD, while the encoded surrogate and the overlong form
  // yield one per byte.
  struct {
    std::string in;
    size_t units;
  } cases[] = {{"\xFF", 1}, {"\xC3", 1}, {"\xE2\x82", 1}, {"\xED\xA0\x80", 3}, {"\xC0\xAF", 2}, {"a\x80" "b", 3}};
  for (const auto& c : cases) {
    const std::u16string u = TextUtf16::ToUtf16(c.in);
    EXPECT_EQ(u.size(), c.units);
    for (char16_t unit : u) EXPECT_TRUE(unit == 0xFFFD || unit < 0x80);
  }
}

TEST(TextUtf16Test, TrimsRuntimeWhiteSpace) {
  // U+00A0 and U+3000 count as white space; the inner space stays.
  EXPECT_EQ(TextUtf16::Trim(" \t\xC2\xA0x y\xE3\x80\x80\n"), "x y");
  EXPECT_EQ(TextUtf16::Trim("   "), "");
  EXPECT_EQ(TextUtf16::Trim("\xC3\xA9"), "\xC3\xA9");
}

}  // namespace
