/*
 * Device grades whose numbers rise from Lowest to Highest, leaving gaps between.
 */
#pragma once
#include <cstdint>

enum class DeviceQualityLevel : int32_t {
  Default = 0,
  Unsupported = 1,
  Lowest = 5,
  Low = 10,
  Medium = 20,
  High = 30,
  Highest = 40,
};
