#pragma once
// Unix-epoch time functions (epoch 1970-01-01 00:00:00 UTC). Roundings of "now" go half to even;
// the date texts use local time.
#include <cstdint>
#include <string>

#include "util/DateTime.h"

class EpochUtils {
 public:
  static double getNowUTCSeconds();
  static int64_t getNowUTCSecondsLong() { return static_cast<int64_t>(getNowUTCSeconds()); }
  static std::string getNowUTCSecondsString();
  // Whole seconds (rounded down) from the epoch to the date-time taken as UTC.
  static int64_t getSeconds(const DateTime& date);
  // "{0:D2}h:{1:D2}m:{2:D2}s:" with the span's hours, minutes and seconds parts.
  static std::string secondsToString(int64_t seconds);
  // Local "MM/DD/YY hh:mm:ss".
  static std::string secondsToDateString(int64_t seconds);
  static int32_t secondsToMonth(int64_t seconds);
  static int32_t secondsToDay(int64_t seconds);
  static std::string zeroBased(int32_t number);
  static std::string twoDigitYear(const std::string& year);
  // "1d 2h 0m", "2h 5m", "1m 30s" or "45s".
  static std::string SpanText(int64_t seconds);
  static DateTime UnixTimeStampToDateTimeSeconds(double seconds);
  static DateTime UnixTimeStampToDateTime(int64_t milliseconds);
};
