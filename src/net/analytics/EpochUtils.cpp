/*
 * Converts between Unix time and dates and formats times and spans as text. The conversions count
 * ticks from one shared UTC epoch; the calendar texts and parts go through LocalAt and so depend
 * on the device's time zone.
 */
#include "net/analytics/EpochUtils.h"

#include <cmath>

#include "util/InvariantNumber.h"

namespace {

const DateTime& Epoch() {
  static const DateTime epoch(1970, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc);
  return epoch;
}

DateTime LocalAt(int64_t seconds) {
  return DateTime::LocalFromUtc(Epoch().AddTicks(seconds * TimeSpan::TicksPerSecond));
}

std::string D2(int64_t value) { return Invariant::ToString(value, "D2"); }

}  // namespace

double EpochUtils::getNowUTCSeconds() {
  const double seconds = static_cast<double>((DateTime::UtcNow() - Epoch()).Ticks()) / TimeSpan::TicksPerSecond;
  // Rounds to the nearest second, whereas getSeconds rounds down, so the two can differ by one for
  // the same moment.
  return std::nearbyint(seconds);
}

std::string EpochUtils::getNowUTCSecondsString() { return Invariant::ToString(getNowUTCSecondsLong()); }

int64_t EpochUtils::getSeconds(const DateTime& date) {
  const int64_t ticks = (date - Epoch()).Ticks();
  const int64_t seconds = ticks / TimeSpan::TicksPerSecond;
  // Integer division cuts towards zero, so times before 1970 with a part second need one less: 1.5
  // seconds before the epoch gives -1 from the division and -2 here.
  return ticks < 0 && ticks % TimeSpan::TicksPerSecond != 0 ? seconds - 1 : seconds;
}

// Whole days are left out: 90000 seconds, or 25 hours, reads "01h:00m:00s:".
std::string EpochUtils::secondsToString(int64_t seconds) {
  const TimeSpan span(seconds * TimeSpan::TicksPerSecond);
  return D2(span.Hours()) + "h:" + D2(span.Minutes()) + "m:" + D2(span.Seconds()) + "s:";
}

std::string EpochUtils::secondsToDateString(int64_t seconds) {
  const DateTime local = LocalAt(seconds);
  return zeroBased(local.Month()) + "/" + zeroBased(local.Day()) + "/" +
         twoDigitYear(Invariant::ToString(local.Year())) + " " + zeroBased(local.Hour()) + ":" +
         zeroBased(local.Minute()) + ":" + zeroBased(local.Second());
}

int32_t EpochUtils::secondsToMonth(int64_t seconds) { return LocalAt(seconds).Month(); }
int32_t EpochUtils::secondsToDay(int64_t seconds) { return LocalAt(seconds).Day(); }

std::string EpochUtils::zeroBased(int32_t number) {
  return (number <= 9 ? "0" : "") + Invariant::ToString(number);
}

// Drops the first two characters, so "2024" gives "24"; a text of two or fewer gives an empty one.
std::string EpochUtils::twoDigitYear(const std::string& year) { return year.size() > 2 ? year.substr(2) : ""; }

// Starts at the largest unit that is not zero and leaves out the finer ones: 90061 seconds gives
// "1d 1h 1m", 3600 gives "1h 0m", 75 gives "1m 15s" and 0 gives "0s".
std::string EpochUtils::SpanText(int64_t seconds) {
  const TimeSpan span(seconds * TimeSpan::TicksPerSecond);
  const int64_t days = span.Days();
  if (days >= 1)
    return Invariant::ToString(days) + "d " + Invariant::ToString(span.Hours()) + "h " +
           Invariant::ToString(span.Minutes()) + "m";
  if (span.Hours() > 0) return Invariant::ToString(span.Hours()) + "h " + Invariant::ToString(span.Minutes()) + "m";
  if (span.Minutes() > 0)
    return Invariant::ToString(span.Minutes()) + "m " + Invariant::ToString(span.Seconds()) + "s";
  return Invariant::ToString(span.Seconds()) + "s";
}

DateTime EpochUtils::UnixTimeStampToDateTimeSeconds(double seconds) { return Epoch().AddSeconds(seconds); }

DateTime EpochUtils::UnixTimeStampToDateTime(int64_t milliseconds) {
  // Whole ticks keep the milliseconds exact, with no floating-point step.
  return Epoch().AddTicks(milliseconds * TimeSpan::TicksPerMillisecond);
}
