/*
 * Pins the date helpers of CoreDateUtils to known values: ticks, packed integer dates, half-open
 * ranges, weekday mapping and Unix timestamps. The fixture puts a settable clock behind the
 * helpers that ask for the current time and takes it away after each test, so one test's date
 * cannot leak into the next.
 */
#include "data/defs/CalendarDef.h"
#include "util/core/CoreDateUtils.h"

#include <gtest/gtest.h>

namespace {

using E = CalendarDef::EDate;

class CoreDateUtilsTest : public ::testing::Test {
 protected:
  // The installed clock captures this, so leaving it in place would let a later call read a
  // destroyed fixture.
  void TearDown() override { CoreDateUtils::SetWorldClock({}); }
  void SetNow(DateTime t) {
    now_ = t;
    CoreDateUtils::SetWorldClock([this] { return now_; });
  }
  DateTime now_;
};

TEST_F(CoreDateUtilsTest, WithoutWorldClockNowIsTheZeroDate) {
  EXPECT_EQ(CoreDateUtils::CurrentTimeTicks(), 0);
  // Year, month and day are packed as decimal digits: 1 * 10000 + 1 * 100 + 1 = 10101 for the
  // first day of year 1.
  EXPECT_EQ(CoreDateUtils::DateToInt(), 10101);
  EXPECT_FALSE(CoreDateUtils::IsNowInRange(DateTime(2024, 1, 1).Ticks(), DateTime(2025, 1, 1).Ticks()));
}

TEST_F(CoreDateUtilsTest, TicksOfAKnownDate) {
  EXPECT_EQ(DateTime(2024, 12, 31).Ticks(), 638712000000000000);
  SetNow(DateTime(2024, 3, 5, 8, 30, 0));
  EXPECT_EQ(CoreDateUtils::DateToInt(), 20240305);
  EXPECT_EQ(CoreDateUtils::GetDayOfMonth(CoreDateUtils::CurrentTimeTicks()), 5);
  // 2024 is a leap year, hence 366 and not 365.
  EXPECT_EQ(CoreDateUtils::GetDayOfYear(DateTime(2024, 12, 31).Ticks()), 366);
  EXPECT_THROW(CoreDateUtils::GetSpecificDay(-5), std::out_of_range);
}

TEST_F(CoreDateUtilsTest, RangesIncludeStartAndExcludeEnd) {
  SetNow(DateTime(2024, 6, 1));
  const int64_t now = CoreDateUtils::CurrentTimeTicks();
  // The range is one tick wide, the smallest that can still contain its own start.
  EXPECT_TRUE(CoreDateUtils::IsNowInRange(now, now + 1));
  EXPECT_FALSE(CoreDateUtils::IsNowInRange(now - 1, now));
  EXPECT_TRUE(CoreDateUtils::IsDateInRange(5, 5, 6));
  EXPECT_FALSE(CoreDateUtils::IsDateInRange(6, 5, 6));
}

TEST_F(CoreDateUtilsTest, WeekdaysOfCalendarDays) {
  const DateTime wednesday(2024, 1, 3);  // a Wednesday
  SetNow(wednesday);
  EXPECT_TRUE(CoreDateUtils::IsToday(E::WEDNESDAY));
  EXPECT_TRUE(CoreDateUtils::IsTomorrow(E::THURSDAY));
  // EVERYDAY names no single weekday, so it does not match, although its name suggests that it
  // would.
  EXPECT_FALSE(CoreDateUtils::IsToday(E::EVERYDAY));
  EXPECT_FALSE(CoreDateUtils::IsSameDay(wednesday, E::RANGE));
  EXPECT_FALSE(CoreDateUtils::IsSameDay(wednesday, E::SPECIFICDAY));
  EXPECT_TRUE(CoreDateUtils::IsSameDay(DateTime(2024, 1, 7), E::SUNDAY));

  // Values that are no weekday, even ones outside the enum such as 42 and -1, fall back to Sunday.
  // A Sunday result therefore does not prove that SUNDAY went in.
  struct {
    E in;
    DayOfWeek out;
  } map[] = {{E::MONDAY, DayOfWeek::Monday},     {E::SATURDAY, DayOfWeek::Saturday}, {E::SUNDAY, DayOfWeek::Sunday},
             {E::EVERYDAY, DayOfWeek::Sunday},   {E::RANGE, DayOfWeek::Sunday},      {static_cast<E>(42), DayOfWeek::Sunday},
             {static_cast<E>(-1), DayOfWeek::Sunday}};
  for (const auto& m : map) EXPECT_EQ(CoreDateUtils::EDateToDayOfWeek(m.in), m.out) << static_cast<int>(m.in);

  // Counted forward from Wednesday 3 January to Monday 8 January. The same weekday gives 0, not 7.
  EXPECT_EQ(CoreDateUtils::GetDaysUntilDayOfWeek(wednesday, DayOfWeek::Monday), 5);
  EXPECT_EQ(CoreDateUtils::GetDaysUntilDayOfWeek(wednesday, DayOfWeek::Wednesday), 0);
  // Tuesday 9 January is six days on, and the time of day is kept.
  const DateTime next = CoreDateUtils::GetNextDayOfWeek(DateTime(2024, 1, 3, 17, 45, 0), DayOfWeek::Tuesday);
  EXPECT_EQ(next.Ticks(), DateTime(2024, 1, 9, 17, 45, 0).Ticks());
}

TEST_F(CoreDateUtilsTest, UnixTimestamps) {
  // The last value is the first instant of year 1, the lower end of the date range; -1 checks that
  // times before 1970 survive the round trip.
  for (int64_t ms : {int64_t{0}, int64_t{1}, int64_t{-1}, int64_t{1735603200123}, int64_t{-62135596800000}}) {
    const DateTime d = CoreDateUtils::FromUnixTimestampUtc(ms);
    EXPECT_EQ(d.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(CoreDateUtils::ToUnixTimestamp(d), ms);
  }
  // The kind is not looked at: a local date converts by its ticks alone.
  EXPECT_EQ(CoreDateUtils::ToUnixTimestamp(DateTime(1970, 1, 2, 0, 0, 0, 0, DateTimeKind::Local)), 86400000);
  // A value far beyond the last date must throw and not wrap around.
  EXPECT_THROW(CoreDateUtils::FromUnixTimestampUtc(INT64_MAX), std::out_of_range);
}

}  // namespace
