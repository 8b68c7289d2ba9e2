// Colour texts, HSV, HSL and L*a*b*, and 64-bit hexadecimal texts.
#include "util/misc/ColorUtils.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/Random.h"
#include "support/TestRuntime.h"
#include "util/misc/HSLColor.h"
#include "util/misc/NumUtil.h"
#include "util/misc/RandomRangeSampler.h"

namespace {

using Engine::Color;

// Checks colour conversions against values worked out by hand, by round trips, and by the errors
// that malformed texts cause. Results in floating point are compared per channel within a small
// tolerance, while texts and whole-number channels must match exactly, which pins down truncation
// instead of rounding. Tests that read the log or draw random numbers first create a TestRuntime,
// and the sampler test reseeds the shared generator to replay a draw.
void ExpectColorNear(Color actual, Color expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.r, expected.r, tolerance);
  EXPECT_NEAR(actual.g, expected.g, tolerance);
  EXPECT_NEAR(actual.b, expected.b, tolerance);
  EXPECT_NEAR(actual.a, expected.a, tolerance);
}

TEST(ColorUtilsTest, CsvTextsTruncateClampAndKeepTheirQuotes) {
  EXPECT_EQ(ColorUtils::ColorToCSV(Color::white()), "\"255,255,255,255\"");
  // Channels are cut off, not rounded: 0.999 · 255 = 254.7 gives 254 and 127.5 gives 127. Values
  // outside 0 to 1 are clamped to 0 or 255.
  EXPECT_EQ(ColorUtils::ColorToCSV(Color(0.999f, -0.5f, 2.0f, 0.5f)), "\"254,0,255,127\"");
  // With three parts the alpha is 1; a fourth part sets it, as 153 / 255 = 0.6 does below.
  ExpectColorNear(ColorUtils::CSVToColor("255,128,0"), Color(1.0f, 0.50196f, 0.0f, 1.0f));
  ExpectColorNear(ColorUtils::CSVToColor("0,51,102,153"), Color(0.0f, 0.2f, 0.4f, 0.6f));
  ExpectColorNear(ColorUtils::FullRGBToColor(51, 102, 153, 255), Color(0.2f, 0.4f, 0.6f, 1.0f));
}

TEST(ColorUtilsTest, MalformedCsvLogsAndGivesMagenta) {
  TestRuntime t;
  // The quoted form of ColorToCSV does not read back: its first part is no number.
  for (const char* text : {"1,2", "", "1,2,3,4,5", "\"255,255,255,255\"", "a,b,c"}) {
    SCOPED_TRACE(text);
    // Cleared per text, so the count of one belongs to the current case alone.
    t.log().Clear();
    EXPECT_EQ(ColorUtils::CSVToColor(text), Color::magenta());
    EXPECT_EQ(t.log().Count(std::string("Malformed Color: ") + text), 1u) << t.log().Dump();
  }
}

TEST(ColorUtilsTest, HexColours) {
  ExpectColorNear(ColorUtils::HexToColor("FF8000"), Color(1.0f, 128.0f / 255.0f, 0.0f, 1.0f));
  EXPECT_EQ(ColorUtils::HexToColor("ff8000"), ColorUtils::HexToColor("FF8000"));
  EXPECT_EQ(ColorUtils::HexToColor(""), Color::white());
  // Hex texts throw on a wrong length or digit, whereas malformed CSV logs and returns a colour.
  EXPECT_THROW(ColorUtils::HexToColor("FF80"), std::invalid_argument);
  EXPECT_THROW(ColorUtils::HexToColor("GG8000"), std::invalid_argument);
  // The alpha of 7 is left out, and 10 is padded to two digits, 0A.
  EXPECT_EQ(ColorUtils::ColorToHex(Engine::Color32(255, 128, 10, 7)), "FF800A");
}

TEST(ColorUtilsTest, HsvWrapsTheHueAndCoversEverySector) {
  struct Case {
    double h, s, v;
    int r, g, b;
  };
  // Hues wrap by whole turns: 720 acts as 0 and -60 as 300. For hue 90 with s and v at 0.5, green
  // is 0.5 · 255 = 127, blue 0.25 · 255 = 63 and red, halfway through its sector, 0.375 · 255 =
  // 95. Without saturation the hue has no effect, and v = 2 is clamped to 255.
  const Case cases[] = {
      {0, 1, 1, 255, 0, 0},     {360, 1, 1, 255, 0, 0},   {720, 1, 1, 255, 0, 0},   {-60, 1, 1, 255, 0, 255},
      {300, 1, 1, 255, 0, 255}, {60, 1, 1, 255, 255, 0},  {120, 1, 1, 0, 255, 0},   {180, 1, 1, 0, 255, 255},
      {240, 1, 1, 0, 0, 255},   {30, 1, 1, 255, 127, 0},  {90, 0.5, 0.5, 95, 127, 63},
      {10, 0, 0.5, 127, 127, 127}, {10, 1, 0, 0, 0, 0},   {10, 0, 2, 255, 255, 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "h=" << c.h << " s=" << c.s << " v=" << c.v);
    // -1 is no valid channel, so an output left unwritten fails.
    int r = -1, g = -1, b = -1;
    ColorUtils::HsvToRgb(c.h, c.s, c.v, r, g, b);
    EXPECT_EQ(r, c.r);
    EXPECT_EQ(g, c.g);
    EXPECT_EQ(b, c.b);
  }
  EXPECT_EQ(ColorUtils::Clamp(-3), 0);
  EXPECT_EQ(ColorUtils::Clamp(300), 255);
}

TEST(ColorUtilsTest, LabAndDeltaE) {
  const ColorUtils::Lab white = ColorUtils::RGBtoLABColors(Color::white());
  EXPECT_NEAR(white.L, 100.0, 1e-3);
  EXPECT_NEAR(ColorUtils::RGBtoLABColors(Color::black()).L, 0.0, 1e-9);
  // sRGB red with the four-digit matrix: L* 53.24, a* 80.09, b* 67.22.
  const ColorUtils::Lab red = ColorUtils::RGBtoLABColors(Color::red());
  EXPECT_NEAR(red.L, 53.24, 0.01);
  EXPECT_NEAR(red.a, 80.09, 0.02);
  EXPECT_NEAR(red.b, 67.22, 0.01);
  // Only the alphas differ, so a distance of exactly 0 shows that alpha is ignored.
  EXPECT_EQ(ColorUtils::CalculateDeltaE(Color(0.3f, 0.6f, 0.9f, 0.1f), Color(0.3f, 0.6f, 0.9f, 1.0f)), 0.0);
  EXPECT_NEAR(ColorUtils::CalculateDeltaE(Color::black(), Color::white()), 100.0, 0.01);
}

TEST(ColorUtilsTest, HslRoundTripsAndReadsPrimaries) {
  const HSLColor red = HSLColor::FromRGBA(Color::red());
  EXPECT_FLOAT_EQ(red.h, 0.0f);
  EXPECT_FLOAT_EQ(red.s, 1.0f);
  EXPECT_FLOAT_EQ(red.l, 0.5f);
  const HSLColor magenta(Color(1, 0, 1, 0.25f));
  EXPECT_FLOAT_EQ(magenta.h, 300.0f);
  EXPECT_FLOAT_EQ(magenta.a, 0.25f);
  // At full saturation a lightness of 0.25 spans 0 to 0.5, which puts green at 0.5 and the others
  // at 0.
  ExpectColorNear(HSLColor(120, 1, 0.25f).ToRGBA(), Color(0, 0.5f, 0, 1));
  // With no saturation the negative hue drops out and the lightness becomes all three channels.
  ExpectColorNear(static_cast<Color>(HSLColor(-240, 0, 0.7f, 0.5f)), Color(0.7f, 0.7f, 0.7f, 0.5f));
  // The samples have their largest channel in blue, red and green in turn, then two equal low
  // channels, then a grey without a hue; alpha must survive as well, even at 0.
  for (const Color c : {Color(0.2f, 0.4f, 0.6f, 1.0f), Color(0.9f, 0.1f, 0.3f, 0.5f), Color(0.5f, 0.8f, 0.1f, 0.0f),
                        Color(0.05f, 0.05f, 0.9f, 1.0f), Color(0.6f, 0.6f, 0.6f, 1.0f)}) {
    SCOPED_TRACE(testing::Message() << c.r << "," << c.g << "," << c.b);
    ExpectColorNear(HSLColor::FromRGBA(c).ToRGBA(), c);
  }
}

TEST(ColorUtilsTest, LongHexTexts) {
  struct Case {
    int64_t value;
    const char* text;
  };
  // Negative values are written as their 64-bit two's complement pattern, so -1 is sixteen Fs;
  // positive ones get no leading zeros.
  const Case cases[] = {{0, "0"},
                        {255, "FF"},
                        {4096, "1000"},
                        {-1, "FFFFFFFFFFFFFFFF"},
                        {INT64_MIN, "8000000000000000"},
                        {INT64_MAX, "7FFFFFFFFFFFFFFF"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(NumUtil::ToHex(c.value), c.text);
    // Patterns from 8000000000000000 upwards exceed the signed maximum and must still come back as
    // negative numbers.
    EXPECT_EQ(NumUtil::FromHex(c.text), c.value);
  }
}

TEST(ColorUtilsTest, RangeSamplerDrawsOnceInsideItsRange) {
  TestRuntime t;
  Engine::Random::InitState(7);
  const RandomRangeSampler sampler(2.0f, 3.0f);
  for (int i = 0; i < 50; ++i) {
    const float v = sampler.Sample();
    EXPECT_GE(v, 2.0f);
    EXPECT_LE(v, 3.0f);
  }
  Engine::Random::InitState(7);
  const float first = Engine::Random::Range(2.0f, 3.0f);
  // The same seed again puts the sampler at the state from which Range drew, so equal values show
  // that Sample is that plain draw over its stored ends.
  Engine::Random::InitState(7);
  EXPECT_EQ(sampler.Sample(), first);
}

}  // namespace
