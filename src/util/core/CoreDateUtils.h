#pragma once
// The game's clock and date arithmetic. Now is the server's world time as the network manager
// keeps it (the device's local wall time plus the server offset), or the zero date while no
// network manager exists. Dates are ticks of 100 ns since 0001-01-01; Unix timestamps are
// milliseconds since 1970-01-01 UTC.
#include <cstdint>
#include <functional>
#include <optional>

#include "data/defs/CalendarDefEDate.h"
#include "util/DateTime.h"

class CoreDateUtils {
 public:
  // The network manager registers its world clock while it exists and clears it (empty
  // function) when it goes.
  using WorldClock = std::function<DateTime()>;
  static void SetWorldClock(WorldClock clock);

  static DateTime Now();
  static int64_t CurrentTimeTicks() { return Now().Ticks(); }
  static bool IsNowInRange(int64_t startTicks, int64_t endTicks);
  static bool IsDateInRange(int64_t dateTicks, int64_t startTicks, int64_t endTicks) {
    return startTicks <= dateTicks && dateTicks < endTicks;
  }

  static bool IsSameDay(DateTime date, CalendarDefEDate day);
  static bool IsToday(CalendarDefEDate day);
  static bool IsTomorrow(CalendarDefEDate day);
  static ::DayOfWeek EDateToDayOfWeek(CalendarDefEDate day);
  static int32_t GetDaysUntilDayOfWeek(DateTime date, ::DayOfWeek day);
  static DateTime GetNextDayOfWeek(DateTime date, ::DayOfWeek day);

  // Raise std::out_of_range for ticks outside the range of dates.
  static int32_t GetDayOfMonth(int64_t ticks) { return DateTime(ticks).Day(); }
  static int32_t GetDayOfYear(int64_t ticks) { return DateTime(ticks).DayOfYear(); }
  static DateTime GetSpecificDay(int64_t ticks) { return DateTime(ticks); }
  static std::optional<DateTime> GetDebugDateTime() { return std::nullopt; }

  // Now's date as yyyymmdd; -1 when the text does not parse.
  static int32_t DateToInt();

  static DateTime UnixTimestampEpoch() { return DateTime(1970, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc); }
  static DateTime FromUnixTimestampUtc(int64_t milliseconds);
  // Milliseconds from the epoch, from the tick counts alone (the kind is not looked at),
  // rounded half to even.
  static int64_t ToUnixTimestamp(DateTime date);
};
