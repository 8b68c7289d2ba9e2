#pragma once
// Reasons of a reset, shown by the splash and reset screens. The member names are the texts of
// the reset log lines.
#include <cstdint>

enum class SplashError : int32_t {
  NONE = 0,
  NO_INTERNET = 1,
  WRONG_VERSION = 2,
  OUT_OF_SPACE = 3,
  NO_CHARTS = 4,
  UPDATING = 5,
  WRONG_ENGINE_VERSION = 6,
  UNENCRYPTED_CHART = 7,
  CHART_ERROR = 8,
  TIMEOUT = 9,
  SUSPENDED = 10,
  SUSPENDED_PERMANENT = 11,
  BUNDLE_INCOMPATIBLE = 12,
  RELOADALLCHARTS = 13,
  UNSUPPORTED_DEVICE = 14,
  SLOW_INTERNET = 15,
  FORCE_RESET = 16,
  TOKEN_EXPIRED = 17,
  LOST_SERVER_CONNECTION = 18,
  SERVER_MAINTENANCE = 19,
};

// The member name ("NO_INTERNET"); the number as text for a value without a name.
const char* ToString(SplashError error);
