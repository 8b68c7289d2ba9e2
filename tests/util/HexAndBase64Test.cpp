/*
 * Pins down which texts the hex colour, hex number and Base64 readers accept and which make them
 * throw. The colour reader ignores extra text, while the other two reject it.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "util/Base64.h"
#include "util/InvariantNumber.h"
#include "util/misc/ColorUtils.h"
#include "util/misc/NumUtil.h"

namespace {

TEST(ColorUtilsTest, HexToColor) {
  EXPECT_EQ(ColorUtils::HexToColor("FF8000"), Engine::Color(1, 128.0f / 255.0f, 0, 1));
  EXPECT_EQ(ColorUtils::HexToColor("ff8000"), ColorUtils::HexToColor("FF8000"));
  // Only the first six digits are read. Empty text means white, but one to five digits are an
  // error, as FF80 shows.
  EXPECT_EQ(ColorUtils::HexToColor("00FF00extra"), Engine::Color(0, 1, 0, 1));
  EXPECT_EQ(ColorUtils::HexToColor(""), Engine::Color(1, 1, 1, 1));
  for (const char* bad : {"FF80", "GG0000", "#FF8000", "FF 800"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(ColorUtils::HexToColor(bad), std::invalid_argument);
  }
}

// Sixteen digits fill all 64 bits and are taken as two's complement, so sixteen Fs give -1. A
// seventeenth digit would overflow and is rejected, as are a sign or a space.
TEST(NumUtilTest, FromHex) {
  struct {
    const char* text;
    int64_t value;
  } cases[] = {{"ff", 255}, {"0x10", 16}, {"FFFFFFFFFFFFFFFF", -1}, {"7FFFFFFFFFFFFFFF", INT64_MAX}, {"0", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(NumUtil::FromHex(c.text), c.value);
  }
  for (const char* bad : {"", "0x", "-1", "fg", "10000000000000000", " ff"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(NumUtil::FromHex(bad), Invariant::FormatError);
  }
}

TEST(Base64Test, EncodeAndStrictDecode) {
  struct {
    std::string bytes, text;
  } cases[] = {{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {std::string("\0\xFF", 2), "AP8="}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Base64::Encode(c.bytes), c.text);
    EXPECT_EQ(Base64::Decode(c.text), c.bytes);
  }
  // Whitespace may stand anywhere, even between two padding signs, but padding must complete the
  // last group and nothing except whitespace may follow it.
  EXPECT_EQ(Base64::Decode(" Zm9v\r\nZg== "), "foof");
  EXPECT_EQ(Base64::Decode("Zg= ="), "f");
  EXPECT_EQ(Base64::Decode("Zm9v\tZm9v"), "foofoo");
  for (const char* bad : {"Zg", "Zg=", "Z===", "Zm9v!", "Zg==Zg==", "=Zg=", "Zg =Zg=", "Zm9\xC3", "Zm-v", "Zm9v\x80 "}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(Base64::Decode(bad), std::invalid_argument);
  }
}

}  // namespace
