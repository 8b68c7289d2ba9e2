/*
 * Checks number and date texts per culture, first against a file of recorded answers and then
 * against texts written out here. Each vector line names a kind, a culture, a value and a format,
 * and FormatVectorValue turns it into one string to compare. The CurrentCulture tests change a
 * culture shared by the whole process, so their fixture puts English back after each one. The last
 * test holds the Try forms and the throwing forms to the same refusals.
 */
#include "util/CultureFormat.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>

#include "support/client/VectorFile.h"
#include "engine/Log.h"
#include "util/CultureData.h"
#include "util/CurrentCulture.h"
#include "util/DateTime.h"
#include "util/InvariantNumber.h"

namespace {

// The text of one vector line; "!" when the format is refused.
std::string FormatVectorValue(const std::string& kind, const CultureData& culture, const std::string& value,
                              const std::string& format) {
  // Stays false unless a branch succeeds, so a refusal in any of the branches ends as "!".
  std::string out;
  bool ok = false;
  if (kind == "d") {
    // The value is the hex bit pattern of the double, so reading it rounds nothing:
    // 3FF8000000000000 is exactly 1.5.
    const double v = std::bit_cast<double>(static_cast<uint64_t>(std::stoull(value, nullptr, 16)));
    ok = CultureFormat::TryNumber(v, format, culture, out);
  } else if (kind == "f") {
    const float v = std::bit_cast<float>(static_cast<uint32_t>(std::stoul(value, nullptr, 16)));
    // Floats go through the throwing form, so a refusal arrives as a FormatError and is swallowed
    // to leave ok false; other exceptions still fail the test.
    try {
      out = CultureFormat::Number(v, format, culture);
      ok = true;
    } catch (const Invariant::FormatError&) {
    }
  } else if (kind == "i") {
    ok = CultureFormat::TryNumber(static_cast<int64_t>(std::stoll(value)), format, culture, out);
  } else {
    // Any kind other than d, f and i lands here, with the value read as decimal ticks.
    ok = CultureFormat::TryDate(DateTime(std::stoll(value)), format, culture, out);
  }
  return ok ? out : "!";
}

// The runtime's own texts (tests/vectors/CultureFormatVectors.cs).
TEST(CultureFormatTest, MatchesTheRuntimeVectors) {
  size_t checked = 0;
  for (const auto& v : TestSupport::ReadVectorFile("culture_format_vectors.txt")) {
    // Stops the whole test on a short line, because fields 0 to 3 are read below without another
    // check.
    ASSERT_GE(v.fields.size(), 4u) << "line " << v.lineNumber;
    const CultureData* culture = CultureData::ForName(v.fields[1]);
    ASSERT_NE(culture, nullptr) << v.fields[1];
    // A line with only four fields expects an empty text, which is not the same as "!" for a
    // refused format.
    const std::string expected = v.fields.size() > 4 ? v.fields[4] : "";
    EXPECT_EQ(FormatVectorValue(v.fields[0], *culture, v.fields[2], v.fields[3]), expected)
        << "line " << v.lineNumber << ": " << v.fields[0] << " " << v.fields[1] << " " << v.fields[2] << " \""
        << v.fields[3] << "\"";
    ++checked;
  }
  // An empty file would run the loop zero times and pass, so at least one line must have been
  // compared.
  EXPECT_GT(checked, 0u);
}

}  // namespace

namespace {

class CurrentCultureTest : public ::testing::Test {
 protected:
  // The culture outlives the test, and tests that name no culture would otherwise format in the
  // last language set.
  void TearDown() override { CurrentCulture::Set(Engine::SystemLanguage::English); }
};

TEST_F(CurrentCultureTest, FormatsTheGameTextsOfEachLanguage) {
  struct Case {
    Engine::SystemLanguage language;
    const char* n2;      // 1234567.891 "N2"
    const char* fixed;   // 0.125 "0.00"
    const char* hour;    // 13:05 "h tt"
    const char* monthDay;  // 3 March "MMM d"
  };
  // 0.125 is exact in binary, so "0.00" meets a true tie, and 0.13 shows it rounding away from
  // zero. The French and Russian groups are parted by no-break spaces, not plain ones.
  const Case cases[] = {
      {Engine::SystemLanguage::English, "1,234,567.89", "0.13", "1 PM", "Mar 3"},
      {Engine::SystemLanguage::French, "1\u00A0234\u00A0567,89", "0,13", "1 PM", "mars 3"},
      {Engine::SystemLanguage::German, "1.234.567,89", "0,13", "1 nachm.", "M\u00E4r 3"},
      {Engine::SystemLanguage::Russian, "1\u00A0234\u00A0567,89", "0,13", "1 \u041F\u041F", "\u043C\u0430\u0440\u0442 3"},
  };
  const DateTime when(2026, 3, 3, 13, 5, 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(Engine::ToString(c.language));
    CurrentCulture::Set(c.language);
    EXPECT_EQ(CultureFormat::Number(1234567.891, "N2"), c.n2);
    EXPECT_EQ(CultureFormat::Number(0.125, "0.00"), c.fixed);
    EXPECT_EQ(CultureFormat::Date(when, "h tt"), c.hour);
    EXPECT_EQ(CultureFormat::Date(when, "MMM d"), c.monthDay);
    // Invariant texts never follow the culture.
    EXPECT_EQ(Invariant::ToString(1234567.891, "N2"), "1,234,567.89");
    EXPECT_EQ(Invariant::ToString(0.125), "0.125");
  }
}

TEST_F(CurrentCultureTest, AnUnknownLanguageFallsBackToEnglishWithOneLine) {
  Engine::RecordingLogSink log;
  Engine::Debug::AddSink(&log);
  Engine::Debug::SetDefaultSinkEnabled(false);
  // German comes first so that the fallback shows: a culture left in place would write 1.234,5
  // instead of 1,234.5.
  CurrentCulture::Set(Engine::SystemLanguage::German);
  CurrentCulture::Set(Engine::SystemLanguage::Korean);
  const std::string text = CultureFormat::Number(1234.5, "N1");
  EXPECT_FALSE(CurrentCulture::SetByName("xx-YY"));
  EXPECT_TRUE(CurrentCulture::SetByName("es-MX"));
  const std::string mexican = CultureFormat::Number(1234.5, "N1");
  // The sink is a local, so it is removed before the function returns, and the default sink is
  // back on before the checks can fail.
  Engine::Debug::SetDefaultSinkEnabled(true);
  Engine::Debug::RemoveSink(&log);
  EXPECT_EQ(text, "1,234.5");
  EXPECT_EQ(mexican, "1,234.5");
  EXPECT_EQ(log.Count("no culture for the language Korean"), 1u);
  EXPECT_EQ(log.Count("no culture named \"xx-YY\""), 1u);
}

// The start-up settings keep the culture's groups but write a decimal point; a later switch
// starts from the culture's own data again.
TEST_F(CurrentCultureTest, UseDecimalPointChangesOnlyTheDecimalSeparatorAndPerMille) {
  CurrentCulture::Set(Engine::SystemLanguage::French);
  CurrentCulture::UseDecimalPoint();
  EXPECT_EQ(CultureFormat::Number(1234567.891, "N2"), "1\u00A0234\u00A0567.89");
  // 0.5 times 1000 gives 500, and the per-mille sign after it comes out as a comma, the second
  // symbol that UseDecimalPoint changes.
  EXPECT_EQ(CultureFormat::Number(0.5, "0\u2030"), "500,");
  EXPECT_EQ(CurrentCulture::decimalSeparator(), ".");
  CurrentCulture::Set(Engine::SystemLanguage::German);
  EXPECT_EQ(CultureFormat::Number(0.125, "0.00"), "0,13");
}

TEST(CultureFormatTest, RefusedFormatsAgreeBetweenTryAndThrowingForms) {
  const CultureData& english = CultureData::English();
  struct Case {
    const char* format;
    bool date;
  };
  // X is refused because the value is 1.5 and hexadecimal is for integers; eight f's ask for one
  // fractional digit more than the seven .NET date formats allow.
  const Case cases[] = {{"Z", false}, {"X", false}, {"'unclosed", true}, {"%%", true}, {"\\", true},
                        {"q", true},  {"ffffffff", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    // The starting text proves that a refused Try call empties the output rather than leaving it
    // as it was.
    std::string out = "untouched";
    if (c.date) {
      EXPECT_FALSE(CultureFormat::TryDate(DateTime(2026, 3, 3), c.format, english, out));
      EXPECT_THROW(CultureFormat::Date(DateTime(2026, 3, 3), c.format, english), Invariant::FormatError);
    } else {
      EXPECT_FALSE(CultureFormat::TryNumber(1.5, c.format, english, out));
      EXPECT_THROW(CultureFormat::Number(1.5, c.format, english), Invariant::FormatError);
    }
    EXPECT_EQ(out, "");
  }
  // An unclosed quote in a number pattern runs to the end, as the runtime writes it.
  EXPECT_EQ(CultureFormat::Number(7.0, "0'tail", english), "7tail");
}

}  // namespace
