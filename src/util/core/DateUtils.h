#pragma once
// Time spans as localised texts (a count with its unit, a time-left line), the current month's
// name and gift expiry, on the world clock of CoreDateUtils.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "util/DateTime.h"

class DateUtils {
 public:
  // The span from Now to the date; the zero span for ticks below 1 (an unset date).
  static TimeSpan GetTimeToDate(int64_t dateTicks);
  // Unit "days", "hours", "minutes" or "seconds" (any case); any other gives the empty text.
  static std::string GetLocalizedTimeString(TimeSpan span, std::string_view unit, bool useTotalValue = false);
  // The empty text for a span of 0 ticks or less.
  static std::string GetTimeLeftString(TimeSpan span);
  // Month 1 to 12, or -1 for Now's month.
  static std::string GetLocalizedCurrentMonth(int32_t monthOverride = -1);
  // The gift's creation time (Unix milliseconds) plus the gift lifetime setting (hours).
  static DateTime GetGiftExpirationDate(int64_t createdTs);

  // The localisation chart and global settings these texts come from; filled in by the chart
  // data layer. Empty entries give empty texts and the settings' fallbacks.
  struct Environment {
    std::function<std::string(const std::string& locDefId)> getString;
    // The text of the def used as a composite format with one argument, "{0}".
    std::function<std::string(const std::string& locDefId, const std::string& argument0)> format;
    std::function<float(const std::string& defId, float fallback)> getFloatWithDefID;
  };
  static Environment& Env();
};
