/*
 * Supplies the current time from a replaceable clock, along with weekday, range and Unix timestamp
 * arithmetic. Now is the single point where the clock is read, and the range, today, tomorrow and
 * DateToInt queries go through it, so they all follow whatever SetWorldClock last installed.
 */
#include "util/core/CoreDateUtils.h"

#include <cmath>
#include <string>

#include "util/InvariantNumber.h"

namespace {
// A function-local static is built on first use, so a clock can be installed even during static
// initialisation.
CoreDateUtils::WorldClock& Clock() {
  static CoreDateUtils::WorldClock clock;
  return clock;
}
}  // namespace

void CoreDateUtils::SetWorldClock(WorldClock clock) { Clock() = std::move(clock); }

// The test comes first because calling an empty std::function throws.
DateTime CoreDateUtils::Now() { return Clock() ? Clock()() : DateTime(); }

// Half-open range: the start tick counts as inside, the end tick does not.
bool CoreDateUtils::IsNowInRange(int64_t startTicks, int64_t endTicks) {
  const int64_t now = CurrentTimeTicks();
  return startTicks <= now && now < endTicks;
}

// Compares weekdays only, so dates weeks apart can match. Enum values outside the seven days never
// match, whereas EDateToDayOfWeek turns them into Sunday.
bool CoreDateUtils::IsSameDay(DateTime date, CalendarDefEDate day) {
  using E = CalendarDefEDate;
  switch (day) {
    case E::MONDAY: return date.DayOfWeek() == DayOfWeek::Monday;
    case E::TUESDAY: return date.DayOfWeek() == DayOfWeek::Tuesday;
    case E::WEDNESDAY: return date.DayOfWeek() == DayOfWeek::Wednesday;
    case E::THURSDAY: return date.DayOfWeek() == DayOfWeek::Thursday;
    case E::FRIDAY: return date.DayOfWeek() == DayOfWeek::Friday;
    case E::SATURDAY: return date.DayOfWeek() == DayOfWeek::Saturday;
    case E::SUNDAY: return date.DayOfWeek() == DayOfWeek::Sunday;
    default: return false;
  }
}

bool CoreDateUtils::IsToday(CalendarDefEDate day) { return IsSameDay(Now(), day); }

bool CoreDateUtils::IsTomorrow(CalendarDefEDate day) { return IsSameDay(Now().AddDays(1), day); }

DayOfWeek CoreDateUtils::EDateToDayOfWeek(CalendarDefEDate day) {
  const int32_t v = static_cast<int32_t>(day);
  // MONDAY 0 .. SATURDAY 5 map to Monday 1 .. Saturday 6; everything else is Sunday.
  return v >= 0 && v <= 5 ? static_cast<DayOfWeek>(v + 1) : DayOfWeek::Sunday;
}

int32_t CoreDateUtils::GetDaysUntilDayOfWeek(DateTime date, DayOfWeek day) {
  // Adding 7 keeps the remainder from going negative: Friday 5 to Monday 1 gives (1 - 5 + 7) % 7 =
  // 3. The same weekday gives 0, so GetNextDayOfWeek can return the date it was given.
  return (static_cast<int32_t>(day) - static_cast<int32_t>(date.DayOfWeek()) + 7) % 7;
}

DateTime CoreDateUtils::GetNextDayOfWeek(DateTime date, DayOfWeek day) {
  return date.AddDays(GetDaysUntilDayOfWeek(date, day));
}

int32_t CoreDateUtils::DateToInt() {
  const DateTime now = Now();
  // D2 pads month and day to two digits, keeping the digits aligned: 7 March 2024 becomes
  // 20240307.
  const std::string text = Invariant::ToString(now.Year()) + Invariant::ToString(now.Month(), "D2") +
                           Invariant::ToString(now.Day(), "D2");
  int32_t value;
  return Invariant::TryParseInt32(text, value) ? value : -1;
}

DateTime CoreDateUtils::FromUnixTimestampUtc(int64_t milliseconds) {
  return UnixTimestampEpoch().AddMilliseconds(static_cast<double>(milliseconds));
}

int64_t CoreDateUtils::ToUnixTimestamp(DateTime date) {
  const double ms = (date - UnixTimestampEpoch()).TotalMilliseconds();
  return static_cast<int64_t>(std::nearbyint(ms));  // default rounding mode: halves to even
}
