/*
 * Turns tick counts into calendar fields and back, and does the range-checked arithmetic of spans
 * and dates. The calendar constructor makes a day number and multiplies it by TicksPerDay;
 * DatePart undoes that for Year, Month, Day and DayOfYear. The fractional Add methods round to
 * whole milliseconds and end in AddTicks, which keeps the result within 0 to MaxTicks. The time of
 * day comes from gClock or the system clock through UtcNow, and Now passes it on to LocalFromUtc.
 */
#include "util/DateTime.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <stdexcept>

namespace {

constexpr int64_t kDaysPer400Years = 146097;
constexpr int64_t kDaysPer100Years = 36524;
constexpr int64_t kDaysPer4Years = 1461;
// Day number of 1970-01-01 counted from 0001-01-01: 1969 * 365 + 492 - 19 + 4 = 719162, where the
// last three terms count the leap days.
constexpr int64_t kDaysTo1970 = 719162;
constexpr int64_t kMaxMillis = 315537897600000;  // days to 10000-01-01 in milliseconds
constexpr int32_t kDaysToMonth365[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr int32_t kDaysToMonth366[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};

bool IsLeap(int32_t y) { return y % 4 == 0 && (y % 100 != 0 || y % 400 == 0); }

enum class Part { Year, DayOfYear, Month, Day };

// Peels whole 400-, 100-, 4- and 1-year cycles off the day number; what is left is the zero-based
// day of the year. The ticks must not be negative.
int32_t DatePart(int64_t ticks, Part part) {
  int64_t n = ticks / TimeSpan::TicksPerDay;
  const int64_t y400 = n / kDaysPer400Years;
  n -= y400 * kDaysPer400Years;
  int64_t y100 = n / kDaysPer100Years;
  // The last day of a 400-year cycle, 146096, is exactly 4 * 36524, though it still belongs to the
  // fourth century; y1 needs the same cap on the last day of a leap year.
  if (y100 == 4) y100 = 3;
  n -= y100 * kDaysPer100Years;
  const int64_t y4 = n / kDaysPer4Years;
  n -= y4 * kDaysPer4Years;
  int64_t y1 = n / 365;
  if (y1 == 4) y1 = 3;
  if (part == Part::Year) return static_cast<int32_t>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
  n -= y1 * 365;
  if (part == Part::DayOfYear) return static_cast<int32_t>(n + 1);
  // The fourth year of a group is a leap year, except in the last group of a century (y4 == 24),
  // where it is one only in the fourth century: 400 is, 100 is not.
  const bool leap = y1 == 3 && (y4 != 24 || y100 == 3);
  const int32_t* days = leap ? kDaysToMonth366 : kDaysToMonth365;
  // No month has 32 days, so n / 32 never overshoots and the loop only steps forward: day 59 of a
  // common year starts at m = 2, and 59 >= 59 moves it to 3, March 1.
  int32_t m = static_cast<int32_t>(n >> 5) + 1;
  while (n >= days[m]) ++m;
  if (part == Part::Month) return m;
  return static_cast<int32_t>(n - days[m - 1] + 1);
}

int64_t MillisRounded(double value, int64_t scale) {
  if (std::isnan(value)) throw std::out_of_range("value is not a number");
  const double millis = value * static_cast<double>(scale) + (value >= 0 ? 0.5 : -0.5);
  // Checked before the cast, since converting an out-of-range double to an integer is undefined;
  // infinities fail here too. The bound also keeps the later multiplication into ticks within 64
  // bits.
  if (!(millis > -static_cast<double>(kMaxMillis) && millis < static_cast<double>(kMaxMillis)))
    throw std::out_of_range("value is out of the range of dates");
  return static_cast<int64_t>(millis);
}

int64_t SystemUtcTicks() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const int64_t ticks100ns = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() / 100;
  return kDaysTo1970 * TimeSpan::TicksPerDay + ticks100ns;
}

DateTime::UtcClock gClock = nullptr;

}  // namespace

TimeSpan::TimeSpan(int32_t days, int32_t hours, int32_t minutes, int32_t seconds, int32_t milliseconds) {
  const int64_t total = (static_cast<int64_t>(days) * 3600 * 24 + static_cast<int64_t>(hours) * 3600 +
                         static_cast<int64_t>(minutes) * 60 + seconds) * 1000 + milliseconds;
  // The limits are divided before the total is multiplied, so the test itself cannot overflow:
  // 10675199 days pass, 10675200 do not.
  if (total > INT64_MAX / TicksPerMillisecond || total < INT64_MIN / TicksPerMillisecond)
    throw std::out_of_range("TimeSpan overflowed because the duration is too long.");
  ticks_ = total * TicksPerMillisecond;
}

// Adds half a millisecond away from zero and truncates, so 2.5 ms becomes 3 and -2.5 becomes -3.
// NaN raises std::invalid_argument and a too long span std::overflow_error, where MillisRounded
// raises std::out_of_range for both.
static TimeSpan Interval(double value, int64_t scale) {
  if (std::isnan(value)) throw std::invalid_argument("TimeSpan does not accept floating point Not-a-Number values.");
  const double millis = value * static_cast<double>(scale) + (value >= 0 ? 0.5 : -0.5);
  if (millis > static_cast<double>(INT64_MAX / TimeSpan::TicksPerMillisecond) ||
      millis < static_cast<double>(INT64_MIN / TimeSpan::TicksPerMillisecond))
    throw std::overflow_error("TimeSpan overflowed because the duration is too long.");
  return TimeSpan(static_cast<int64_t>(millis) * TimeSpan::TicksPerMillisecond);
}

TimeSpan TimeSpan::FromDays(double value) { return Interval(value, 86'400'000); }
TimeSpan TimeSpan::FromHours(double value) { return Interval(value, 3'600'000); }
TimeSpan TimeSpan::FromMinutes(double value) { return Interval(value, 60'000); }
TimeSpan TimeSpan::FromSeconds(double value) { return Interval(value, 1'000); }
TimeSpan TimeSpan::FromMilliseconds(double value) { return Interval(value, 1); }

double TimeSpan::TotalDays() const { return static_cast<double>(ticks_) * (1.0 / TicksPerDay); }
double TimeSpan::TotalHours() const { return static_cast<double>(ticks_) * (1.0 / TicksPerHour); }
double TimeSpan::TotalMinutes() const { return static_cast<double>(ticks_) * (1.0 / TicksPerMinute); }
double TimeSpan::TotalSeconds() const { return static_cast<double>(ticks_) * (1.0 / TicksPerSecond); }
double TimeSpan::TotalMilliseconds() const {
  const double t = static_cast<double>(ticks_) * (1.0 / TicksPerMillisecond);
  constexpr double kMax = static_cast<double>(INT64_MAX / TicksPerMillisecond);
  constexpr double kMin = static_cast<double>(INT64_MIN / TicksPerMillisecond);
  return t > kMax ? kMax : t < kMin ? kMin : t;
}

TimeSpan TimeSpan::operator-() const {
  if (ticks_ == INT64_MIN) throw std::overflow_error("Negating the minimum value of a twos complement number is invalid.");
  return TimeSpan(-ticks_);
}

TimeSpan TimeSpan::operator+(TimeSpan o) const {
  int64_t r;
  if (__builtin_add_overflow(ticks_, o.ticks_, &r)) throw std::overflow_error("TimeSpan overflowed because the duration is too long.");
  return TimeSpan(r);
}
TimeSpan TimeSpan::operator-(TimeSpan o) const {
  int64_t r;
  if (__builtin_sub_overflow(ticks_, o.ticks_, &r)) throw std::overflow_error("TimeSpan overflowed because the duration is too long.");
  return TimeSpan(r);
}

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {
  if (ticks < 0 || ticks > MaxTicks) throw std::out_of_range("Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.");
}

DateTime::DateTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second,
                   int32_t millisecond, DateTimeKind kind)
    : kind_(kind) {
  if (year < 1 || year > 9999 || month < 1 || month > 12) throw std::out_of_range("Year, Month, and Day parameters describe an un-representable DateTime.");
  const int32_t* days = IsLeap(year) ? kDaysToMonth366 : kDaysToMonth365;
  if (day < 1 || day > days[month] - days[month - 1]) throw std::out_of_range("Year, Month, and Day parameters describe an un-representable DateTime.");
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) throw std::out_of_range("Hour, Minute, and Second parameters describe an un-representable DateTime.");
  if (millisecond < 0 || millisecond > 999) throw std::out_of_range("Millisecond must be between 0 and 999.");
  const int64_t y = year - 1;
  const int64_t n = y * 365 + y / 4 - y / 100 + y / 400 + days[month - 1] + day - 1;
  ticks_ = n * TimeSpan::TicksPerDay + (static_cast<int64_t>(hour) * 3600 + minute * 60 + second) * TimeSpan::TicksPerSecond +
           static_cast<int64_t>(millisecond) * TimeSpan::TicksPerMillisecond;
}

void DateTime::SetUtcClockForTesting(UtcClock clock) { gClock = clock; }

DateTime DateTime::UtcNow() { return DateTime(gClock ? gClock() : SystemUtcTicks(), DateTimeKind::Utc); }

// Goes through UtcNow, so a replaced clock moves local time as well.
DateTime DateTime::Now() { return LocalFromUtc(UtcNow()); }

DateTime DateTime::LocalFromUtc(DateTime utc) {
  const int64_t sinceEpoch = utc.ticks_ - kDaysTo1970 * TimeSpan::TicksPerDay;
  int64_t seconds = sinceEpoch / TimeSpan::TicksPerSecond;
  // Division truncates toward zero, so an instant before 1970 needs the floor: one tick before the
  // epoch is in second -1, not 0.
  if (sinceEpoch % TimeSpan::TicksPerSecond < 0) --seconds;
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm local{};
  int64_t offset = 0;
  // When the conversion fails the offset stays 0 and the result is UTC time marked Local.
  if (localtime_r(&t, &local) != nullptr) offset = local.tm_gmtoff;
  int64_t ticks = utc.ticks_ + offset * TimeSpan::TicksPerSecond;
  // The offset can push a time near either end out of range, which the constructor would refuse,
  // so it is clamped.
  if (ticks < 0) ticks = 0;
  if (ticks > MaxTicks) ticks = MaxTicks;
  return DateTime(ticks, DateTimeKind::Local);
}

int32_t DateTime::Year() const { return DatePart(ticks_, Part::Year); }
int32_t DateTime::Month() const { return DatePart(ticks_, Part::Month); }
int32_t DateTime::Day() const { return DatePart(ticks_, Part::Day); }
int32_t DateTime::DayOfYear() const { return DatePart(ticks_, Part::DayOfYear); }

DateTime DateTime::AddTicks(int64_t ticks) const {
  // ticks_ lies between 0 and MaxTicks, so neither side of the test can overflow, whereas adding
  // first could.
  if (ticks > MaxTicks - ticks_ || ticks < -ticks_) throw std::out_of_range("The added or subtracted value results in an un-representable DateTime.");
  return DateTime(ticks_ + ticks, kind_);
}

DateTime DateTime::operator-(TimeSpan span) const {
  if (span.Ticks() == INT64_MIN) throw std::out_of_range("The added or subtracted value results in an un-representable DateTime.");
  return AddTicks(-span.Ticks());
}

// Rounding comes before the addition, so AddSeconds(0.0001), a tenth of a millisecond, changes
// nothing; ticks below a millisecond already in the date are kept.
DateTime DateTime::AddScaled(double value, int64_t millisPerUnit) const {
  return AddTicks(MillisRounded(value, millisPerUnit) * TimeSpan::TicksPerMillisecond);
}
DateTime DateTime::AddDays(double value) const { return AddScaled(value, 86'400'000); }
DateTime DateTime::AddHours(double value) const { return AddScaled(value, 3'600'000); }
DateTime DateTime::AddMinutes(double value) const { return AddScaled(value, 60'000); }
DateTime DateTime::AddSeconds(double value) const { return AddScaled(value, 1'000); }
DateTime DateTime::AddMilliseconds(double value) const { return AddScaled(value, 1); }
