/*
 * Checks the tick-based DateTime and TimeSpan against recorded answers, then their range limits
 * and the local clock. In the vector test the first field of a line picks the operation, and the
 * other two hold its input and the wanted result. The clock test swaps in a settable UTC source
 * and a fixed time zone, so the machine's own time and zone play no part.
 */
#include "util/DateTime.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <sstream>
#include <string>
#include <vector>

#include "support/ScopedTimeZone.h"
#include "support/client/VectorFile.h"
#include "util/core/CoreDateUtils.h"

namespace {

// Empty text gives an empty list; an item that does not start with a number makes stoll throw and
// fails the test.
std::vector<int64_t> Numbers(const std::string& csv) {
  std::vector<int64_t> out;
  std::stringstream in(csv);
  std::string item;
  while (std::getline(in, item, ',')) out.push_back(std::stoll(item));
  return out;
}
// Doubles and floats are stored as hex bit patterns, so the inputs and wanted results lose nothing
// in the file.
double D(const std::string& hex) { return std::bit_cast<double>(std::stoull(hex, nullptr, 16)); }
float F(const std::string& hex) { return std::bit_cast<float>(static_cast<uint32_t>(std::stoul(hex, nullptr, 16))); }

TEST(DateTimeTest, MatchesRuntimeVectors) {
  int checked = 0;
  for (const auto& v : TestSupport::ReadVectorFile("invariant_vectors.txt")) {
    const std::string& kind = v.fields[0];
    const std::string& in = v.fields[1];
    const std::string& want = v.fields[2];
    SCOPED_TRACE(kind + " " + in + " (line " + std::to_string(v.lineNumber) + ")");
    if (kind == "date") {
      const auto a = Numbers(in);
      const DateTime d(static_cast<int32_t>(a[0]), static_cast<int32_t>(a[1]), static_cast<int32_t>(a[2]),
                       static_cast<int32_t>(a[3]), static_cast<int32_t>(a[4]), static_cast<int32_t>(a[5]));
      // The wanted numbers are the ticks, the day of the week and the day of the year, in that
      // order.
      const auto w = Numbers(want);
      EXPECT_EQ(d.Ticks(), w[0]);
      EXPECT_EQ(static_cast<int>(d.DayOfWeek()), w[1]);
      EXPECT_EQ(d.DayOfYear(), w[2]);
    } else if (kind == "ticks") {
      const DateTime d(std::stoll(in));
      const auto w = Numbers(want);
      const std::vector<int64_t> got = {d.Year(), d.Month(), d.Day(), d.Hour(), d.Minute(), d.Second(),
                                        d.Millisecond(), static_cast<int>(d.DayOfWeek()), d.DayOfYear()};
      EXPECT_EQ(got, w);
    } else if (kind == "unixms") {
      // The input is a count of ticks after the Unix epoch, so it can fall between two of the
      // units ToUnixTimestamp returns.
      const DateTime d(CoreDateUtils::UnixTimestampEpoch().Ticks() + std::stoll(in));
      EXPECT_EQ(CoreDateUtils::ToUnixTimestamp(d), std::stoll(want));
    } else if (kind == "fromhours") {
      EXPECT_EQ(TimeSpan::FromHours(F(in)).Ticks(), std::stoll(want));
    } else if (kind == "addseconds") {
      EXPECT_EQ(DateTime(2024, 1, 1).AddSeconds(D(in)).Ticks(), std::stoll(want));
    } else if (kind == "span") {
      const TimeSpan s(std::stoll(in));
      std::stringstream w(want);
      std::string item;
      std::vector<std::string> f;
      while (std::getline(w, item, ',')) f.push_back(item);
      // Five decimal whole parts come first, then four totals as hex doubles; the check keeps the
      // indexing below in bounds.
      ASSERT_EQ(f.size(), 9u);
      EXPECT_EQ(s.Days(), std::stoll(f[0]));
      EXPECT_EQ(s.Hours(), std::stoll(f[1]));
      EXPECT_EQ(s.Minutes(), std::stoll(f[2]));
      EXPECT_EQ(s.Seconds(), std::stoll(f[3]));
      EXPECT_EQ(s.Milliseconds(), std::stoll(f[4]));
      // Totals are compared with plain equality, so a result that is off in the last bit fails.
      EXPECT_EQ(s.TotalDays(), D(f[5]));
      EXPECT_EQ(s.TotalHours(), D(f[6]));
      EXPECT_EQ(s.TotalMinutes(), D(f[7]));
      EXPECT_EQ(s.TotalSeconds(), D(f[8]));
    } else {
      // Kinds not handled here are skipped before the count, so they cannot help to reach the
      // minimum below.
      continue;
    }
    ++checked;
  }
  EXPECT_GT(checked, 500);
}

TEST(DateTimeTest, RejectsDatesOutOfRange) {
  EXPECT_THROW(DateTime(-1), std::out_of_range);
  // MaxTicks is itself the last valid value, so one tick more is the nearest refusal at the top.
  EXPECT_THROW(DateTime(DateTime::MaxTicks + 1), std::out_of_range);
  EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
  EXPECT_THROW(DateTime(2024, 13, 1), std::out_of_range);
  // The default date has no full day before it, so stepping back leaves the range.
  EXPECT_THROW(DateTime().AddDays(-1), std::out_of_range);
  EXPECT_THROW(TimeSpan::FromHours(std::nan("")), std::invalid_argument);
}

// Local wall time follows the process's time zone, across a daylight-saving change.
class DateTimeLocalClockTest : public ::testing::Test {
 protected:
  // Without this, later tests would go on reading the frozen utcTicks.
  void TearDown() override { DateTime::SetUtcClockForTesting(nullptr); }
  // Static because Clock is handed over as a plain function, which has no fixture object to read
  // from.
  static inline int64_t utcTicks = 0;
  static int64_t Clock() { return utcTicks; }
  // POSIX zone text: one hour ahead of UTC, two in summer, from the last Sunday in March to the
  // last Sunday in October.
  TestSupport::ScopedTimeZone zone_{"CET-1CEST,M3.5.0,M10.5.0/3"};
};

TEST_F(DateTimeLocalClockTest, NowIsLocalWallTimeAcrossDaylightSaving) {
  DateTime::SetUtcClockForTesting(&DateTimeLocalClockTest::Clock);
  // 2024-03-31 01:00 UTC: clocks in CET jump from 02:00 to 03:00.
  const DateTime change(2024, 3, 31, 1, 0, 0, 0, DateTimeKind::Utc);
  // One millisecond before the change, 00:59:59.999 UTC plus one hour is 01:59:59.999; at 01:00
  // UTC the offset is two hours, so the local time is 03:00 and no 02:xx appears.
  struct Case {
    int64_t offsetTicks;
    DateTime local;
  } cases[] = {
      {-TimeSpan::TicksPerMillisecond, DateTime(2024, 3, 31, 1, 59, 59, 999)},
      {0, DateTime(2024, 3, 31, 3, 0, 0)},
      {TimeSpan::TicksPerHour, DateTime(2024, 3, 31, 4, 0, 0)},
      {-TimeSpan::TicksPerDay, DateTime(2024, 3, 30, 2, 0, 0)},
  };
  for (const auto& c : cases) {
    utcTicks = change.Ticks() + c.offsetTicks;
    const DateTime now = DateTime::Now();
    EXPECT_EQ(now.Ticks(), c.local.Ticks()) << c.offsetTicks;
    EXPECT_EQ(now.Kind(), DateTimeKind::Local);
  }
}

}  // namespace
