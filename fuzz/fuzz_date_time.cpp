// Dates and time spans built from outside numbers (tick counts, Unix timestamps, durations in
// server data, lifetimes in settings) and the texts made of them. Input: a sequence of
// operations, each a selector byte and its operands, run on one date and one span; the world
// clock reads the date. Out-of-range values must raise the documented exceptions, never
// overflow; the parts of a valid date must rebuild it.
#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "FuzzInput.h"
#include "util/DateTime.h"
#include "util/core/CoreDateUtils.h"
#include "util/core/DateUtils.h"

namespace {

// Splits a date into its calendar and clock parts and builds it again from them, so a wrong carry
// in any part shows up as a different tick count.
void CheckParts(DateTime d) {
  FUZZ_CHECK(d.Ticks() >= 0 && d.Ticks() <= DateTime::MaxTicks);
  const DateTime rebuilt(d.Year(), d.Month(), d.Day(), d.Hour(), d.Minute(), d.Second(), d.Millisecond());
  // The parts stop at milliseconds, so the ticks below one are dropped before comparing: at 10,000
  // ticks to a millisecond, 12,345,678 ticks must rebuild to 12,340,000.
  FUZZ_CHECK(rebuilt.Ticks() == d.Ticks() - d.Ticks() % TimeSpan::TicksPerMillisecond);
  FUZZ_CHECK(d.DayOfYear() >= 1 && d.DayOfYear() <= 366);
  FUZZ_CHECK(d.Date().Ticks() % TimeSpan::TicksPerDay == 0);
}

// Runs one operation. Each result is assigned only after its expression has finished, so an
// operation that throws leaves date and span as they were, though its operand bytes are already
// consumed.
void Step(FuzzInput& in, DateTime& date, TimeSpan& span) {
  switch (in.Byte() % 20) {
    case 0: date = DateTime(in.Take<int64_t>()); break;
    case 1: {
      // Separate declarations fix the order in which the bytes are read; as arguments of one call
      // their order would be unspecified. The signed types also let negative and oversized parts
      // through.
      const int32_t y = in.Take<int16_t>(), mo = in.Take<int8_t>(), d = in.Take<int8_t>(), h = in.Take<int8_t>();
      const int32_t mi = in.Take<int8_t>(), s = in.Take<int8_t>(), ms = in.Take<int16_t>();
      date = DateTime(y, mo, d, h, mi, s, ms);
      break;
    }
    case 2: date = CoreDateUtils::FromUnixTimestampUtc(in.Take<int64_t>()); break;
    case 3: (void)CoreDateUtils::ToUnixTimestamp(date); break;
    case 4: date = date.AddTicks(in.Take<int64_t>()); break;
    case 5: date = date.AddDays(in.Take<double>()); break;
    case 6: date = date.AddSeconds(in.Take<double>()); break;
    case 7: date = date.AddMilliseconds(in.Take<double>()); break;
    case 8: date = date + span; break;
    case 9: date = date - span; break;
    case 10: span = TimeSpan(in.Take<int64_t>()); break;
    case 11: {
      const int32_t d = in.Take<int32_t>(), h = in.Take<int32_t>(), m = in.Take<int32_t>(), s = in.Take<int32_t>();
      span = TimeSpan(d, h, m, s, in.Take<int32_t>());
      break;
    }
    case 12: span = TimeSpan::FromDays(in.Take<double>()); break;
    case 13: span = TimeSpan::FromSeconds(in.Take<double>()); break;
    case 14: span = span + TimeSpan(in.Take<int64_t>()); break;
    case 15: span = -span - (date - DateTime(in.Take<int64_t>())); break;
    case 16: span = DateUtils::GetTimeToDate(in.Take<int64_t>()); break;
    case 17: {
      static const char* const units[] = {"days", "HOURS", "Minutes", "seconds", "weeks"};
      // One byte picks both arguments: 0x83 is 131, 131 % 5 gives "HOURS", and its top bit is set.
      const uint8_t pick = in.Byte();
      (void)DateUtils::GetLocalizedTimeString(span, units[pick % 5], pick & 0x80);
      break;
    }
    case 18: (void)DateUtils::GetTimeLeftString(span); break;
    case 19: {
      const float hours = in.Take<float>();
      // Captured by value, since the hook stays installed after this step's locals are gone.
      DateUtils::Env().getFloatWithDefID = [hours](const std::string&, float) { return hours; };
      date = DateUtils::GetGiftExpirationDate(in.Take<int64_t>());
      break;
    }
  }
}

// Global so that the captureless clock function can read it; each change a step makes is what the
// clock answers next.
DateTime gDate;

void SetUpTexts() {
  static bool done = false;
  if (done) return;
  done = true;
  CoreDateUtils::SetWorldClock([] { return gDate; });
  DateUtils::Env().getString = [](const std::string& id) { return "<" + id + ">"; };
  DateUtils::Env().format = [](const std::string& id, const std::string& arg) { return "<" + id + ":" + arg + ">"; };
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SetUpTexts();
  FuzzInput in(data, size);
  DateTime& date = gDate;
  // The global outlives a run, so it is reset here; otherwise an input's result would depend on
  // the one before it.
  date = DateTime();
  TimeSpan span;
  for (int i = 0; i < 64 && !in.Empty(); ++i) {
    try {
      Step(in, date, span);
    } catch (const std::out_of_range&) {
    } catch (const std::overflow_error&) {
    } catch (const std::invalid_argument&) {
    }
    // Also reached after a caught exception, when the date must still be the last valid one.
    CheckParts(date);
    (void)span.TotalMilliseconds();
    (void)span.Days();
  }
  return 0;
}
