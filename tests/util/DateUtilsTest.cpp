/*
 * Checks which localized text DateUtils picks for spans, months and remaining time, and how it
 * works out a gift's expiry. The fixture replaces the text lookups with functions that echo the id
 * and argument, so each result shows the choice made without real translations. The hooks and the
 * world clock are shared state, and both are cleared after each test.
 */
#include "util/core/DateUtils.h"

#include <gtest/gtest.h>

#include "util/core/CoreDateUtils.h"

namespace {

class DateUtilsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Texts show which def they came from: "<id>" or "<id>:<argument>".
    DateUtils::Env().getString = [](const std::string& id) { return "<" + id + ">"; };
    DateUtils::Env().format = [](const std::string& id, const std::string& a) { return "<" + id + ":" + a + ">"; };
  }
  void TearDown() override {
    // Also drops the getFloatWithDefID hook that the gift test installs, so other tests see no
    // configured lifetime.
    DateUtils::Env() = {};
    CoreDateUtils::SetWorldClock({});
  }
};

TimeSpan Span(int d, int h, int m, int s) { return TimeSpan(d, h, m, s); }

TEST_F(DateUtilsTest, LocalizedCounts) {
  // For 1 day 5 hours the hours part is 5, while the total is 24 + 5 = 29. Totals round down, so
  // minus half a day becomes -1 and takes the plural text. Unit names match in any case, and an
  // unknown unit gives an empty text.
  struct {
    TimeSpan span;
    const char* unit;
    bool total;
    const char* want;
  } cases[] = {
      {Span(1, 5, 0, 0), "hours", false, "<20334:5>"},
      {Span(1, 5, 0, 0), "hours", true, "<20334:29>"},
      {Span(1, 12, 0, 0), "Days", true, "<20335>"},  // 1.5 days floor to 1: the singular text
      {TimeSpan(-TimeSpan::TicksPerDay / 2), "days", true, "<20340:-1>"},
      {Span(0, 0, 1, 0), "minutes", false, "<20337>"},
      {Span(0, 0, 0, 42), "SECONDS", false, "<20333:42>"},
      {Span(3, 0, 0, 0), "weeks", false, ""},
      {TimeSpan(INT64_MAX), "seconds", true, "<20333:2147483647>"},  // beyond 32 bits: saturates
      {TimeSpan(INT64_MIN), "seconds", true, "<20333:-2147483648>"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DateUtils::GetLocalizedTimeString(c.span, c.unit, c.total), c.want) << c.unit;
}

TEST_F(DateUtilsTest, TimeLeftChoosesTheUnit) {
  // The unit text is nested inside the text 82368. Hours are used up to 47 h 59 min, with the
  // minutes dropped, and 48 hours become 2 days; a span of zero or less gives no text.
  struct {
    TimeSpan span;
    const char* want;
  } cases[] = {
      {Span(0, 0, 0, 59), "<82368:<20333:59>>"},
      {Span(0, 0, 1, 0), "<82368:<20337>>"},
      {Span(0, 47, 59, 0), "<82368:<20334:47>>"},
      {Span(0, 36, 0, 0), "<82368:<20334:36>>"},
      {Span(2, 0, 0, 0), "<82368:<20340:2>>"},
      {TimeSpan(0), ""},
      {TimeSpan(-5), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(DateUtils::GetTimeLeftString(c.span), c.want);
}

TEST_F(DateUtilsTest, MonthsTimeToDateAndGiftExpiry) {
  EXPECT_EQ(DateUtils::GetLocalizedCurrentMonth(), "<27537>");  // zero date: January
  EXPECT_EQ(DateUtils::GetLocalizedCurrentMonth(8), "<27541>");
  // A month outside 1 to 12 has no id, so the lookup receives an empty one.
  EXPECT_EQ(DateUtils::GetLocalizedCurrentMonth(13), "<>");
  const DateTime now(2024, 3, 5, 12, 0, 0);
  CoreDateUtils::SetWorldClock([now] { return now; });
  // The same call now follows the world clock, giving March instead of January.
  EXPECT_EQ(DateUtils::GetLocalizedCurrentMonth(), "<27532>");
  // Zero ticks stand for no date and give a zero span, not a large negative one.
  EXPECT_EQ(DateUtils::GetTimeToDate(0).Ticks(), 0);
  EXPECT_EQ(DateUtils::GetTimeToDate(DateTime(2024, 3, 6, 12, 0, 0).Ticks()).TotalHours(), 24.0);

  const int64_t created = 1709640000000;  // 2024-03-05 12:00 UTC
  // With no lifetime hook installed nothing is added, so the gift expires at its creation time.
  EXPECT_EQ(DateUtils::GetGiftExpirationDate(created).Ticks(), CoreDateUtils::FromUnixTimestampUtc(created).Ticks());
  // The lifetime is in hours: 72 hours are 3 days, which moves 5 March 12:00 to 8 March 12:00.
  DateUtils::Env().getFloatWithDefID = [](const std::string& id, float fallback) { return id == "77991" ? 72.0f : fallback; };
  const DateTime expiry = DateUtils::GetGiftExpirationDate(created);
  EXPECT_EQ(expiry.Ticks(), DateTime(2024, 3, 8, 12, 0, 0).Ticks());
  EXPECT_EQ(expiry.Kind(), DateTimeKind::Unspecified);
}

}  // namespace
