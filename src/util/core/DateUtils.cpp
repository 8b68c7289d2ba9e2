/*
 * Turns time spans and months into localised text and works out when a gift expires. Texts and
 * settings are reached through the functions held in Env, which the helpers test before calling.
 * GetTimeLeftString picks a unit from the size of the span, lets GetLocalizedTimeString phrase the
 * total in that unit, and sets the phrase into a frame text.
 */
#include "util/core/DateUtils.h"

#include <cmath>
#include <cstdint>

#include "util/InvariantNumber.h"
#include "util/TextUtf16.h"
#include "util/core/CoreDateUtils.h"

namespace {

struct UnitTexts {
  const char* unit;
  const char* singular;
  const char* plural;
};
// The row order is tied to the switch in GetLocalizedTimeString, which picks the count by row
// index; reordering one without the other would pair a unit with the wrong number.
constexpr UnitTexts kUnits[] = {
    {"days", "20335", "20340"},
    {"hours", "20338", "20334"},
    {"minutes", "20337", "20339"},
    {"seconds", "20336", "20333"},
};
constexpr const char* kTimeLeftFrame = "82368";
constexpr const char* kMonths[] = {"27537", "27531", "27532", "27530", "27535", "27533",
                                   "27536", "27541", "27540", "27534", "27538", "27539"};
constexpr const char* kGiftLifetimeHours = "77991";

std::string GetString(const std::string& id) {
  const auto& f = DateUtils::Env().getString;
  return f ? f(id) : std::string();
}

std::string Format(const std::string& id, const std::string& arg) {
  const auto& f = DateUtils::Env().format;
  return f ? f(id, arg) : std::string();
}

// Beyond the int range the conversion saturates (NaN gives 0), as it does on the phones' ARM
// processors; a plain cast would be undefined.
int32_t FloorToInt(double total) {
  // Narrowing to float comes before the floor, so a total just under a whole number can round up
  // to it: 2.99999999 counts as 3.
  const float f = std::floor(static_cast<float>(total));
  if (std::isnan(f)) return 0;
  // INT32_MAX has no exact float form, so the bound is 2 to the power 31, the first float too
  // large for the cast.
  if (f >= 2147483648.0f) return INT32_MAX;
  if (f < -2147483648.0f) return INT32_MIN;
  return static_cast<int32_t>(f);
}

}  // namespace

DateUtils::Environment& DateUtils::Env() {
  static Environment env;
  return env;
}

TimeSpan DateUtils::GetTimeToDate(int64_t dateTicks) {
  if (dateTicks < 1) return TimeSpan();
  return DateTime(dateTicks) - CoreDateUtils::Now();
}

std::string DateUtils::GetLocalizedTimeString(TimeSpan span, std::string_view unit, bool useTotalValue) {
  const std::string lower = TextUtf16::ToLowerInvariant(unit);
  for (size_t i = 0; i < std::size(kUnits); ++i) {
    if (lower != kUnits[i].unit) continue;
    int32_t count;
    switch (i) {
      // For a span of 1 day and 3 hours, "hours" counts 27 with useTotalValue and 3 without.
      case 0: count = useTotalValue ? FloorToInt(span.TotalDays()) : span.Days(); break;
      case 1: count = useTotalValue ? FloorToInt(span.TotalHours()) : span.Hours(); break;
      case 2: count = useTotalValue ? FloorToInt(span.TotalMinutes()) : span.Minutes(); break;
      default: count = useTotalValue ? FloorToInt(span.TotalSeconds()) : span.Seconds(); break;
    }
    // Just the count 1 takes the singular text, which receives no number; 0 and negative counts
    // use the plural.
    if (count == 1) return GetString(kUnits[i].singular);
    return Format(kUnits[i].plural, Invariant::ToString(count));
  }
  return {};
}

std::string DateUtils::GetTimeLeftString(TimeSpan span) {
  if (span.Ticks() <= 0) return {};
  const char* unit = "days";
  // Hours run up to two days: 47 hours reads as 47 hours, and 48 hours as 2 days, so the days unit
  // starts at 2 here.
  if (span.TotalMinutes() < 1) unit = "seconds";
  else if (span.TotalHours() < 1) unit = "minutes";
  else if (span.TotalDays() < 2) unit = "hours";
  return Format(kTimeLeftFrame, GetLocalizedTimeString(span, unit, true));
}

std::string DateUtils::GetLocalizedCurrentMonth(int32_t monthOverride) {
  const int32_t month = monthOverride == -1 ? CoreDateUtils::Now().Month() : monthOverride;
  // A month outside 1 to 12 asks for an empty id instead of indexing past kMonths.
  return GetString(month >= 1 && month <= 12 ? kMonths[month - 1] : "");
}

DateTime DateUtils::GetGiftExpirationDate(int64_t createdTs) {
  const auto& getFloat = Env().getFloatWithDefID;
  // Without a settings function the lifetime is 0, and the gift expires at its creation time.
  const float hours = getFloat ? getFloat(kGiftLifetimeHours, 0.0f) : 0.0f;
  const TimeSpan lifetime = TimeSpan::FromHours(hours);
  const DateTime created = CoreDateUtils::UnixTimestampEpoch().AddMilliseconds(static_cast<double>(createdTs));
  // Raises std::out_of_range past the range of dates (the sum is checked, never overflowed).
  return DateTime(created.AddTicks(lifetime.Ticks()).Ticks());
}
