// HSV colours and their stored text, compact float texts (against the runtime's output printed
// by tests/vectors/ValueTextVectors.cs) and texts hidden in image bits.
#include "util/core/HSVColor.h"

#include <gtest/gtest.h>

#include <bit>

#include "engine/Random.h"
#include "engine/Texture2D.h"
#include "support/TestRuntime.h"
#include "support/client/VectorFile.h"
#include "util/InvariantNumber.h"
#include "util/core/SponsorLogoLoader.h"
#include "util/core/StringSerializableUtils.h"

namespace {

// The vector file stores floats as the hex of their bits, so no decimal rounding can blur a value
// that lies right at a half.
float FloatOfBits(const std::string& hex) { return std::bit_cast<float>(static_cast<uint32_t>(std::stoul(hex, nullptr, 16))); }

// Each component is stored as a whole number of ten-thousandths, so 0.25 becomes 2500.
TEST(HSVColorTest, StoredTextRoundsHalvesToEven) {
  HSVColor color(0.5f, 0.25f, 1.0f);
  color.OnBeforeSerialize();
  EXPECT_EQ(color._hsv, "5000,2500,10000");
  for (const auto& line : TestSupport::ReadVectorFile("value_text_vectors.txt")) {
    // The file serves several tests; the first field tells which one a line belongs to, the second
    // holds the input bits and the third the expected result.
    if (line.fields[0] != "hsv") continue;
    SCOPED_TRACE("line " + std::to_string(line.lineNumber));
    const float value = FloatOfBits(line.fields[1]);
    HSVColor one(value, value, value);
    one.OnBeforeSerialize();
    const std::string& part = line.fields[2];
    EXPECT_EQ(one._hsv, part + "," + part + "," + part);
  }
}

// The text counts only if it splits into exactly three parts; otherwise the old values stay.
// Within three parts each one is read by itself: spaces around a number are ignored, and an
// unreadable or empty part becomes 0 without harming its neighbours. Values outside 0 to 1 are
// accepted, so 15000 gives 1.5.
TEST(HSVColorTest, ReadingTheStoredText) {
  struct Case {
    const char* text;
    float h, s, v;
  };
  const Case cases[] = {
      {"5000,2500,10000", 0.5f, 0.25f, 1.0f},
      {"abc,2500,10000", 0.0f, 0.25f, 1.0f},
      {"5000,2500", 0.1f, 0.2f, 0.3f},          // not three parts: kept
      {"1,2,3,4", 0.1f, 0.2f, 0.3f},
      {"", 0.0f, 0.0f, 0.0f},                   // "0,0,0"
      {" 15000 ,-2500,", 1.5f, -0.25f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Starts from values that no readable row produces, so a kept colour can be told from a parsed
    // one.
    HSVColor color(0.1f, 0.2f, 0.3f);
    color._hsv = c.text;
    color.OnAfterDeserialize();
    EXPECT_FLOAT_EQ(color.H(), c.h);
    EXPECT_FLOAT_EQ(color.S(), c.s);
    EXPECT_FLOAT_EQ(color.V(), c.v);
  }
  HSVColor empty;
  EXPECT_EQ(empty.HSV(), "0,0,0");
}

// The RGB colour is computed on the first call of Color and then kept, so a later change of the
// hue does not show in it. Code that needs the new colour has to take a copy, which starts
// unconverted.
TEST(HSVColorTest, ColorIsConvertedOnceAndNotClamped) {
  HSVColor bright(0.0f, 0.0f, 1.5f);
  EXPECT_EQ(bright.Color(), Engine::Color(1.5f, 1.5f, 1.5f, 1.0f));
  HSVColor red(0.0f, 1.0f, 1.0f);
  EXPECT_EQ(red.Color(), Engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
  red.SetH(0.5f);
  EXPECT_EQ(red.Color(), Engine::Color(1.0f, 0.0f, 0.0f, 1.0f)) << "writing H keeps the cached colour";
  HSVColor copy(red);
  EXPECT_FALSE(copy._colorIsConverted);
  // The copy took hue 0.5 but not the cached red, so it converts afresh to cyan.
  EXPECT_EQ(copy.Color(), Engine::Color(0.0f, 1.0f, 1.0f, 1.0f));
  // Equality ignores the cached colours, which differ at this point.
  EXPECT_EQ(copy, red);

  HSVColor fromRgb(Engine::Color(0.0f, 0.0f, 0.5f, 0.25f));
  EXPECT_FALSE(fromRgb._colorIsConverted);
  // Pure blue lies at 240 of 360 degrees, which is 2/3. The value is the largest channel, 0.5, and
  // the alpha of 0.25 has no part in it.
  EXPECT_FLOAT_EQ(fromRgb.H(), 2.0f / 3.0f);
  EXPECT_FLOAT_EQ(fromRgb.S(), 1.0f);
  EXPECT_FLOAT_EQ(fromRgb.V(), 0.5f);
  // The components are added before the fraction is cut off towards zero: 2.7 gives 2 and -1.8
  // gives -1. Cutting each one first would give 0 in both cases.
  EXPECT_EQ(HSVColor(0.9f, 0.9f, 0.9f).GetHashCode(), 2);
  EXPECT_EQ(HSVColor(-0.9f, -0.9f, 0.0f).GetHashCode(), -1);
}

// The expected values are drawn by hand from the same seed, so the test fixes both the ranges and
// the order of the draws. Swapping two draws in RandomDark would change its colours for a given
// seed.
TEST(HSVColorTest, RandomColoursDrawHueSaturationValueInOrder) {
  TestRuntime rt;
  Engine::Random::InitState(7);
  const float h = Engine::Random::value();
  const float s = Engine::Random::Range(0.4f, 0.7f);
  const float v = Engine::Random::Range(0.3f, 0.45f);
  // Seeding again rewinds the sequence, so RandomDark meets the same three numbers.
  Engine::Random::InitState(7);
  const HSVColor dark = HSVColor::RandomDark();
  EXPECT_EQ(dark.H(), h);
  EXPECT_EQ(dark.S(), s);
  EXPECT_EQ(dark.V(), v);
  for (int i = 0; i < 50; ++i) {
    const HSVColor c = HSVColor::Random();
    EXPECT_GE(c.S(), 0.4f);
    EXPECT_LE(c.S(), 0.7f);
    EXPECT_GE(c.V(), 0.5f);
    EXPECT_LE(c.V(), 0.55f);
  }
}

// A positive value below 1 loses its leading zero while a negative one keeps it, and whole numbers
// keep one decimal. Zero is the exception with plain 0, whereas a value too small for the shown
// digits becomes .0.
TEST(StringSerializableUtilsTest, CompactFloatTextsMatchTheRuntime) {
  struct Case {
    float value;
    const char* text;
  };
  const Case named[] = {{0.0f, "0"}, {2.0f, "2.0"}, {0.25f, ".25"}, {-0.5f, "-0.5"}, {0.0000001f, ".0"},
                        {1.5f, "1.5"}, {10.0f, "10.0"}, {0.5f, ".5"}};
  for (const Case& c : named) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(StringSerializableUtils::MakeStringFromFloat(c.value), c.text);
  }
  for (const auto& line : TestSupport::ReadVectorFile("value_text_vectors.txt")) {
    if (line.fields[0] != "float") continue;
    SCOPED_TRACE("line " + std::to_string(line.lineNumber) + ": " + line.fields[2]);
    EXPECT_EQ(StringSerializableUtils::MakeStringFromFloat(FloatOfBits(line.fields[1])), line.fields[2]);
  }
}

TEST(StringSerializableUtilsTest, TextsBackToFloatsAndVectors) {
  EXPECT_EQ(StringSerializableUtils::MakeFloatFromString(".25"), 0.25f);
  EXPECT_EQ(StringSerializableUtils::MakeFloatFromString("-0.5"), -0.5f);
  // Unreadable and empty text both give 0 here, unlike the vector conversion at the end of this
  // test, which throws.
  EXPECT_EQ(StringSerializableUtils::MakeFloatFromString("abc"), 0.0f);
  EXPECT_EQ(StringSerializableUtils::MakeFloatFromString(""), 0.0f);

  std::string builder = "1.5000";
  EXPECT_EQ(StringSerializableUtils::TrimEnd(builder, '0'), "1.5");
  std::string empty;
  EXPECT_EQ(StringSerializableUtils::TrimEnd(empty, '0'), "");
  // An empty text has no last character to look at, so the answer must be false without reading
  // one.
  EXPECT_FALSE(StringSerializableUtils::EndsWith(empty, '0'));

  StringSerializableVector2 v(Engine::Vector2(0.25f, -3.0f));
  EXPECT_EQ(v.x, ".25");
  EXPECT_EQ(v.y, "-3.0");
  EXPECT_EQ(v.ToVector3(), Engine::Vector3(0.25f, -3.0f, 0.0f));
  v.SetXFloat(1.0f);
  EXPECT_EQ(v.x, "1.0");
  v.y = "not a number";
  EXPECT_THROW((void)v.ToVector2(), Invariant::FormatError);
}

// An image carrying `bytes` in its lowest bits, in the reading order (columns from x = 0, each
// from the top row down, red, green, blue); unused bits stay 0.
Engine::Texture2D HidingImage(int width, int height, const std::vector<uint8_t>& bytes) {
  Engine::Texture2D image(width, height);
  std::vector<int> bits;
  for (uint8_t b : bytes)
    for (int i = 7; i >= 0; --i) bits.push_back((b >> i) & 1);
  size_t next = 0;
  for (int x = 0; x < width; ++x) {
    // Rows count from the bottom, so height - 1 is the top row.
    for (int y = height - 1; y >= 0; --y) {
      float channel[3];
      // The channel byte is 100 for a 0 bit and 101 for a 1 bit; 100 is even, so the lowest bit is
      // the hidden one. Dividing by 255 turns the byte into the float that SetPixel takes. Alpha
      // carries no data.
      for (float& c : channel) c = (100.0f + (next < bits.size() ? static_cast<float>(bits[next++]) : 0.0f)) / 255.0f;
      image.SetPixel(x, y, Engine::Color(channel[0], channel[1], channel[2], 0.5f));
    }
  }
  return image;
}

// The first four bytes hold the text length, highest byte first. The byte 0xC3 opens a two-byte
// UTF-8 sequence that never ends, so it is read as a question mark.
TEST(SponsorLogoLoaderTest, ReadsTheHiddenText) {
  // 4 length bytes + "Hi\xC3" = 7 bytes = 56 bits: a 5 x 4 image holds 60.
  const Engine::Texture2D image = HidingImage(5, 4, {0, 0, 0, 3, 'H', 'i', 0xC3});
  EXPECT_EQ(SponsorLogoLoader::GetSize(image), 3);
  EXPECT_EQ(SponsorLogoLoader::Load(image), "Hi?");
  // Decode returns raw bytes from the start of the image, here the first two bytes of the length.
  EXPECT_EQ(SponsorLogoLoader::Decode(0, 2, image), (std::vector<uint8_t>{0, 0}));
}

// The stored length is limited to what the image can still hold, so 5 and the largest positive
// number both give the two bytes present. A negative length gives no text.
TEST(SponsorLogoLoaderTest, ALengthBeyondTheImageIsCut) {
  // 4 x 4 pixels carry 48 bits: the length and two text bytes.
  struct Case {
    std::vector<uint8_t> length;
    std::string text;
  };
  const Case cases[] = {
      {{0x7F, 0xFF, 0xFF, 0xFF}, "ok"},
      {{0xFF, 0xFF, 0xFF, 0xFF}, ""},  // negative
      {{0, 0, 0, 5}, "ok"},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes = c.length;
    bytes.insert(bytes.end(), {'o', 'k'});
    const Engine::Texture2D image = HidingImage(4, 4, bytes);
    EXPECT_EQ(SponsorLogoLoader::Load(image), c.text);
  }
  // One pixel carries 3 bits, too few for the 32 of a length, and the answer is 0.
  EXPECT_EQ(SponsorLogoLoader::GetSize(Engine::Texture2D(1, 1)), 0);
}

// Bit positions count from the highest bit: 0 is 0x80 and 7 is 0x01. A position beyond 7 or a bit
// value other than 0 or 1 leaves the byte unchanged. CombineToInt takes the highest byte first and
// reads the result as signed, so FF FF FF FE is -2.
TEST(SponsorLogoLoaderTest, BitHelpers) {
  EXPECT_EQ(SponsorLogoLoader::CombineToInt(0x01, 0x02, 0x03, 0x04), 0x01020304);
  EXPECT_EQ(SponsorLogoLoader::CombineToInt(0xFF, 0xFF, 0xFF, 0xFE), -2);
  EXPECT_EQ(SponsorLogoLoader::SetBitInByte(0x00, 0, 1), 0x80);
  EXPECT_EQ(SponsorLogoLoader::SetBitInByte(0xFF, 7, 0), 0xFE);
  EXPECT_EQ(SponsorLogoLoader::SetBitInByte(0x0F, 0, 2), 0x0F);
  EXPECT_EQ(SponsorLogoLoader::SetBitInByte(0x0F, 9, 1), 0x0F);
  for (const auto& line : TestSupport::ReadVectorFile("value_text_vectors.txt")) {
    if (line.fields[0] != "lsb") continue;
    SCOPED_TRACE("line " + std::to_string(line.lineNumber));
    EXPECT_EQ(SponsorLogoLoader::GetLSB(FloatOfBits(line.fields[1])), Invariant::ParseInt32(line.fields[2]));
  }
}

}  // namespace
