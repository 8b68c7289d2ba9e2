/*
 * Turns a reset reason into text by using its number as an index into a table of names.
 */
#include "core/SplashError.h"

#include <string>

const char* ToString(SplashError error) {
  // The order must follow the enum's values: 9 gives "TIMEOUT".
  static const char* const names[] = {"NONE",          "NO_INTERNET",         "WRONG_VERSION",      "OUT_OF_SPACE",
                                      "NO_CHARTS",     "UPDATING",            "WRONG_ENGINE_VERSION", "UNENCRYPTED_CHART",
                                      "CHART_ERROR",   "TIMEOUT",             "SUSPENDED",          "SUSPENDED_PERMANENT",
                                      "BUNDLE_INCOMPATIBLE", "RELOADALLCHARTS", "UNSUPPORTED_DEVICE", "SLOW_INTERNET",
                                      "FORCE_RESET",   "TOKEN_EXPIRED",       "LOST_SERVER_CONNECTION", "SERVER_MAINTENANCE"};
  const auto i = static_cast<int32_t>(error);
  if (i >= 0 && i < static_cast<int32_t>(std::size(names))) return names[i];
  // An unnamed value such as 42 gives "42"; that pointer holds until the same thread converts
  // another unnamed value.
  thread_local std::string number;
  number = std::to_string(i);
  return number.c_str();
}
